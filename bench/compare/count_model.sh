#!/usr/bin/env bash
# The comparison model and its sorts at 1,000 races x 100 classes, in
# instructions (callgrind; repeatable however loaded the machine is): one
# plan change of the window's model with a goal set (alone, and with the
# window's sorting proxy mapping the new rows), one sort of its rows
# by a figure and one by a race name, side by side.
#
#   count_model.sh <bench dir>
set -euo pipefail
bench=$(realpath "$1")/compare/bench_comparison
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a/b}'; }
count() {  # what
  valgrind --tool=callgrind --toggle-collect=expcalc_bench_counted --callgrind-out-file="$work/out" \
    "$bench" --count "$1" >/dev/null 2>&1
  awk '/^summary:/ {print $2}' "$work/out"
}
m=$(count model); p=$(count model-proxy); f=$(count figure-sort); n=$(count name-sort)
printf 'model, 1,000 x 100 with a goal: %.1f M (with the sorting proxy mapping its rows: %.1f M)   figure sort: %.1f M   name sort: %.1f M   name sort to figure sort: %s\n' \
  "$(ratio "$m" 1000000)" "$(ratio "$p" 1000000)" "$(ratio "$f" 1000000)" "$(ratio "$n" 1000000)" "$(ratio "$n" "$f")"
