#!/usr/bin/env python3
"""Prints the cells of an XLSX workbook as JSON, as a spreadsheet reads them.

Usage: xlsx_cells.py FILE
Output: {"sheets": [{"name", "widths": {"A": chars}, "frozen": "A4", "rows": [{"row", "level",
"cells": [{"col", "value", "type", "format", "bold"}]}], "charts": [{"type", "title",
"categories", "values"}]}]}; dates as yyyy-mm-dd; chart ranges as formulas (Vendas!$A$5:$A$9).
"""
import datetime
import json
import sys

import openpyxl


def cell_value(cell):
    value = cell.value
    if isinstance(value, datetime.datetime):
        return value.date().isoformat(), "date"
    if isinstance(value, datetime.date):
        return value.isoformat(), "date"
    if isinstance(value, (int, float)):
        return value, "number"
    return value, "text"


def main(path):
    book = openpyxl.load_workbook(path)
    sheets = []
    for sheet in book.worksheets:
        widths = {key: dim.width for key, dim in sheet.column_dimensions.items() if dim.width}
        rows = []
        for row in sheet.iter_rows():
            cells = []
            for cell in row:
                if cell.value is None:
                    continue
                value, kind = cell_value(cell)
                cells.append({"col": cell.column, "value": value, "type": kind,
                              "format": cell.number_format, "bold": bool(cell.font.b)})
            if not cells:
                continue
            number = row[0].row
            level = sheet.row_dimensions[number].outlineLevel if number in sheet.row_dimensions else 0
            rows.append({"row": number, "level": level or 0, "cells": cells})
        charts = []
        for chart in sheet._charts:
            series = chart.series[0]
            categories = series.cat.strRef or series.cat.numRef
            title = "".join(run.t for p in chart.title.tx.rich.p for run in (p.r or [])) if chart.title else ""
            charts.append({"type": type(chart).__name__, "title": title,
                           "categories": categories.f, "values": series.val.numRef.f})
        sheets.append({"name": sheet.title, "widths": widths, "frozen": sheet.freeze_panes, "rows": rows,
                       "charts": charts})
    json.dump({"sheets": sheets}, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main(sys.argv[1])
