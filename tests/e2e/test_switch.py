"""The language switch and the on-screen indicator with the real ZUMIRA.exe: Ctrl+Shift
shortcuts and a crouch-walk chord in a game switch nothing, a bare Ctrl+Shift
switches, Alt+Z switches when config.ini chooses it (and Ctrl+Shift then does not),
and the indicator shows a switch and a game coming to the front without taking the
keys from the window in front, then goes."""

import time

from harness import TRAY_BLUE, TRAY_GREEN, TRAY_GREY, wait_until

INDICATOR_CLASS = "ZUMIRAIndicator"
INDICATOR_TITLE = "ZUMIRA"
GAME_TITLE = "cs2 game"
GAME_WAIT = 5.0  # under Wine a game is seen at the next 2 s refresh
CONFIG = "[zumira]\r\nvietnamese=1\r\n"


def start(bench, config_ini=CONFIG, title=None, exe_name=None):
    folder = bench.app_folder(config_ini=config_ini)
    zumira = bench.start_zumira(folder)
    assert bench.wait_zumira_window(10), f"no control window: {zumira!r}\n{zumira.log()}"
    target = bench.start_target(title=title, exe_name=exe_name) if title else bench.start_target()
    return folder, zumira, target


def config_bytes(folder):
    return (folder / "config.ini").read_bytes()


def indicator_visible(bench):
    rect = bench.window_rect(INDICATOR_CLASS, INDICATOR_TITLE)
    return bool(rect and rect[4])


def test_shortcuts_leave_the_language_alone_and_a_bare_ctrl_shift_switches(bench):
    folder, zumira, target = start(bench)
    before = config_bytes(folder)
    bench.key("ctrl+shift+t", "ctrl+shift+n", "shift+ctrl+t")
    time.sleep(0.5)
    assert config_bytes(folder) == before
    assert bench.tray_shows(TRAY_GREEN, 1)
    target.clear()
    bench.type("vieetj ")
    assert target.wait_text("việt ") == "việt "

    bench.key("ctrl+shift")
    assert bench.tray_shows(TRAY_GREY), "a bare Ctrl+Shift switches to English"
    assert wait_until(lambda: b"vietnamese=0" in config_bytes(folder)), config_bytes(folder)
    bench.type("vieetj")
    assert target.wait_text("việt vieetj") == "việt vieetj"
    assert bench.stop_zumira(zumira) == 0


def test_a_crouch_walk_chord_in_a_game_switches_nothing(bench):
    folder, zumira, game = start(bench, title=GAME_TITLE, exe_name="cs2.exe")
    assert bench.tray_shows(TRAY_BLUE, GAME_WAIT)
    before = config_bytes(folder)
    # Crouch and walk while moving: W held, then Ctrl and Shift, A and D between.
    bench.key_down("w")
    bench.key_down("Control_L")
    bench.key_down("Shift_L")
    bench.key("a", "d")
    time.sleep(0.3)
    bench.key_up("Shift_L")
    bench.key_up("Control_L")
    bench.key_up("w")
    # Ctrl+Shift held while the movement keys repeat.
    bench.key_down("Control_L", "Shift_L", "w")
    time.sleep(1.0)
    bench.key_up("w", "Shift_L", "Control_L")
    time.sleep(0.5)
    assert config_bytes(folder) == before
    game.clear()
    # The chat still types Vietnamese.
    bench.key("Return")
    bench.type("vieetj")
    assert game.wait_text("\r\nviệt") == "\r\nviệt"
    assert bench.stop_zumira(zumira) == 0


def test_alt_z_switches_when_chosen_and_ctrl_shift_then_does_not(bench):
    folder, zumira, target = start(bench, "[zumira]\r\nvietnamese=1\r\nswitch_key=alt_z\r\n")
    bench.key("ctrl+shift")
    time.sleep(0.5)
    assert bench.tray_shows(TRAY_GREEN, 1), "Ctrl+Shift is not the switch now"
    bench.type("vieetj ")
    assert target.wait_text("việt ") == "việt "

    bench.key("alt+z")
    assert bench.tray_shows(TRAY_GREY), "Alt+Z switches to English"
    assert wait_until(lambda: b"vietnamese=0" in config_bytes(folder)), config_bytes(folder)
    # No z reached the field, and the Alt's release left no menu holding the keys.
    bench.type("vieetj ")
    assert target.wait_text("việt vieetj ") == "việt vieetj "
    bench.key("alt+z")
    assert bench.tray_shows(TRAY_GREEN)
    bench.type("zo")
    assert target.wait_text("việt vieetj zo") == "việt vieetj zo"
    assert bench.stop_zumira(zumira) == 0


def test_the_indicator_shows_a_switch_and_a_game_and_leaves_the_keys_alone(bench):
    folder, zumira, target = start(bench)
    assert bench.find_window(INDICATOR_CLASS, INDICATOR_TITLE, 5)
    assert not indicator_visible(bench)

    bench.key("ctrl+shift")
    assert wait_until(lambda: indicator_visible(bench), 2), "shown after a switch"
    bench.type("vieetj")  # typed while it shows: the field in front gets them
    assert target.wait_text("vieetj") == "vieetj"
    assert bench.foreground_title() == target.title
    left, top, right, bottom, _ = bench.window_rect(INDICATOR_CLASS, INDICATOR_TITLE)
    shot = bench.screenshot()
    assert shot.count(TRAY_GREY, (left, top, right, bottom), tolerance=24) > 200, "drawn in the E's grey"
    assert wait_until(lambda: not indicator_visible(bench), 2.5), "gone after its moment"

    game = bench.start_target(title=GAME_TITLE, exe_name="cs2.exe")
    assert bench.tray_shows(TRAY_BLUE, GAME_WAIT)
    assert wait_until(lambda: indicator_visible(bench), 1), "shown when a game came to the front"
    bench.type("aa")
    assert game.wait_text("aa") == "aa"
    assert bench.foreground_title() == GAME_TITLE
    assert wait_until(lambda: not indicator_visible(bench), 2.5)
    assert bench.stop_zumira(zumira) == 0
