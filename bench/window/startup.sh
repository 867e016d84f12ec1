#!/usr/bin/env bash
# Startup of the calculator's program window against two windows of the same
# size: an empty one, and one holding a single label. With --count, also
# against the calculator's controls built plainly with Qt (what Qt alone
# needs to show them; bench_startup_controls). Every probe runs from
# process start until its window is exposed and the event loop is idle, and
# leaves at once (teardown excluded).
#
#   startup.sh [--count] <bench dir> <folder with the sample data> [RUNS]
#
# Without --count: wall time until idle, taken inside each process, RUNS
# times (default 30) in turns on an X server; prints medians and ratios.
# With --count: instructions until idle, counted by callgrind (repeatable
# whatever else the machine does), on the offscreen platform and on X.
# Runs on the display it is given; without one it uses xvfb-run.
set -euo pipefail
arguments=("$@")

mode=time
if [ "${1:-}" = --count ]; then
  mode=count
  shift
fi
bench=$(realpath "$1"); data=$(realpath "$2"); runs=${3:-30}
form="$bench/bench_startup_form"; label="$bench/bench_startup_label"; empty="$bench/bench_startup_empty"
controls="$bench/bench_startup_controls"

if [ -z "${DISPLAY:-}" ]; then
  # -noreset: by default the server resets itself each time its last client
  # leaves, tens of milliseconds of work that would overlap the next run.
  exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp -noreset" "$0" "${arguments[@]}"
fi

work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cp "$data/tarnrace.xml" "$data/tarnclass.xml" "$work/"
cd "$work"
# A user's first start: no settings yet, and none of the machine's touched.
export XDG_CONFIG_HOME="$work/config"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a/b}'; }

if [ "$mode" = count ]; then
  command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
  count() {  # platform program
    local out="$work/callgrind.out"
    QT_QPA_PLATFORM="$1" valgrind --tool=callgrind --callgrind-out-file="$out" "$2" >/dev/null 2>&1
    awk '/^summary:/ {print $2}' "$out"
  }
  for platform in offscreen xcb; do
    e=$(count "$platform" "$empty"); l=$(count "$platform" "$label"); f=$(count "$platform" "$form")
    c=$(count "$platform" "$controls")
    printf '%-9s empty window: %6.1f M   one label: %6.1f M   calculator: %6.1f M   ratio to one label: %s   to empty: %s\n' \
      "$platform" "$(ratio "$e" 1000000)" "$(ratio "$l" 1000000)" "$(ratio "$f" 1000000)" \
      "$(ratio "$f" "$l")" "$(ratio "$f" "$e")"
    printf '%-9s its controls built plainly with Qt: %6.1f M (%s x the one label); the calculator: %s x that\n' \
      "$platform" "$(ratio "$c" 1000000)" "$(ratio "$c" "$l")" "$(ratio "$f" "$c")"
  done
  exit 0
fi

until_idle_us() {  # program
  EXPCALC_BENCH_T0=$(date +%s%N) QT_QPA_PLATFORM=xcb "$1" 2>/dev/null
}

median_ms() {  # microsecond times, one a line
  sort -n | awk '{a[NR]=$1} END {printf "%.2f", a[int((NR+1)/2)]/1000}'
}

# Warm the file cache, then take turns, so that a change in the machine's
# load during the runs falls on all three alike.
until_idle_us "$empty" >/dev/null; until_idle_us "$label" >/dev/null; until_idle_us "$form" >/dev/null
empty_times=(); label_times=(); form_times=()
for _ in $(seq 1 "$runs"); do
  empty_times+=("$(until_idle_us "$empty")")
  label_times+=("$(until_idle_us "$label")")
  form_times+=("$(until_idle_us "$form")")
done

e=$(printf '%s\n' "${empty_times[@]}" | median_ms)
l=$(printf '%s\n' "${label_times[@]}" | median_ms)
f=$(printf '%s\n' "${form_times[@]}" | median_ms)
echo "until idle: empty window ${e} ms   one label ${l} ms   calculator ${f} ms   ratio to one label: $(ratio "$f" "$l")   to empty: $(ratio "$f" "$e")"
