"""The reaction game's player for game_load.py (games menu item 1; no
student, so the characters are the alphabet).

The game has no levels; the level picks the play time and the player:

    level 1-4   a typist, 15, 30, 45 or 60 s plays: types each character
                as it shows (at most RATE keys a second) and plays again
                from the results menu;
    level 5-8   a watcher, the same play times, who types nothing
                (level 9 and above: the 60 s watcher).

The pacing is the time gauge's: 39 units, one every play time / 39 s, read
off the gauge's cells right of the character.
"""
import time

RATE = 4.0
SECONDS = (15, 30, 45, 60)
PLAYING = "Paina näytetyt näppäimet"
# The game window is centred at column 28, row 8: the character shows at
# row 12, column 35, and again at row 11, column 38.
CHAR_ROW, CHAR_COL, UPPER_ROW, UPPER_COL = 12, 35, 11, 38
RESEND = 1.0  # a character still shown this long after its key is typed again

_state = {"typist": True, "last": None, "at": 0.0}


def _item(level):
    typist = level <= 4
    return typist, min(level if typist else level - 4, 4)


def shown_character(session):
    lines = session.screen.display
    c = lines[CHAR_ROW - 1][CHAR_COL - 1]
    if PLAYING not in lines[24] or c == " " or lines[UPPER_ROW - 1][UPPER_COL - 1] != c:
        return None
    return c


def _wait_for_a_character(session, timeout=10):
    deadline = time.monotonic() + timeout
    while shown_character(session) is None:
        session.check_alive("waiting for the first character")
        if time.monotonic() > deadline:
            raise RuntimeError("no character showed; screen:\n" + session.screen_text())
        session.pump(0.05)


def start(session, level):
    typist, item = _item(level)
    _state.update(typist=typist, last=None, at=0.0)
    session.send_key("1")
    session.wait_text("Valitse pelin kesto reaktiopelille", 10)
    session.send_key(str(item))
    _wait_for_a_character(session)


def next_key(session):
    if not _state["typist"]:
        return None
    if session.has_text("1  Pelaa uusi peli"):
        _state["last"] = None
        return "1"
    c = shown_character(session)
    if c is None:
        return None
    now = time.monotonic()
    if c == _state["last"] and now - _state["at"] < RESEND:
        return None
    _state.update(last=c, at=now)
    return c


GAUGE_ROWS, GAUGE_COLS = range(9, 17), range(49, 56)   # 0-based, the window at row 8, column 28
GAUGE_CELLS = set('\u2580\u2584\u2588')


def step_seconds(level, track):
    return SECONDS[_item(level)[1] - 1] / 39


def tracks(screen):
    """{"gauge": the gauge's cells}."""
    cells = tuple(''.join(screen.buffer[r][c].data if screen.buffer[r][c].data in GAUGE_CELLS else ' '
                          for c in GAUGE_COLS) for r in GAUGE_ROWS)
    return {"gauge": cells} if any(line.strip() for line in cells) else {}
