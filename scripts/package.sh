#!/usr/bin/env bash
# Builds the Debian package of the calculator from the release preset and
# prints its path: build/package/expcalc_VERSION_ARCH.deb. Install it with
#   sudo apt install ./build/package/expcalc_VERSION_ARCH.deb
#   package.sh                      installs the build packages first (install-deps.sh --build)
#   package.sh --no-deps            when they are known to be present
#   package.sh --no-deps --from DIR packages the build in DIR as it is, instead
#                                   of building the release preset (the test
#                                   command packages the build it has just
#                                   tested rather than compiling the program
#                                   once more; CPack strips it as Debian does)
set -euo pipefail

usage() {
  echo "usage: $0 [--no-deps] [--from BUILD_DIR]" >&2
  exit 2
}

deps=1
from=""
while [ $# -gt 0 ]; do
  case "$1" in
  --no-deps) deps=0 ;;
  --from)
    [ $# -ge 2 ] || usage
    from=$(realpath "$2")
    shift
    ;;
  *) usage ;;
  esac
  shift
done
cd "$(dirname "$0")/.."
[ "$deps" = 0 ] || scripts/install-deps.sh --build

# A package left from an older version would be taken for this one.
rm -f build/package/expcalc_*.deb
# Its progress goes to stderr: stdout carries the package's path alone.
if [ -n "$from" ]; then
  [ -f "$from/CPackConfig.cmake" ] || {
    echo "package.sh: $from is no configured build folder (it has no CPackConfig.cmake)" >&2
    exit 1
  }
  # A package links no sanitizer runtime.
  ! grep -qE '^EXPCALC_(SANITIZE|FUZZ):BOOL=ON$' "$from/CMakeCache.txt" || {
    echo "package.sh: $from is built with sanitizers; package a build without them" >&2
    exit 1
  }
  cmake --build "$from" --target expcalc expcalc_compare >&2
  # The package preset's generator and folder, with that build's install.
  cpack --preset package --config "$from/CPackConfig.cmake" >&2
else
  cmake --workflow --preset package >&2
fi
debs=(build/package/expcalc_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || {
  echo "package.sh: expected one build/package/expcalc_*.deb, found: ${debs[*]}" >&2
  exit 1
}
echo "${debs[0]}"
