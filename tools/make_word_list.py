#!/usr/bin/env python3
"""Writes data/words/sanalista.txt, the plain word list mkwords builds the
word-fall game's and the key revision's lists from, out of Kotus's
"Nykysuomen sanalista" (CC BY 4.0).

A headword is kept when it is 2 to 10 small letters a-z, ä, ö, å; Kotus
calls it a noun, adjective, verb or adverb; Voikko reads it as a base form
of such a word (an analysis whose BASEFORM is the word itself, so "huusi",
a form of huutaa, "pekka", a name, and "höh", an interjection, are out);
and it holds no stem of data/words/blocked_stems.txt. Voikko
knows no slang such as "lafka", so that goes too.

The words are ordered by how common they are: how often they occur in our
own texts, help pages and vocabularies (every form counted for its base
form), how many Kotus headwords are built on them, as compounds or
derivations (a word that many headwords grow from is one in general use:
kala, kalastaa, kalakukko, ahvenkala), and, with a small weight, in Juhani
Aho's prose. Equal words go shorter first. A word met fewer than
LEAST_USES times in all of these is left out: a rare word is no drill for
a pupil (kalahdella, jalkahiki), and the game and the revision choose the
longest words they are given.

Voikko is a tool of this script and of the tests only; the program never
uses it.

    make_word_list.py ROOT KOTUS_CSV [AHO_TEXT...] > data/words/sanalista.txt
"""
import collections
import csv
import glob
import math
import bisect
import os
import re
import sys

import libvoikko

KOTUS_CLASSES = {"substantiivi", "adjektiivi", "verbi", "adverbi"}
VOIKKO_CLASSES = {"nimisana", "laatusana", "nimisana_laatusana", "teonsana", "seikkasana"}
WORD = re.compile(r"[a-zåäö]{2,10}")
TOKEN = re.compile(r"[A-Za-zÅÄÖåäöé]+")
# Our own prose; the course and lessons drill letters, and their words are
# chosen for the letters, so they say nothing of how common a word is.
LEAST_USES = 5
OWN_TEXTS = ["data/texts/*.txt", "data/help/*.txt", "data/vocabularies/*.txt"]


def blocked_stems(root):
    with open(os.path.join(root, "data", "words", "blocked_stems.txt"), encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip() and not line.startswith("#")]


def is_base_form(voikko, word):
    return any(a.get("BASEFORM") == word and a.get("CLASS") in VOIKKO_CLASSES for a in voikko.analyze(word))


class Counter:
    """Counts the base forms of the words of texts, with Voikko."""

    def __init__(self, voikko):
        self.voikko = voikko
        self.cache = {}

    def base_forms(self, token):
        if token not in self.cache:
            self.cache[token] = {a["BASEFORM"].lower() for a in self.voikko.analyze(token) if "BASEFORM" in a}
        return self.cache[token]

    def count(self, paths):
        counts = collections.Counter()
        for path in paths:
            with open(path, encoding="utf-8", errors="replace") as f:
                for token in TOKEN.findall(f.read()):
                    bases = self.base_forms(token)
                    for base in bases:  # a form of several words counts for each in part
                        counts[base] += 1 / len(bases)
        return counts


def compound_uses(voikko, headwords):
    """How many headwords are compounds with each word as a part."""
    uses = collections.Counter()
    for headword in headwords:
        if len(headword) < 6:
            continue
        for a in voikko.analyze(headword)[:1]:
            parts = re.findall(r"\(([^)]*)\)", a.get("WORDBASES", ""))
            if len(parts) > 1:
                for part in set(parts):
                    uses[part] += 1
    return uses


def derivations(headwords):
    """How many headwords begin with each word and go on for two letters or
    more (kala: kalastaa, kalastaja, kalakukko...)."""
    ordered = sorted(set(headwords))

    def count(word):
        start = bisect.bisect_left(ordered, word)
        end = bisect.bisect_left(ordered, word + "\uffff")
        return sum(1 for h in ordered[start:end] if len(h) >= len(word) + 2)
    return count


def main():
    root, kotus, aho = sys.argv[1], sys.argv[2], sys.argv[3:]
    voikko = libvoikko.Voikko("fi")
    stems = blocked_stems(root)
    with open(kotus, encoding="utf-8") as f:
        rows = list(csv.DictReader(f))
    candidates = []
    seen = set()
    for row in rows:
        word = row["Hakusana"]
        if word in seen or row["Sanaluokka"] not in KOTUS_CLASSES or not WORD.fullmatch(word):
            continue
        seen.add(word)
        if any(stem in word for stem in stems) or not is_base_form(voikko, word):
            continue
        candidates.append(word)

    counter = Counter(voikko)
    own_paths = [p for pattern in OWN_TEXTS for p in sorted(glob.glob(os.path.join(root, pattern)))]
    own = counter.count(own_paths)
    prose = counter.count(aho)
    headwords = [row["Hakusana"] for row in rows]
    compounds = compound_uses(voikko, headwords)
    derived = derivations(headwords)

    def commonness(word):
        family = compounds[word] + derived(word)
        return 3 * math.log1p(own[word]) + math.log1p(family) + 0.5 * math.log1p(prose[word])

    candidates = [w for w in candidates if own[w] + prose[w] + compounds[w] + derived(w) >= LEAST_USES]
    candidates.sort(key=lambda w: (-round(commonness(w), 6), len(w), w))
    sys.stdout.write("".join(word + "\n" for word in candidates))


if __name__ == "__main__":
    main()
