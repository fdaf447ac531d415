"""The number-fall player: it follows each falling number down the pipes to
the next gate, works out which barrels each way of the gate leads to, and
types the gate's letter when the gate points away from the number's own
barrel. The nearest number decides at each gate."""
RATE = 8.0

BARREL, PIPE, ARM = '▒', '│', '─'
PANEL_RIGHT = 17       # the panel's columns, 0-based: 0-16
LAST_ROW = 22          # the last row a number can be on, 0-based
STEPS = [0.75, 0.75, 0.70, 0.70, 0.65, 0.62, 0.59, 0.55, 0.50]


def start(session, level):
    session.send_key("3")
    session.wait_text("VAIKEUSTASO", 10)
    session.send_key(str(level))
    session.wait_text("Numerot", 10)
    session.wait_quiet(0.1, 5, need_output=False)


def step_seconds(level):
    return STEPS[level - 1]


def next_key(session):
    rows = session.screen.display
    for (gate_row, gate_col), digit in numbers_at_gates(rows).items():
        left = cell(rows, gate_row, gate_col - 1) == '<'
        left_has = digit in via(rows, gate_row, gate_col, True)
        right_has = digit in via(rows, gate_row, gate_col, False)
        if (left and not left_has and right_has) or (not left and not right_has and left_has):
            return cell(rows, gate_row, gate_col)
    return None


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


def numbers_at_gates(rows):
    """{(gate row, gate column): digit of the nearest number above it}."""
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
    return {at: digit for at, (_, digit) in nearest.items()}
