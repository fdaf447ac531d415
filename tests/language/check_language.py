#!/usr/bin/env python3
"""The language check of the shipped Finnish: every word a student reads or
types in the course, the typing-test texts, the help pages and the game
word lists is one the Voikko spell checker accepts, or is on the allow list
(tests/language/allowed_words.txt) with the text it comes from and why.

Lines that drill letters rather than words ("fff jjj", "aa'a ee'e") are left
out: a line counts as words when at least half of its words are accepted.
The word lists (data/words, data/vocabularies) have no drills: each of their
words is checked, none may hold a stem of data/words/blocked_stems.txt, and
the word an entry names (its last word) must be the form a dictionary lists
it in: a base form of a noun, adjective, verb or adverb in data/words ("huusi"
is a form of huutaa), and a base form or a nominative in the vocabularies
("uudet perunat").
Prints every rejected word with its file and line; exits 1 when any is
outside the allow list, or when an allowed word no longer occurs (so the list
stays true).

    check_language.py ROOT
"""
import glob
import os
import re
import sys

try:
    import libvoikko
except ImportError:
    print("The language check needs Voikko: apt-get install python3-libvoikko voikko-fi "
          "(tools/install-deps.sh installs them), and Debian's python3 to run it.", file=sys.stderr)
    sys.exit(1)

# A word: letters and digits, joined inside by an apostrophe, a hyphen or a
# colon (vaa'an, 12-vuotiaat, F:stä); a hyphen may end it (ylä- ja alarivi).
WORD = re.compile(r"[0-9A-Za-zÅÄÖÉåäöé]+(?:['’:-][0-9A-Za-zÅÄÖÉåäöé]+)*-?")
LETTER = re.compile(r"[A-Za-zÅÄÖÉåäöé]")

LISTS = ("/words/", "/vocabularies/")
HEADWORD_CLASSES = {"nimisana", "laatusana", "nimisana_laatusana", "teonsana", "seikkasana"}

SOURCES = ["data/course/*.txt", "data/lessons/*.txt", "data/texts/*.txt", "data/help/*.txt",
           "data/words/sanalista.txt", "data/vocabularies/*.txt"]


def text_of(path, line):
    """The part of a source line a student sees, or None for a line that is
    not shown as text (commands, comments, help page headers)."""
    if "/course/" in path or "/lessons/" in path:
        if line.startswith("'") or (line.startswith("!") and not line.startswith("!C")):
            return None
        return line[2:] if line.startswith("!C") else line
    if "/texts/" in path and line.startswith("!"):
        return None
    if "/help/" in path:
        if line.startswith("#"):
            return None
        if line.startswith("= "):
            return line.split(" ", 2)[2] if line.count(" ") >= 2 else ""
    return line


def drill_token(word):
    """A token that drills keys, not a word: one letter over and over
    ("fff"), or single letters joined by signs ("l:l", "a-a")."""
    parts = re.split(r"['’:-]", word.rstrip("-"))
    return (len(word) > 1 and len(set(word.lower())) == 1) or (len(parts) > 1 and all(len(p) <= 1 for p in parts))


class Checker:
    """Voikko, with the words allowed everywhere (key names, the program's
    name, abbreviations of the screen) and compounds whose first parts are
    digits or such words ("3-näppäimestä", "QWERTY-järjestys")."""

    def __init__(self, everywhere):
        self.voikko = libvoikko.Voikko("fi")
        self.everywhere = everywhere
        self.used = set()  # the words allowed everywhere that were met

    def known(self, word):
        if word in self.everywhere:
            self.used.add(word)
            return True
        return self.voikko.spell(word)

    def accepts(self, word):
        if self.voikko.spell(word):
            return True
        parts = word.rstrip("-").split("-")
        for k in range(1, len(parts) + 1):
            rest = "-".join(parts[k:])
            if all(p.isdigit() or self.known(p) for p in parts[:k]) and (not rest or self.known(rest)):
                return True
        return False

    def headword(self, word, nominative_too):
        """Whether a list may name the word so: a base form of a noun,
        adjective, verb or adverb (or, with nominative_too, a nominative);
        an interjection ("höh") is none of these."""
        return any(a.get("CLASS") in HEADWORD_CLASSES and
                   (a.get("BASEFORM") == word or (nominative_too and a.get("SIJAMUOTO") == "nimento"))
                   for a in self.voikko.analyze(word))


def load_blocked(root):
    with open(os.path.join(root, "data", "words", "blocked_stems.txt"), encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip() and not line.startswith("#")]


def list_faults(checker, blocked, name, text):
    """What is wrong with one entry of a word list, word by word."""
    words = WORD.findall(text)
    faults = [f"{word} (blocked: {stem})" for word in words for stem in blocked if stem in word.lower()]
    if words and checker.voikko.spell(words[-1]) and not checker.headword(words[-1], "/vocabularies/" in name):
        faults.append(f"{words[-1]} (not a base form)")
    return faults


def load_allowed(path):
    allowed = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            parts = line.split("\t")
            if len(parts) != 3 or not all(parts):
                print(f"{path}:{number}: a line is WORD<tab>FILE<tab>WHY", file=sys.stderr)
                sys.exit(1)
            allowed[(parts[0], parts[1])] = parts[2]
    return allowed


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    allowed = load_allowed(os.path.join(root, "tests", "language", "allowed_words.txt"))
    everywhere = {word for word, where in allowed if where == "*"}
    checker = Checker(everywhere)
    blocked = load_blocked(root)
    used = set()
    faults = []
    words_seen = set()
    for pattern in SOURCES:
        for path in sorted(glob.glob(os.path.join(root, pattern))):
            name = os.path.relpath(path, root)
            base = os.path.basename(path)
            with open(path, encoding="utf-8") as f:
                for number, raw in enumerate(f, 1):
                    text = text_of(name, raw.rstrip("\r\n"))
                    if not text:
                        continue
                    is_list = any(folder in name for folder in LISTS)
                    if is_list:
                        faults += [f"{name}:{number}: {fault}" for fault in list_faults(checker, blocked, name, text)]
                    words = [w for w in WORD.findall(text) if LETTER.search(w) and (is_list or not drill_token(w))]
                    if not words:
                        continue
                    accepted = [w for w in words if checker.accepts(w)]
                    if 2 * len(accepted) < len(words) and not is_list and "/texts/" not in name and "/help/" not in name:
                        continue  # a letter drill
                    for word in words:
                        words_seen.add(word)
                        if checker.accepts(word):
                            continue
                        if (word, base) in allowed:
                            used.add((word, base))
                            continue
                        faults.append(f"{name}:{number}: {word}")
    for fault in faults:
        print("rejected: " + fault)
    used |= {(word, "*") for word in checker.used}
    stale = sorted(set(allowed) - used)
    for word, base in stale:
        print(f"allowed but not found: {word} in {base}")
    print(f"{len(words_seen)} distinct words, {len(used)} allowed, {len(faults)} rejected")
    return 1 if faults or stale else 0


if __name__ == "__main__":
    sys.exit(main())
