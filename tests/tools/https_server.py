#!/usr/bin/python3
"""A small HTTPS server for the update tests: serves the files of one folder on
127.0.0.1:443 (a missing file is a 404), with the test certificate for localhost.

Bodies that misbehave on purpose, by a marker file beside the served one:
"NAME.endless" serves /NAME as a chunked body that never ends (until the client
leaves), "NAME.cut" serves the first half of NAME with the whole file's
Content-Length and then drops the connection, "NAME.slow" serves NAME 1 KB every
200 ms.

While a file ".closed" lies in the folder the server closes its port (a test of "no
server" that keeps the port to itself) and removes the ready file; it listens again
when the file is gone.

It takes the exclusive lock /tmp/zumira-port443.lock before it binds the port and
keeps it while it runs, since several test runs on one machine share port 443. When
it listens it writes its pid to the ready file. Each request appends one line to the
log: the path with its query, a tab, and the User-Agent header.

With --owner PID it ends, waiting for the lock or serving, once that process is gone:
a test run that was killed or timed out leaves no server behind to hold the lock.

    https_server.py --www DIR --cert CERT.pem --key KEY.pem --ready FILE [--log FILE] [--owner PID]
"""
import argparse
import errno
import fcntl
import functools
import http.server
import os
import signal
import socket
import ssl
import sys
import threading
import time

LOCK_PATH = "/tmp/zumira-port443.lock"


class Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    log_path = None

    def do_GET(self):
        name = self.path.split("?", 1)[0].lstrip("/")
        path = os.path.join(self.directory, name)
        if name and "/" not in name and os.path.exists(path + ".endless"):
            return self.send_endless()
        if name and "/" not in name and os.path.isfile(path) and os.path.exists(path + ".cut"):
            return self.send_cut(path)
        if name and "/" not in name and os.path.isfile(path) and os.path.exists(path + ".slow"):
            return self.send_slow(path)
        return super().do_GET()

    def send_endless(self):
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        chunk = b"%x\r\n" % 65536 + b"\x5a" * 65536 + b"\r\n"
        self.close_connection = True
        try:
            while True:
                self.wfile.write(chunk)
        except (OSError, ValueError):
            pass

    def send_cut(self, path):
        with open(path, "rb") as f:
            data = f.read()
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.close_connection = True
        try:
            self.wfile.write(data[: len(data) // 2])
            self.wfile.flush()
            # Gone without a TLS close: as a connection lost halfway looks.
            self.connection.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass

    def send_slow(self, path):
        with open(path, "rb") as f:
            data = f.read()
        self.send_response(200)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.close_connection = True
        try:
            for at in range(0, len(data), 1024):
                self.wfile.write(data[at:at + 1024])
                self.wfile.flush()
                time.sleep(0.2)
        except OSError:
            pass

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
    parser.add_argument("--owner", type=int)
    options = parser.parse_args()

    def owner_gone():
        if options.owner is None:
            return False
        try:
            os.kill(options.owner, 0)
        except ProcessLookupError:
            return True
        except PermissionError:
            pass
        return False

    lock = open(LOCK_PATH, "a")
    while True:
        try:
            fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
            break
        except BlockingIOError:
            if owner_gone():
                return
            time.sleep(0.1)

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
            while os.path.exists(closed_marker) and not owner_gone():
                time.sleep(0.05)
            if owner_gone():
                return
            server = bind(("127.0.0.1", options.port), handler)
            server.daemon_threads = True
            server.socket = context.wrap_socket(server.socket, server_side=True)
            thread = threading.Thread(target=server.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True)
            thread.start()
            write_ready()
            while not os.path.exists(closed_marker) and not owner_gone():
                time.sleep(0.05)
            server.shutdown()
            server.server_close()
            remove_ready()
    finally:
        remove_ready()


if __name__ == "__main__":
    main()
