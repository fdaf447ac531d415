# SPDX-License-Identifier: GPL-3.0-or-later
# The vocabularies of the word-fall game: every vocabularies/NAME.txt becomes
# NAME.vcb (the game reads UTF-8 ones too).
ship_texts(vocabularies .vcb)
