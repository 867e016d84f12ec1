#!/usr/bin/env bash
# Builds the data file loader's fuzz targets (the `fuzz` preset: clang with
# ASan + UBSan) and runs them for the given number of seconds (default 60),
# split between the two: loader_fuzzer feeds small inputs (up to 4 KiB)
# from memory, loader_file_fuzzer writes inputs of up to 1 MiB to a file (in
# /dev/shm where there is one) and runs the file readers. Both are seeded with the loader's test fixtures and
# the sample data. A crashing input is saved under <build>/fuzz-artifacts/
# and fails the script; add it to tests/data/fixtures/ as a regression case.
# EXPCALC_FUZZ_BUILD_DIR overrides the preset's build directory.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
build_dir="${EXPCALC_FUZZ_BUILD_DIR:-build/fuzz}"

cmake --preset fuzz -B "$build_dir"
cmake --build "$build_dir" --target loader_fuzzer loader_file_fuzzer -j 2

artifacts="$build_dir/fuzz-artifacts"
mkdir -p "$artifacts"

# target, input size limit, then libFuzzer options; each gets half of the
# time.
run() {
  local target=$1 max_len=$2
  shift 2
  local corpus="$build_dir/fuzz-corpus/$target"
  mkdir -p "$corpus"
  echo "== $target for $((seconds / 2)) seconds"
  # New inputs go to the first corpus folder only; the seed folders are read.
  "$build_dir/data/fuzz/$target" \
    -max_total_time="$((seconds / 2))" -max_len="$max_len" -timeout=5 -rss_limit_mb=2048 \
    -dict=data/fuzz/loader.dict -artifact_prefix="$artifacts/$target-" -print_final_stats=1 "$@" \
    "$corpus" tests/data/fixtures examples
}

run loader_fuzzer 4096
# Large inputs from the start (-len_control=0): sizes are what the file
# readers are there to bound.
run loader_file_fuzzer 1048576 -len_control=0
