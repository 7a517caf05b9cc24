#!/usr/bin/env python3
"""The layering checker on tiny source trees: a tree that keeps the layering passes, and each kind
of bad include is found and named by file and line."""
import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layering  # noqa: E402

TABLE = """
imaging
app         imaging
alignment   imaging app
stacking    imaging app alignment   # a sideways edge the table allows
windows     imaging app
cli         imaging app alignment stacking windows
gui         imaging app alignment stacking windows
"""

# A tree without src/gui, as before the desktop program's top has its folder.
GOOD = {
    "imaging/Picture.h": ["imaging/Arith.h"],
    "imaging/Arith.h": [],
    "imaging/pixel/Grey.cpp": ["imaging/Picture.h"],
    "app/Host.h": ["imaging/Picture.h"],
    "alignment/Align.cpp": ["app/Host.h", "Align.h"],  # the second found beside the file
    "alignment/Align.h": [],
    "stacking/Stack.cpp": ["alignment/Align.h", "app/Host.h"],
    "stacking/Kernels.inc": ["imaging/Arith.h"],
    "app/ui/QtHost.h": ["app/Host.h"],
    "stacking/ui/Panel.cpp": ["stacking/Stack.h", "alignment/Align.h", "app/ui/QtHost.h", "alignment/ui/Confirm.h"],
    "windows/ui/Window.cpp": ["windows/Zoom.h", "app/ui/QtHost.h"],
    "cli/main.cpp": ["stacking/Stack.h", "cli/Command.h"],
    "main.cpp": ["gui/MainWindow.h", "app/ui/QtHost.h"],
}

# (file, include, words the reason must contain)
BAD = [
    ("imaging/Picture.cpp", "app/Host.h", "imaging may include only itself"),
    ("app/Session.h", "stacking/Stack.h", "app may include only imaging"),
    ("windows/Zoom.cpp", "stacking/Stack.h", "windows may include only"),
    ("alignment/Align.cpp", "stacking/Stack.h", "alignment may include only"),
    ("stacking/Stack.cpp", "stacking/ui/Panel.h", "engine code never includes ui/"),
    ("stacking/Stack.cpp", "app/ui/QtHost.h", "engine code never includes ui/"),
    ("stacking/ui/Panel.cpp", "windows/ui/Window.h", "stacking/ui may include only"),
    ("windows/ui/Window.cpp", "stacking/Stack.h", "windows/ui may include only"),
    ("stacking/ui/Panel.cpp", "gui/MainWindow.h", "only the files directly in src/ include gui"),
    ("cli/Stack.cpp", "stacking/ui/Panel.h", "engine code never includes ui/"),
    ("cli/Stack.cpp", "gui/MainWindow.h", "only the files directly in src/ include gui"),
    ("stacking/Stack.cpp", "cli/Command.h", "nothing includes cli"),
    ("gui/MainWindow.cpp", "cli/Command.h", "nothing includes cli"),
    ("newfolder/Thing.cpp", "imaging/Picture.h", "src/newfolder has no line in the layering table"),
]


def write_tree(root, files):
    for path, includes in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "a", encoding="utf-8") as f:
            f.write("// fixture\n#include <vector>\n")
            for inc in includes:
                f.write(f'#include "{inc}"\n')


class CheckLayering(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.src = os.path.join(self.dir.name, "src")
        table = os.path.join(self.dir.name, "layers.txt")
        with open(table, "w", encoding="utf-8") as f:
            f.write(TABLE)
        self.table = check_layering.read_table(table)
        write_tree(self.src, GOOD)

    def tearDown(self):
        self.dir.cleanup()

    def test_a_tree_that_keeps_the_layering_passes(self):
        problems, scanned = check_layering.check(self.src, self.table)
        self.assertEqual(problems, [])
        self.assertEqual(scanned, len(GOOD))

    def test_each_bad_include_is_named_by_file_and_line(self):
        for path, include, reason in BAD:
            with self.subTest(path=path, include=include):
                write_tree(self.src, {path: [include]})
                problems, _ = check_layering.check(self.src, self.table)
                self.assertEqual(len(problems), 1, problems)
                shown, line, named, why = problems[0]
                self.assertEqual(shown, "src/" + path)
                # the fixture's own two lines come first when the file is new
                with open(os.path.join(self.src, path), encoding="utf-8") as f:
                    self.assertIn(f'"{include}"', f.read().splitlines()[line - 1])
                self.assertEqual(named, include)
                self.assertIn(reason, why)
                os.remove(os.path.join(self.src, path))
                write_tree(self.src, {p: incs for p, incs in GOOD.items() if p == path})

    def test_the_command_line_fails_on_a_bad_tree(self):
        write_tree(self.src, {"imaging/Picture.cpp": ["stacking/Stack.h"]})
        table = os.path.join(self.dir.name, "layers.txt")
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            self.assertEqual(check_layering.main(["check_layering.py", self.src, table]), 1)
        self.assertIn("src/imaging/Picture.cpp:3:", out.getvalue())

    def test_a_table_naming_an_unlisted_folder_is_refused(self):
        bad = os.path.join(self.dir.name, "bad.txt")
        with open(bad, "w", encoding="utf-8") as f:
            f.write("imaging\napp imaging viewer\n")
        with self.assertRaises(ValueError):
            check_layering.read_table(bad)


if __name__ == "__main__":
    unittest.main()
