#!/usr/bin/env bash
# Builds the Debian package of the calculator from the release preset and
# prints its path: build/package/expcalc_VERSION_ARCH.deb. Install it with
#   sudo apt install ./build/package/expcalc_VERSION_ARCH.deb
#   package.sh            installs the build packages first (install-deps.sh --build)
#   package.sh --no-deps  when they are known to be present (the test command)
set -euo pipefail
cd "$(dirname "$0")/.."

case "${1:-}" in
"") scripts/install-deps.sh --build ;;
--no-deps) ;;
*)
  echo "usage: $0 [--no-deps]" >&2
  exit 2
  ;;
esac

# A package left from an older version would be taken for this one.
rm -f build/package/expcalc_*.deb
# Its progress goes to stderr: stdout carries the package's path alone.
cmake --workflow --preset package >&2
debs=(build/package/expcalc_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || {
  echo "package.sh: expected one build/package/expcalc_*.deb, found: ${debs[*]}" >&2
  exit 1
}
echo "${debs[0]}"
