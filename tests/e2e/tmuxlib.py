"""Driving the real tiklari binary in tmux, for the end-to-end tests.

Each Session runs the program in a private tmux server (its own socket, no
user configuration) in a fresh temporary copy of the built data directory.
The program runs under a small shell wrapper that, once it ends, records
its exit status and the terminal modes (stty), so a test can check that
the terminal was put back, and then keeps the pane open, so the screen and
the cursor after the end can still be read.

A test script is run as `python3 test_x.py path/to/tiklari path/to/data`
and exits 0 on success; `fail()` prints the reason and the screen and exits 1.

    with Session.from_argv(["--keys"], term="screen") as s:
        s.wait_for("Esc twice ends")
        s.send_keys("Up", "C-Left")
        s.send_literal("äö")
        s.wait_for("0,72")
        s.send_keys("Escape", "Escape")
        status = s.wait_exit()
        s.check_terminal_restored()
"""

import itertools
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

DEFAULT_TIMEOUT = 10.0
# Longer than the program's wait for the rest of an escape sequence (25 ms).
ESC_GAP = 0.08
_counter = itertools.count()


class TestFailure(Exception):
    pass


def fail(message, session=None):
    """Ends the test with a clear message (and the screen, when there is one)."""
    print("FAIL: " + message, file=sys.stderr)
    if session is not None:
        try:
            print("--- screen ---\n" + session.capture() + "\n--------------", file=sys.stderr)
        except Exception as exc:  # the server may be gone already
            print("(no screen: %s)" % exc, file=sys.stderr)
    sys.exit(1)


def run_test(body):
    """Runs body(binary, data_dir) from the command line; exit 0 on success."""
    if len(sys.argv) < 3:
        print("usage: %s path/to/tiklari path/to/data" % sys.argv[0], file=sys.stderr)
        sys.exit(2)
    if shutil.which("tmux") is None:
        fail("tmux is not installed (tools/install-deps.sh installs it)")
    try:
        body(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]))
    except TestFailure as exc:
        fail(str(exc))
    print("PASS " + os.path.basename(sys.argv[0]))


class Session:
    def __init__(self, binary, data_dir, args=(), term="xterm-256color", cols=80, rows=25, env=None):
        self.socket = "tiklari-e2e-%d-%d" % (os.getpid(), next(_counter))
        self.workdir = tempfile.mkdtemp(prefix="tiklari-e2e-")
        self.data = os.path.join(self.workdir, "data")
        if os.path.isdir(data_dir):
            shutil.copytree(data_dir, self.data)
        else:
            os.makedirs(self.data)
        self.status_file = os.path.join(self.workdir, "exit_status")
        self.stty_file = os.path.join(self.workdir, "stty_after")
        self.stty_before_file = os.path.join(self.workdir, "stty_before")
        command = " ".join(shlex.quote(a) for a in [binary, *args])
        before, after = shlex.quote(self.stty_before_file), shlex.quote(self.stty_file)
        wrapper = "stty -g > {b}; {command}; st=$?; stty -g > {a}; stty -a >> {a}; echo $st > {status}; exec sleep 3600".format(
            b=before, command=command, a=after, status=shlex.quote(self.status_file))
        environment = ["TERM=" + term] + ["%s=%s" % kv for kv in (env or {}).items()]
        self._tmux("-f", "/dev/null", "new-session", "-d", "-s", "main", "-x", str(cols), "-y", str(rows),
                   "-c", self.data, "env", *environment, "sh", "-c", wrapper)

    @classmethod
    def from_argv(cls, args=(), **kwargs):
        return cls(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), args, **kwargs)

    # --- tmux -------------------------------------------------------------

    def _tmux(self, *args, check=True):
        result = subprocess.run(["tmux", "-L", self.socket, *args], capture_output=True, text=True)
        if check and result.returncode != 0:
            raise TestFailure("tmux %s failed: %s" % (" ".join(args), result.stderr.strip()))
        return result.stdout

    def close(self):
        self._tmux("kill-server", check=False)
        shutil.rmtree(self.workdir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, kind, value, traceback):
        if isinstance(value, TestFailure):
            try:
                screen = self.capture()
            except TestFailure:
                screen = "(no screen)"
            self.close()
            fail("%s\n--- screen ---\n%s\n--------------" % (value, screen))
        self.close()
        return False

    # --- input ------------------------------------------------------------

    def send_keys(self, *keys):
        """tmux key names: Up, C-Left, S-Left, F1, Home, NPage, IC, DC, BTab, Escape, Enter.

        A key that follows Escape too closely is read as Alt with that key, as
        on a real terminal; so after each Escape the rest goes separately, a
        moment later."""
        batch = []
        for key in keys:
            batch.append(key)
            if key in ("Escape", "Esc", "C-["):
                self._tmux("send-keys", "-t", "main", *batch)
                batch = []
                time.sleep(ESC_GAP)
        if batch:
            self._tmux("send-keys", "-t", "main", *batch)

    def send_literal(self, text):
        self._tmux("send-keys", "-t", "main", "-l", text)

    def resize(self, cols, rows):
        self._tmux("resize-window", "-t", "main", "-x", str(cols), "-y", str(rows))

    # --- output -----------------------------------------------------------

    def capture(self, escapes=False):
        args = ["capture-pane", "-p", "-t", "main"] + (["-e"] if escapes else [])
        return self._tmux(*args)

    def lines(self):
        return self.capture().split("\n")

    def backgrounds(self):
        """Per row, the 256-colour background of each character (None: the default).

        tmux leaves out the blanks at a row's end, coloured or not."""
        rows, background = [], None
        for line in self.capture(escapes=True).split("\n"):
            row = []
            for sgr, char in re.findall(r"\x1b\[([0-9;]*)m|(.)", line):
                if char:
                    row.append(background)
                    continue
                params = sgr.split(";") if sgr else ["0"]
                while params:
                    p = params.pop(0)
                    if p in ("0", "49"):
                        background = None
                    elif p in ("38", "48") and params[:1] == ["5"]:
                        if p == "48":
                            background = int(params[1])
                        params = params[2:]
            rows.append(row)
        return rows

    def info(self, fmt):
        return self._tmux("display-message", "-p", "-t", "main", fmt).strip()

    def cursor(self):
        """(x, y, visible) of the pane's cursor, 0-based."""
        x, y, flag = self.info("#{cursor_x} #{cursor_y} #{cursor_flag}").split()
        return int(x), int(y), flag == "1"

    def size(self):
        cols, rows = self.info("#{pane_width} #{pane_height}").split()
        return int(cols), int(rows)

    def wait_for(self, text, timeout=DEFAULT_TIMEOUT):
        """Waits until text shows on the screen; returns the screen."""
        deadline = time.monotonic() + timeout
        while True:
            screen = self.capture()
            if text in screen:
                return screen
            if time.monotonic() > deadline:
                raise TestFailure("%r did not show within %.1f s" % (text, timeout))
            time.sleep(0.03)

    def wait_gone(self, text, timeout=DEFAULT_TIMEOUT):
        deadline = time.monotonic() + timeout
        while text in self.capture():
            if time.monotonic() > deadline:
                raise TestFailure("%r still on the screen after %.1f s" % (text, timeout))
            time.sleep(0.03)

    # --- the end ----------------------------------------------------------

    def running(self):
        return not os.path.exists(self.status_file)

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        """Waits for the program to end; returns its exit status."""
        deadline = time.monotonic() + timeout
        while True:
            if os.path.exists(self.status_file):
                with open(self.status_file) as f:
                    text = f.read().strip()
                if text:
                    return int(text)
            if time.monotonic() > deadline:
                raise TestFailure("the program did not end within %.1f s" % timeout)
            time.sleep(0.03)

    def signal(self, sig):
        """Sends a signal to the program (the child of the wrapper shell)."""
        shell = self.info("#{pane_pid}")
        children = subprocess.run(["pgrep", "-P", shell], capture_output=True, text=True).stdout.split()
        if not children:
            raise TestFailure("the program is not running")
        for pid in children:
            os.kill(int(pid), sig)

    def check_terminal_restored(self):
        """After the end: the tty modes are as before, the cursor shows, the normal screen is back."""
        with open(self.stty_before_file) as f:
            before = f.read().strip()
        with open(self.stty_file) as f:
            after_state, after_modes = f.read().split("\n", 1)
        modes = after_modes.split()
        for flag in ("echo", "icanon", "isig", "icrnl", "opost"):
            if flag not in modes:
                raise TestFailure("terminal mode %s left off after the end:\n%s" % (flag, after_modes))
        if before != after_state:
            raise TestFailure("terminal modes differ after the end:\n%s\n%s" % (before, after_state))
        if self.info("#{alternate_on}") != "0":
            raise TestFailure("the terminal was left on the alternate screen")
        if not self.cursor()[2]:
            raise TestFailure("the cursor was left hidden")


# --- the first screens of the program ------------------------------------

TITLE_PROMPT = "► Paina Enter jatkaaksesi"
MAIN_MENU = "PÄÄVALIKKO"
LOGIN = "KIRJAUTUMINEN"
NO_NAME_NOTICE = "Et kirjoittanut ohjelmalle nimeäsi"


def wait_for_any(session, texts, timeout=DEFAULT_TIMEOUT):
    """Waits until one of texts shows; returns (that text, the screen)."""
    deadline = time.monotonic() + timeout
    while True:
        screen = session.capture()
        for text in texts:
            if text in screen:
                return text, screen
        if time.monotonic() > deadline:
            raise TestFailure("none of %r showed within %.1f s" % (list(texts), timeout))
        time.sleep(0.03)


def reach_main_menu(session, timeout=DEFAULT_TIMEOUT):
    """From the start of a normal run to the main menu: Enter at the title,
    then, when the login asks for a name, a run without one (Esc in the
    name field, Enter at the notice). Returns the menu screen."""
    session.wait_for(TITLE_PROMPT, timeout=timeout)
    session.send_keys("Enter")
    deadline = time.monotonic() + timeout
    while True:
        # The title stage may also have ended by itself before the Enter came.
        shown, screen = wait_for_any(session, (MAIN_MENU, LOGIN, NO_NAME_NOTICE), max(deadline - time.monotonic(), 0.1))
        if shown == MAIN_MENU:
            return screen
        if shown == LOGIN:
            session.send_keys("Escape")
            session.wait_gone(LOGIN)
        else:
            session.send_keys("Enter")
            session.wait_gone(NO_NAME_NOTICE)


def end_at_the_quit_screen(session, key="Escape"):
    """From the main menu (Esc or "4") to "LOPETUS" and "1": the program must
    end with status 0 and leave the terminal as it found it."""
    session.send_keys(key)
    session.wait_for("LOPETUS")
    session.send_keys("1")
    if session.wait_exit() != 0:
        raise TestFailure("the quit screen did not end the program with status 0")
    session.check_terminal_restored()
