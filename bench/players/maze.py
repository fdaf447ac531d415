"""A player of Mr Ravera: from the screen it finds the figure, the way to
the nearest bubble that keeps clear of the monsters, and types the
character shown beside the figure that way.

The pacing has two tracks read off the screen: the monsters (their cells
change at each of their steps, 0.2-0.35 s by the level) and the figure
(0.1 s a cell while it walks; its stops are longer gaps). The key
characters drawn around the figure show or hide a monster under them, so
the monsters' cells are read only where the figure did not move and every
monster seen before shows.
MAZE_PLAYER=still in the environment makes a player that only watches (the
figure stands, and the monsters take some 20 s to reach it on level 1)."""
import os
from collections import deque

RATE = 5.0
FACE, BUBBLE, MONSTER = '\u263b', '\u2666', '\u03a9'
WALLS = set('\u2588\u258c\u2590')
FIRST_COL = 17          # the side panel takes columns 1-17 (0-based 0-16)
STEPS = {(0, -1): 0, (0, 1): 1, (-1, 0): 2, (1, 0): 3}
LEVEL_MENU = 'Valitse vaikeustaso Mr Ravera'
MONSTER_STEPS = [0.35, 0.3, 0.3, 0.35, 0.3, 0.3, 0.25, 0.2]
FIGURE_STEP = 0.1
SAFETY = 0.4            # seconds a monster should stay behind the figure
_monster_step = MONSTER_STEPS[0]
_last_monsters = []
_drawn = {'figure': None, 'monsters': None, 'most': 0}   # as the pacing last read them


def start(session, level):
    global _monster_step, _last_monsters
    _monster_step = MONSTER_STEPS[level - 1]
    _last_monsters = []
    _drawn.update(figure=None, monsters=None, most=0)
    session.send_key('4')
    deadline = 10
    while deadline > 0 and not session.has_text('R a v e r a') and not session.has_text(LEVEL_MENU):
        session.pump(0.1)
        deadline -= 0.1
    if session.has_text(LEVEL_MENU):
        session.send_key(str(level))
    session.wait_text('R a v e r a', 10)


def step_seconds(level, track):
    return FIGURE_STEP if track == 'figure' else MONSTER_STEPS[level - 1]



def tracks(screen):
    """{"figure": its cell, "monsters": their cells}."""
    grid = [''.join(screen.buffer[r][c].data for c in range(screen.columns)) for r in range(screen.lines)]
    faces = _find(grid, FACE)
    figure = faces[0] if faces else None
    monsters = frozenset(_find(grid, MONSTER))
    _drawn['most'] = max(_drawn['most'], len(monsters))
    if _drawn['monsters'] is None or (figure == _drawn['figure'] and len(monsters) == _drawn['most']):
        _drawn['monsters'] = monsters
    _drawn['figure'] = figure
    out = {'monsters': _drawn['monsters']} if _drawn['monsters'] else {}
    if figure:
        out['figure'] = figure
    return out


def _grid(session):
    """The screen's characters, a wall (a blank on the walls' blue, as the
    display sends a full block) as "\u2588"."""
    screen = session.screen
    rows = []
    for r in range(screen.lines):
        line = screen.buffer[r]
        rows.append(''.join('\u2588' if line[c].data == ' ' and line[c].bg not in ('000000', 'default', 'black')
                            else line[c].data for c in range(screen.columns)))
    return rows


def _find(grid, ch):
    return [(r, c) for r, line in enumerate(grid) for c, x in enumerate(line) if x == ch and c >= FIRST_COL]


def _passable(grid, r, c):
    return 1 <= r <= 23 and FIRST_COL <= c <= 78 and grid[r][c] not in WALLS


def _distances(grid, sources):
    """Steps from the nearest of `sources` to every cell they reach."""
    dist = {cell: 0 for cell in sources}
    todo = deque(sources)
    while todo:
        cell = todo.popleft()
        for dr, dc in STEPS:
            nxt = (cell[0] + dr, cell[1] + dc)
            if nxt not in dist and _passable(grid, *nxt):
                dist[nxt] = dist[cell] + 1
                todo.append(nxt)
    return dist


def _walk(grid, figure, step):
    """The cells the figure passes walking `step` from `figure`, up to the
    junction, corner or dead end where it stops."""
    dr, dc = step
    sides = [(dc, dr), (-dc, -dr)]
    cells, cell = [], figure
    while True:
        cell = (cell[0] + dr, cell[1] + dc)
        cells.append(cell)
        if (any(_passable(grid, cell[0] + a, cell[1] + b) for a, b in sides)
                or not _passable(grid, cell[0] + dr, cell[1] + dc)):
            return cells


def _danger(cells, monsters, monster_step):
    """How close (seconds) the monsters come to the figure on its walk."""
    return min(monsters.get(cell, 99) * monster_step - (i + 1) * FIGURE_STEP for i, cell in enumerate(cells))


def _seen_monsters(grid):
    """The monsters on the screen, and those hidden under a key character
    drawn over them since they were last seen."""
    global _last_monsters
    seen = _find(grid, MONSTER)
    seen += [cell for cell in _last_monsters if cell not in seen and grid[cell[0]][cell[1]].isalpha()]
    _last_monsters = seen
    return seen


def next_key(session):
    if os.environ.get('MAZE_PLAYER') == 'still':
        return None
    grid = _grid(session)
    faces = _find(grid, FACE)
    if not faces:
        return None
    figure = faces[0]
    monsters = _distances(grid, _seen_monsters(grid))
    bubbles = _distances(grid, _find(grid, BUBBLE))
    ways = []
    for step in STEPS:
        cell = (figure[0] + step[0], figure[1] + step[1])
        if not _passable(grid, *cell):
            continue
        cells = _walk(grid, figure, step)
        key = grid[cell[0]][cell[1]]
        eaten = sum(grid[r][c] == BUBBLE for r, c in cells)
        to_bubble = 0 if eaten else min(bubbles.get(c, 999) for c in cells)
        ways.append((_danger(cells, monsters, _monster_step), to_bubble, -eaten, key))
    if not ways:
        return None
    safe = [w for w in ways if w[0] > SAFETY]
    # The nearest bubbles on a safe way; with none safe, the least danger.
    best = min(safe, key=lambda w: (w[1], w[2])) if safe else max(ways)
    return best[3] if best[3].isalpha() else None
