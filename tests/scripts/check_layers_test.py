#!/usr/bin/env python3
"""The layering check on small trees that show each fault, and on a copy of this
tree's sources with one new cycle planted in it."""
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CHECK = ROOT / "scripts" / "check-layers"


def run(root):
    r = subprocess.run([sys.executable, str(CHECK), "--root", str(root)], capture_output=True, text=True)
    return r.returncode, r.stdout


def tree(base, files):
    for rel, text in files.items():
        p = base / rel
        p.parent.mkdir(parents=True, exist_ok=True)
        p.write_text(text)


class SmallTrees(unittest.TestCase):
    # (case, files, expected exit, lines the output must hold)
    CASES = [
        ("downward only",
         {"core/a.h": "", "sales/x.cpp": '#include "stock/y.h"\n#include "core/a.h"\n',
          "stock/y.h": '#include "core/a.h"\n', "app/main.cpp": '#include "sales/x.h"\n#include "stock/y.h"\n',
          "sales/x.h": "", "tests/t.cpp": '#include "app/main.h"\n', "stock/z.cpp": '#include <sales/x.h>\n'},
         0, []),
        ("two modules include each other",
         {"sales/x.h": "", "stock/y.h": "", "sales/x.cpp": '#include "core/a.h"\n#include "stock/y.h"\n',
          "stock/y.cpp": '#include "sales/x.h"\n', "core/a.h": ""},
         1, ["sales <-> stock (1/1 includes)", 'sales/x.cpp:2: #include "stock/y.h"',
             'stock/y.cpp:1: #include "sales/x.h"']),
        ("a cycle through a relative include",
         {"sales/x.h": "", "stock/y.h": "", "sales/x.cpp": '#include "stock/y.h"\n',
          "stock/sub/y.cpp": '#include "../../sales/x.h"\n'},
         1, ["sales <-> stock", 'stock/sub/y.cpp:1: #include "../../sales/x.h"']),
        ("the foundation includes a module",
         {"sales/x.h": "", "platform/p.cpp": '#include "core/a.h"\n#include "sales/x.h"\n', "core/a.h": ""},
         1, ["platform includes the module sales", 'platform/p.cpp:2: #include "sales/x.h"']),
        ("a module includes the composition root",
         {"app/main.h": "", "ui/form.cpp": '#include "app/main.h"\n'},
         1, ["ui includes app/", 'ui/form.cpp:1: #include "app/main.h"']),
    ]

    def test_cases(self):
        for name, files, code, lines in self.CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as tmp:
                tree(Path(tmp), files)
                got, out = run(tmp)
                self.assertEqual(got, code, out)
                for line in lines:
                    self.assertIn(line, out)


class PlantedInThisTree(unittest.TestCase):
    def test_new_cycle_fails_and_names_both_sides(self):
        with tempfile.TemporaryDirectory() as tmp:
            copy = Path(tmp)
            for top in ROOT.iterdir():
                if not top.is_dir() or top.name.startswith(".") or (top / "CMakeCache.txt").exists():
                    continue
                for src in top.rglob("*"):
                    if src.suffix in (".h", ".cpp") and src.is_file():
                        dest = copy / src.relative_to(ROOT)
                        dest.parent.mkdir(parents=True, exist_ok=True)
                        shutil.copyfile(src, dest)
            code, out = run(copy)
            self.assertEqual(code, 0, "the copy of the tree passes before the plant:\n" + out)
            tree(copy, {"hr/planted.cpp": '#include "sped/planted.h"\n', "sped/planted.h": "",
                        "sped/planted.cpp": '#include "hr/planted.h"\n', "hr/planted.h": ""})
            code, out = run(copy)
            self.assertEqual(code, 1, out)
            self.assertIn("hr <-> sped (1/1 includes)", out)
            self.assertIn('hr/planted.cpp:1: #include "sped/planted.h"', out)
            self.assertIn('sped/planted.cpp:1: #include "hr/planted.h"', out)


if __name__ == "__main__":
    unittest.main()
