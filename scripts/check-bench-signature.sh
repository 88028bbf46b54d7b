#!/usr/bin/env bash
# Runs `bonbon-lab bench --quick` from BIN_DIR and compares its signature with the one
# recorded in bench/signature.txt. The signature changes only when the rules do.
set -uo pipefail
bin_dir=${1:?usage: check-bench-signature.sh BIN_DIR}
root=$(cd "$(dirname "$0")/.." && pwd)
recorded_file="$root/bench/signature.txt"
recorded=$(tr -d '[:space:]' <"$recorded_file")
out=$("$bin_dir/bonbon-lab" --quiet bench --quick --jobs "${JOBS:-1}" 2>/dev/null)
status=$?
actual=$(printf '%s\n' "$out" | sed -n 's/^signature: //p')
printf '%s\n' "$out"
if [ -z "$actual" ]; then
  echo "bench --quick printed no signature (exit $status)" >&2
  exit 1
fi
if [ "$actual" != "$recorded" ]; then
  echo "bench signature $actual differs from the recorded $recorded: if the rules changed on purpose, put $actual in bench/signature.txt and 'Bench: $actual' in the commit message" >&2
  exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "bench --quick: a run of the suite was stuck (see 'bonbon-lab bench --quick')" >&2
  exit 1
fi
echo "bench signature $actual matches"
