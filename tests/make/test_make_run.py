#!/usr/bin/env python3
"""`make run` and `make reset-run` in a copy of the checkout of their own,
with a small shipped data directory and, in place of the program, a script
that writes the files it is given into the directory it was started in.
What the program and the student wrote in build/run outlives the next
`make run`; the shipped files that changed come in."""
import os
import shutil
import subprocess
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

SHIPPED = {
    "kirvo.CFG": b"PELIT=T\r\nVERKKO=F\r\n",
    "course1.dat": b"!K asdf\r\nasdf fdsa\r\n",
    "kirvo.bsv": bytes(range(256)),
}
# What CMake writes into the data folder beside the shipped files.
BUILD_FILES = {"cmake_install.cmake": b"# cmake\n", "CMakeFiles/data.dir/x": b"x"}
# What the program writes while the student studies: the register, the key
# index, a high-score list, the error log and a report.
WRITTEN = {
    "users.ORV": b"Maija Meikalainen\r\n01A\x00\xff\r\n",
    "KeyIndex.ORV": bytes([0, 3, 0, 7, 255, 1]) * 45,
    "numbfall.ORV": b"Tietokone   \r\n    100\r\n",
    "kverror.txt": b"12.05.2026 53 Kurssi 1\r\n",
    "PRINTOUT.TXT": b"Nopeus 120\r\n",
}
PROGRAM = """#!/bin/sh
[ -z "${WRITES:-}" ] || cp -R "$WRITES"/. .
"""


def write_files(folder, files):
    for name, data in files.items():
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)


def read_files(folder):
    """Every file under folder by its relative name."""
    files = {}
    for base, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(base, name)
            with open(path, "rb") as f:
                files[os.path.relpath(path, folder)] = f.read()
    return files


class MakeRunTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.checkout = os.path.join(self.tmp, "checkout")
        os.makedirs(os.path.join(self.checkout, "tools"))
        shutil.copy(os.path.join(ROOT, "Makefile"), self.checkout)
        shutil.copy(os.path.join(ROOT, "tools", "lay-out-run.sh"),
                    os.path.join(self.checkout, "tools"))
        self.data = os.path.join(self.checkout, "build", "data")
        self.run_dir = os.path.join(self.checkout, "build", "run")
        write_files(self.data, {**SHIPPED, **BUILD_FILES})
        program = os.path.join(self.checkout, "build", "tiklari")
        with open(program, "w") as f:
            f.write(PROGRAM)
        os.chmod(program, 0o755)

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def make(self, target, writes=None):
        """Runs the target (without building the program: it is there) and gives
        what it said on stderr. With `writes`, the program writes those files."""
        env = {k: v for k, v in os.environ.items()
               if k not in ("MAKEFLAGS", "MFLAGS", "MAKELEVEL", "WRITES")}
        if writes:
            folder = tempfile.mkdtemp(dir=self.tmp)
            write_files(folder, writes)
            env["WRITES"] = folder
        done = subprocess.run(["make", "-s", "-o", "program", target], cwd=self.checkout,
                              env=env, capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stderr)
        return done.stderr

    def ship(self, files):
        write_files(self.data, files)

    def edit_in_run(self, files):
        write_files(self.run_dir, files)

    def test_the_first_run_lays_out_the_shipped_files_only(self):
        self.assertEqual(self.make("run"), "")
        self.assertEqual(read_files(self.run_dir), SHIPPED)

    def test_what_the_program_wrote_stays_and_changed_shipped_files_come_in(self):
        self.make("run", writes=WRITTEN)
        self.assertEqual(read_files(self.run_dir), {**SHIPPED, **WRITTEN})
        changed = {
            "course1.dat": b"!K asdfjkl\r\njkl lkj\r\n",
            "kirvo.CFG": b"PELIT=F\r\nVERKKO=F\r\n",
            "WordList.Dat": b"aasi\x00", # new in this build
        }
        self.ship(changed)
        self.assertEqual(self.make("run"), "")
        self.assertEqual(read_files(self.run_dir), {**SHIPPED, **changed, **WRITTEN})

    def test_a_configuration_edited_in_the_run_directory_is_kept(self):
        self.make("run")
        edited = {"kirvo.CFG": b"PELIT=F\r\nVERKKO=T\r\nDATA=D:\\KIRVO\r\n"}
        self.edit_in_run(edited)
        self.assertEqual(self.make("run"), "")
        self.assertEqual(read_files(self.run_dir), {**SHIPPED, **edited})

        lesson = {"course1.dat": b"!K jkl\r\n"}
        self.ship({"kirvo.CFG": b"PELIT=T\r\nVERKKO=F\r\nAANI=T\r\n", **lesson})
        said = self.make("run")
        self.assertEqual(read_files(self.run_dir), {**SHIPPED, **edited, **lesson})
        self.assertIn("build/run/kirvo.CFG", said)
        self.assertIn("make reset-run", said)

    def test_a_run_directory_without_a_record_keeps_what_differs(self):
        # Laid out by a copy of build/data alone, as `make run` once did.
        shutil.copytree(self.data, self.run_dir)
        edited = {"kirvo.CFG": b"VERKKO=T\r\n"}
        self.edit_in_run({**edited, **WRITTEN})
        self.make("run")
        self.assertEqual(read_files(self.run_dir),
                         {**SHIPPED, **BUILD_FILES, **edited, **WRITTEN})

    def test_reset_run_starts_afresh(self):
        self.make("run", writes=WRITTEN)
        self.edit_in_run({"kirvo.CFG": b"VERKKO=T\r\n"})
        self.assertEqual(self.make("reset-run"), "")
        self.assertEqual(read_files(self.run_dir), SHIPPED)
        # The record is fresh too: the shipped configuration now comes in.
        changed = {"kirvo.CFG": b"PELIT=F\r\n"}
        self.ship(changed)
        self.make("run")
        self.assertEqual(read_files(self.run_dir), {**SHIPPED, **changed})


if __name__ == "__main__":
    unittest.main()
