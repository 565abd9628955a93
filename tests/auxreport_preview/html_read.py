#!/usr/bin/python3
"""Parses HTML pages with html.parser and lxml and prints what they hold as JSON: the title,
the declared charset, the span texts, the table cells' spans, the tab links and pictures."""
import json
import sys
from html.parser import HTMLParser

from lxml import etree


class Collector(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack = []
        self.spans = []
        self.cells = []
        self.links = []
        self.images = []
        self.frames = []
        self.charset = None
        self.title = ""
        self.row = -1

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        self.stack.append(tag)
        if tag == "meta" and "charset=" in (a.get("content") or ""):
            self.charset = a["content"].split("charset=")[1]
        elif tag == "tr":
            self.row += 1
        elif tag == "td":
            self.cells.append({"row": self.row, "rowspan": int(a.get("rowspan", 1)),
                               "colspan": int(a.get("colspan", 1)), "class": a.get("class")})
        elif tag == "span":
            self.spans.append("")
        elif tag == "a":
            self.links.append({"href": a.get("href"), "text": ""})
        elif tag == "img":
            self.images.append(a.get("src"))
        elif tag == "frame":
            self.frames.append(a.get("src"))

    def handle_endtag(self, tag):
        while self.stack:
            if self.stack.pop() == tag:
                break

    def handle_data(self, data):
        if "span" in self.stack and self.spans:
            self.spans[-1] += data
        if "a" in self.stack and self.links:
            self.links[-1]["text"] += data
        if self.stack and self.stack[-1] == "title":
            self.title += data.strip()


def lxml_errors(raw):
    parser = etree.HTMLParser(recover=True)
    etree.fromstring(raw, parser)
    return [e.message for e in parser.error_log]


def main(paths):
    pages = {}
    for path in paths:
        raw = open(path, "rb").read()
        text = raw.decode("utf-8")  # must be valid UTF-8
        c = Collector()
        c.feed(text)
        c.close()
        pages[path] = {"title": c.title, "charset": c.charset, "spans": c.spans, "cells": c.cells,
                       "links": c.links, "images": c.images, "frames": c.frames,
                       "lxml": lxml_errors(raw)}
    print(json.dumps(pages))


if __name__ == "__main__":
    main(sys.argv[1:])
