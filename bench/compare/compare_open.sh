#!/usr/bin/env bash
# Opening the comparison window against a plain QDialog + QTableView of the
# same rows and against that table behind a sorting proxy with fitted
# columns, on the sample data and on 1,000 races x 100 classes: instructions
# of the opening alone (callgrind, repeatable however loaded the machine
# is), on the offscreen platform and on X, and the resident memory each
# opening added (a run without valgrind).
#
#   compare_open.sh <bench dir> <folder with the sample data> [PLATFORMS]
#
# PLATFORMS is "offscreen xcb" unless given. Runs on the display it is
# given; without one it uses xvfb-run.
set -euo pipefail
arguments=("$@")
probe=$(realpath "$1")/compare/bench_compare_open
sample=$(realpath "$2")
platforms=${3:-offscreen xcb}

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp -noreset" "$0" "${arguments[@]}"
fi
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }

work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
mkdir "$work/sample"; cp "$sample/tarnrace.xml" "$sample/tarnclass.xml" "$work/sample/"
"$probe" --write-data "$work/large" 1000 100
export XDG_CONFIG_HOME="$work/config"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a/b}'; }
count() {  # platform mode folder
  local out="$work/callgrind.out"
  QT_QPA_PLATFORM="$1" valgrind --tool=callgrind --toggle-collect=expcalc_bench_open \
    --callgrind-out-file="$out" "$probe" "$2" "$3" >/dev/null 2>&1
  awk '/^summary:/ {print $2}' "$out"
}
memory() {  # mode folder
  QT_QPA_PLATFORM=offscreen "$probe" "$1" "$2" | awk '/resident memory growth/ {print $4}'
}

for data in sample large; do
  for platform in $platforms; do
    w=$(count "$platform" window "$work/$data"); p=$(count "$platform" plain "$work/$data")
    s=$(count "$platform" sorted "$work/$data")
    printf '%-6s %-9s comparison window: %7.1f M   plain table: %7.1f M   sorted, fitted table: %7.1f M   ratio to plain: %s   to sorted: %s\n' \
      "$data" "$platform" "$(ratio "$w" 1000000)" "$(ratio "$p" 1000000)" "$(ratio "$s" 1000000)" \
      "$(ratio "$w" "$p")" "$(ratio "$w" "$s")"
  done
  mw=$(memory window "$work/$data"); mp=$(memory plain "$work/$data"); ms=$(memory sorted "$work/$data")
  printf '%-6s memory added: comparison window %s kB   plain table %s kB   sorted, fitted table %s kB   ratio to sorted: %s\n' \
    "$data" "$mw" "$mp" "$ms" "$(ratio "$mw" "$ms")"
done
