#!/usr/bin/env bash
# Builds the calculator and runs every test: the style and naming checks,
# the normal build, a minute of fuzzing of the data file loader, then the
# whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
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

echo "== fuzz the data file loader for 60 seconds"
scripts/fuzz.sh 60

echo "== build the Debian package, install it, start it, remove it (needs root)"
tests/install/check_package.sh

echo "== build and test under ASan + UBSan"
cmake --preset sanitize
cmake --build --preset sanitize
ctest --preset sanitize -j "$(nproc)"
