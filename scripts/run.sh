#!/usr/bin/env bash
# Builds the calculator and starts it on the sample data in examples/.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<'HINT'
run.sh: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).
  On a machine without a desktop, start it on a virtual X server:
      xvfb-run scripts/run.sh
  or with no display at all (nothing is shown; stop it with Ctrl+C):
      QT_QPA_PLATFORM=offscreen scripts/run.sh
HINT
  exit 1
fi

scripts/install-deps.sh
cmake --preset default
cmake --build --preset default --target expcalc
cd examples
exec ../build/default/window/expcalc "$@"
