"""A release whose manifest was edited after scripts/publish-release.sh signed it (its
version or its digest changed) is refused: the panel's update row says so, a click on
the row checks again and is refused again, nothing is downloaded, and the old program
keeps running unchanged. The whole cycle with a good signed release is in
test_panel.py."""

import hashlib
import json
import sys

import pytest

from harness import CONTROL_CLASS, PROGRAM_TITLE, ROOT, WM_CLOSE, wait_until
from test_panel import CLICK_UPDATE, UPDATE_ROW, click_panel, reference_panel, region_differs, show_panel

sys.path.insert(0, str(ROOT / "tests" / "tools"))
from update_pytest import update_host, update_server  # noqa: E402,F401 (fixtures)


REFUSED_LINE = "Kiểm tra bản mới thất bại (lỗi"


def refused_checks(folder):
    """The checks that ended refused, by their lines in zumira.log."""
    log = folder / "zumira.log"
    return log.read_bytes().decode("utf-8").count(REFUSED_LINE) if log.exists() else 0


def manifest_requests(server):
    return [r for r in server.requests() if r[0].startswith("/version.json")]


@pytest.mark.parametrize("edit", ["version", "sha256"])
def test_edited_manifest_is_refused_and_the_old_program_keeps_running(bench, update_server, edit):
    body = b"MZ" + bytes(range(256)) * 800
    manifest = json.loads(update_server.publish(body, "0.6"))
    if edit == "version":
        manifest["version"] = "0.7"
    else:
        manifest["sha256"] = hashlib.sha256(body + b"!").hexdigest()
    update_server.put("version.json", json.dumps(manifest).encode())

    folder = bench.app_folder()
    old_bytes = (folder / "ZUMIRA.exe").read_bytes()
    zumira = bench.start_zumira(folder)
    assert bench.wait_zumira_window(10), f"{zumira!r}\n{zumira.log()}"
    reference = reference_panel(bench, "UpdateRefused", "panel_update_refused.bmp")
    rect = show_panel(bench)

    def row_reads_refusal():
        shot = bench.screenshot("panel_refused.png")
        return region_differs(shot, rect, reference, UPDATE_ROW) == 0
    assert wait_until(row_reads_refusal, 15, interval=0.5), \
        f"the update row does not read the refusal; requests {update_server.requests()}"

    click_panel(bench, rect, CLICK_UPDATE)
    assert wait_until(lambda: len(manifest_requests(update_server)) == 2, 15), update_server.requests()
    assert wait_until(row_reads_refusal, 10, interval=0.5)
    # The second check's end, as the program logs it: after it nothing may follow.
    assert wait_until(lambda: refused_checks(folder) == 2, 15), (folder / "zumira.log").read_bytes()
    assert all(path != "/ZUMIRA.exe" for path, _, _ in update_server.requests()), update_server.requests()
    assert zumira.running()
    assert (folder / "ZUMIRA.exe").read_bytes() == old_bytes
    assert not (folder / "ZUMIRA-new.exe").exists()
    assert bench.post(CONTROL_CLASS, PROGRAM_TITLE, WM_CLOSE)
    assert zumira.wait(10) == 0
