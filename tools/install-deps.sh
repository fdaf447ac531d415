#!/bin/sh
# Installs the Debian packages the build and the tests need, when one is
# missing and we may (root, or sudo without a password). Quiet when all is there.
# The browser test's packages (chromium, its driver, selenium) are optional:
# without them that test skips with a message, and nothing fails here.
missing=""
optional=""
have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
for pkg in cmake g++ libncurses-dev libgtest-dev tmux python3 python3-pyte python3-libvoikko voikko-fi; do
  have "$pkg" || missing="$missing $pkg"
done
for pkg in chromium chromium-driver python3-selenium; do
  have "$pkg" || optional="$optional $pkg"
done
[ -z "$missing$optional" ] && exit 0
if [ "$(id -u)" = 0 ]; then sudo=""; elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then sudo="sudo -n"; else
  [ -n "$optional" ] && echo "Optional, for the browser test:$optional" >&2
  [ -z "$missing" ] && exit 0
  echo "Please install:$missing" >&2; exit 1
fi
echo "Installing:$missing$optional"
$sudo apt-get update -qq || exit 1
if [ -n "$missing" ]; then
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing || exit 1
fi
if [ -n "$optional" ]; then
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $optional ||
    echo "Not installed:$optional (the browser test skips without them)" >&2
fi
exit 0
