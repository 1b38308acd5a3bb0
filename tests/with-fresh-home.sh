#!/bin/sh
# Runs a test as a new user starts Skarvel: no order history and no settings of an earlier run
# in its scratch home, where they would change what the windows show.
rm -rf "$HOME/.local/share/Skarvel" "$HOME/.config/Skarvel"
exec "$@"
