#!/usr/bin/env python3
"""Writes an .xls workbook (BIFF8, through xlwt) for the tests.

Usage: escrever_xls.py OUT.xls ROWS [SHEET2_ROWS]
ROWS is a Python literal: a list of rows, each a list of cells (None leaves
the cell empty; str, int and float are written as such; a ("date", y, m, d)
tuple is written as a date).
"""
import ast
import datetime
import sys

import xlwt


def planilha(wb, nome, linhas):
    ws = wb.add_sheet(nome)
    data = xlwt.easyxf(num_format_str="YYYY-MM-DD")
    for r, linha in enumerate(linhas):
        for c, v in enumerate(linha):
            if v is None:
                continue
            if isinstance(v, tuple) and v and v[0] == "date":
                ws.write(r, c, datetime.date(v[1], v[2], v[3]), data)
            else:
                ws.write(r, c, v)


def main():
    wb = xlwt.Workbook(encoding="utf-8")
    planilha(wb, "Planilha1", ast.literal_eval(sys.argv[2]))
    if len(sys.argv) > 3:
        planilha(wb, "Planilha2", ast.literal_eval(sys.argv[3]))
    wb.save(sys.argv[1])


if __name__ == "__main__":
    main()
