#!/usr/bin/env python3
"""Serves the browser edition (build/web/) on 127.0.0.1 with the headers it needs.

The game runs its sound synthesis and map loading on workers that share the page's memory,
which browsers allow only on a cross-origin isolated page: every answer carries
Cross-Origin-Opener-Policy and Cross-Origin-Embedder-Policy. .wasm is sent as
application/wasm (streamed compilation), and what compresses well goes out gzipped when the
browser asks for it.

    python3 scripts/serve-web.py [--port 8080] [--dir build/web] [--quiet]
"""
import argparse
import functools
import gzip
import http.server
import io
import os
import sys

COMPRESSIBLE = {".html", ".js", ".wasm", ".data", ".json", ".index"}


class GameHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".index": "text/plain",
    }
    quiet = False
    gzip_cache = {}

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        ext = os.path.splitext(path)[1]
        wants_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if not (wants_gzip and ext in COMPRESSIBLE and os.path.isfile(path)):
            return super().send_head()
        stamp = os.path.getmtime(path)
        cached = self.gzip_cache.get(path)
        if cached is None or cached[0] != stamp:
            with open(path, "rb") as f:
                cached = (stamp, gzip.compress(f.read(), 6))
            self.gzip_cache[path] = cached
        body = cached[1]
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return io.BytesIO(body)

    def log_message(self, fmt, *args):
        if not self.quiet:
            super().log_message(fmt, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--dir", default="build/web")
    parser.add_argument("--quiet", action="store_true")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.dir, "index.html")):
        sys.exit(f"serve-web: {args.dir}/index.html is missing: run make web first")
    GameHandler.quiet = args.quiet
    handler = functools.partial(GameHandler, directory=args.dir)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    print(f"serve-web: http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
