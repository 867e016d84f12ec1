#!/usr/bin/env bash
# Renders the calculator on the sample data (examples/) to PNG files, one per
# page, without a display: docs/screenshot-cps.png and docs/screenshot-info.png,
# and the comparison and route windows (docs/screenshot-compare-*.png,
# docs/screenshot-route*.png).
#   scripts/screenshot.sh [build-dir]     (default: build/default)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build_dir=${1:-build/default}
case "$build_dir" in /*) ;; *) build_dir="$root/$build_dir" ;; esac

scripts/install-deps.sh
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build_dir" --target expcalc_screenshot expcalc_compare_screenshot expcalc_route_screenshot \
  expcalc_goals_screenshot

mkdir -p docs
# The sample data in a folder of a fixed name, so that the pictures show
# the same "Data:" folder wherever they are made, never a path of the
# machine; made anew (mkdir fails on a folder or link already there) and
# removed at the end.
sample=/tmp/expcalc-sample-data
mkdir -m 700 "$sample" || { echo "$sample is in the way: remove it first" >&2; exit 1; }
trap 'rm -rf "$sample"' EXIT
cp examples/tarnrace.xml examples/tarnclass.xml "$sample/"
cd "$sample"
QT_QPA_PLATFORM=offscreen "$build_dir/window/expcalc_screenshot" \
  "$root/docs/screenshot-cps.png" "$root/docs/screenshot-info.png"
echo "Wrote docs/screenshot-cps.png and docs/screenshot-info.png"
QT_QPA_PLATFORM=offscreen "$build_dir/window/expcalc_compare_screenshot" \
  "$root/docs/screenshot-compare-table.png" "$root/docs/screenshot-compare-pinned.png" \
  "$root/docs/screenshot-compare-curves.png"
echo "Wrote docs/screenshot-compare-table.png, -pinned.png and -curves.png"
QT_QPA_PLATFORM=offscreen "$build_dir/window/expcalc_route_screenshot" \
  "$root/docs/screenshot-route.png" "$root/docs/screenshot-route-figures.png"
echo "Wrote docs/screenshot-route.png and docs/screenshot-route-figures.png"
QT_QPA_PLATFORM=offscreen "$build_dir/window/expcalc_goals_screenshot" \
  "$root/docs/screenshot-goals.png" "$root/docs/screenshot-goals-points.png"
echo "Wrote docs/screenshot-goals.png and docs/screenshot-goals-points.png"
