#!/usr/bin/env bash
# Runs every Google Benchmark suite in BIN_DIR.
set -euo pipefail
bin_dir=${1:?usage: run-bench.sh BIN_DIR}
shopt -s nullglob
for b in "$bin_dir"/bench_*; do
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2
done
