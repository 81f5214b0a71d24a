#!/usr/bin/python3
"""The update tests' own HTTPS update host: a test CA and a certificate for localhost
made with openssl at test time, the CA imported into the private Wine prefix (never
into the machine's own trust store), and https_server.py on 127.0.0.1:443 serving the
files of one folder (version.json, ZUMIRA.exe; a missing file is a 404).

From pytest (WINEPREFIX exported, as scripts/test.sh does):

    sys.path.insert(0, "<root>/tests/tools")
    from update_fixture import UpdateServer
    with UpdateServer(state_dir, import_helper, env, release_key) as server:   # env: WINEPREFIX
        server.publish(exe_bytes, "0.6")       # version.json + ZUMIRA.exe in server.www
        ...                                    # server.requests(): [(path, agent, code)]

import_helper is the Windows helper zumira_import_ca.exe (built into
build/win/tests/tools/); release_key is the private key (PEM) whose public half
the build under test carries (scripts/test.sh makes one; see release_key_of). The CA
is made once per state folder and imported at every start. Starting waits for the exclusive lock /tmp/zumira-port443.lock, which the
server holds while it runs.

From ctest (a fixture pair):  update_fixture.py start STATE_DIR IMPORT_HELPER
                              update_fixture.py stop STATE_DIR
"""
import json
import os
import signal
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
PYTHON = "/usr/bin/python3"


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def make_certificates(state):
    """ca.pem/ca.der (the test CA) and server.pem/server.key (localhost) in state."""
    os.makedirs(state, exist_ok=True)
    files = [os.path.join(state, name) for name in ("ca.der", "server.pem", "server.key")]
    if all(os.path.exists(f) for f in files):
        return

    def openssl(*args):
        subprocess.run(["openssl", *args], cwd=state, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem",
            "-days", "3650", "-subj", "/CN=ZUMIRA update test CA",
            "-addext", "basicConstraints=critical,CA:TRUE",
            "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    openssl("req", "-newkey", "rsa:2048", "-nodes", "-keyout", "server.key.tmp", "-out", "server.csr",
            "-subj", "/CN=localhost")
    with open(os.path.join(state, "server.ext"), "w") as ext:
        ext.write("subjectAltName=DNS:localhost\nextendedKeyUsage=serverAuth\n"
                  "basicConstraints=CA:FALSE\nkeyUsage=digitalSignature,keyEncipherment\n")
    openssl("x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
            "-out", "server.pem", "-days", "825", "-sha256", "-extfile", "server.ext")
    os.replace(os.path.join(state, "server.key.tmp"), os.path.join(state, "server.key"))
    openssl("x509", "-in", "ca.pem", "-outform", "der", "-out", "ca.der.tmp")
    os.replace(os.path.join(state, "ca.der.tmp"), os.path.join(state, "ca.der"))


def import_ca(state, import_helper, env=None):
    """Adds the test CA to the Root store of the prefix in env's WINEPREFIX."""
    env = dict(os.environ if env is None else env)
    if not env.get("WINEPREFIX"):
        raise RuntimeError("WINEPREFIX must name the private test prefix")
    subprocess.run(["wine", import_helper, windows_path(os.path.join(state, "ca.der"))], check=True, env=env,
                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   timeout=120)


def cache_value(build, name):
    """A variable of the CMake cache of the build folder, or None."""
    try:
        with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as cache:
            for line in cache:
                if line.startswith(name + ":"):
                    return line.rstrip("\n").split("=", 1)[1]
    except OSError:
        pass
    return None


def release_key_of(build):
    """The test release key that the Windows build in build was configured with:
    (private key path, public key as 128 hex digits)."""
    return cache_value(build, "ZUMIRA_TEST_RELEASE_KEY"), cache_value(build, "ZUMIRA_UPDATE_KEY")


class UpdateServer:
    def __init__(self, state, import_helper, env=None, release_key=None, lock_timeout=290, owned=True):
        # owned: the server ends with this process (a test run); the ctest fixture's
        # starter exits at once, so its server lives until the stop step.
        self.owned = owned
        self.env = env
        self.release_key = release_key
        self.state = os.path.abspath(state)
        self.import_helper = import_helper
        self.www = os.path.join(self.state, "www")
        self.log = os.path.join(self.state, "requests.log")
        self.ready = os.path.join(self.state, "server.ready")
        self.lock_timeout = lock_timeout
        self.process = None

    def start(self):
        make_certificates(self.state)
        import_ca(self.state, self.import_helper, self.env)
        os.makedirs(self.www, exist_ok=True)
        for name in (self.ready, self.log, os.path.join(self.www, ".closed")):
            if os.path.exists(name):
                os.remove(name)
        with open(os.path.join(self.state, "server.out"), "w") as out:
            self.process = subprocess.Popen(
                [PYTHON, os.path.join(HERE, "https_server.py"), "--www", self.www,
                 "--cert", os.path.join(self.state, "server.pem"),
                 "--key", os.path.join(self.state, "server.key"),
                 "--ready", self.ready, "--log", self.log]
                + (["--owner", str(os.getpid())] if self.owned else []),
                stdin=subprocess.DEVNULL, stdout=out, stderr=out, start_new_session=True)
        with open(os.path.join(self.state, "server.pid"), "w") as pid:
            pid.write(str(self.process.pid))
        deadline = time.time() + self.lock_timeout
        try:
            while not os.path.exists(self.ready):
                if self.process.poll() is not None:
                    raise RuntimeError("update server ended: see " + os.path.join(self.state, "server.out"))
                if time.time() > deadline:
                    raise RuntimeError("update server did not start (port 443 lock busy?)")
                time.sleep(0.1)
        except BaseException:
            # A test's time-out lands here too: a server left waiting would take the
            # lock later and hold it for good.
            self.stop()
            raise
        return self

    def stop(self):
        if self.process is not None:
            if self.process.poll() is None:
                self.process.terminate()
                try:
                    self.process.wait(10)
                except subprocess.TimeoutExpired:
                    self.process.kill()
                    self.process.wait()
            self.process = None

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()

    def clear(self):
        """Empties the www folder and the request log."""
        for name in os.listdir(self.www):
            os.remove(os.path.join(self.www, name))
        if os.path.exists(self.log):
            os.remove(self.log)

    def put(self, name, data):
        path = os.path.join(self.www, name)
        with open(path + ".tmp", "wb") as f:
            f.write(data)
        os.replace(path + ".tmp", path)

    def publish(self, exe, version, sha256=None):
        """Serves exe (a path or bytes) as /ZUMIRA.exe with a manifest naming version,
        written and signed by scripts/publish-release.sh as a release would be; with
        sha256 the manifest names that digest instead, unsigned (a wrong or odd digest).
        Returns the manifest's bytes."""
        data = exe if isinstance(exe, bytes) else open(exe, "rb").read()
        self.put("ZUMIRA.exe", data)
        if sha256 is None:
            if not self.release_key:
                raise RuntimeError("no release key to sign with")
            subprocess.run(["bash", os.path.join(ROOT, "scripts", "publish-release.sh"), "--key", self.release_key,
                            os.path.join(self.www, "ZUMIRA.exe"), version, self.www], check=True,
                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
        else:
            self.put("version.json", json.dumps({"version": version, "sha256": sha256}).encode())
        with open(os.path.join(self.www, "version.json"), "rb") as manifest:
            return manifest.read()

    def requests(self):
        if not os.path.exists(self.log):
            return []
        with open(self.log, encoding="utf-8") as log:
            return [tuple(line.rstrip("\n").split("\t")) for line in log if line.strip()]


def stop_recorded(state):
    pid_file = os.path.join(state, "server.pid")
    if not os.path.exists(pid_file):
        return
    with open(pid_file) as f:
        pid = int(f.read().strip() or 0)
    os.remove(pid_file)
    if pid <= 0:
        return
    try:
        os.kill(pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    for _ in range(100):
        try:
            os.kill(pid, 0)
        except ProcessLookupError:
            return
        time.sleep(0.1)
    try:
        os.kill(pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


def main(argv):
    if len(argv) == 4 and argv[1] == "start":
        stop_recorded(argv[2])
        UpdateServer(argv[2], argv[3], owned=False).start()
        return 0
    if len(argv) == 3 and argv[1] == "stop":
        stop_recorded(argv[2])
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
