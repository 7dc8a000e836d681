#!/usr/bin/python3
"""Checks a workbook the program wrote against the CSV of the same tables, as a spreadsheet user
would find them: every cell whose CSV text is a number is a number cell of that value (to the 16
significant digits the workbook's writer keeps), every other cell holds the CSV's text, the heading
row is frozen. Read with openpyxl; with --libreoffice also converted by LibreOffice Calc
(headless), whose CSV export quotes text cells and leaves number cells bare.

    check_workbook.py [--libreoffice SOFFICE] BOOK.xlsx SHEET=TABLE.csv[:PART] | SHEET ...

PART counts the tables of a CSV that holds several, separated by an empty line, from 0. A SHEET
without a CSV has no text cell that reads as a number.
Prints the count of numbers of each sheet; exits 1 on the first difference."""

import csv
import io
import os
import re
import subprocess
import sys
import tempfile

import openpyxl

NUMBER = re.compile(r"^[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)([eE][+-]?[0-9]+)?$")


def fail(message):
    print("check_workbook: " + message, file=sys.stderr)
    sys.exit(1)


def csv_tables(path):
    with open(path, encoding="utf-8-sig", newline="") as f:
        rows = list(csv.reader(f, delimiter=";"))
    tables = [[]]
    for row in rows:
        if not row or all(not cell for cell in row):
            if tables[-1]:
                tables.append([])
            continue
        tables[-1].append(row)
    return [t for t in tables if t]


def number_of(text):
    text = text.strip()
    if not NUMBER.match(text):
        return None
    return float(text.replace(",", "."))


def frozen_sheet(book, name):
    if name not in book.sheetnames:
        fail(f"no sheet «{name}» in {book.sheetnames}")
    sheet = book[name]
    if sheet.freeze_panes is None or not sheet.freeze_panes.endswith("2"):
        fail(f"«{name}»: the heading row is not frozen ({sheet.freeze_panes})")
    return sheet


def check_sheet(book, name, rows):
    sheet = frozen_sheet(book, name)
    numbers = 0
    for r, row in enumerate(rows, start=1):
        for c, text in enumerate(row, start=1):
            cell = sheet.cell(row=r, column=c).value
            value = number_of(text) if r > 1 else None
            if value is not None:
                if not isinstance(cell, (int, float)) or isinstance(cell, bool):
                    fail(f"«{name}» {r},{c}: «{text}» is {cell!r}, not a number")
                if abs(cell - value) > 1e-15 * abs(value):
                    fail(f"«{name}» {r},{c}: {cell!r} instead of {text}")
                numbers += 1
            elif text.strip():
                if cell != text.strip():
                    fail(f"«{name}» {r},{c}: {cell!r} instead of «{text.strip()}»")
            elif cell is not None:
                fail(f"«{name}» {r},{c}: {cell!r} where the CSV has nothing")
    if sheet.max_row != len(rows):
        fail(f"«{name}»: {sheet.max_row} rows instead of {len(rows)}")
    print(f"{name}: {numbers} numbers")
    return numbers


def check_sheet_alone(book, name):
    sheet = frozen_sheet(book, name)
    numbers = 0
    for r, row in enumerate(sheet.iter_rows(), start=1):
        for c, cell in enumerate(row, start=1):
            if isinstance(cell.value, (int, float)):
                numbers += 1
            elif r > 1 and isinstance(cell.value, str) and number_of(cell.value) is not None:
                fail(f"«{name}» {r},{c}: the number «{cell.value}» is a text")
    print(f"{name}: {numbers} numbers")
    return numbers


def check_in_libreoffice(soffice, book_path, expected):
    with tempfile.TemporaryDirectory() as scratch:
        profile = os.path.join(scratch, "profile")
        # Fields ";", quotes '"', UTF-8, every text cell quoted, numbers as stored, all sheets.
        options = "csv:Text - txt - csv (StarCalc):59,34,76,1,,1049,true,true,false,false,false,-1"
        subprocess.run([soffice, "-env:UserInstallation=file://" + profile, "--headless",
                        "--convert-to", options, "--outdir", scratch, book_path],
                       check=True, capture_output=True, timeout=240)
        stem = os.path.splitext(os.path.basename(book_path))[0]
        for name, count in expected.items():
            path = os.path.join(scratch, f"{stem}-{name}.csv")
            if not os.path.exists(path):
                fail(f"LibreOffice wrote no «{name}»: {os.listdir(scratch)}")
            numbers = 0
            with open(path, encoding="utf-8", newline="") as f:
                for line in f:
                    # A bare field is a number cell; a quoted one, text.
                    for field in re.findall(r'"(?:[^"]|"")*"|[^;\r\n]+', line):
                        if not field.startswith('"'):
                            if number_of(field) is None:
                                fail(f"LibreOffice «{name}»: bare field {field!r}")
                            numbers += 1
            if numbers != count:
                fail(f"LibreOffice «{name}»: {numbers} numbers instead of {count}")
            print(f"LibreOffice {name}: {numbers} numbers")


def main(args):
    soffice = None
    if args and args[0] == "--libreoffice":
        soffice, args = args[1], args[2:]
    book_path, pairs = args[0], args[1:]
    book = openpyxl.load_workbook(book_path)
    expected = {}
    for pair in pairs:
        if "=" not in pair:
            expected[pair] = check_sheet_alone(book, pair)
            continue
        name, source = pair.split("=", 1)
        part = 0
        if re.search(r":[0-9]+$", source):
            source, part = source.rsplit(":", 1)
            part = int(part)
        expected[name] = check_sheet(book, name, csv_tables(source)[part])
    if len(book.sheetnames) != len(pairs):
        fail(f"sheets {book.sheetnames}, expected {len(pairs)}")
    if soffice:
        check_in_libreoffice(soffice, book_path, expected)


if __name__ == "__main__":
    main(sys.argv[1:])
