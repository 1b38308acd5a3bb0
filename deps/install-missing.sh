#!/bin/sh
# Installs the given Debian packages that are not installed yet: as root directly,
# otherwise through sudo; if neither is possible, prints the command and stops.
missing=""
for package in "$@"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null)
  [ "$status" = "install ok installed" ] || missing="$missing $package"
done
[ -z "$missing" ] && exit 0

command="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends$missing"
if [ "$(id -u)" -eq 0 ]; then
  sh -c "$command"
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  sudo sh -c "$command"
else
  echo "These Debian packages are missing:$missing"
  echo "Install them as root with:"
  echo "  sudo sh -c '$command'"
  exit 1
fi
