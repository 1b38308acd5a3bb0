#!/bin/sh
# usage: user-folders-untouched.sh BUILD_DIR TEST_REGEX
# A desktop that sets every XDG base folder, with an order history and settings in them: tests
# that record orders, run through CTest as `make test` runs them, leave every byte and every
# name of those folders as they were.
set -e
build=$1
tests=$2
user=$(pwd)/user
rm -rf "$user"
mkdir -p "$user/home" "$user/data/Skarvel" "$user/config/Skarvel" "$user/cache" "$user/state" "$user/runtime"
printf 'SQLite format 3\000 the user history\n' >"$user/data/Skarvel/historia.sqlite"
printf '# the user settings\n' >"$user/config/Skarvel/historia.conf"
printf 'home\n' >"$user/home/.profile"
listing() { (cd "$user" && find . | sort && find . -type f -exec sha256sum {} + | sort); }
before=$(listing)

HOME="$user/home" XDG_DATA_HOME="$user/data" XDG_CONFIG_HOME="$user/config" XDG_CACHE_HOME="$user/cache" \
XDG_STATE_HOME="$user/state" XDG_RUNTIME_DIR="$user/runtime" \
  ctest --test-dir "$build" -R "$tests" --output-on-failure

after=$(listing)
if [ "$before" != "$after" ]; then
  echo "the user's folders changed:"
  printf '%s\n' "$before" >before.txt
  printf '%s\n' "$after" >after.txt
  diff before.txt after.txt || true
  exit 1
fi
echo "the user's folders are as they were"
