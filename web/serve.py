#!/usr/bin/env python3
"""Serves the web version's site folder as a host should: only the page's own files, each in the
smallest encoding the browser takes (the build writes NAME.br and NAME.gz beside NAME), with its
type and cache headers.

    serve.py SITE_FOLDER [--port N] [--bind ADDRESS]

Prints the page's address on its first line (with --port 0 the system picks the port).
"""
import argparse
import email.utils
import http.server
import os
import sys
import urllib.parse

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.webmanifest': 'application/manifest+json',
    '.json': 'application/json',
    '.png': 'image/png',
}
# Best first: brotli packs the wasm and the data about a fifth smaller than gzip.
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))


def accepted(header):
    """The encodings an Accept-Encoding header allows (a q of 0 refuses one)."""
    names = set()
    for part in (header or '').split(','):
        name, _, params = part.partition(';')
        weight = 1.0
        for param in params.split(';'):
            key, _, value = param.strip().partition('=')
            if key == 'q':
                try:
                    weight = float(value)
                except ValueError:
                    weight = 0.0
        if name.strip() and weight > 0:
            names.add(name.strip().lower())
    return names


class SiteHandler(http.server.BaseHTTPRequestHandler):
    root = '.'
    protocol_version = 'HTTP/1.1'  # browsers keep and revalidate HTTP/1.1 answers; not always 1.0 ones
    server_version = 'MemeArcade'
    sys_version = ''

    def do_GET(self):
        self.answer(with_body=True)

    def do_HEAD(self):
        self.answer(with_body=False)

    def answer(self, with_body):
        name = self.site_file()
        if name is None:
            self.send_error(404)
            return
        path = os.path.join(self.root, name)
        encoding, sent = None, path
        offered = accepted(self.headers.get('Accept-Encoding'))
        for coding, suffix in ENCODINGS:
            if coding in offered and os.path.isfile(path + suffix):
                encoding, sent = coding, path + suffix
                break
        stat = os.stat(sent)
        tag = '"%x-%x%s"' % (stat.st_mtime_ns, stat.st_size, '-' + encoding if encoding else '')
        fresh = tag in [t.strip() for t in (self.headers.get('If-None-Match') or '').split(',')]
        self.send_response(304 if fresh else 200)
        self.send_header('Content-Type', TYPES.get(os.path.splitext(name)[1], 'application/octet-stream'))
        # The file names stay the same from build to build: a browser asks again every time (a short
        # 304 while nothing changed), and the service worker keeps the copy that plays offline.
        self.send_header('Cache-Control', 'no-cache')
        self.send_header('ETag', tag)
        self.send_header('Last-Modified', email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('X-Content-Type-Options', 'nosniff')
        if encoding:
            self.send_header('Content-Encoding', encoding)
        if fresh:
            self.end_headers()
            return
        self.send_header('Content-Length', str(stat.st_size))
        self.end_headers()
        if with_body:
            with open(sent, 'rb') as f:
                self.wfile.write(f.read())

    def site_file(self):
        """The site's file a request asks for, relative to the folder, or None."""
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        name = path.lstrip('/') or 'index.html'
        parts = name.split('/')
        if any(p in ('', '.', '..') or p.startswith('.') for p in parts):
            return None
        if name.endswith(tuple(suffix for _, suffix in ENCODINGS)):
            return None  # the packed copies are encodings of their file, not files of the site
        return name if os.path.isfile(os.path.join(self.root, name)) else None

    def log_message(self, format, *args):
        pass  # quiet: the browser's own tools show every request


def main():
    parser = argparse.ArgumentParser(description='Serves the Meme Arcade web page')
    parser.add_argument('site', help='the site folder the web build writes (build/web/site)')
    parser.add_argument('--port', type=int, default=8000)
    parser.add_argument('--bind', default='127.0.0.1')
    args = parser.parse_args()
    SiteHandler.root = os.path.abspath(args.site)
    server = http.server.ThreadingHTTPServer((args.bind, args.port), SiteHandler)
    host, port = server.server_address[:2]
    print('Meme Arcade: http://%s:%d/' % (host, port), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == '__main__':
    sys.exit(main())
