#!/bin/sh
# Runs a command on a private X server (Xvfb) with the openbox window manager, as a desktop
# session has: placement, stacking, minimising and focus then come from a real window manager.
# Everything the session writes stays in the current folder (the test's scratch folder).
#
# Usage: with-window-manager.sh [--screen WIDTHxHEIGHT] COMMAND [ARGUMENT...]
# The screen is 1280x1024 unless given.
set -e
screen=1280x1024
if [ "${1:-}" = "--screen" ]; then
  screen=$2
  shift 2
fi
session="$PWD/x-session"
rm -rf "$session"
mkdir -p "$session/tmp" "$session/config" "$session/cache"
export TMPDIR="$session/tmp" XDG_CONFIG_HOME="$session/config" XDG_CACHE_HOME="$session/cache"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

exec xvfb-run --auto-servernum --server-args="-screen 0 ${screen}x24 -nolisten tcp" \
  sh -c '
    openbox --sm-disable &
    manager=$!
    # The window manager is running once it has announced itself on the root window.
    tries=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
      tries=$((tries + 1))
      if [ $tries -gt 100 ]; then echo "openbox did not start" >&2; kill $manager; exit 1; fi
      sleep 0.1
    done
    # A light desktop, where a window without a visible edge would melt into the background.
    xsetroot -solid "#e8e8e8"
    status=0
    "$@" || status=$?
    kill $manager
    exit $status
  ' window-manager "$@"
