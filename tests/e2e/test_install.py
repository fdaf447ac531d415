"""The installed program: installed into a temporary DESTDIR, a personal
working directory made with --asenna in a temporary HOME, the program
started from another directory logs a new student in and reaches the main
menu, and the shipped data stays as installed. Then a class directory used
by two copies at once, each run as a user of its own in the class's group
(setpriv with numeric ids; needs root, skipped otherwise): both students
register, neither is refused."""

import hashlib
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmuxlib import MAIN_MENU, Session, TestFailure, end_at_the_quit_screen, run_test  # noqa: E402
from student import log_in, through_the_introduction  # noqa: E402

CLASS_GROUP = 2300
STUDENTS = [(2301, "Aino Aalto"), (2302, "Eero Eskola")]


def install(build, destdir):
    env = dict(os.environ, DESTDIR=destdir)
    result = subprocess.run(["cmake", "--install", build, "--prefix", "/usr"], env=env,
                            capture_output=True, text=True)
    if result.returncode != 0:
        raise TestFailure("cmake --install failed: %s" % result.stderr)
    return os.path.join(destdir, "usr", "bin", "tiklari"), os.path.join(destdir, "usr", "share", "tiklari")


def digests(folder):
    out = {}
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as f:
            out[name] = hashlib.sha256(f.read()).hexdigest()
    return out


def setup(program, args, env):
    result = subprocess.run([program, "--asenna", *args], env=env, capture_output=True, text=True)
    if result.returncode != 0:
        raise TestFailure("--asenna %s failed: %s%s" % (args, result.stdout, result.stderr))
    return result.stdout


def personal(program, shipped, root):
    home = os.path.join(root, "home")
    env = {k: v for k, v in os.environ.items() if k not in ("XDG_DATA_HOME", "KRV")}
    env["HOME"] = home
    said = setup(program, [], env)
    working = os.path.join(home, ".local", "share", "tiklari")
    if working not in said:
        raise TestFailure("--asenna did not name %s: %r" % (working, said))
    again = subprocess.run([program, "--asenna"], env=env, capture_output=True, text=True)
    if again.returncode == 0 or "mitään ei muutettu" not in again.stderr:
        raise TestFailure("a second --asenna was not refused: %r %r" % (again.stdout, again.stderr))
    # Started from an empty directory elsewhere (the session's own).
    with Session(program, os.path.join(root, "nowhere"), env={"HOME": home}) as s:
        log_in(s, "Testi Oppilas", new=True)
        through_the_introduction(s)
        end_at_the_quit_screen(s)
    with open(os.path.join(working, "users.ORV"), "rb") as f:
        if not f.read().startswith(b"Testi Oppilas\r\n"):
            raise TestFailure("the register in the personal directory has no new student")


def class_directory(program, root):
    if os.geteuid() != 0:
        print("class directory: skipped (needs root for setpriv)")
        return
    folder = os.path.join(root, "luokka")
    said = setup(program, [folder], dict(os.environ))
    if "KRV=" + folder not in said:
        raise TestFailure("--asenna did not say how to start in the class directory: %r" % said)
    for path, _, files in os.walk(folder):
        os.chown(path, 0, CLASS_GROUP)
        for name in files:
            os.lchown(os.path.join(path, name), 0, CLASS_GROUP)
    # Each copy starts in the test's folder: the session's own is private.
    sessions = []
    try:
        for uid, _ in STUDENTS:
            sessions.append(Session("setpriv", os.path.join(root, "nowhere"),
                                    args=["--reuid=%d" % uid, "--regid=%d" % uid, "--groups=%d" % CLASS_GROUP,
                                          "--", "sh", "-c", "cd %s && exec %s" % (root, program)],
                                    env={"HOME": os.path.join(root, "home%d" % uid), "KRV": folder}))
        for s, (_, name) in zip(sessions, STUDENTS):
            log_in(s, name, new=True)
        for s in sessions:
            through_the_introduction(s)
            s.wait_for(MAIN_MENU)
    except TestFailure as failure:
        raise TestFailure("%s\n--- screen ---\n%s" % (failure, s.capture())) from failure
    finally:
        for s in sessions:
            s.close()
    with open(os.path.join(folder, "users.ORV"), "rb") as f:
        register = f.read().decode("cp437")
    for _, name in STUDENTS:
        if name + "\r\n" not in register:
            raise TestFailure("%s is not in the class's register: %r" % (name, register))


def body(binary, data):
    build = os.path.dirname(binary)
    # Short, so that the class directory's path fits the configuration's
    # setting and KRV alone finds it.
    root = tempfile.mkdtemp(prefix="tki-")
    os.chmod(root, 0o755)  # the students of the class run as other users
    try:
        program, shipped = install(build, os.path.join(root, "dest"))
        before = digests(shipped)
        personal(program, shipped, root)
        class_directory(program, root)
        if digests(shipped) != before:
            raise TestFailure("the shipped data changed")
    finally:
        subprocess.run(["rm", "-rf", root])


if __name__ == "__main__":
    run_test(body)
