#!/usr/bin/env bash
# Runs the program under the platform's own screen reader, as a blind user
# would, and checks what it says: every utterance is a "SPEECH OUTPUT:" line
# of the screen reader's debug file (no audio is needed). In a session bus
# and an X server of its own; every wait is bounded and every process it
# started is ended on the way out.
#   orca_speech.sh <expcalc binary> <folder with tarnrace.xml and tarnclass.xml>
set -euo pipefail

if [ -z "${ORCA_TEST_INSIDE_BUS:-}" ]; then
  for tool in orca dbus-run-session Xvfb xdotool xdpyinfo; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
      exit 77
    fi
  done
  export ORCA_TEST_INSIDE_BUS=1
  # A second go, from a fresh server, bus and screen reader, when the first
  # fails: on a loaded machine the screen reader can miss a key or a
  # focus change now and then. A fault of the program fails both, and the
  # first one's account is printed all the same.
  status=0
  timeout -k 5 150 dbus-run-session -- "$0" "$@" || status=$?
  if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then
    echo "--- the first go failed (status $status); once more:"
    status=0
    timeout -k 5 150 dbus-run-session -- "$0" "$@" || status=$?
  fi
  exit "$status"
fi

program=$(realpath "$1")
data=$(realpath "$2")
work=$(mktemp -d)
[ -n "${ORCA_TEST_KEEP:-}" ] && echo "work folder: $work"
pids=()
cleanup() {
  # Last started, first ended; the speech service the screen reader started
  # is ended by the pid it wrote.
  # Each was started as the leader of a process group of its own, which
  # holds what it started in turn (the accessibility bus's daemon).
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill -- "-${pids[i]}" 2>/dev/null || true
  done
  for pidfile in "$work"/run/speech-dispatcher/pid/*.pid; do
    [ -f "$pidfile" ] && kill "$(cat "$pidfile")" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  [ -n "${ORCA_TEST_KEEP:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "--- what the screen reader said:"
  grep -a 'SPEECH OUTPUT' "$work/orca.log" 2>/dev/null | tail -40 || true
  echo "--- its own output:"
  tail -20 "$work/orca.out" 2>/dev/null || true
  echo "--- the program's output:"
  tail -40 "$work/program.log" 2>/dev/null || true
  exit 1
}

# Waits up to $1 tenths of a second for a line of the speech matching $2.
said() {
  local tenths=$1 pattern=$2
  for _ in $(seq 1 "$tenths"); do
    if grep -a 'SPEECH OUTPUT' "$work/orca.log" 2>/dev/null | grep -Eq -- "$pattern"; then
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Whether an utterance matching $2 came after one matching $1.
spoken_after() {
  grep -a 'SPEECH OUTPUT' "$work/orca.log" | sed 's/^[^S]*SPEECH OUTPUT: //' |
    awk -v first="$1" -v then="$2" 'seen && $0 ~ then { found = 1 } $0 ~ first { seen = 1 } END { exit !found }'
}

# A home of its own: no settings of the user's are read or written.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$work/data"
chmod 700 "$XDG_RUNTIME_DIR"
cp "$data/tarnrace.xml" "$data/tarnclass.xml" "$work/data/"
# A silent voice: the speech service loads no module that needs a sound
# device, and the screen reader still sends it, and logs, every utterance.
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher/modules"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'CONF'
AddModule "silent" "sd_generic" "silent.conf"
DefaultModule silent
CONF
cat >"$XDG_CONFIG_HOME/speech-dispatcher/modules/silent.conf" <<'CONF'
GenericExecuteSynth "true"
AddVoice "en" "MALE1" "en"
CONF

# An X server on a display of its own, chosen away from the low numbers
# other tests' servers take (-displayfd and xvfb-run count up from 0 and
# 99), so that no neighbouring test's server start or teardown meets it. A
# number whose lock or socket is left is passed over; a server that cannot
# take its number (another took it meanwhile) is tried on the next. Without
# -noreset the server resets when its last client leaves - the probe below
# - and refuses connections for that moment: the program's start could
# fall into it.
display=""
for _ in $(seq 1 20); do
  candidate=$((500 + RANDOM % 4000))
  [ -e "/tmp/.X$candidate-lock" ] || [ -e "/tmp/.X11-unix/X$candidate" ] && continue
  setsid Xvfb ":$candidate" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 100); do
    kill -0 "$xvfb_pid" 2>/dev/null || break
    if DISPLAY=":$candidate" xdpyinfo >/dev/null 2>&1; then
      display=":$candidate"
      break
    fi
    sleep 0.1
  done
  if [ -n "$display" ]; then
    pids+=("$xvfb_pid")
    break
  fi
  kill -- "-$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
done
[ -n "$display" ] || fail "no X server could be started"
export DISPLAY="$display"

setsid /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
pids+=($!)

unset QT_QPA_PLATFORM
(cd "$work/data" && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec setsid "$program") >"$work/program.log" 2>&1 &
pids+=($!)
program_pid=${pids[-1]}
wid=""
for _ in $(seq 1 300); do
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended before showing its window"
  wid=$(xdotool search --onlyvisible --name '^Experience Calculator$' 2>/dev/null | head -1 || true)
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || fail "no window within 30 seconds"

# The screen reader writes its debug file through a buffer of several
# kilobytes, so the last words said can sit unwritten while nothing else
# happens: the test would wait for speech that was given. The file is
# opened line-buffered here instead, through a start-up hook that changes
# nothing else the screen reader does.
mkdir -p "$work/python"
cat >"$work/python/sitecustomize.py" <<'PY'
import builtins
import os

_open = builtins.open
_log = os.environ["ORCA_TEST_LOG"]


def _line_buffered_log(file, mode="r", buffering=-1, *args, **kwargs):
    if file == _log and "b" not in mode:
        buffering = 1
    return _open(file, mode, buffering, *args, **kwargs)


builtins.open = _line_buffered_log
PY
ORCA_TEST_LOG="$work/orca.log" PYTHONPATH="$work/python" \
  setsid orca --debug-file="$work/orca.log" -r >"$work/orca.out" 2>&1 &
pids+=($!)
said 300 "Screen reader on" || fail "the screen reader did not start"

xdotool windowfocus --sync "$wid"
said 100 "Experience Calculator frame" || fail "the window was not spoken"

# Tab to the first value (past the race and class lists and the page tab),
# its whole "40" selected.
for _ in $(seq 1 8); do
  xdotool key Tab
  said 60 "SPEECH OUTPUT: 'Strength \(STR\) text" && break
done
said 20 "SPEECH OUTPUT: 'Strength \(STR\) text" || fail "Tab did not reach Strength"
said 50 "SPEECH OUTPUT: '40 selected" || fail "the selected value was not said whole"

# One step: the new value and what it brings about.
xdotool key Up
said 100 "SPEECH OUTPUT: '.*41, Used [0-9]+, Level Required [0-9]+, CP's Remaining -?[0-9]+" ||
  fail "a step did not say the new value with Used, Level Required and CP's Remaining"
# Back to the page's tab, on to the Info page, and Tab through its figures
# in reading order, each named by its caption (the encumbrance figures
# within their group, said as Tab enters it) or by its own name where the
# caption is a sign, and its value said whole ("40", not "4").
xdotool key shift+Tab
said 60 "SPEECH OUTPUT: 'CP's page tab" || fail "Shift+Tab did not reach the page tabs"
xdotool key Right
said 60 "SPEECH OUTPUT: '.*Info( page)? tab" || fail "the Info page's tab was not said"
# The page's controls announce themselves as it shows; the screen reader
# is let through them before the next key, as a listener would be.
sleep 2
for figure in "HP Range" "HP Range upper end" "Average" "Mana / Kai" "Mana Regen" \
  "Total" "Light" "Medium" "Heavy"; do
  xdotool key Tab
  said 300 "SPEECH OUTPUT: '$figure( read only)? text" || fail "Tab did not reach the Info figure $figure"
done
spoken_after "^'HP Range read only text" "^'40 selected" || fail "the figure HP Range was not said whole"
spoken_after "^'Encumberance panel" "^'Total read only text" || fail "the encumbrance group was not said"

echo "the screen reader said:"
grep -a 'SPEECH OUTPUT' "$work/orca.log" | sed 's/^[^S]*SPEECH OUTPUT: //' | tail -24
