"""English words typed among Vietnamese ones: the real ZUMIRA.exe gives back the keys
of a word that is not Vietnamese when a character, Space or Enter ends it, in the
target window and in a game's chat."""

from harness import TARGET_CLASS, TARGET_TITLE, TRAY_BLUE, TRAY_ORANGE, wait_until
from test_panel import CLICK_RESTORE, click, click_panel, outside_point, panel_visible, show_panel, wait_setting

TRAY_POINT = (1014, 758)
MENU_CLASS = "#32768"

GAME_TITLE = "dota2 game"
GAME_WAIT = 5.0


def start(bench, config_ini=None):
    folder = bench.app_folder(config_ini=config_ini)
    zumira = bench.start_zumira(folder)
    assert bench.wait_zumira_window(10), f"no control window: {zumira!r}\n{zumira.log()}"
    return folder, zumira


def test_english_words_stay_as_typed_among_vietnamese(bench):
    folder, zumira = start(bench)
    target = bench.start_target()
    bench.type("gg wp, push mid nhes!")
    assert target.wait_text("gg wp, push mid nhé!") == "gg wp, push mid nhé!"
    bench.type(" report boss.")
    expected = "gg wp, push mid nhé! report boss."
    assert target.wait_text(expected) == expected
    # The Shift of '!' comes between the word and its mark, and the mark still lands
    # after the word's keys; capitals are kept.
    bench.type(" Push! WINDOWS? ddi")
    expected += " Push! WINDOWS? đi"
    assert target.wait_text(expected) == expected
    assert bench.stop_zumira(zumira) == 0


def test_enter_sends_a_game_chat_with_the_english_word_given_back(bench):
    folder, zumira = start(bench)
    game = bench.start_target(title=GAME_TITLE, exe_name="dota2.exe")
    assert bench.tray_shows(TRAY_BLUE, GAME_WAIT), "blue G once the game is in front"
    bench.key("Return")
    assert bench.tray_shows(TRAY_ORANGE, 3), "orange V while the chat is open"
    bench.type("nhes push")
    assert game.wait_text("\r\nnhé púh") == "\r\nnhé púh"
    bench.key("Return")
    assert game.wait_text("\r\nnhé push\r\n") == "\r\nnhé push\r\n"
    assert bench.tray_shows(TRAY_BLUE, 3), "the Enter closed the chat"
    # The chat is closed: keys reach the game untouched.
    bench.type("aa")
    assert game.wait_stable() == "\r\nnhé push\r\naa"
    assert bench.stop_zumira(zumira) == 0


def check_mark_rows(shot, rect):
    """The middle y of each check mark in the menu's left column, top to bottom."""
    left, top, right, bottom = rect[:4]
    dark = [y for y in range(top, bottom)
            if any(sum(shot.pixel(x, y)) < 250 for x in range(left + 2, left + 18))]
    rows = []
    for y in dark:
        if rows and y <= rows[-1][1] + 1:
            rows[-1][1] = y
        else:
            rows.append([y, y])
    return [(a + b) // 2 for a, b in rows]


def choose_restore_tray_item(bench):
    """Opens the tray menu and clicks the row for foreign words, the one below chat in
    game. The marks of the left column, top to bottom: Vietnamese typing (on), Telex
    (the chosen one of the pair, one row below), chat in game (on), the foreign-word
    row while it is on, shorthand (on), the pause for other languages' input methods (on)."""
    bench.click(TRAY_POINT[0], TRAY_POINT[1], 3)
    assert bench.find_window(MENU_CLASS, "-", 5), "the context menu did not open"
    rect = wait_until(lambda: (lambda r: r if r and r[4] else None)(bench.window_rect(MENU_CLASS, "-")), 5)
    assert rect, "no visible menu"
    marks = check_mark_rows(bench.screenshot("menu.png"), rect)
    assert len(marks) in (5, 6), f"check marks at {marks}"
    bench.click(rect[0] + 60, marks[2] + (marks[1] - marks[0]))
    assert bench.wait_window_gone(MENU_CLASS, "-"), "the menu stayed open"


def test_the_panel_row_and_the_tray_item_switch_it(bench):
    folder, zumira = start(bench)
    target = bench.start_target()

    rect = show_panel(bench)
    click_panel(bench, rect, CLICK_RESTORE)
    assert wait_setting(folder, "restore_foreign", "0") == "0"
    click(bench, *outside_point(rect, bench.window_rect(TARGET_CLASS, TARGET_TITLE)))
    assert wait_until(lambda: not panel_visible(bench), 3)
    target.focus()
    bench.type("push ")
    assert target.wait_text("púh ") == "púh "

    choose_restore_tray_item(bench)
    assert wait_setting(folder, "restore_foreign", "1") == "1"
    target.focus()
    bench.type("push ")
    assert target.wait_text("púh push ") == "púh push "

    choose_restore_tray_item(bench)
    assert wait_setting(folder, "restore_foreign", "0") == "0"
    target.focus()
    bench.type("push ")
    assert target.wait_text("púh push púh ") == "púh push púh "
    assert bench.stop_zumira(zumira) == 0
