#!/usr/bin/env bash
# Runs clang-tidy with the project's checks (.clang-tidy) over the sources
# of the three layers, using the compile commands of the default build.
#   scripts/tidy.sh [FILE...]
set -euo pipefail
cd "$(dirname "$0")/.."

[ -f build/default/compile_commands.json ] || cmake --preset default >/dev/null
if [ "$#" -eq 0 ]; then
  mapfile -t files < <(git ls-files 'rules/*.cpp' 'data/*.cpp' 'window/*.cpp' | grep -v '/fuzz/')
  set -- "${files[@]}"
fi
clang-tidy -p build/default --quiet "$@"
