#!/bin/sh
# Installs the Debian packages the build and the tests need, when one is
# missing and we may (root, or sudo without a password). Quiet when all is there.
missing=""
have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
for pkg in cmake g++ libncurses-dev libgtest-dev tmux python3 python3-pyte python3-libvoikko voikko-fi; do
  have "$pkg" || missing="$missing $pkg"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if [ "$(id -u)" = 0 ]; then sudo=""; elif command -v sudo >/dev/null 2>&1; then sudo="sudo -n"; else
  echo "Please install:$missing" >&2; exit 1
fi
$sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing
