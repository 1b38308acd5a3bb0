#!/bin/sh
# Proves the Debian package on this machine: installs it with apt-get, starts the program from
# its desktop launcher as a fresh user with an order placed inside the installed program (by
# the order drive, loaded into it with LD_PRELOAD), checks the working folder the launcher
# prepared and the order's files written there, then purges the package and the user.
#
# Usage: check-package.sh PACKAGE.deb ORDER-DRIVE.so
# Needs root, since it installs a package and adds a user. Exits 77, "skipped", where it must
# not change the machine: not root, or Skarvel installed already (other than by this check).
set -eu

deb=$(readlink -f "$1")
drive=$(readlink -f "$2")
skip=77

# CTest gives the check 300 s (TIMEOUT in CMakeLists.txt beside this file). Its own waits stay
# well inside that, leaving the rest to the work: at most 20 s for apt's lock in each apt-get
# call, five at the most, and 60 s, then 5 s more before it is killed, for the program to place
# its order; 165 s in all.
lock_wait=20
program_wait=60

# What the check changes on the machine is noted here before each change, and its scratch files
# are kept here: an earlier run that was killed, as CTest kills a test that outlasts its time,
# which no trap sees, left it, and the next run undoes it first.
state=/var/lib/skarvel-package-check

say() { printf 'check-package: %s\n' "$*"; }
fail() { say "FAILED: $*"; exit 1; }

apt_get() {
  DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout="$lock_wait" "$@"
}

# Undoes every change noted in $state: purges the package and removes the users, their
# processes and homes.
undo_changes() {
  [ -d "$state" ] || return 0
  if [ -e "$state/package" ]; then
    apt_get purge skarvel >/dev/null 2>&1 || return 1
  fi
  if [ -e "$state/users" ]; then
    while read -r name; do
      pkill -KILL -u "$name" 2>/dev/null || true
      userdel -f -r "$name" >/dev/null 2>&1 || true
    done <"$state/users"
  fi
  rm -rf "$state"
}

[ "$(id -u)" -eq 0 ] || { say "skipped: installing a package needs root"; exit $skip; }
if [ -d "$state" ]; then
  say "undoing what an earlier run that did not finish left on the machine"
  undo_changes || fail "cannot purge the package an earlier run left"
fi
if dpkg-query -W -f='${Status}' skarvel 2>/dev/null | grep -q 'install ok installed'; then
  say "skipped: skarvel is installed on this machine already, and this check would remove it"
  exit $skip
fi
[ -f "$deb" ] || fail "no package $1"
[ -f "$drive" ] || fail "no order drive $2"

user="skarvel-check-$$"
mkdir -m 755 "$state"
scratch=$(mktemp -d "$state/scratch.XXXXXX")
# A check that fails, or is stopped by a signal it can catch, cleans up at once; one that is
# killed is cleaned up by the next run.
clean_up() {
  undo_changes || true
  rm -rf "$scratch"
}
trap clean_up EXIT
trap 'exit 1' INT TERM

say "installing $(basename "$deb")"
# Without recommends: the check must not depend on the network; what the package
# itself needs it names in Depends.
: >"$state/package"
apt_get install --no-install-recommends "$deb" >"$scratch/install.log" 2>&1 || {
  cat "$scratch/install.log"; fail "apt-get install"; }
for file in /usr/bin/skarvel /usr/libexec/skarvel/skarvel /usr/libexec/skarvel/libskarvel-printing.so \
            /usr/share/skarvel/help/index.html \
            /usr/share/applications/skarvel.desktop /usr/share/metainfo/com.example.skarvel.metainfo.xml \
            /usr/share/icons/hicolor/48x48/apps/skarvel.png /usr/share/doc/skarvel/copyright; do
  [ -e "$file" ] || fail "$file not installed"
done

# The order drive needs Qt Test, which the program does not; a clean machine lacks it.
if ldd "$drive" | grep -q 'not found'; then
  say "installing what the order drive needs: libqt6test6"
  apt_get install --no-install-recommends libqt6test6 >"$scratch/drive.log" 2>&1 || {
    cat "$scratch/drive.log"; fail "apt-get install libqt6test6"; }
fi

echo "$user" >>"$state/users"
useradd --create-home --shell /bin/sh "$user"
home=$(getent passwd "$user" | cut -d: -f6)
work="$home/.local/share/skarvel"
[ ! -e "$work" ] || fail "$work exists before the first start"

# The user starts what the desktop entry names.
launcher=$(sed -n 's/^Exec=//p' /usr/share/applications/skarvel.desktop)
cp "$drive" "$scratch/order-drive.so"
chmod 755 "$scratch" "$scratch/order-drive.so"
say "starting '$launcher' as $user with the order drive"
cd /
timeout -k 5 "$program_wait" runuser -u "$user" -- env -i HOME="$home" USER="$user" PATH=/usr/bin:/bin \
  QT_QPA_PLATFORM=offscreen LD_PRELOAD="$scratch/order-drive.so" \
  "$launcher" >"$scratch/run.log" 2>&1 || { cat "$scratch/run.log"; fail "the program did not place the order"; }

[ -d "$work/temp" ] || fail "the launcher did not create $work/temp"
[ "$(readlink -f "$work/help")" = /usr/share/skarvel/help ] || fail "$work/help does not lead to the installed pages"
runuser -u "$user" -- test -r "$work/help/index.html" || fail "$user cannot read the help pages"
for file in zamowienie.dat dane.dat gotowe_zamowienie.rtf; do
  [ -s "$work/temp/$file" ] || fail "the order left no $file"
  [ "$(stat -c %U "$work/temp/$file")" = "$user" ] || fail "$file does not belong to $user"
done
grep -q 'Jan Kowalski' "$work/temp/dane.dat" || fail "dane.dat lacks the customer"
grep -q 'Jan Kowalski' "$work/temp/gotowe_zamowienie.rtf" || fail "the fax lacks the customer"
say "working folder prepared and the order's files written in $work"

say "purging the package"
apt_get purge skarvel >"$scratch/purge.log" 2>&1 || { cat "$scratch/purge.log"; fail "apt-get purge"; }
rm "$state/package"
status=$(dpkg-query -W -f='${Status}' skarvel 2>/dev/null || true)
case "$status" in
  "" | *not-installed) ;;
  *) fail "dpkg still has skarvel: $status" ;;
esac
for path in /usr/bin/skarvel /usr/libexec/skarvel /usr/share/skarvel /usr/share/applications/skarvel.desktop \
            /usr/share/metainfo/com.example.skarvel.metainfo.xml /usr/share/doc/skarvel; do
  [ ! -e "$path" ] || fail "$path left after purging"
done
undo_changes || fail "cannot remove $user"
! getent passwd "$user" >/dev/null || fail "$user left after the check"
say "passed: installed, started from the launcher by a fresh user, order written, purged"
