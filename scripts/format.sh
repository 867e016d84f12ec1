#!/usr/bin/env bash
# Formats the project's C++ sources in the project's style (.clang-format).
#   scripts/format.sh          rewrites every source that differs
#   scripts/format.sh --check  changes nothing; names each source that
#                              differs and fails if there is one (the test
#                              command runs this, so the style cannot drift)
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files '*.cpp' '*.h')
case "${1:-}" in
"") clang-format -i "${files[@]}" ;;
--check) clang-format --dry-run --Werror "${files[@]}" ;;
*)
  echo "usage: $0 [--check]" >&2
  exit 2
  ;;
esac
