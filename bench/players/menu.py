"""A player that stays in the games menu: the harness's own check (no game
runs, so the program should not wake up at all)."""
RATE = 1.0


def start(session, level):
    session.wait_quiet(0.2, 5)


def next_key(session):
    return None
