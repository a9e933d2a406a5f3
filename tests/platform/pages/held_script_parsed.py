#!/usr/bin/python3
"""Reads pages on standard input, each after a line with its length in bytes, with a parser
that follows the HTML standard to the letter (html5lib), as a browser with scripting on and
off. Says of each page, on a line of its own, where its held script (the script whose src
is "tarvik-held") is: "ok" when it is an element of the page's table, a child of a table
or table section; else where it is instead.
"""
import sys

import html5lib

HTML = "{http://www.w3.org/1999/xhtml}"
TABLE_PARTS = {HTML + name for name in ("table", "tbody", "thead", "tfoot")}


def held_script_place(page, scripting):
    root = html5lib.parse(page, scripting=scripting)
    parents = {child: parent for parent in root.iter() for child in parent}
    for script in root.iter(HTML + "script"):
        if script.get("src") == "tarvik-held":
            chain = [parents[script]]
            while chain[-1] in parents:
                chain.append(parents[chain[-1]])
            strange = [e.tag for e in chain if not e.tag.startswith(HTML) or
                       e.tag in (HTML + "template", HTML + "select")]
            if strange or chain[0].tag not in TABLE_PARTS:
                return "in " + " in ".join(e.tag for e in chain)
            return "ok"
    return "read as no element"


def main():
    pages = sys.stdin.buffer
    while (length := pages.readline()):
        page = pages.read(int(length))
        places = {held_script_place(page, scripting) for scripting in (True, False)}
        print(" / ".join(sorted(places)))


main()
