#!/usr/bin/env python3
"""The layering check passes on the tree and fails on each kind of forbidden edge,
planted one at a time in a scratch copy of the tree."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.environ.get("PR_SOURCE_DIR") or os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CHECK = os.path.join(SOURCE, "tools", "check_layers.py")

# (what is planted, file, pattern, replacement, the line the check must print); without a
# pattern, the file is new and holds the replacement.
PLANTS = [
    ("core includes uikit", "engine/src/core/Log.cpp", r"\A", '#include "engine/uikit/UiRect.h"\n',
     'engine_core includes "engine/uikit/UiRect.h" of engine_uikit, which it does not use'),
    ("core links uikit", "engine/CMakeLists.txt", r"\Z", "\ntarget_link_libraries(engine_core PUBLIC engine_uikit)\n",
     "engine_core links engine_uikit, which it does not declare it uses"),
    ("engine includes the system", "engine/src/uikit/Canvas.cpp", r"\A", '#include "shell/KivConst.h"\n',
     'includes "shell/KivConst.h" of ostrel_shell, which it does not use'),
    ("a subsystem reads an engine module's inside", "services/Crypt.cpp", r"\A", '#include "net/ResponseReader.h"\n',
     'ostrel_services includes "net/ResponseReader.h", a private header of engine_net'),
    ("a subsystem includes the app", "ui/AppManager.cpp", r"\A", '#include "app/Options.h"\n',
     'ostrel_ui includes "app/Options.h" of pr_app, which it does not use'),
    ("a subsystem includes a backend library", "game/HcgPlayerData.cpp", r"\A", "#include <SDL.h>\n",
     "ostrel_game includes <SDL.h>, a backend library's header"),
    ("a private header read by a module not inside", "engine/CMakeLists.txt", r"\Z",
     "\ntarget_link_libraries(engine_headless PRIVATE engine_sdl_inside)\n",
     "engine_headless links engine_sdl_inside, the private headers of a module it is not inside of"),
    ("a backend header no module owns", "engine/include/engine/backend/Orphan.h", None, "#pragma once\n",
     "engine/include/engine/backend/Orphan.h belongs to no engine module"),
    ("the content uses the app", "content/CMakeLists.txt", r"USES ostrel engine\)", "USES ostrel engine pr_app)",
     "pr_content (content) uses pr_app, a layer above it"),
    ("a cycle between subsystems", "CMakeLists.txt", r"pr_subsystem\(game USES shell\)",
     "pr_subsystem(game USES shell presentation)",
     "cycle between units: ostrel_game -> ostrel_presentation -> ostrel_game"),
    ("a declared use nothing needs", "engine/CMakeLists.txt", r"pr_engine_module\(anim USES core\)",
     "pr_engine_module(anim USES core tween)",
     "engine_anim declares that it uses engine_tween but includes none of its headers"),
]


# Includes that no include folder stops, each planted in one source that is then compiled:
# the build itself must fail on what the compiler read.
COMPILED_PLANTS = [
    ("a relative path to a private header", '#include "../../engine/src/uikit/UiPartOf.h"\n',
     "ostrel_game reads engine/src/uikit/UiPartOf.h, a private header of engine_uikit"),
    ("a relative path to a unit not used", '#include "../../presentation/RunPresenter.h"\n',
     "ostrel_game reads presentation/RunPresenter.h of ostrel_presentation, which it does not use"),
    ("an angle-bracket path out of its own root", "#include <game/../engine/src/uikit/UiPartOf.h>\n",
     "ostrel_game reads engine/src/uikit/UiPartOf.h, a private header of engine_uikit"),
]
COMPILED_FILE = "game/zones/GoalArea.cpp"
COMPILED_OBJECT = "CMakeFiles/ostrel_game.dir/game/zones/GoalArea.cpp.o"


def copy_tree(source, target):
    def skipped(folder, names):
        return [name for name in names if name == ".git" or (folder == source and name.startswith("build"))]
    shutil.copytree(source, target, symlinks=True, ignore=skipped)


class LayeringCheckTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="layering-check-test-")
        cls.tree = os.path.join(cls.scratch, "tree")
        cls.build = os.path.join(cls.scratch, "build")
        copy_tree(SOURCE, cls.tree)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def check(self):
        result = subprocess.run([sys.executable, CHECK, "--source", self.tree, self.build],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=300)
        return result.returncode, result.stdout

    def test_the_tree_passes(self):
        status, output = self.check()
        self.assertEqual(status, 0, output)
        self.assertRegex(output, r"layering: \d+ units, \d+ files, no forbidden edge")

    def test_each_planted_edge_fails(self):
        for what, path, pattern, replacement, expected in PLANTS:
            with self.subTest(what):
                file = os.path.join(self.tree, path)
                original = None
                if pattern is None:
                    planted = replacement
                else:
                    with open(file, encoding="utf-8") as text:
                        original = text.read()
                    planted, count = re.subn(pattern, lambda _: replacement, original, count=1)
                    self.assertEqual(count, 1, f"nothing to plant in {path}")
                try:
                    with open(file, "w", encoding="utf-8") as text:
                        text.write(planted)
                    status, output = self.check()
                finally:
                    if original is None:
                        os.remove(file)
                    else:
                        with open(file, "w", encoding="utf-8") as text:
                            text.write(original)
                self.assertEqual(status, 1, output)
                self.assertIn("layering: ", output)
                self.assertIn(expected, output)
                self.assertNotIn("no forbidden edge", output)

    def compile_one(self):
        result = subprocess.run(["cmake", "--build", self.build, "--target", COMPILED_OBJECT],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=300)
        return result.returncode, result.stdout

    def test_the_build_refuses_what_the_compiler_read_across_an_edge(self):
        status, output = self.check()  # configures the scratch build
        self.assertEqual(status, 0, output)
        status, output = self.compile_one()
        self.assertEqual(status, 0, output)
        file = os.path.join(self.tree, COMPILED_FILE)
        with open(file, encoding="utf-8") as text:
            original = text.read()
        for what, include, expected in COMPILED_PLANTS:
            with self.subTest(what):
                try:
                    with open(file, "w", encoding="utf-8") as text:
                        text.write(include + original)
                    status, output = self.compile_one()
                finally:
                    with open(file, "w", encoding="utf-8") as text:
                        text.write(original)
                self.assertNotEqual(status, 0, output)
                self.assertIn("layering: " + expected, output)


if __name__ == "__main__":
    unittest.main()
