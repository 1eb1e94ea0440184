#!/usr/bin/env python3
"""Writes the characters the game's fonts keep (the build cuts the DejaVu fonts to them with
pyftsubset, for the desktop and the web alike): every Latin and Cyrillic letter with their accents,
digits, punctuation, and every other character that the game's files and code hold, the translations
of its catalogues (.po) among them.

    font-glyphs.py OUT.txt FOLDER...
"""
import codecs
import json
import os
import re
import sys

# A player may type any Latin or Cyrillic name; the blocks are whole, accents and all.
BLOCKS = [
    (0x0020, 0x007E),  # Basic Latin: letters, digits, punctuation
    (0x00A0, 0x024F),  # Latin-1 Supplement, Latin Extended-A and -B
    (0x0250, 0x02FF),  # IPA letters, spacing modifiers (the apostrophe U+02BC among them)
    (0x0300, 0x036F),  # combining accents (a letter typed as a base and its accent)
    (0x0400, 0x052F),  # Cyrillic and Cyrillic Supplement
    (0x1C80, 0x1C8F),  # Cyrillic Extended-C
    (0x1E00, 0x1EFF),  # Latin Extended Additional
    (0x2000, 0x206F),  # General Punctuation: dashes, quotes, the ellipsis
    (0x20A0, 0x20CF),  # currency signs
    (0x2C60, 0x2C7F),  # Latin Extended-C
    (0x2DE0, 0x2DFF),  # Cyrillic Extended-A
    (0xA640, 0xA69F),  # Cyrillic Extended-B
    (0xA720, 0xA7FF),  # Latin Extended-D
    (0xFFFD, 0xFFFD),  # the replacement character, shown for bytes that are not text
]
TEXT_FILES = ('.json', '.cpp', '.h', '.txt', '.md', '.po')
PO_STRING = re.compile(r'"((?:[^"\\]|\\.)*)"')


def json_strings(value):
    """Every string in a JSON document, keys included (escapes such as \\u2192 decoded)."""
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for item in value:
            yield from json_strings(item)
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from json_strings(item)


def characters_in(path):
    with open(path, 'rb') as f:
        text = f.read().decode('utf-8', errors='ignore')
    found = set(text)
    if path.endswith('.json'):
        try:
            for s in json_strings(json.loads(text)):
                found.update(s)
        except ValueError:
            pass  # a broken document is the game's to report; its characters count as they stand
    if path.endswith('.po'):
        found.update(po_characters(text))
    return found


def po_characters(text):
    """The characters of a PO file's texts, with their escapes (\\n, \\342\\204\\226, \\x41) decoded as the
    game reads them."""
    found = set()
    for quoted in PO_STRING.findall(text):
        raw, _ = codecs.escape_decode(quoted.encode('utf-8'))
        found.update(raw.decode('utf-8', errors='ignore'))
    return found


def main():
    if len(sys.argv) < 3:
        sys.stderr.write('usage: font-glyphs.py OUT.txt FOLDER...\n')
        return 2
    wanted = {chr(c) for low, high in BLOCKS for c in range(low, high + 1)}
    for folder in sys.argv[2:]:
        for parent, _, names in os.walk(folder):
            for name in names:
                if name.endswith(TEXT_FILES):
                    wanted.update(c for c in characters_in(os.path.join(parent, name)) if c.isprintable())
    with open(sys.argv[1], 'w', encoding='utf-8') as out:
        out.write(''.join(sorted(wanted)))
    return 0


if __name__ == '__main__':
    sys.exit(main())
