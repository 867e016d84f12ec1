#!/usr/bin/env bash
# Starts the real program on a virtual X display, waits until its main window
# is mapped with an icon of its own, closes it with a click on OK and checks
# that the program ended cleanly.
#   smoke_xvfb.sh <expcalc binary> <folder with tarnrace.xml and tarnclass.xml>
#     runs the program in a scratch folder holding a copy of the two files
#   smoke_xvfb.sh --in <folder> <command> [arguments]
#     runs the command as it is, in that folder (as a menu launcher does)
set -euo pipefail

work=$(mktemp -d)
pid=""
xvfb_pid=""
# Everything this script started has ended before it returns: a server
# still shutting down keeps its display's socket while the next test's
# server can already take the number, and that test's program then meets
# the dying server ("could not connect to display").
clean_up() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap clean_up EXIT

# The server picks a free display itself and writes its number once it
# accepts connections. Without -noreset it resets whenever its last client
# leaves (a probe below), refusing connections for that moment.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
  3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display=""
for _ in $(seq 1 100); do
  read -r display <"$work/display" 2>/dev/null || true
  [ -n "$display" ] && break
  if ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "FAIL: the X server did not start"
    cat "$work/xvfb.log"
    exit 1
  fi
  sleep 0.1
done
if [ -z "$display" ]; then
  echo "FAIL: the X server gave no display within 10 seconds"
  cat "$work/xvfb.log"
  exit 1
fi
export DISPLAY=":$display"
unset XAUTHORITY

if [ "$1" = --in ]; then
  cd "$2"
  shift 2
  command=("$@")
else
  command=("$(realpath "$1")")
  data=$(realpath "$2")
  cp "$data/tarnrace.xml" "$data/tarnclass.xml" "$work/"
  cd "$work"
fi

unset QT_QPA_PLATFORM
# Settings of its own: a window size kept by an earlier run is not read.
export XDG_CONFIG_HOME="$work/config"
"${command[@]}" >"$work/out.log" 2>&1 &
pid=$!

fail() {
  echo "FAIL: $*"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
  cat "$work/out.log"
  exit 1
}

# The main window is the form's client size with the menu bar above it (no
# window manager runs here, so no frame is added); an error box would carry
# the same title but a different size, and would keep the main window
# unmapped.
wid=""
menu=0
for _ in $(seq 1 300); do
  kill -0 "$pid" 2>/dev/null || fail "the program ended before showing its window"
  for w in $(xdotool search --onlyvisible --name '^Experience Calculator$' 2>/dev/null || true); do
    geometry=$(xdotool getwindowgeometry "$w" | sed -n 's/.*Geometry: //p')
    width=${geometry%x*}
    height=${geometry#*x}
    if [ "$width" = 592 ] && [ "$height" -gt 392 ] && [ "$height" -lt 440 ]; then
      wid=$w
      menu=$((height - 392))
      break
    fi
    fail "a window of size $geometry opened instead of the calculator (an error message?)"
  done
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || fail "no calculator window was mapped within 30 seconds"
echo "window $wid mapped"

# The icon that docks and window switchers show; xprop draws it in text.
xprop -id "$wid" -notype _NET_WM_ICON >"$work/icon.txt"
read -r icon <"$work/icon.txt"
[[ "$icon" =~ Icon\ \([1-9][0-9]*\ x\ [1-9][0-9]*\) ]] ||
  fail "the window has no icon of its own: $icon"

# Click the OK button (512,363 and 75x25 in the form, below the menu bar).
xdotool mousemove --window "$wid" 549 $((375 + menu)) click 1

for _ in $(seq 1 100); do
  if ! kill -0 "$pid" 2>/dev/null; then
    status=0
    wait "$pid" || status=$?
    pid=""
    [ "$status" -eq 0 ] || fail "the program exited with status $status"
    echo "program closed cleanly"
    exit 0
  fi
  sleep 0.1
done
fail "the program did not end within 10 seconds of a click on OK"
