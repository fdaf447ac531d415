"""Ruvurozo for bench/game_load.py: the player brings a vocabulary of its own
whose words all have four letters, so that every word falls at one pace,
and chooses it; it then types each word above the shaft as a quick student
would: it reads the word for a second (a third of the word's fall where
that is shorter), then types it at 5 keys a second, having turned the level
advance off (F2) so that the whole run is played at the level asked for.
On level 9 most words reach the floor before it has typed them, and the
heap ends the game in some seconds.

The pacing is read from the shaft: the falling word is the highest row on
magenta that is not a word lying at the floor, and each row it falls is a
step, held against the level's seconds a row for its length (the words
typed and the next one's start are no steps, so the player's rhythm does
not enter the figure).
"""
import time

RATE = 5.0
READING = 1.0             # seconds from a word's showing to its first key,
READING_SHARE = 1 / 3     # or this share of its fall, if less

WORDS = ["kala", "talo", "sana", "kivi", "puku", "lumi", "tuli", "vesi", "maja",
         "lasi", "pöly", "sota", "kuva", "juna", "palo"]
VOCABULARY = "Bench.vcb"  # before the shipped ones: item 2
PREVIEW_ROW = 7           # the word above the shaft (the window at column 20, row 4)
SHAFT_ROWS = range(8, 20)  # 0-based rows of the shaft's twelve
SHAFT = slice(38, 58)
MAGENTA_AT = (3, 60)      # 0-based: a cell of the window's magenta frame

_state = {"word": None, "typed": 0, "shown": 0.0, "level": 1}
_fall = {"row": None, "text": None, "count": 0, "heap": set()}


def start(session, level):
    _state.update(word=None, typed=0, shown=0.0, level=level)
    _fall.update(row=None, text=None, count=0, heap=set())
    # The run's working directory is the data directory the program entered.
    with open(VOCABULARY, "w", encoding="utf-8") as f:
        f.write("\n".join(WORDS) + "\n")
    for key, text in (("5", "Valitse vaikeustaso"), (str(level), "SANASTO"), ("2", "Tasolle")):
        session.send_key(key)
        session.wait_text(text, 10)
    session.wait_text("──", 10)
    session.send_key("<f2>")
    session.wait_text("F2 On/(Ei)", 5)


def over(session):
    return session.has_text("Peli päättyi")


def next_key(session):
    word = session.screen.display[PREVIEW_ROW - 1][SHAFT].strip()
    if word != _state["word"]:
        _state.update(word=word, typed=0, shown=time.monotonic())
    if not word or _state["typed"] >= len(word) or time.monotonic() - _state["shown"] < reading(word):
        return None
    _state["typed"] += 1
    return word[_state["typed"] - 1]


def reading(word):
    fall = len(SHAFT_ROWS) * seconds_a_row(_state["level"], len(word))
    return min(READING, READING_SHARE * fall)


def seconds_a_row(level, length):
    """The game's seconds a row for a word of `length` at `level`."""
    w = 1.3 - 0.175 * (level - 1) if level <= 7 else 0.18 if level == 8 else 0.1
    return w * (length + 4) / 12


def step_seconds(level, track):
    return seconds_a_row(level, len(track[1]))


def tracks(screen):
    """{(fall number, word): row} of the falling word. A word that stops
    where it is while the next one starts higher up has reached the floor:
    its row is heap until it is wiped."""
    magenta = screen.buffer[MAGENTA_AT[0]][MAGENTA_AT[1]].bg
    rows = {r: ''.join(screen.buffer[r][c].data for c in range(SHAFT.start, SHAFT.stop)).strip()
            for r in SHAFT_ROWS if any(screen.buffer[r][c].bg == magenta for c in range(SHAFT.start, SHAFT.stop))}
    _fall["heap"] &= set(rows)
    falling = [r for r in sorted(rows) if r not in _fall["heap"]]
    if not falling:
        _fall["row"] = None
        return {}
    row, text = falling[0], rows[falling[0]]
    if _fall["row"] is None or row < _fall["row"] or text != _fall["text"]:
        if _fall["row"] is not None and _fall["row"] in rows and _fall["row"] != row:
            _fall["heap"].add(_fall["row"])
        _fall["count"] += 1
    _fall["row"], _fall["text"] = row, text
    return {(_fall["count"], text): row}
