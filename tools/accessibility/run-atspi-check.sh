#!/bin/sh
# Starts Skarvel under Xvfb with a D-Bus session and the AT-SPI bus, and lists its accessibility
# tree with atspi_tree.py, as a screen reader sees it. Not part of CI.
# Needs the Debian packages xvfb, xauth, dbus-x11 (or dbus), at-spi2-core, python3-pyatspi.
# Usage: tools/accessibility/run-atspi-check.sh [BUILD-DIR]   (from the repository root)
set -eu
build=${1:-build}
here=$(dirname "$(readlink -f "$0")")
exec xvfb-run -a dbus-run-session -- sh -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  sleep 1
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$1/app/skarvel" &
  program=$!
  sleep 2
  status=0
  /usr/bin/python3 "$2/atspi_tree.py" || status=$?
  kill $program
  exit $status
' sh "$build" "$here"
