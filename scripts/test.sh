#!/usr/bin/env bash
# Builds the calculator and runs every test: the style and naming checks,
# the normal build, a minute of fuzzing of the data file loader, the Debian
# package of the normal build, then the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

# First, as they take seconds: formatting over every source, clang-tidy over
# the sources changed since the branch left main (over all of them it takes
# minutes of its own).
echo "== format and naming checks"
scripts/format.sh --check
scripts/tidy.sh --changed main

echo "== build and test (RelWithDebInfo)"
cmake --preset default
cmake --build --preset default
ctest --preset default -j "$(nproc)"

# The fuzzers run one at a time and the package check mostly waits on one
# tool at a time, so the two share the machine; the fuzzers' progress goes
# to a log, of which the summary is shown.
echo "== fuzz the data file loader for 60 seconds, beside the package check"
mkdir -p build
fuzz_log=build/fuzz.log
scripts/fuzz.sh 60 >"$fuzz_log" 2>&1 &
fuzz=$!
# The package is made of the build just tested, stripped as Debian does,
# rather than of a third build of the program (scripts/package.sh builds the
# release preset for users).
echo "== package the RelWithDebInfo build, install it, start it, remove it (needs root)"
package_status=0
tests/install/check_package.sh --from build/default || package_status=$?
fuzz_status=0
wait "$fuzz" || fuzz_status=$?
if [ "$fuzz_status" = 0 ]; then
  grep -E '^(== |Done |stat::(number_of_executed_units|new_units_added|peak_rss_mb))' "$fuzz_log"
else
  cat "$fuzz_log"
  echo "FAIL: scripts/fuzz.sh 60 (its output above)" >&2
fi
[ "$package_status" = 0 ] && [ "$fuzz_status" = 0 ]

# Each GoogleTest suite runs in one process here: under the sanitizers a
# process costs more to start than most cases take (the `sanitize` test
# preset runs each case on its own, for picking cases with -R).
echo "== build and test under ASan + UBSan"
cmake --preset sanitize
cmake --build --preset sanitize
ctest --preset sanitize-suites -j "$(nproc)"
