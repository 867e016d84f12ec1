#!/usr/bin/env bash
# Builds the data file loader's fuzz target (the `fuzz` preset: clang with
# ASan + UBSan) and runs it for the given number of seconds (default 60),
# seeded with the loader's test fixtures and the sample data. A crashing
# input is saved under <build>/fuzz-artifacts/ and fails the script; add it
# to tests/data/fixtures/ as a regression case.
# EXPCALC_FUZZ_BUILD_DIR overrides the preset's build directory.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
build_dir="${EXPCALC_FUZZ_BUILD_DIR:-build/fuzz}"

cmake --preset fuzz -B "$build_dir"
cmake --build "$build_dir" --target loader_fuzzer -j 2

corpus="$build_dir/fuzz-corpus"
artifacts="$build_dir/fuzz-artifacts"
mkdir -p "$corpus" "$artifacts"

# New inputs go to the first corpus folder only; the seed folders are read.
"$build_dir/data/fuzz/loader_fuzzer" \
  -max_total_time="$seconds" -max_len=4096 -timeout=5 -rss_limit_mb=2048 \
  -dict=data/fuzz/loader.dict -artifact_prefix="$artifacts/" -print_final_stats=1 \
  "$corpus" tests/data/fixtures examples
