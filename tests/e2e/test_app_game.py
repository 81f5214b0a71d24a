"""The real ZUMIRA.exe with a listed game in front (a copy of the target window
named dota2.exe, whose chat opens with Enter), with chat in game on and off, and
quitting from the tray menu.
Under Wine the foreground callback never fires: game mode begins at the next 2 s
refresh, which the scenarios wait for by watching the tray icon turn blue."""

from harness import TARGET_TITLE, TRAY_BLUE, TRAY_BOX, TRAY_GREEN, TRAY_ORANGE, wait_until

TRAY_POINT = (1014, 758)
MENU_CLASS = "#32768"
GAME_TITLE = "dota2 game"
# Game mode starts at the next refresh, at most 2 s after the game came to the front.
GAME_WAIT = 5.0


def start_in_game(bench, config_ini=None):
    folder = bench.app_folder(config_ini=config_ini)
    zumira = bench.start_zumira(folder)
    assert bench.wait_zumira_window(10), f"no control window: {zumira!r}\n{zumira.log()}"
    game = bench.start_target(title=GAME_TITLE, exe_name="dota2.exe")
    assert bench.tray_shows(TRAY_BLUE, GAME_WAIT), "blue G once the game is in front"
    return folder, zumira, game


def test_a_listed_game_gets_its_keys_untouched(bench):
    folder, zumira, game = start_in_game(bench)
    bench.type("aa ddi vieetj")
    assert game.wait_stable() == "aa ddi vieetj"
    assert bench.stop_zumira(zumira) == 0


def test_chat_in_game_enter_opens_vietnamese_and_enter_closes_it(bench):
    folder, zumira, game = start_in_game(bench)
    bench.type("aa")
    assert game.wait_stable() == "aa"
    bench.key("Return")
    assert bench.tray_shows(TRAY_ORANGE, 3), "orange V while the chat is open"
    bench.type("aa")
    assert game.wait_text("aa\r\nâ") == "aa\r\nâ"
    bench.key("Return")
    assert bench.tray_shows(TRAY_BLUE, 3)
    bench.type("aa")
    assert game.wait_stable() == "aa\r\nâ\r\naa"
    # Esc closes a chat too.
    bench.key("Return")
    assert bench.tray_shows(TRAY_ORANGE, 3)
    bench.key("Escape")
    assert bench.tray_shows(TRAY_BLUE, 3)
    assert bench.stop_zumira(zumira) == 0


def test_without_chat_in_game_no_keyboard_hook_is_left_in_a_game(bench):
    config = "[zumira]\r\nvietnamese=1\r\nchat_in_game_v2=0\r\ntyping_vni=0\r\n"
    folder, zumira, game = start_in_game(bench, config_ini=config)
    # A hook would open a chat on Enter and toggle Vietnamese on Ctrl+Shift; with
    # none installed both are plain keys for the game.
    bench.type("aa")
    bench.key("Return")
    bench.type("aa")
    bench.key("ctrl+shift")
    bench.type("aa")
    assert game.wait_stable() == "aa\r\naaaa"
    assert bench.tray_shows(TRAY_BLUE, 1)
    assert (folder / "config.ini").read_bytes() == config.encode()

    # Outside the game the hook is back.
    other = bench.start_target(title=TARGET_TITLE)
    assert bench.tray_shows(TRAY_GREEN, GAME_WAIT)
    bench.type("aa")
    assert other.wait_text("â") == "â"
    assert bench.stop_zumira(zumira) == 0


def last_text_row(shot, rect):
    """The y of the middle of the lowest row of dark (text) pixels in the menu."""
    left, top, right, bottom = rect[:4]
    rows = [y for y in range(top, bottom)
            if any(sum(shot.pixel(x, y)) < 250 for x in range(left + 4, min(left + 120, right)))]
    assert rows, "no text in the menu"
    last = [rows[-1]]
    for y in reversed(rows[:-1]):
        if y < last[-1] - 1:
            break
        last.append(y)
    return (last[0] + last[-1]) // 2


def test_quit_from_the_tray_menu_ends_with_0_and_removes_the_icon(bench):
    folder = bench.app_folder()
    zumira = bench.start_zumira(folder)
    assert bench.wait_zumira_window(10)
    assert bench.tray_shows(TRAY_GREEN)
    bench.click(TRAY_POINT[0], TRAY_POINT[1], 3)
    assert bench.find_window(MENU_CLASS, "-", 5), "the context menu did not open"
    rect = wait_until(lambda: (lambda r: r if r and r[4] else None)(
        bench.window_rect(MENU_CLASS, "-")), 5)
    assert rect, "no visible menu"
    shot = bench.screenshot("menu.png")
    # "Thoát" is the menu's last row; its place on screen varies between runs.
    y = last_text_row(shot, rect)
    bench.click(rect[0] + 40, y)
    assert zumira.wait(5) == 0
    assert wait_until(lambda: bench.screenshot().count(TRAY_GREEN, TRAY_BOX) == 0, 5), \
        "the tray icon is gone"
