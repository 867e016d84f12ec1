#!/usr/bin/env bash
# Builds the fuzz targets (the `fuzz` preset: clang with ASan + UBSan) and
# runs them for the given number of seconds (default 60), split between the
# four: loader_fuzzer feeds small inputs (up to 4 KiB) from memory,
# loader_file_fuzzer writes inputs of up to 2 MiB to a file (in /dev/shm
# where there is one) and runs the file readers, both seeded with the
# loader's test fixtures and the sample data; plan_fuzzer reads plan files
# of up to 1 MiB and a little more, seeded with the plan fixtures. Both file
# fuzzers also start from seeds over 1 MiB made here (a race file of many
# races, plans just under and just over a plan's limit), so that the sizes
# the readers bound are met from the first run; plan_code_fuzzer reads plan
# codes, seeded with the stored codes (tests/data/fixtures/plan_codes.txt).
# A crashing input is saved under
# <build>/fuzz-artifacts/ and fails the script; add it to the fixtures as a
# regression case.
# EXPCALC_FUZZ_BUILD_DIR overrides the preset's build directory.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
copies=0
build_dir="${EXPCALC_FUZZ_BUILD_DIR:-build/fuzz}"

cmake --preset fuzz -B "$build_dir"
cmake --build "$build_dir" --target loader_fuzzer loader_file_fuzzer plan_fuzzer plan_code_fuzzer -j 2

artifacts="$build_dir/fuzz-artifacts"
mkdir -p "$artifacts"

# layer, target, input size limit, seed folder, dictionary, then libFuzzer options;
# each target gets a quarter of the time.
run() {
  local layer=$1 target=$2 max_len=$3 seeds=$4 dict=$5
  shift 5
  local corpus="$build_dir/fuzz-corpus/$target"
  mkdir -p "$corpus"
  echo "== $target for $((seconds / 4)) seconds"
  # New inputs go to the first corpus folder only; the seed folders are read.
  "$build_dir/$layer/fuzz/$target" \
    -max_total_time="$((seconds / 4))" -max_len="$max_len" -timeout=5 -rss_limit_mb=2048 \
    -dict="$dict" -artifact_prefix="$artifacts/$target-" -print_final_stats=1 "$@" \
    "$corpus" $seeds
}

# The large seeds, made rather than kept in the repository.
large="$build_dir/fuzz-seeds-large"
mkdir -p "$large/data" "$large/plans"
races=$(sed -n '/<race>/,/<\/race>/p' examples/tarnrace.xml)
{
  echo '<races>'
  while :; do
    printf '%s\n' "$races"
    [ "$((++copies * ${#races}))" -lt $((3 << 19)) ] || break
  done
  echo '</races>'
} >"$large/data/many_races.xml"
plan_limit=1048576
plan=tests/app/fixtures/plans/human_warrior.expplan
# JSON may end in blanks: the same plan, padded to the limit and past it.
for size in "$plan_limit" "$((plan_limit + 1))"; do
  { cat "$plan"; head -c "$((size - $(wc -c <"$plan")))" /dev/zero | tr '\0' ' '; } >"$large/plans/padded_$size.expplan"
done

data_seeds="tests/data/fixtures examples"
run data loader_fuzzer 4096 "$data_seeds" data/fuzz/loader.dict
# Large inputs from the start (-len_control=0): sizes are what the file
# readers are there to bound.
run data loader_file_fuzzer $((2 << 20)) "$data_seeds $large/data" data/fuzz/loader.dict -len_control=0
run rules plan_fuzzer $((plan_limit + 4096)) "tests/app/fixtures/plans $large/plans" rules/fuzz/plan.dict
# One seed file per stored code.
code_seeds="$build_dir/fuzz-seeds/plan_code"
rm -rf "$code_seeds"
mkdir -p "$code_seeds"
grep '^expcalc' tests/data/fixtures/plan_codes.txt | split -l 1 - "$code_seeds/code-"
run data plan_code_fuzzer 262144 "$code_seeds" data/fuzz/plan_code.dict
