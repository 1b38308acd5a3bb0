#!/bin/sh
# usage: in-scratch-home.sh FOLDER COMMAND [ARGUMENT...]
# Runs the command with a home of its own in FOLDER and every XDG base folder inside it, so that
# nothing run by `make` (a benchmark, the demo) reads or writes the user's own order history,
# settings or caches, whatever the desktop has set.
set -e
folder=$(realpath -m "$1")
shift
mkdir -p "$folder/home" "$folder/runtime"
chmod 700 "$folder/runtime"
HOME="$folder/home"
XDG_DATA_HOME="$HOME/.local/share"
XDG_CONFIG_HOME="$HOME/.config"
XDG_CACHE_HOME="$HOME/.cache"
XDG_STATE_HOME="$HOME/.local/state"
XDG_RUNTIME_DIR="$folder/runtime"
export HOME XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_STATE_HOME XDG_RUNTIME_DIR
exec "$@"
