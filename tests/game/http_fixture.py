#!/usr/bin/env python3
"""A small HTTP server on 127.0.0.1 for the network tests.

Listens on a free port, prints it as the first line of stdout, and serves until its stdin
closes (so it never outlives the test that started it). Paths:
  /playstore.json  {"new_version": 10}        /same.json   {"new_version": 9}
  /echo            the query as {"query": ...}  /notjson     an HTML page
  /textversion     {"new_version": "10"}       /array       [10]
  /error           404 with a JSON body        /servererror 500
  /slow            answers after 3 s (?seconds=N)     /huge        100 KiB of JSON
  /redirect        302 to /playstore.json      /loop        302 to itself
  /nul             {"new_version": 10}, a NUL byte and garbage
With "--tls CERT KEY" it speaks HTTPS with that certificate.
"""
import http.server
import json
import ssl
import sys
import threading
import time
import urllib.parse

SLOW_SECONDS = 3
HUGE_BYTES = 100 * 1024


class Handler(http.server.BaseHTTPRequestHandler):
    def send(self, status, body, content_type="application/json", headers=()):
        data = body.encode() if isinstance(body, str) else body
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(data)

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        path = url.path
        if path == "/playstore.json":
            self.send(200, '{"new_version": 10, "other": "ignored"}')
        elif path == "/same.json":
            self.send(200, '{"new_version": 9}')
        elif path == "/echo":
            self.send(200, json.dumps({"query": url.query}))
        elif path == "/notjson":
            self.send(200, "<html><body>Not here</body></html>", "text/html")
        elif path == "/textversion":
            self.send(200, '{"new_version": "10"}')
        elif path == "/array":
            self.send(200, "[10]")
        elif path == "/error":
            self.send(404, '{"new_version": 10}')
        elif path == "/servererror":
            self.send(500, "oops", "text/plain")
        elif path == "/slow":
            query = urllib.parse.parse_qs(url.query)
            time.sleep(float(query.get("seconds", [SLOW_SECONDS])[0]))
            self.send(200, '{"new_version": 10}')
        elif path == "/huge":
            self.send(200, '{"new_version": 10, "pad": "' + "x" * HUGE_BYTES + '"}')
        elif path == "/nul":
            self.send(200, b'{"new_version": 10}\x00garbage')
        elif path == "/redirect":
            self.send(302, "", headers=[("Location", "/playstore.json")])
        elif path == "/loop":
            self.send(302, "", headers=[("Location", "/loop")])
        else:
            self.send(404, "no such path", "text/plain")

    def log_message(self, *args):
        pass


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # clients that give up early (timeouts, size limits) are expected


def main():
    server = Server(("127.0.0.1", 0), Handler)
    if len(sys.argv) == 4 and sys.argv[1] == "--tls":
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(sys.argv[2], sys.argv[3])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    threading.Thread(target=server.serve_forever, args=(0.05,), daemon=True).start()
    sys.stdin.read()
    server.shutdown()


if __name__ == "__main__":
    main()
