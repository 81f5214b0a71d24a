"""ZUMIRA.exe started in an empty folder: games.txt appears with its default
content (apps.txt too), config.ini stays absent until a setting changes, and zumira.log holds the
start line and nothing of what is typed."""

import re

from harness import DEFAULT_GAMES_BYTES, wait_until

STAMP = r"\d{4}-\d\d-\d\d \d\d:\d\d:\d\d "
START_LINE = re.compile(STAMP + r"ZUMIRA 0\.5 khởi động\r\n")
# The first update check, 4 s after the start, finds no update host on the bench.
CHECK_FAILED_LINE = re.compile(STAMP + r"Kiểm tra bản mới thất bại \((lỗi|HTTP) \d+\)\r\n")


def test_first_start_writes_default_game_list_and_no_settings(bench):
    assert DEFAULT_GAMES_BYTES.count(b"\r\n") == 17
    folder = bench.app_folder()
    zumira = bench.start_zumira(folder)
    games = folder / "games.txt"
    wait_until(lambda: games.exists() or not zumira.running(), 10)
    assert games.exists(), \
        f"no games.txt; {zumira!r}, folder holds {sorted(p.name for p in folder.iterdir())}"
    # Written with one WriteFile; allow a moment for it to land in full.
    wait_until(lambda: games.read_bytes() == DEFAULT_GAMES_BYTES, 2)
    assert games.read_bytes() == DEFAULT_GAMES_BYTES
    # The program may stay running (tray) or have ended; either way no settings file.
    bench.stop_zumira(zumira)
    assert not (folder / "config.ini").exists()
    assert sorted(p.name for p in folder.iterdir()) == ["ZUMIRA.exe", "apps.txt", "games.txt", "zumira.log"]


def test_log_holds_the_start_line_and_nothing_typed(bench):
    folder = bench.app_folder()
    zumira = bench.start_zumira(folder)
    assert bench.wait_zumira_window(10), f"no control window: {zumira!r}\n{zumira.log()}"
    target = bench.start_target()
    bench.type("Tieengs Vieetj cos nguwowif ")
    assert target.wait_text("Tiếng Việt có người ") == "Tiếng Việt có người "
    # Typing on past the watchdog's grace: hooks that see every key are left alone.
    bench.type("ddaay laf booj gox nhanh ")
    assert target.wait_text("Tiếng Việt có người đây là bộ gõ nhanh ") == \
        "Tiếng Việt có người đây là bộ gõ nhanh "
    assert bench.stop_zumira(zumira) == 0
    log = (folder / "zumira.log").read_bytes().decode("utf-8")
    lines = log.splitlines(keepends=True)
    assert lines and START_LINE.fullmatch(lines[0]), repr(log)
    assert all(CHECK_FAILED_LINE.fullmatch(line) for line in lines[1:]), repr(log)
    for typed in ("tieengs", "vieetj", "nguwowif", "tiếng", "việt", "người", "nhanh"):
        assert typed not in log.lower()


def test_a_second_start_adds_its_own_line(bench):
    folder = bench.app_folder()
    for _ in range(2):
        zumira = bench.start_zumira(folder)
        assert bench.wait_zumira_window(10), f"{zumira!r}"
        assert bench.stop_zumira(zumira) == 0
    lines = (folder / "zumira.log").read_bytes().decode("utf-8").splitlines(keepends=True)
    starts = [line for line in lines if START_LINE.fullmatch(line)]
    assert len(starts) == 2 and all(START_LINE.fullmatch(l) or CHECK_FAILED_LINE.fullmatch(l) for l in lines), lines
