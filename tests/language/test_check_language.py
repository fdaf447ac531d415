#!/usr/bin/env python3
"""The language check on a small tree of its own: a word list entry that is
slang, an inflected form or a blocked word fails it, and a clean list
passes."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")


def check(files):
    """Runs the check on a tree holding only the given files."""
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "tests", "language"))
        open(os.path.join(root, "tests", "language", "allowed_words.txt"), "w").close()
        os.makedirs(os.path.join(root, "data", "words"))
        shutil.copy(os.path.join(ROOT, "data", "words", "blocked_stems.txt"), os.path.join(root, "data", "words"))
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        run = subprocess.run([sys.executable, os.path.join(HERE, "check_language.py"), root],
                             capture_output=True, text=True)
        return run.returncode, run.stdout


class WordListsTest(unittest.TestCase):
    CLEAN_WORDS = "talo\nkissa\njuosta\nkaunis\nvoi\n"
    CLEAN_VOCABULARY = "porkkana\nuudet perunat\nrevontulet\npajun urpu\n"

    def test_clean_lists_pass(self):
        code, out = check({"data/words/sanalista.txt": self.CLEAN_WORDS,
                           "data/vocabularies/Ruoka.txt": self.CLEAN_VOCABULARY})
        self.assertEqual(code, 0, out)

    def test_a_planted_word_fails_in_either_list(self):
        for folder, clean in (("data/words/sanalista.txt", self.CLEAN_WORDS),
                              ("data/vocabularies/Ruoka.txt", self.CLEAN_VOCABULARY)):
            for planted, why in (("hasis", "blocked"), ("lafka", "lafka"), ("huusi", "not a base form"),
                                 ("kauniisti", "not a base form"), ("höh", "höh"), ("pekka", "pekka")):
                with self.subTest(folder=folder, planted=planted):
                    code, out = check({folder: clean + planted + "\n"})
                    self.assertEqual(code, 1, out)
                    self.assertIn(f"{folder}:{clean.count(chr(10)) + 1}: {planted}", out)
                    self.assertIn(why, out)

    def test_a_one_word_line_among_drills_is_still_checked(self):
        code, out = check({"data/words/sanalista.txt": "fff\nlafka\n"})
        self.assertEqual(code, 1, out)
        self.assertIn("lafka", out)


if __name__ == "__main__":
    unittest.main()
