#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that the build and every test tier need, when
# one is missing: as root at once, otherwise through sudo, which asks for
# the password when there is a terminal to ask in. Quiet when all is there.
# The browser test's packages (chromium, its driver, selenium) are optional:
# without them that test skips with a message, and nothing fails here.
#
# usage: sh tools/install-deps.sh       the build and the tests (make too)
#        sh tools/install-deps.sh deb   also what `make deb` needs
set -u

# clang with its sanitizer and libFuzzer runtime builds the fuzz tier;
# desktop-file-utils, appstream and man-db check the desktop entry, the
# metainfo and the man pages.
packages="make cmake ninja-build g++ clang libclang-rt-dev libncurses-dev libgtest-dev ncurses-term tmux python3
  python3-pyte python3-libvoikko voikko-fi desktop-file-utils appstream man-db"
case "${1:-}" in
  deb) packages="$packages debhelper dpkg-dev lintian" ;;
  "") ;;
  *) echo "usage: sh tools/install-deps.sh [deb]" >&2; exit 2 ;;
esac

have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
missing=""
optional=""
for pkg in $packages; do
  have "$pkg" || missing="$missing $pkg"
done
for pkg in chromium chromium-driver python3-selenium; do
  have "$pkg" || optional="$optional $pkg"
done
# The finnish tests run in fi_FI.UTF-8 and the charset test also in the two
# Latin Finnish locales, which Debian generates on request: the lines of
# /etc/locale.gen for those that are not there yet.
locales_missing() {
  locale -a 2>/dev/null | grep -qix 'fi_FI.utf-\{0,1\}8' || echo "fi_FI.UTF-8 UTF-8"
  locale -a 2>/dev/null | grep -qix 'fi_FI@euro' || echo "fi_FI@euro ISO-8859-15"
  locale -a 2>/dev/null | grep -qix 'fi_FI' || echo "fi_FI ISO-8859-1"
}
has_finnish() { [ -z "$(locales_missing)" ]; }
has_finnish || have locales || missing="$missing locales"
has_finnish && [ -z "$missing$optional" ] && exit 0

if [ "$(id -u)" = 0 ]; then
  sudo=""
elif command -v sudo >/dev/null 2>&1 && { [ -t 0 ] || sudo -n true 2>/dev/null; }; then
  sudo="sudo"
else
  has_finnish || echo "Please generate these locales as root (the finnish tests need them):" \
    "$(locales_missing | cut -d' ' -f1 | tr '\n' ' ')" >&2
  [ -n "$optional" ] && echo "Optional, for the browser test:$optional" >&2
  [ -z "$missing" ] && exit 0
  echo "These Debian packages are missing:$missing" >&2
  echo "Install them as root: apt-get install$missing" >&2
  exit 1
fi
if [ -n "$missing$optional" ]; then
  echo "Installing:$missing$optional"
  $sudo apt-get update -qq || exit 1
fi
if [ -n "$missing" ]; then
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing || {
    echo "Could not install:$missing (apt-get install$missing as root)" >&2
    exit 1
  }
fi
if [ -n "$optional" ]; then
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $optional ||
    echo "Not installed:$optional (the browser test skips without them)" >&2
fi
if ! has_finnish; then
  locales_missing | while read -r name charset; do
    echo "Generating the locale $name"
    line="$name $charset"
    $sudo sed -i "s/^# *\($line\)\$/\1/" /etc/locale.gen
    grep -qx "$line" /etc/locale.gen || echo "$line" | $sudo tee -a /etc/locale.gen >/dev/null
  done
  $sudo locale-gen >/dev/null
fi
exit 0
