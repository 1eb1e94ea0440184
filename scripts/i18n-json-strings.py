#!/usr/bin/env python3
"""Writes a PO template of every text the game's JSON files show: each string in Cyrillic of the
scenes and their parts, the roster (assets/heroes.json) and the collection (assets/collection.json).
Russian is the game's source language, so a shown text is one with a Cyrillic letter; keys, tags,
paths and picture names never have one. Each entry says where it stands, for the translator: the
object of a scene part, the hero of a name or a joke, the box of a name.

    i18n-json-strings.py OUT.pot ASSETS_FOLDER
"""
import json
import os
import re
import sys

CYRILLIC = re.compile('[\u0400-\u04ff]')


def scene_notes(value, where, out):
    """The scene part's shown strings, each with the names of the objects down to it."""
    if isinstance(value, dict):
        name = value.get('name')
        inner = f'{where}/{name}' if isinstance(name, str) and 'components' in value else where
        for key, item in value.items():
            if isinstance(item, str) and CYRILLIC.search(item):
                out.append((item, f'{inner or "/"} ({value.get("type", "object")}.{key})'))
            else:
                scene_notes(item, inner, out)
    elif isinstance(value, list):
        for item in value:
            scene_notes(item, where, out)


def roster_notes(document, out):
    for hero in document.get('heroes', []):
        index, name = hero.get('index'), hero.get('name')
        out.append((name, f'hero {index}: the name (a meme name: keep it recognisable)'))
        if hero.get('joke'):
            out.append((hero['joke'], f'hero {index}: the joke of «{name}», shown in small type'))


def collection_notes(document, out):
    for rarity in document.get('rarities', []):
        out.append((rarity.get('word'), 'a rarity, shown under a hero\'s name'))
    for box in document.get('boxes', []):
        out.append((box.get('name'), f'the name of the box of {box.get("category")}'))


def quoted(text):
    escaped = text.replace('\\', '\\\\').replace('"', '\\"').replace('\t', '\\t').replace('\n', '\\n')
    return f'"{escaped}"'


def main():
    if len(sys.argv) != 3:
        sys.stderr.write('usage: i18n-json-strings.py OUT.pot ASSETS_FOLDER\n')
        return 2
    out_file, assets = sys.argv[1], sys.argv[2]
    root = os.path.dirname(os.path.abspath(assets))
    entries = {}  # msgid -> (notes, files), in the order first met
    for parent, folders, names in os.walk(assets):
        folders.sort()
        for name in sorted(names):
            if not name.endswith('.json'):
                continue
            path = os.path.join(parent, name)
            with open(path, encoding='utf-8') as f:
                document = json.load(f)
            notes = []
            if name == 'heroes.json':
                roster_notes(document, notes)
            elif name == 'collection.json':
                collection_notes(document, notes)
            else:
                scene_notes(document, '', notes)
            relative = os.path.relpath(path, root)
            for text, note in notes:
                if not isinstance(text, str) or not CYRILLIC.search(text):
                    continue
                entry = entries.setdefault(text, ([], []))
                entry[0].append(note)
                if relative not in entry[1]:
                    entry[1].append(relative)
    with open(out_file, 'w', encoding='utf-8') as out:
        out.write('msgid ""\nmsgstr ""\n"Project-Id-Version: Meme Arcade\\n"\n'
                  '"Content-Type: text/plain; charset=UTF-8\\n"\n"Content-Transfer-Encoding: 8bit\\n"\n')
        for text, (notes, files) in entries.items():
            out.write('\n')
            for note in notes[:3]:
                out.write(f'#. {note}\n')
            out.write(f'#: {" ".join(files)}\n')
            out.write(f'msgid {quoted(text)}\nmsgstr ""\n')
    return 0


if __name__ == '__main__':
    sys.exit(main())
