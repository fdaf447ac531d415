#!/bin/sh
# Installs the Debian packages the build and the tests need, when one is
# missing and we may (root, or sudo without a password). Quiet when all is there.
# The browser test's packages (chromium, its driver, selenium) are optional:
# without them that test skips with a message, and nothing fails here.
missing=""
optional=""
have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
for pkg in cmake g++ libncurses-dev libgtest-dev ncurses-term tmux python3 python3-pyte python3-libvoikko voikko-fi; do
  have "$pkg" || missing="$missing $pkg"
done
for pkg in chromium chromium-driver python3-selenium; do
  have "$pkg" || optional="$optional $pkg"
done
# The finnish tests run in fi_FI.UTF-8, which Debian generates on request.
has_finnish() { locale -a 2>/dev/null | grep -qix 'fi_FI.utf-\{0,1\}8'; }
has_finnish || have locales || missing="$missing locales"
has_finnish && [ -z "$missing$optional" ] && exit 0
if [ "$(id -u)" = 0 ]; then sudo=""; elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then sudo="sudo -n"; else
  has_finnish || echo "Please generate the locale fi_FI.UTF-8 (the finnish tests need it)" >&2
  [ -n "$optional" ] && echo "Optional, for the browser test:$optional" >&2
  [ -z "$missing" ] && exit 0
  echo "Please install:$missing" >&2
  exit 1
fi
if [ -n "$missing$optional" ]; then
  echo "Installing:$missing$optional"
  $sudo apt-get update -qq || exit 1
fi
if [ -n "$missing" ]; then
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing || exit 1
fi
if [ -n "$optional" ]; then
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $optional ||
    echo "Not installed:$optional (the browser test skips without them)" >&2
fi
if ! has_finnish; then
  echo "Generating the locale fi_FI.UTF-8"
  $sudo sed -i 's/^# *\(fi_FI.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^fi_FI.UTF-8 UTF-8' /etc/locale.gen || echo 'fi_FI.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen >/dev/null
fi
exit 0
