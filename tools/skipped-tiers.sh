#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Says, before `make test` runs the tiers, which of them cannot run on this
# machine and why, so that a missing tool never makes a tier silently absent.
#
# usage: skipped-tiers.sh BUILD SANITIZE
build=$1
sanitize=$2

skipped() { echo "make test: skipped: $*" >&2; }

if [ -f "$sanitize/CMakeCache.txt" ] && ! ls "$sanitize"/tests/fuzz_* >/dev/null 2>&1; then
  if command -v clang++ >/dev/null 2>&1; then
    skipped "the fuzz tier: $sanitize was configured with another compiler than clang" \
      "(rm -rf $sanitize, then make test again)"
  else
    skipped "the fuzz tier: libFuzzer needs clang (sh tools/install-deps.sh installs it)"
  fi
fi
locale -a 2>/dev/null | grep -qix 'fi_FI.utf-\{0,1\}8' ||
  skipped "the finnish tier: the locale fi_FI.UTF-8 is not generated (sh tools/install-deps.sh as root)"
locale -a 2>/dev/null | grep -qix 'fi_FI@euro' && locale -a 2>/dev/null | grep -qix 'fi_FI' ||
  skipped "the Latin-locale charset test: fi_FI@euro or fi_FI is not generated (sh tools/install-deps.sh as root)"
for tool in chromium chromedriver; do
  command -v "$tool" >/dev/null 2>&1 ||
    skipped "the browser test of the teacher's page: no $tool (packages chromium chromium-driver python3-selenium)"
done
for tool in desktop-file-validate:desktop-file-utils appstreamcli:appstream man:man-db; do
  command -v "${tool%%:*}" >/dev/null 2>&1 ||
    skipped "the package tier's check by ${tool%%:*} (package ${tool##*:})"
done
exit 0
