#!/usr/bin/env python3
"""Writes the translations of texts.py into translations/zorbly_<code>.ts.

Run lupdate first when texts were added to the program:
    lupdate -silent -locations none -no-obsolete src -extensions cpp,h \
        -target-language de -ts translations/zorbly_de.ts   (and fr, es)
then this script; a text it has no translation for stays unfinished and
shows in English.
"""
import pathlib
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, str(pathlib.Path(__file__).parent))
from texts import TEXTS  # noqa: E402

root = pathlib.Path(__file__).resolve().parents[2]
missing = 0
for code, table in TEXTS.items():
    path = root / "translations" / f"zorbly_{code}.ts"
    tree = ET.parse(path)
    for context in tree.getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source")
            translation = message.find("translation")
            text = table.get((name, source), table.get(("*", source)))
            if text is None:
                missing += 1
                print(f"{code}: no translation for {name}: {source!r}", file=sys.stderr)
                translation.set("type", "unfinished")
                translation.text = None
                continue
            translation.attrib.pop("type", None)
            translation.text = text
    ET.indent(tree, space="    ")
    with open(path, "wb") as out:
        out.write(b'<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
        tree.write(out, encoding="utf-8", xml_declaration=False)
        out.write(b"\n")
sys.exit(1 if missing else 0)
