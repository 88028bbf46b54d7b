#!/usr/bin/env bash
# Runs every fuzz target in BIN_DIR over its seed corpus for a fixed number of runs with a
# fixed seed, so the result is the same on every run. New inputs go to a scratch folder.
set -euo pipefail
bin_dir=${1:?usage: run-fuzz.sh BIN_DIR}
runs=${FUZZ_RUNS:-20000}
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
shopt -s nullglob
targets=("$bin_dir"/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then
  echo "run-fuzz: no fuzz targets in $bin_dir" >&2
  exit 1
fi
# Runs repeat exactly only without address randomisation (libFuzzer counts stack depth, an
# address), with the plain scheduler (the entropic one weighs inputs by timing) and without
# timed corpus reloads.
norand=()
if setarch "$(uname -m)" -R true 2>/dev/null; then
  norand=(setarch "$(uname -m)" -R)
fi
for target in "${targets[@]}"; do
  name=$(basename "$target"); name=${name#fuzz_}
  corpus="$root/fuzz/corpus/$name"
  mkdir -p "$scratch/$name"
  echo "fuzz $name: $runs runs"
  "${norand[@]}" "$target" -runs="$runs" -seed=1 -entropic=0 -reload=0 -max_len=8192 -timeout=10 "$scratch/$name" "$corpus" \
    >"$scratch/$name.log" 2>&1 || { tail -n 40 "$scratch/$name.log" >&2; exit 1; }
  grep -E "^#[0-9]+[[:space:]]+DONE" "$scratch/$name.log" || true
  tail -n 1 "$scratch/$name.log"
done
