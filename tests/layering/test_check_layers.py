#!/usr/bin/env python3
"""The layering check: passes on the tree as it is, fails on an include
planted to point the wrong way, on one game's room reaching into another's,
on a folder outside the layers and on a core listed above a screen."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
CHECK = os.path.join(ROOT, "tools", "check_layers.py")


def run_check(src):
    done = subprocess.run([sys.executable, CHECK, src], capture_output=True, text=True)
    return done.returncode, done.stdout


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.src = self.fresh_tree()

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def fresh_tree(self):
        """A copy of src/ of its own."""
        src = tempfile.mkdtemp(dir=self.tmp)
        shutil.copytree(os.path.join(ROOT, "src"), src, dirs_exist_ok=True)
        return src

    def test_the_tree_as_it_is_passes(self):
        self.assertEqual(run_check(self.src), (0, ""))

    def test_includes(self):
        cases = [
            # (file, planted include, passes)
            ("users/core/user_register.cpp", "users/screens/login.h", False),    # core -> own screen
            ("users/core/key_index.h", "lessons/core/study_log.h", False),       # lower core -> higher
            ("platform/video.cpp", "state/program.h", False),                    # machine -> above it
            ("ui/screens/windows.cpp", "lessons/screens/study_menu.h", False),   # lower screen -> higher
            ("lessons/core/study_log.cpp", "ui/core/screen_image.h", True),      # core -> lower core
            ("ui/screens/windows.cpp", "shell/core/configuration.h", True),      # screen -> any core
            ("lessons/screens/guided_study.cpp", "typingtest/screens/typing_test.h", True),
            ("main.cpp", "shell/screens/run.h", True),
            # the games' rooms: each its own, sharing only the games' common folders
            ("games/maze/screens/maze_game.cpp", "games/bubbles/core/bubbles_levels.h", False),
            ("games/bubbles/core/bubbles_slots.cpp", "games/reaction/core/reaction_times.h", False),
            ("games/word_fall/screens/word_fall_play.cpp", "games/maze/screens/maze_game.h", False),
            ("games/maze/screens/maze_game.cpp", "games/maze/core/maze_level.h", True),
            ("games/maze/screens/maze_game.cpp", "games/screens/level_menu.h", True),
            ("games/bubbles/core/bubbles_slots.cpp", "games/core/speed_bar.h", True),
            ("games/screens/level_menu.cpp", "games/maze/core/maze_level.h", False),  # shared -> a room
            ("games/menu/games_menu.cpp", "games/maze/screens/maze_game.h", True),
        ]
        for path, include, passes in cases:
            with self.subTest(path=path, include=include):
                src = self.fresh_tree()
                with open(os.path.join(src, path), "a", encoding="utf-8") as f:
                    f.write(f'\n#include "{include}"\n')
                rc, out = run_check(src)
                self.assertEqual(rc == 0, passes, out)
                if not passes:
                    self.assertIn(f"src/{path}:", out)
                    self.assertIn(include, out)

    def test_a_folder_outside_the_layers_fails(self):
        os.makedirs(os.path.join(self.src, "tutor", "screens"))
        with open(os.path.join(self.src, "tutor", "screens", "word_fall.cpp"), "w") as f:
            f.write('#include "games/core/speed_bar.h"\n')
        rc, out = run_check(self.src)
        self.assertEqual(rc, 1)
        self.assertIn("tutor/screens is not a line of layers.txt", out)

    def test_a_core_listed_after_a_screen_fails(self):
        path = os.path.join(self.src, "layers.txt")
        with open(path, encoding="utf-8") as f:
            lines = f.read().replace("shell/core\n", "").replace("shell/screens\n", "shell/screens\nshell/core\n")
        with open(path, "w", encoding="utf-8") as f:
            f.write(lines)
        rc, out = run_check(self.src)
        self.assertEqual(rc, 1)
        self.assertIn("core shell/core is listed after screens", out)


if __name__ == "__main__":
    unittest.main()
