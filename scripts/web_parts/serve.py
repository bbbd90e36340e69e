#!/usr/bin/env python3
"""Serves the page's folder on 127.0.0.1, compressed with gzip for browsers that take it.

    serve.py FOLDER PORT

The files are compressed once (at gzip's best level), when first asked for, and kept in memory:
the page is about 10.6 MB raw and 2.35 MB compressed, which is what a phone's connection then
carries. The wasm goes out as application/wasm, so the browser compiles it as it arrives.
"""
import functools
import gzip
import http.server
import os
import sys

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
         ".html": "text/html; charset=utf-8"}


class PageHandler(http.server.SimpleHTTPRequestHandler):
    compressed = {}

    def do_GET(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        kind = TYPES.get(os.path.splitext(path)[1])
        if not kind or not os.path.isfile(path) or "gzip" not in self.headers.get("Accept-Encoding", ""):
            return super().do_GET()
        stamp = os.stat(path).st_mtime_ns
        cached = self.compressed.get(path)
        if not cached or cached[0] != stamp:
            with open(path, "rb") as f:
                cached = (stamp, gzip.compress(f.read(), 9))
            self.compressed[path] = cached
        body = cached[1]
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: serve.py FOLDER PORT")
    handler = functools.partial(PageHandler, directory=sys.argv[1])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[2])), handler)
    server.serve_forever()


if __name__ == "__main__":
    main()
