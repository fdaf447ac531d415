"""The bubbles player: it types the character of a bubble as soon as it
shows, the lowest first, and does not type a character again for a moment
(a burst bubble shows its character for a few frames more). Every bubble
rises at its own pace, so game_load.py gives no pacing here: that is
bench/bubbles_pacing.py's."""
RATE = 10.0
AGAIN_AFTER = 0.4      # seconds before the same character is typed again

FIRST_FACE_COL, SLOTS = 21, 10          # 0-based column of slot 1's character
BOX_ROWS, BOX_COLS = range(11, 14), range(39, 53)

_typed = {}


def start(session, level):
    session.send_key("2")
    session.wait_text("Taso", 10)
    session.send_key(str(level))
    session.wait_text("Kuplat", 10)
    session.pump_for(0.2)       # the dots drift from the start: never quiet


def next_key(session):
    import time
    now = time.monotonic()
    screen = session.screen
    faces = visible(screen)
    for row, ch in sorted(faces, reverse=True):
        if now - _typed.get(ch, -1e9) >= AGAIN_AFTER:
            _typed[ch] = now
            return ch
    return None


def visible(screen):
    """(row, character) of every bubble whose character shows: a letter on
    a background other than the screen's blue, in a slot's middle column."""
    blue = screen.buffer[4][1].bg
    box = screen.display[13][39] == '·'
    out = []
    for slot in range(SLOTS):
        col = FIRST_FACE_COL + 6 * slot
        for row in range(screen.lines):
            if box and row in BOX_ROWS and col in BOX_COLS:
                continue
            c = screen.buffer[row][col]
            if c.data.strip() and c.bg not in (blue, 'default'):
                out.append((row, c.data))
    return out
