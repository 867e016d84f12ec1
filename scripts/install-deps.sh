#!/usr/bin/env bash
# Installs the Debian 12 packages the calculator needs. Safe to run again:
# when all packages are already present it changes nothing and does not
# touch the network.
#   install-deps.sh           everything: building, testing, benchmarking, running
#   install-deps.sh --build   only what building, installing, packaging and
#                             running the program need (no test or benchmark
#                             libraries)
set -euo pipefail

# qt6-charts-dev and qt6-svg-dev serve the comparison window (its curves and
# their SVG export); Qt Charts' CMake files also ask for libqt6opengl6-dev.
build_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  qt6-charts-dev qt6-svg-dev libqt6opengl6-dev
  libpugixml-dev libboost-dev libicu-dev
  zlib1g-dev # plan codes are packed with zlib
  libgcrypt20-dev # Libgcrypt's SHA-256 for the data files' fingerprint: several times faster than Qt's, and already loaded
  dpkg-dev file # the Debian package: its dependencies are computed from the program
)
# The rest serve the tests (the window under Xvfb, accessibility switched on
# as a screen reader does through Qt's private API, the fuzzer, the style and
# naming checks, the checks of
# the installed launcher, file type, metainfo, manual page and package) and
# the benchmarks.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev valgrind
  qt6-base-private-dev
  clang libclang-rt-14-dev
  clang-format clang-tidy # the style and naming checks
  xvfb xauth x11-utils xdotool
  fonts-liberation2 fonts-dejavu-core
  desktop-file-utils appstream shared-mime-info man-db groff-base
  lintian
  poppler-utils # pdftotext and pdftoppm read the printed plan sheet back
  # The screen reader test: the platform's own screen reader, its speech
  # service and the accessibility bus it listens on, in a session bus of
  # the test's own.
  orca speech-dispatcher at-spi2-core dbus
)

case "${1:-}" in
"") packages=("${build_packages[@]}" "${test_packages[@]}") ;;
--build) packages=("${build_packages[@]}") ;;
*)
  echo "usage: $0 [--build]" >&2
  exit 2
  ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
