#!/bin/sh
# Proves the Debian package on a clean Debian 12: makes a fresh minimal root with debootstrap,
# and inside it runs check-package.sh (install without recommends, first start as a
# fresh user with an order, purge), then installs the package once more exactly as a user
# would, `apt-get install ./skarvel_*.deb`, and purges it. Needs root, debootstrap and the
# network; takes a few minutes. Not part of CI, which runs check-package.sh on its own machine.
#
# Usage: check-in-clean-root.sh PACKAGE.deb ORDER-DRIVE.so
set -eu

deb=$(readlink -f "$1")
drive=$(readlink -f "$2")
here=$(dirname "$(readlink -f "$0")")
mirror=http://deb.debian.org/debian
root=$(mktemp -d /var/tmp/skarvel-clean-root.XXXXXX)
# The root of the new system: everyone may enter it.
chmod 755 "$root"
cleanup() {
  umount "$root/proc" 2>/dev/null || true
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT INT TERM

echo "check-in-clean-root: making a minimal Debian 12 in $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.log" 2>&1 || {
  tail -20 "$root.log"; exit 1; }
rm -f "$root.log"
mkdir -p "$root/tmp/skarvel-check"
cp "$deb" "$drive" "$here/check-package.sh" "$root/tmp/skarvel-check/"
mount -t proc proc "$root/proc"

inside() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }
inside apt-get update -q
inside sh -c "cd /tmp/skarvel-check && ./check-package.sh $(basename "$deb") $(basename "$drive")"
inside sh -c "cd /tmp/skarvel-check && DEBIAN_FRONTEND=noninteractive apt-get install -y ./skarvel_*.deb && apt-get purge -y skarvel"
echo "check-in-clean-root: passed on a clean Debian 12"
