"""pytest fixtures for scenarios that need the update host or a newer build.

In a scenario module under tests/e2e:

    import sys, pathlib
    sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "tools"))
    from update_pytest import update_host, update_server, newer_build  # noqa: F401 (fixtures)

    def test_x(bench, update_server, newer_build):
        update_server.publish(newer_build.read_bytes(), "0.6")
        ...

- ``update_host`` (module scope) runs the server; ``update_server`` (each test) is
  the same server with an empty www folder and its port open. It is an update_fixture.UpdateServer running on
  127.0.0.1:443 for the Windows build in ZUMIRA_BUILD (its test CA imported into the
  session's Wine prefix). Each test starts with an empty www folder; the scenario
  puts version.json / ZUMIRA.exe there (``publish`` signs with the build's test key, ``put``), ``close_port()`` and
  ``open_port()`` take the server off the port and back while keeping the port lock,
  ``requests()`` lists what was asked for.
- ``newer_build`` (session scope): the Path of a ZUMIRA.exe built with
  ZUMIRA_VERSION=0.6 (and ZUMIRA_UPDATE_HOST=localhost and the build's test key) in <build>/../win-v0.6;
  only the target ZUMIRA is built there.
"""
import os
import subprocess
import time
from pathlib import Path

import pytest

from update_fixture import UpdateServer, release_key_of

ROOT = Path(__file__).resolve().parents[2]
NEWER_VERSION = "0.6"


def _build_dir():
    return Path(os.environ.get("ZUMIRA_BUILD", ROOT / "build" / "win")).resolve()


class E2eUpdateServer(UpdateServer):
    def close_port(self, timeout=10):
        self.put(".closed", b"")
        deadline = time.monotonic() + timeout
        while os.path.exists(self.ready) and time.monotonic() < deadline:
            time.sleep(0.05)
        return not os.path.exists(self.ready)

    def open_port(self, timeout=10):
        marker = os.path.join(self.www, ".closed")
        if os.path.exists(marker):
            os.remove(marker)
        deadline = time.monotonic() + timeout
        while not os.path.exists(self.ready) and time.monotonic() < deadline:
            time.sleep(0.05)
        return os.path.exists(self.ready)


@pytest.fixture(scope="module")
def update_host(wine_session):
    build = _build_dir()
    helper = build / "tests" / "tools" / "zumira_import_ca.exe"
    if not helper.is_file():
        pytest.fail(f"missing {helper} (build the Windows tree first)", pytrace=False)
    key, _ = release_key_of(str(build))
    if not key:
        pytest.fail(f"{build} was configured without ZUMIRA_TEST_RELEASE_KEY (scripts/test.sh sets it)",
                    pytrace=False)
    server = E2eUpdateServer(build / "update-server-e2e", str(helper), wine_session.env, key)
    server.start()
    yield server
    server.stop()


@pytest.fixture
def update_server(update_host):
    server = update_host
    server.open_port()
    server.clear()
    yield server
    server.open_port()
    server.clear()


@pytest.fixture(scope="session")
def newer_build():
    build = _build_dir()
    newer = build.parent / f"win-v{NEWER_VERSION}"
    _, key_hex = release_key_of(str(build))
    configure = ["cmake", "-S", str(ROOT), "-B", str(newer),
                 f"-DCMAKE_TOOLCHAIN_FILE={ROOT / 'cmake' / 'mingw-w64-x86_64.cmake'}",
                 f"-DZUMIRA_VERSION={NEWER_VERSION}", "-DZUMIRA_UPDATE_HOST=localhost",
                 f"-DZUMIRA_UPDATE_KEY={key_hex}"]
    log = build / f"win-v{NEWER_VERSION}.log"
    with open(log, "w") as out:
        for command in (configure, ["cmake", "--build", str(newer), "--target", "ZUMIRA",
                                    "-j", str(os.cpu_count() or 2)]):
            if subprocess.run(command, stdout=out, stderr=subprocess.STDOUT,
                              stdin=subprocess.DEVNULL).returncode != 0:
                pytest.fail(f"building version {NEWER_VERSION} failed: see {log}", pytrace=False)
    exe = newer / "ZUMIRA.exe"
    assert exe.is_file()
    return exe
