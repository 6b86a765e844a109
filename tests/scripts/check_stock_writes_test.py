#!/usr/bin/env python3
"""The stock-writes check on small trees that show each fault, and on a copy of
this tree's sources with a write of a product's stock and one of a lot's
balances planted outside the stock module."""
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CHECK = ROOT / "scripts" / "check-stock-writes"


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
        ("the stock module and the counters of orders",
         {"stock/a.cpp": 'x("update produto set qtestoque = 1 where cdproduto = 2");\n',
          "database/05_stock_moves.sql": "UPDATE produto SET qtdisponivel = 0;\n",
          "sales/b.cpp": 'x("update produto set qtpedido = qtpedido + :q where cdproduto = :c");\n'
                         'y("select qtestoque, qtdisponivel from produto");\n',
          "tests/t.cpp": 'x("update produto set qtestoque = 5");\n'},
         0, []),
        ("a statement split over literals",
         {"invoicing/s.cpp": 'tr.execute("update produto set qtpedido = 0, "\n'
                             '           "qtdisponivel = coalesce(qtestoque, 0) where cdempresa = :e");\n'},
         1, ["invoicing/s.cpp:1: writes the stock columns of produto"]),
        ("an insert naming the stock value",
         {"import/i.cpp": 'x("INSERT INTO PRODUTO (CDEMPRESA, CDPRODUTO, VLSALDOVALOR) VALUES (1, 2, 3)");\n'},
         1, ["import/i.cpp:1: inserts produto with stock columns"]),
        ("the stock writers' mark taken elsewhere",
         {"production/p.cpp": "x(\"select rdb$set_context('USER_TRANSACTION', 'ORVANE_ESTOQUE', 'S') from rdb$database\");\n"},
         1, ["production/p.cpp:1: takes the stock writers' mark"]),
        ("a raw literal and literals parted by a comment",
         {"import/r.cpp": 'x(R"q(update or insert into produto (cdproduto, qtestoque) values (1, 2))q");\n'
                          'y("update produto set " // the stock\n'
                          '  "vlsaldovalor = 0");\n'
                          "z('\"'); w(\"update produto set nmproduto = 'A' where qtestoque = 0\");\n"},
         1, ["import/r.cpp:1: inserts produto with stock columns",
             "import/r.cpp:2: writes the stock columns of produto"]),
        ("the lots' balances written or inserted outside the stock module",
         {"stock/lots/l.cpp": 'x("update itlote set qtestoque = 0 where cditlote = 1");\n',
          "finance/m.cpp": 'x("update itlote set dtvalidade = :d, qtsaida = coalesce(qtsaida, 0) + :q "\n'
                           '  "where cditlote = :l");\n'
                           'y("insert into itlote (cdempresa, cditlote, cdproduto, qtentrada) values (1, 2, 3, 4)");\n'
                           'z("update itlote set nulote = :n where qtestoque > 0");\n'},
         1, ["finance/m.cpp:1: writes the balance columns of itlote",
             "finance/m.cpp:3: inserts itlote with balance columns"]),
        ("a schema script of another subsystem",
         {"database/07_invoicing.sql": "CREATE TABLE saida (x INTEGER);\n\nUPDATE produto SET qtestoque = 0;\n"},
         1, ["database/07_invoicing.sql:3: writes the stock columns of produto"]),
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
    def test_planted_write_fails_and_is_named(self):
        with tempfile.TemporaryDirectory() as tmp:
            copy = Path(tmp)
            for top in ROOT.iterdir():
                if not top.is_dir() or top.name.startswith(".") or (top / "CMakeCache.txt").exists():
                    continue
                for src in top.rglob("*"):
                    if src.suffix in (".h", ".cpp", ".sql") and src.is_file():
                        dest = copy / src.relative_to(ROOT)
                        dest.parent.mkdir(parents=True, exist_ok=True)
                        shutil.copyfile(src, dest)
            code, out = run(copy)
            self.assertEqual(code, 0, "the copy of the tree passes before the plant:\n" + out)
            # A product's stock, and the invoice's own lot statement the lots once had.
            tree(copy, {"receipts/planted.cpp":
                        '\n  tr.execute("update produto set qtestoque = coalesce(qtestoque, 0) + :q "\n'
                        '             "where cdempresa = :e and cdproduto = :c", p);\n',
                        "invoicing/invoices/controller/planted.cpp":
                        'void f() {\n  Lote l(tr,\n         "update itlote set qtestoque = coalesce(qtestoque, 0) - :q, "\n'
                        '         "qtsaida = coalesce(qtsaida, 0) + :q where cdempresa = :e and cditlote = :c");\n}\n'})
            code, out = run(copy)
            self.assertEqual(code, 1, out)
            self.assertIn("receipts/planted.cpp:2: writes the stock columns of produto", out)
            self.assertIn("invoicing/invoices/controller/planted.cpp:3: writes the balance columns of itlote", out)


if __name__ == "__main__":
    unittest.main()
