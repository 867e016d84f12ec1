#!/usr/bin/env bash
# Reading 100,000 races in instructions (callgrind; repeatable however loaded
# the machine is): the loader on the race file and the whole data folder as
# the program reads it (both files read, hashed once, parsed), each against
# pugixml's bare parse of the same race file; then reading and hashing both
# files alone (DataFolderMarks), the share of LoadDataFolder that is SHA-256.
# Under valgrind Libgcrypt cannot use the processor's SHA instructions, so that
# share is counted in its generic code: the time benchmark (bench_data) shows
# it as it runs. The reference is pugixml's parse of the plain tree (every
# text a node); the loader parses with each element's first text kept in
# the element (parse_embed_pcdata), part of what makes it faster.
#
#   count_loader.sh <bench dir>
set -euo pipefail
bench=$(realpath "$1")/data/bench_data
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a/b}'; }
count() {  # what
  valgrind --tool=callgrind --toggle-collect=expcalc_bench_counted --callgrind-out-file="$work/out" \
    "$bench" --count "$1" >/dev/null 2>&1
  awk '/^summary:/ {print $2}' "$work/out"
}
b=$(count bare); l=$(count loader); f=$(count folder); m=$(count marks)
printf '100,000 races: pugixml bare parse (plain tree) %.1f M   loader %.1f M (%s x)   LoadDataFolder %.1f M (%s x)   read and SHA-256 of both files %.1f M (%s x)\n' \
  "$(ratio "$b" 1000000)" "$(ratio "$l" 1000000)" "$(ratio "$l" "$b")" "$(ratio "$f" 1000000)" "$(ratio "$f" "$b")" \
  "$(ratio "$m" 1000000)" "$(ratio "$m" "$b")"
