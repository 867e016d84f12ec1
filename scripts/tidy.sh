#!/usr/bin/env bash
# Runs clang-tidy with the project's checks (.clang-tidy) over the sources
# of the three layers. Names that break the naming rules fail the run.
#   scripts/tidy.sh                  every source
#   scripts/tidy.sh --changed [REF]  the sources changed since the branch
#                                    left REF (default main), committed or
#                                    not; on REF itself, those of its last
#                                    commit (the test command runs this: a
#                                    run over every source takes minutes)
#   scripts/tidy.sh FILE...          the given sources
# The compile commands come from build/tidy, a build folder configured
# without precompiled headers (clang cannot read GCC's) and never built.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/tidy
# Configured every run (quick when nothing changed): compile commands from
# before a CMakeLists change miss a source's new definitions.
cmake --preset default -B "$build" -DEXPCALC_PCH=OFF >/dev/null

layers=('rules/*.cpp' 'data/*.cpp' 'window/*.cpp')
if [ "${1:-}" = --changed ]; then
  ref="${2:-main}"
  base=$(git merge-base HEAD "$ref" 2>/dev/null || true)
  if [ -z "$base" ] || [ "$base" = "$(git rev-parse HEAD)" ]; then
    # On REF itself, or in a clone without it: the last commit's sources;
    # in a clone without history, every source.
    base=$(git rev-parse --verify --quiet HEAD~1 || git hash-object -t tree /dev/null)
  fi
  # A changed header is checked through the source of the same name.
  mapfile -t changed < <({
    git diff --name-only --diff-filter=d "$base" -- "${layers[@]}" 'rules/*.h' 'data/*.h' 'window/*.h'
    git ls-files --others --exclude-standard -- "${layers[@]}"
  } | sed 's/\.h$/.cpp/' | sort -u)
  files=()
  for file in "${changed[@]}"; do
    [ -f "$file" ] && [[ $file != */fuzz/* ]] && files+=("$file")
  done
  if [ ${#files[@]} -eq 0 ]; then
    echo "tidy: no changed sources since $ref"
    exit 0
  fi
  set -- "${files[@]}"
elif [ "$#" -eq 0 ]; then
  mapfile -t files < <(git ls-files "${layers[@]}" | grep -v '/fuzz/')
  set -- "${files[@]}"
fi
echo "tidy: $# sources"
printf '%s\0' "$@" | xargs -0 -n 4 -P "$(nproc)" clang-tidy -p "$build" --quiet
