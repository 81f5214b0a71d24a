#!/usr/bin/python3
"""A small HTTPS server for the update tests: serves the files of one folder on
127.0.0.1:443 (a missing file is a 404), with the test certificate for localhost.

While a file ".closed" lies in the folder the server closes its port (a test of "no
server" that keeps the port to itself) and removes the ready file; it listens again
when the file is gone.

It takes the exclusive lock /tmp/zumira-port443.lock before it binds the port and
keeps it while it runs, since several test runs on one machine share port 443. When
it listens it writes its pid to the ready file. Each request appends one line to the
log: the path with its query, a tab, and the User-Agent header.

    https_server.py --www DIR --cert CERT.pem --key KEY.pem --ready FILE [--log FILE]
"""
import argparse
import errno
import fcntl
import functools
import http.server
import os
import signal
import ssl
import sys
import threading
import time

LOCK_PATH = "/tmp/zumira-port443.lock"


class Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    log_path = None

    def log_message(self, format, *args):
        pass

    def log_request(self, code="-", size="-"):
        if self.log_path:
            agent = self.headers.get("User-Agent", "")
            with open(self.log_path, "a", encoding="utf-8") as log:
                log.write(f"{self.path}\t{agent}\t{code}\n")


def bind(address, handler, patience=60):
    """The server on address; a port that someone holds without the lock (or that is
    still being released) is tried again for a while."""
    deadline = time.monotonic() + patience
    while True:
        try:
            return http.server.ThreadingHTTPServer(address, handler)
        except OSError as error:
            if error.errno != errno.EADDRINUSE or time.monotonic() > deadline:
                raise
            time.sleep(0.2)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--www", required=True)
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--ready", required=True)
    parser.add_argument("--log")
    parser.add_argument("--port", type=int, default=443)
    options = parser.parse_args()

    lock = open(LOCK_PATH, "a")
    fcntl.flock(lock, fcntl.LOCK_EX)

    Handler.log_path = options.log
    handler = functools.partial(Handler, directory=options.www)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(options.cert, options.key)
    closed_marker = os.path.join(options.www, ".closed")
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))

    def write_ready():
        with open(options.ready + ".tmp", "w") as ready:
            ready.write(str(os.getpid()))
        os.replace(options.ready + ".tmp", options.ready)

    def remove_ready():
        try:
            os.remove(options.ready)
        except OSError:
            pass

    http.server.ThreadingHTTPServer.allow_reuse_address = True
    try:
        while True:
            while os.path.exists(closed_marker):
                time.sleep(0.05)
            server = bind(("127.0.0.1", options.port), handler)
            server.daemon_threads = True
            server.socket = context.wrap_socket(server.socket, server_side=True)
            thread = threading.Thread(target=server.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True)
            thread.start()
            write_ready()
            while not os.path.exists(closed_marker):
                time.sleep(0.05)
            server.shutdown()
            server.server_close()
            remove_ready()
    finally:
        remove_ready()


if __name__ == "__main__":
    main()
