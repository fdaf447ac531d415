"""The installed program: installed into a temporary DESTDIR, started by a
new account (a HOME with nothing in it) from an empty directory, it makes
the personal working directory itself and reaches the login; the student
registers there. A removed link is read from the installed data, and
--asenna links it again; a second install with one shipped file more
reaches the directory through --asenna, and every file the student and the
teacher wrote stays byte for byte. Then a class directory used by two
copies at once, each run as a user of its own in the class's group
(setpriv with numeric ids; needs root, skipped otherwise): both students
register, neither is refused. The shipped data stays as installed."""

import hashlib
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmuxlib import LOGIN, MAIN_MENU, TITLE_PROMPT, Session, TestFailure, end_at_the_quit_screen, run_test  # noqa: E402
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


def personal_env(home):
    env = {k: v for k, v in os.environ.items() if k not in ("XDG_DATA_HOME", "KRV")}
    env["HOME"] = home
    return env


def first_start(program, root):
    """A new account starts the program from an empty directory: no set-up
    step, the login, and the register in the personal directory."""
    home = os.path.join(root, "home")
    working = os.path.join(home, ".local", "share", "tiklari")
    # Started in a directory of its own that holds nothing (the session's).
    with Session(program, os.path.join(root, "nowhere"), env={"HOME": home}) as s:
        log_in(s, "Testi Oppilas", new=True)
        through_the_introduction(s)
        end_at_the_quit_screen(s)
        said = "Tiklari teki sinulle oman työhakemiston: " + working
        s.wait_for(said[:40])
        if said not in s.capture().replace("\n", ""):  # the line wraps at 80
            raise TestFailure("the end did not say where the working directory was made")
    with open(os.path.join(working, "users.ORV"), "rb") as f:
        if not f.read().startswith(b"Testi Oppilas\r\n"):
            raise TestFailure("the register in the personal directory has no new student")
    return home, working


def help_at_the_login(program, home):
    with Session(program, os.path.join(home, "nowhere"), env={"HOME": home}) as s:
        s.wait_for(TITLE_PROMPT)
        s.send_keys("Enter")
        s.wait_for(LOGIN)
        s.send_keys("F1")
        s.wait_for("Kirjoita tähän oma nimesi")
        s.send_keys("Enter")
        s.wait_gone("Kirjoita tähän oma nimesi")
        s.send_keys("Escape")
        s.wait_gone(LOGIN)
        s.send_keys("Enter")
        s.wait_for(MAIN_MENU)
        end_at_the_quit_screen(s)


def healing(program, shipped, home, working):
    """The help file's link removed: F1 reads the installed one meanwhile,
    and --asenna links it again."""
    help_link = os.path.join(working, "kirvo.hlp")
    os.remove(help_link)
    help_at_the_login(program, home)
    said = setup(program, [], personal_env(home))
    if os.readlink(help_link) != os.path.join(shipped, "kirvo.hlp"):
        raise TestFailure("--asenna did not link kirvo.hlp again: %r" % said)
    again = setup(program, [], personal_env(home))
    if "mitään ei muutettu" not in again:
        raise TestFailure("a second --asenna changed something: %r" % again)


def upgrade(build, root, shipped, home, working):
    """A second install of the same tree with one shipped file more: --asenna
    brings it in, and what the student and the teacher wrote stays."""
    with open(os.path.join(working, "kirvo.CFG"), "ab") as f:
        f.write(b"' opettajan oma rivi\r\n")
    written = {name: digest for name, digest in digests(working).items()
               if not os.path.islink(os.path.join(working, name))}
    for name in ("users.ORV", "KeyIndex.ORV", "kirvo.CFG"):
        if name not in written:
            raise TestFailure("the personal directory has no %s of its own: %r" % (name, sorted(written)))
    program, _ = install(build, os.path.join(root, "dest"))
    with open(os.path.join(shipped, "UUSI.EXM"), "wb") as f:
        f.write(b"Uusi teksti\r\n")
    setup(program, [], personal_env(home))
    if os.readlink(os.path.join(working, "UUSI.EXM")) != os.path.join(shipped, "UUSI.EXM"):
        raise TestFailure("the new shipped file did not reach the personal directory")
    after = digests(working)
    changed = [name for name, digest in written.items() if after.get(name) != digest]
    if changed:
        raise TestFailure("--asenna changed what was written there: %s" % changed)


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
        home, working = first_start(program, root)
        healing(program, shipped, home, working)
        upgrade(build, root, shipped, home, working)
        before["UUSI.EXM"] = hashlib.sha256(b"Uusi teksti\r\n").hexdigest()
        class_directory(program, root)
        if digests(shipped) != before:
            raise TestFailure("the shipped data changed")
    finally:
        subprocess.run(["rm", "-rf", root])


if __name__ == "__main__":
    run_test(body)
