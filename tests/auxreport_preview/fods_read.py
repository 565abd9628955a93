#!/usr/bin/python3
"""Reads a flat OpenDocument spreadsheet (LibreOffice's view of a workbook) and prints its
tables as JSON: cells with text, value, formula, spans and boldness, and the pictures."""
import json
import sys

from lxml import etree

NS = {
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "style": "urn:oasis:names:tc:opendocument:xmlns:style:1.0",
    "fo": "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
    "draw": "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0",
}


def q(prefix, name):
    return "{%s}%s" % (NS[prefix], name)


def bold_styles(root):
    bold = set()
    for st in root.iter(q("style", "style")):
        for tp in st.iter(q("style", "text-properties")):
            if tp.get(q("fo", "font-weight")) == "bold":
                bold.add(st.get(q("style", "name")))
    return bold


def main(path):
    root = etree.parse(path).getroot()
    bold = bold_styles(root)
    tables = []
    for table in root.iter(q("table", "table")):
        cells = []
        r = 0
        for row in table.iter(q("table", "table-row")):
            rrep = int(row.get(q("table", "number-rows-repeated"), "1"))
            c = 0
            for cell in row:
                if cell.tag not in (q("table", "table-cell"), q("table", "covered-table-cell")):
                    continue
                crep = int(cell.get(q("table", "number-columns-repeated"), "1"))
                text = "\n".join("".join(p.itertext()) for p in cell.iter(q("text", "p")))
                if cell.tag == q("table", "table-cell") and (text or cell.get(q("table", "number-columns-spanned"))):
                    cells.append({
                        "row": r, "col": c, "text": text,
                        "value": cell.get(q("office", "value")),
                        "formula": cell.get(q("table", "formula")),
                        "colspan": int(cell.get(q("table", "number-columns-spanned"), "1")),
                        "rowspan": int(cell.get(q("table", "number-rows-spanned"), "1")),
                        "bold": cell.get(q("table", "style-name")) in bold,
                    })
                c += crep
            r += rrep
        images = len(list(table.iter(q("draw", "image"))))
        tables.append({"name": table.get(q("table", "name")), "cells": cells, "images": images})
    print(json.dumps({"tables": tables}))


if __name__ == "__main__":
    main(sys.argv[1])
