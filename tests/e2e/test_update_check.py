"""The first update check of a running ZUMIRA.exe against the tests' own HTTPS host
(tests/tools/update_pytest.py): about 4 s after start it asks for version.json and,
when the host offers 0.6, announces it with a balloon; with no host it shows none."""

import re
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tools"))
from update_pytest import update_host, update_server  # noqa: E402,F401 (fixtures)

from harness import wait_until  # noqa: E402

BALLOON_CLASS = "tooltips_class32"
ANNOUNCE_TEXT = "Bấm icon ZUMIRA rồi bấm dòng cập nhật để cài, không cần tải zip nữa."
BALLOON_BACKGROUND = (255, 255, 255)  # the balloon as Wine draws it


def balloon_text(bench):
    texts = bench.window_texts(BALLOON_CLASS, "-")
    return texts[0] if texts else None


def test_first_check_finds_newer_version_and_shows_its_balloon(bench, update_server):
    update_server.publish(b"MZ" + b"\0" * 200000, "0.6")
    zumira = bench.start_zumira()
    assert bench.wait_zumira_window(10), f"no control window: {zumira!r}\n{zumira.log()}"
    started = time.monotonic()

    asked = wait_until(update_server.requests, 15)
    after = time.monotonic() - started
    assert asked, f"no request within 15 s: {zumira!r}"
    path, agent, status = asked[0]
    assert path.startswith("/version.json?x=") and agent == "ZUMIRA/0.5" and status == "200"
    assert 3.0 <= after <= 7.0, f"first check {after:.1f} s after start"

    assert wait_until(lambda: balloon_text(bench) == ANNOUNCE_TEXT, 15), \
        f"balloon text {balloon_text(bench)!r}"
    left, top, right, bottom, visible = bench.window_rect(BALLOON_CLASS, "-")
    assert visible
    shot = bench.screenshot("update-balloon.png")
    assert shot.count(BALLOON_BACKGROUND, (left, top, right, bottom), tolerance=8) > \
        (right - left) * (bottom - top) // 3, f"no balloon drawn in {shot.path}"
    assert len(update_server.requests()) == 1
    assert zumira.running()
    assert bench.stop_zumira(zumira) == 0


# The failed check's line in zumira.log, with WinHTTP's or the system's error number.
CHECK_FAILED = re.compile(r"Kiểm tra bản mới thất bại \(lỗi ([0-9]+)\)")


def test_no_update_host_shows_no_balloon(bench, update_server):
    update_server.publish(b"MZ" + b"\0" * 200000, "0.6")
    assert update_server.close_port()
    folder = bench.app_folder()
    log = folder / "zumira.log"
    zumira = bench.start_zumira(folder)
    assert bench.wait_zumira_window(10), f"no control window: {zumira!r}\n{zumira.log()}"
    seen = set()

    def check_failed():
        seen.add(balloon_text(bench))
        found = CHECK_FAILED.search(log.read_bytes().decode("utf-8")) if log.exists() else None
        return found
    # The check's end is the signal: it failed, and said why in the log.
    failed = wait_until(check_failed, 45, interval=0.3)
    assert failed, f"no failed check in zumira.log: {log.read_bytes().decode('utf-8') if log.exists() else ''}"
    assert int(failed.group(1)) != 0
    seen.add(balloon_text(bench))
    assert ANNOUNCE_TEXT not in seen
    bench.screenshot("no-update-balloon.png")
    assert update_server.requests() == []
    assert zumira.running()
    assert bench.stop_zumira(zumira) == 0
