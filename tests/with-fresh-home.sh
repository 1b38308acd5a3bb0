#!/bin/sh
# Runs a test as a new user starts Skarvel: no order history and no settings of an earlier run
# in its scratch home, where they would change what the windows show.
rm -rf "${XDG_DATA_HOME:-$HOME/.local/share}/Skarvel" "${XDG_CONFIG_HOME:-$HOME/.config}/Skarvel"
exec "$@"
