"""The number-fall player: it follows each falling number down the pipes to
the next gate, works out which barrels each way of the gate leads to, and
types the gate's letter when the gate points away from the number's own
barrel. The nearest number decides at each gate. It presses a key every
half second, as a player does who sets the gates ahead: when no gate needs
turning it turns one that no number is within three rows of (the number
has it turned back, if need be, when it comes nearer).

The pacing: every falling number moves one cell a step, so a step is a
change of the cells the numbers are drawn on, held against the level's
time step."""
RATE = 2.0

BARREL, PIPE, ARM = '▒', '│', '─'
PANEL_RIGHT = 17       # the panel's columns, 0-based: 0-16
LAST_ROW = 22          # the last row a number can be on, 0-based
STEPS = [0.75, 0.75, 0.70, 0.70, 0.65, 0.62, 0.59, 0.55, 0.50]   # the levels' time steps

SPARE_ROWS = 3          # a gate this far from its nearest number may be turned
_spare = {"next": 0}


def start(session, level):
    session.send_key("3")
    session.wait_text("VAIKEUSTASO", 10)
    session.send_key(str(level))
    session.wait_text("Numerot", 10)
    session.wait_quiet(0.1, 5, need_output=False)


def step_seconds(level, track):
    return STEPS[level - 1]


def tracks(screen):
    """{"numbers": the cells the numbers are drawn on} (the barrels'
    labels among them, which never move)."""
    rows = screen.display
    cells = frozenset((r, c) for r in range(1, LAST_ROW + 1) for c in range(PANEL_RIGHT, len(rows[r]))
                      if is_digit(rows[r][c]))
    return {"numbers": cells} if cells else {}


def next_key(session):
    rows = session.screen.display
    coming = nearest_at_gates(rows)
    for (gate_row, gate_col), (_, digit) in coming.items():
        left = cell(rows, gate_row, gate_col - 1) == '<'
        left_has = digit in via(rows, gate_row, gate_col, True)
        right_has = digit in via(rows, gate_row, gate_col, False)
        if (left and not left_has and right_has) or (not left and not right_has and left_has):
            return cell(rows, gate_row, gate_col)
    spare = [at for at in gates(rows) if coming.get(at, (SPARE_ROWS,))[0] >= SPARE_ROWS]
    if not spare:
        return None
    _spare["next"] = (_spare["next"] + 1) % len(spare)
    r, c = spare[_spare["next"]]
    return cell(rows, r, c)


def gates(rows):
    """(row, column) of every gate's letter."""
    return [(r, c) for r in range(LAST_ROW + 1) for c in range(PANEL_RIGHT, len(rows[r]))
            if rows[r][c].isalpha() and is_gate(rows, r, c)]


def cell(rows, r, c):
    if 0 <= r < len(rows) and 0 <= c < len(rows[r]):
        return rows[r][c]
    return ' '


def is_digit(ch):
    return '1' <= ch <= '7'


def is_gate(rows, r, c):
    return cell(rows, r, c - 1) == '<' or cell(rows, r, c + 1) == '>'


def below(rows, r, c):
    """The barrels a number falling from below (r, c) can still reach."""
    for y in range(r + 1, LAST_ROW + 1):
        ch = cell(rows, y, c)
        if ch == BARREL:
            d = cell(rows, y + 1, c)
            return {d} if is_digit(d) else set()
        if is_gate(rows, y, c):
            return via(rows, y, c, True) | via(rows, y, c, False)
        if ch != PIPE and not is_digit(ch):
            return set()
    return set()


def via(rows, r, c, left):
    step = -1 if left else 1
    x = c + 2 * step
    while cell(rows, r, x) == ARM or (is_digit(cell(rows, r, x)) and
                                      (cell(rows, r, x + step) == ARM or is_digit(cell(rows, r, x + step)))):
        x += step
    return below(rows, r, x)


def nearest_at_gates(rows):
    """{(gate row, gate column): (rows above it, digit) of the nearest number
    coming down to it}."""
    barrel_rows = [r for r, line in enumerate(rows) if BARREL in line]
    last = min(barrel_rows) if barrel_rows else LAST_ROW
    nearest = {}
    for r in range(last):
        for c in range(PANEL_RIGHT, len(rows[r])):
            ch = rows[r][c]
            if not is_digit(ch):
                continue
            g = r + 1
            while g <= LAST_ROW and (cell(rows, g, c) == PIPE or is_digit(cell(rows, g, c))) and not is_gate(rows, g, c):
                g += 1
            if g > LAST_ROW or not is_gate(rows, g, c):
                continue
            if (g, c) not in nearest or g - r < nearest[(g, c)][0]:
                nearest[(g, c)] = (g - r, ch)
    return nearest
