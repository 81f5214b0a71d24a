"""Apply mode with real processes: a newer build started as ZUMIRA-new.exe with
--apply-update "<old path>" replaces the old executable in place and starts it; when
another process holds the old file open it gives up after about 10 s with a warning
and exit code 1, leaving the old file as it was."""

import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tools"))
from update_pytest import newer_build, update_host, update_server  # noqa: E402,F401 (fixtures)

from harness import (CONTROL_CLASS, MESSAGE_BOX_CLASS, PROGRAM_TITLE, TRAY_GREEN, WM_CLOSE, WM_COMMAND,  # noqa: E402
                     wait_until, windows_path)

APPLY_WARNING_TEXT = ("Không ghi đè được ZUMIRA cũ. Hãy thoát ZUMIRA rồi chạy lại, hoặc chuyển "
                      "thư mục ZUMIRA ra khỏi Program Files.")
IDOK = 1


def control_window_gone(bench):
    return wait_until(lambda: bench.count_windows(CONTROL_CLASS, PROGRAM_TITLE) == 0, 10)


def start_apply(bench, folder):
    old = folder / "ZUMIRA.exe"
    return bench.start_exe(folder / "ZUMIRA-new.exe", "--apply-update", windows_path(old),
                           name="apply")


def test_apply_mode_replaces_the_ending_old_instance_and_starts_the_new_build(
        bench, update_server, newer_build):
    # The new build, once running from the old path, shows itself by its user agent.
    update_server.put("version.json", b'{"version": "0.6"}')
    folder = bench.app_folder()
    old_bytes = (folder / "ZUMIRA.exe").read_bytes()
    new_bytes = newer_build.read_bytes()
    assert old_bytes != new_bytes
    old = bench.start_zumira(folder)
    assert bench.wait_zumira_window(10), f"old instance did not start: {old!r}"
    # The start deletes a leftover staging file just after adding the tray icon, so the
    # new build goes into place only once the first refresh has shown the green V.
    assert bench.tray_shows(TRAY_GREEN, 10), "the old instance did not finish its start"
    bench.copy_exe(newer_build, "ZUMIRA-new.exe", folder)

    apply = start_apply(bench, folder)
    assert bench.stop_zumira(old) == 0
    assert apply.wait(15) == 0, apply.log()
    assert (folder / "ZUMIRA.exe").read_bytes() == new_bytes
    assert not (folder / "ZUMIRA.exe.update-tmp").exists()

    asked = wait_until(lambda: [r for r in update_server.requests() if r[1] == "ZUMIRA/0.6"], 15)
    assert asked, f"the new build did not start from the old path: {update_server.requests()}"
    assert all(agent == "ZUMIRA/0.6" for _, agent, _ in update_server.requests())
    staging = folder / "ZUMIRA-new.exe"
    if staging.exists():
        # The apply process still held its file when the new build started.
        assert bench.post(CONTROL_CLASS, PROGRAM_TITLE, WM_CLOSE)
        assert control_window_gone(bench)
        restarted = bench.start_zumira(folder)
        assert bench.wait_zumira_window(10), f"{restarted!r}"
        assert wait_until(lambda: not staging.exists(), 5)
        assert bench.stop_zumira(restarted) == 0
    else:
        assert bench.post(CONTROL_CLASS, PROGRAM_TITLE, WM_CLOSE)
        assert control_window_gone(bench)
    assert sorted(p.name for p in folder.iterdir()) == ["ZUMIRA.exe", "apps.txt", "games.txt", "zumira.log"]


def test_apply_mode_gives_up_on_a_held_target_with_a_warning(bench, newer_build):
    folder = bench.app_folder()
    target = folder / "ZUMIRA.exe"
    old_bytes = target.read_bytes()
    bench.copy_exe(newer_build, "ZUMIRA-new.exe", folder)
    hold_exe = bench.session.build / "tests" / "tools" / "zumira_hold_file.exe"
    held = bench.folder / "held.ready"
    holder = bench.start_exe(hold_exe, windows_path(target), windows_path(held), name="hold")
    assert bench.wait_file(held, 10), f"the file is not held: {holder!r}"

    started = time.monotonic()
    apply = start_apply(bench, folder)
    box = bench.find_window(MESSAGE_BOX_CLASS, PROGRAM_TITLE, 30)
    waited = time.monotonic() - started
    assert box, f"no warning: {apply!r}\n{apply.log()}"
    assert 8.0 <= waited <= 20.0, f"warning after {waited:.1f} s"
    texts = bench.window_texts(MESSAGE_BOX_CLASS, PROGRAM_TITLE)
    assert APPLY_WARNING_TEXT in texts, texts
    assert apply.running()
    bench.post(MESSAGE_BOX_CLASS, PROGRAM_TITLE, WM_COMMAND, IDOK, 0)
    assert apply.wait(10) == 1
    assert target.read_bytes() == old_bytes
    assert not (folder / "ZUMIRA.exe.update-tmp").exists()
    assert (folder / "ZUMIRA-new.exe").exists()
    assert holder.running()
