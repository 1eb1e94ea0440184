#!/usr/bin/env python3
"""Puts the web version's site together: the folder a host serves, holding the page's files and
nothing else, each packed beside it as NAME.gz (gzip -9) and NAME.br (brotli -q 11, where Debian's
brotli is installed) for a server that sends the packed copy; and build.json, the build's version
(it changes with any of its files) and the files the service worker keeps for offline play.

    make-site.py SITE FILE...
"""
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

PACKED = ('.html', '.js', '.wasm', '.data', '.webmanifest', '.json')


def version_of(files):
    """Changes with any file's name or contents."""
    digest = hashlib.sha256()
    for path in sorted(files, key=os.path.basename):
        digest.update(os.path.basename(path).encode() + b'\0')
        with open(path, 'rb') as f:
            digest.update(f.read())
    return digest.hexdigest()[:16]


def pack(path):
    """Writes the packed copies of a file, keeping only those smaller than it."""
    with open(path, 'rb') as f:
        raw = f.read()
    copies = {'.gz': gzip.compress(raw, compresslevel=9, mtime=0)}
    if shutil.which('brotli'):
        copies['.br'] = subprocess.run(['brotli', '-q', '11', '-c'], input=raw, stdout=subprocess.PIPE,
                                       check=True).stdout
    for suffix, data in copies.items():
        if len(data) < len(raw):
            with open(path + suffix, 'wb') as f:
                f.write(data)


def main():
    if len(sys.argv) < 3:
        sys.stderr.write('usage: make-site.py SITE FILE...\n')
        return 2
    site, files = sys.argv[1], sys.argv[2:]
    shutil.rmtree(site, ignore_errors=True)
    os.makedirs(site)
    for path in files:
        shutil.copyfile(path, os.path.join(site, os.path.basename(path)))
    # The worker itself is not among the files it keeps: the browser looks after it.
    kept = sorted(os.path.basename(path) for path in files if os.path.basename(path) != 'sw.js')
    build = {'version': version_of(files), 'files': kept}
    with open(os.path.join(site, 'build.json'), 'w', encoding='utf-8') as f:
        json.dump(build, f, indent=1)
    for name in os.listdir(site):
        if name.endswith(PACKED):
            pack(os.path.join(site, name))
    return 0


if __name__ == '__main__':
    sys.exit(main())
