#!/usr/bin/env bash
# Startup time of the calculator against an empty Qt window of the same size:
# each program is started RUNS times (default 30) from process start until its
# window is exposed and the event loop is idle; prints the medians and ratio.
#   startup.sh <startup_form> <startup_empty> <folder with the sample data> [RUNS]
# Runs on the display it is given; without one it uses xvfb-run.
set -euo pipefail
form=$(realpath "$1"); empty=$(realpath "$2"); data=$(realpath "$3"); runs=${4:-30}

if [ -z "${DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
  # -noreset: by default the server resets itself each time its last client
  # leaves, tens of milliseconds of work that would overlap the next run.
  exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp -noreset" "$0" "$@"
fi

work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cp "$data/tarnrace.xml" "$data/tarnclass.xml" "$work/"
cd "$work"

elapsed_us() {  # program
  local t0 t1
  t0=$(date +%s%N); "$1" >/dev/null 2>&1; t1=$(date +%s%N)
  echo $(( (t1 - t0) / 1000 ))
}

median_ms() {  # microsecond times, one a line
  sort -n | awk '{a[NR]=$1} END {printf "%.2f", a[int((NR+1)/2)]/1000}'
}

# Warm the file cache, then take turns, so that a change in the machine's
# load during the runs falls on both programs alike.
"$empty" >/dev/null 2>&1; "$form" >/dev/null 2>&1
empty_times=(); form_times=()
for _ in $(seq 1 "$runs"); do
  empty_times+=("$(elapsed_us "$empty")")
  form_times+=("$(elapsed_us "$form")")
done

e=$(printf '%s\n' "${empty_times[@]}" | median_ms)
f=$(printf '%s\n' "${form_times[@]}" | median_ms)
ratio=$(awk -v f="$f" -v e="$e" 'BEGIN {printf "%.3f", f/e}')
echo "empty window: ${e} ms   calculator: ${f} ms   ratio: ${ratio} (goal <= 1.15)"
