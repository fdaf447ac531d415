# SPDX-License-Identifier: GPL-3.0-or-later
# The mazes of Mr Ravera: every mazes/klevelN.txt (UTF-8, "█" a corridor
# with a bubble, "X" one without, a blank a wall) becomes klevelN.dat, as the
# game reads it.
ship_texts(mazes .dat)
