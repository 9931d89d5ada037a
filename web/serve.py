#!/usr/bin/env python3
"""Serves the built page on 127.0.0.1 with the types browsers need and gzip: serve.py SITE PORT"""
import gzip
import http.server
import os
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
}


COMPRESSED = {}  # path -> (mtime, gzipped bytes)


def compressible(path):
    return TYPES.get(os.path.splitext(path)[1], "application/octet-stream") != "image/png"


def gzipped(path, body):
    mtime = os.path.getmtime(path)
    cached = COMPRESSED.get(path)
    if not cached or cached[0] != mtime:
        cached = (mtime, gzip.compress(body, 9))
        COMPRESSED[path] = cached
    return cached[1]


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, fmt, *args):
        pass

    def do_GET(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404)
            return
        kind = TYPES.get(os.path.splitext(path)[1], "application/octet-stream")
        with open(path, "rb") as f:
            body = f.read()
        gz = "gzip" in self.headers.get("Accept-Encoding", "") and compressible(path)
        if gz:
            body = gzipped(path, body)
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        # Every load asks again; the service worker keeps the offline copy.
        self.send_header("Cache-Control", "no-cache")
        if gz:
            self.send_header("Content-Encoding", "gzip")
        self.end_headers()
        self.wfile.write(body)


def main():
    site, port = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 8000
    os.chdir(site)
    # Compressed before serving, as a static host keeps its files: a first visit's figures are
    # the page's, not the compressing of the wasm file.
    for folder, _, names in os.walk("."):
        for name in names:
            path = os.path.abspath(os.path.join(folder, name))
            if compressible(path):
                with open(path, "rb") as f:
                    gzipped(path, f.read())
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
    print(f"serving {site} on http://127.0.0.1:{server.server_port}/", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
