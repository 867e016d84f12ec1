#!/usr/bin/env bash
# Builds the calculator and starts it on the sample data in examples/.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset default
cmake --build --preset default --target expcalc
cd examples
exec ../build/default/window/expcalc "$@"
