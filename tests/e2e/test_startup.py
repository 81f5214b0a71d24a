"""ZUMIRA.exe started in an empty folder: games.txt appears with its default
content, and config.ini stays absent until a setting changes."""

from harness import DEFAULT_GAMES_BYTES, wait_until


def test_first_start_writes_default_game_list_and_no_settings(bench):
    assert len(DEFAULT_GAMES_BYTES) == 532 and DEFAULT_GAMES_BYTES.count(b"\r\n") == 17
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
    assert sorted(p.name for p in folder.iterdir()) == ["ZUMIRA.exe", "games.txt"]
