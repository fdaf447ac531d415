"""Ruvurozo for bench/game_load.py: the player brings a vocabulary of its own
whose words all have four letters, so that every word falls at one pace,
and chooses it; it then types each word as soon as it shows above the
shaft, having turned the level advance off (F2) so that the whole run is
played at the level asked for.

With WORD_FALL_WATCH=1 in the environment it types nothing and lets the
words fall to the floor one after another. That is the run for the step
pacing: a word at the floor hands over to the next one at that very step,
so every step stays on one beat, while a typed word stays 0.2 s on the
screen and the next one starts on a beat of its own (which the harness
would count as a late step). The heap ends a watched game at level 9 after
some 5 seconds: run it with --seconds 4.
"""
import os

RATE = 12.0  # keys a second: a word of level 9 falls to the floor in 0.8 s

WORDS = ["kala", "talo", "sana", "kivi", "puku", "lumi", "tuli", "vesi", "maja",
         "lasi", "pöly", "sota", "kuva", "juna", "palo"]
VOCABULARY = "Bench.vcb"  # before the shipped ones: item 2
PREVIEW_ROW = 7           # the word above the shaft (the window at column 20, row 4)
SHAFT = slice(38, 58)
WATCH = os.environ.get("WORD_FALL_WATCH") == "1"

_state = {"word": None, "typed": 0}


def start(session, level):
    # The run's working directory is the data directory the program entered.
    with open(VOCABULARY, "w", encoding="utf-8") as f:
        f.write("\n".join(WORDS) + "\n")
    for key, text in (("5", "Valitse vaikeustaso"), (str(level), "SANASTO"), ("2", "Tasolle")):
        session.send_key(key)
        session.wait_text(text, 10)
    session.wait_text("──", 10)
    if not WATCH:
        session.send_key("<f2>")
        session.wait_text("F2 On/(Ei)", 5)


def next_key(session):
    if WATCH:
        return None
    word = session.screen.display[PREVIEW_ROW - 1][SHAFT].strip()
    if word != _state["word"]:
        _state["word"], _state["typed"] = word, 0
    if not word or _state["typed"] >= len(word):
        return None
    _state["typed"] += 1
    return word[_state["typed"] - 1]


def step_seconds(level):
    w = 1.3 - 0.175 * (level - 1) if level <= 7 else 0.18 if level == 8 else 0.1
    return w * (4 + 4) / 12
