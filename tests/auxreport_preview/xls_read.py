#!/usr/bin/python3
"""Reads a BIFF8 workbook with olefile and xlrd and prints what they see as JSON."""
import json
import sys

import olefile
import xlrd


def cell_info(book, sheet, r, c):
    cell = sheet.cell(r, c)
    xf = book.xf_list[cell.xf_index]
    font = book.font_list[xf.font_index]
    fmt = book.format_map.get(xf.format_key)
    return {
        "row": r, "col": c, "type": cell.ctype, "value": cell.value,
        "weight": font.weight, "bold": bool(font.bold), "italic": bool(font.italic),
        "font": font.name, "height": font.height,
        "format": fmt.format_str if fmt else "",
        "colour": list(book.colour_map.get(font.colour_index) or []),
        "fill": list(book.colour_map.get(xf.background.pattern_colour_index) or []),
        "pattern": xf.background.fill_pattern,
        "hAlign": xf.alignment.hor_align, "wrap": xf.alignment.text_wrapped,
        "borderTop": xf.border.top_line_style, "borderBottom": xf.border.bottom_line_style,
    }


def main(path):
    ole = olefile.OleFileIO(path)
    streams = ["/".join(p) for p in ole.listdir(streams=True, storages=True)]
    book = xlrd.open_workbook(path, formatting_info=True)
    sheets = []
    for sheet in book.sheets():
        cells = []
        for r in range(sheet.nrows):
            for c in range(sheet.ncols):
                if sheet.cell_type(r, c) != xlrd.XL_CELL_EMPTY:
                    cells.append(cell_info(book, sheet, r, c))
        sheets.append({
            "name": sheet.name, "nrows": sheet.nrows, "ncols": sheet.ncols,
            "cells": cells,
            "merged": [list(m) for m in sheet.merged_cells],
            "colWidths": {str(c): i.width for c, i in sheet.colinfo_map.items()},
            "rowHeights": {str(r): i.height for r, i in sheet.rowinfo_map.items()},
            "breaks": [b[0] for b in sheet.horizontal_page_breaks],
        })
    print(json.dumps({"streams": streams, "user": book.user_name, "sheets": sheets}))


if __name__ == "__main__":
    main(sys.argv[1])
