#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The files that make the installed program found and documented, read by
the tools that read them on a user's machine:

    check_package_files.py desktop FILE.desktop
    check_package_files.py metainfo FILE.metainfo.xml
    check_package_files.py man PAGE...

A tool that is not installed skips the check (exit 77), saying which."""
import os
import re
import shutil
import subprocess
import sys

SKIP = 77
# Every way to start the program besides the lessons themselves.
SYNOPSIS_OPTIONS = ["--asenna", "--luokka", "--edistyminen", "--keys", "--help", "--version"]


def need(tool, package):
    if shutil.which(tool) is None:
        print("skipped: %s is not installed (package %s)" % (tool, package))
        sys.exit(SKIP)


def run(command, **env):
    done = subprocess.run(command, capture_output=True, text=True, env=dict(os.environ, **env))
    return done.returncode, done.stdout, done.stderr


def desktop(entry):
    need("desktop-file-validate", "desktop-file-utils")
    code, out, err = run(["desktop-file-validate", entry])
    if code != 0 or out.strip() or err.strip():
        return "desktop-file-validate: %d\n%s%s" % (code, out, err)
    with open(entry, encoding="utf-8") as f:
        lines = f.read().splitlines()
    if "Terminal=true" not in lines:
        return "the entry does not start the program in a terminal"
    return None


def metainfo(path):
    need("appstreamcli", "appstream")
    code, out, err = run(["appstreamcli", "validate", "--no-net", path])
    if code != 0:
        return "appstreamcli validate: %d\n%s%s" % (code, out, err)
    with open(path, encoding="utf-8") as f:
        launchable = re.search(r'<launchable type="desktop-id">([^<]+)</launchable>', f.read())
    if not launchable or not os.path.exists(os.path.join(os.path.dirname(path), launchable.group(1))):
        return "the metainfo does not launch the desktop entry beside it"
    return None


def synopsis(text):
    """The section after the page's name, up to the next heading."""
    sections = re.split(r"\n(?=\S)", text)
    return sections[2] if len(sections) > 2 else ""


def man(*pages):
    need("man", "man-db")
    for page in pages:
        code, out, err = run(["man", "--warnings", "-l", page], LC_ALL="C.UTF-8", MANWIDTH="80", MAN_KEEP_FORMATTING="",
                             MANPAGER="cat", PAGER="cat")
        if code != 0 or err.strip():
            return "%s does not render cleanly: %d\n%s" % (page, code, err)
        shown = synopsis(re.sub(r".\x08", "", out))
        missing = [option for option in SYNOPSIS_OPTIONS if option not in shown]
        if missing:
            return "%s: the synopsis lacks %s:\n%s" % (page, " ".join(missing), shown)
    return None


def main():
    checks = {"desktop": desktop, "metainfo": metainfo, "man": man}
    if len(sys.argv) < 3 or sys.argv[1] not in checks:
        print(__doc__)
        return 2
    failure = checks[sys.argv[1]](*sys.argv[2:])
    if failure:
        print(failure)
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
