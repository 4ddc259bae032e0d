#!/usr/bin/env python3
"""Prints the rows of a CSV file as JSON, as Python's csv reader (a reader
independent of the writer under test) splits them.

Usage: csv_cells.py FILE SEPARATOR
Output: [["field", ...], ...]; the byte order mark is read as such, not as text.
"""
import csv
import json
import sys

with open(sys.argv[1], newline="", encoding="utf-8-sig") as f:
    rows = list(csv.reader(f, delimiter=sys.argv[2], quotechar='"', doublequote=True, strict=True))
json.dump(rows, sys.stdout, ensure_ascii=False)
