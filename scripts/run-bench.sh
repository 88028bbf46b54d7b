#!/usr/bin/env bash
# Runs every benchmark suite in BIN_DIR. A suite exits non-zero when one of its cases could not
# be set up (or it cannot run at all); every suite still runs, and the script then names the
# suites that failed and exits 1. Extra arguments go to every suite (default
# --benchmark_min_time=0.2; the window programs ignore it).
set -uo pipefail
bin_dir=${1:?usage: run-bench.sh BIN_DIR [SUITE ARGS...]}
shift
if [ "$#" -eq 0 ]; then
  set -- --benchmark_min_time=0.2
fi
shopt -s nullglob
suites=("$bin_dir"/bench_*)
if [ "${#suites[@]}" -eq 0 ]; then
  echo "run-bench.sh: no bench_* program in $bin_dir (build the release preset first)" >&2
  exit 1
fi
failed=()
for b in "${suites[@]}"; do
  echo "== $(basename "$b")"
  if ! "$b" "$@"; then
    failed+=("$(basename "$b")")
  fi
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "run-bench.sh: ${#failed[@]} suite(s) failed: ${failed[*]}" >&2
  exit 1
fi
