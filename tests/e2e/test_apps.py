"""apps.txt with the real ZUMIRA.exe: the chat key of a game whose chat does not open
with Enter (a copy of the target window named javaw.exe, with the apps.txt written at
the first start), the language a program comes to the front with (start=e), the
language remembered per program (remember_language=1, also across a restart), and a
chat state that ends with its window. Under Wine the foreground change is seen at the
next 2 s refresh, which the scenarios wait for by the tray icon or a pause."""

import time

from harness import IDS, TRAY_BLUE, TRAY_GREEN, TRAY_GREY, TRAY_ORANGE, wait_until

GAME_WAIT = 5.0
# Long enough for a refresh to have seen the window now in front.
REFRESH_WAIT = 2.6


def start(bench, config_ini=None, apps_txt=None, folder=None):
    if folder is None:
        folder = bench.app_folder(config_ini=config_ini)
        if apps_txt is not None:
            (folder / "apps.txt").write_bytes(apps_txt.encode("utf-8"))
    zumira = bench.start_zumira(folder)
    assert bench.wait_zumira_window(10), f"no control window: {zumira!r}\n{zumira.log()}"
    return folder, zumira


def test_minecraft_chat_opens_with_t_and_slash(bench):
    folder, zumira = start(bench)
    assert b"javaw.exe             chat=t,slash" in (folder / "apps.txt").read_bytes()
    game = bench.start_target(title="minecraft", exe_name="javaw.exe")
    assert bench.tray_shows(TRAY_BLUE, GAME_WAIT), "blue G once the game is in front"
    # Enter opens nothing there: the player walks on untouched.
    bench.key("Return")
    bench.type("waasd")
    assert game.wait_stable() == "\r\nwaasd"
    # T opens the chat and still reaches the game; the word starts after it.
    bench.type("t")
    assert bench.tray_shows(TRAY_ORANGE, 3), "orange V while the chat is open"
    bench.type("Vieetj")
    assert game.wait_text("\r\nwaasdtViệt") == "\r\nwaasdtViệt"
    bench.key("Return")
    assert bench.tray_shows(TRAY_BLUE, 3), "Enter sent the chat and closed it"
    bench.type("waasd")
    assert game.wait_stable() == "\r\nwaasdtViệt\r\nwaasd"
    # The slash opens it as a command and stays a slash.
    bench.key("slash")
    assert bench.tray_shows(TRAY_ORANGE, 3)
    bench.type("tp ddi")
    assert game.wait_text("\r\nwaasdtViệt\r\nwaasd/tp đi") == "\r\nwaasdtViệt\r\nwaasd/tp đi"
    bench.key("Escape")
    assert bench.tray_shows(TRAY_BLUE, 3), "Esc closed it"
    assert bench.stop_zumira(zumira) == 0


def test_a_chat_ends_when_another_window_comes_to_the_front(bench):
    folder, zumira = start(bench)
    first = bench.start_target(title="dota one", exe_name="dota2.exe")
    assert bench.tray_shows(TRAY_BLUE, GAME_WAIT)
    bench.key("Return")
    assert bench.tray_shows(TRAY_ORANGE, 3)
    second = bench.start_target(title="dota two", exe_name="dota2.exe")
    assert bench.tray_shows(TRAY_BLUE, GAME_WAIT), "the chat stayed open in another window"
    bench.type("aa wasd")
    assert second.wait_stable() == "aa wasd"
    assert first.text() == "\r\n"
    assert bench.stop_zumira(zumira) == 0


def test_a_start_e_program_comes_to_the_front_in_english_and_still_switches(bench):
    folder, zumira = start(bench, apps_txt="code.exe  start=e\r\n")
    notes = bench.start_target(title="notes")
    assert bench.tray_shows(TRAY_GREEN, GAME_WAIT)
    bench.type("aa ")
    assert notes.wait_text("â ") == "â "
    editor = bench.start_target(title="editor", exe_name="code.exe")
    assert bench.tray_shows(TRAY_GREY, GAME_WAIT), "grey E: code.exe starts in English"
    bench.type("aa ")
    assert editor.wait_stable() == "aa "
    bench.key("ctrl+shift")
    assert bench.tray_shows(TRAY_GREEN, 3), "a soft rule: Ctrl+Shift still switches"
    bench.type("aa ")
    assert editor.wait_text("aa â ") == "aa â "
    # Staying in front, the switch holds; coming back, the rule applies again.
    time.sleep(REFRESH_WAIT)
    assert bench.tray_shows(TRAY_GREEN, 1)
    notes.focus()
    time.sleep(REFRESH_WAIT)
    editor.focus()
    assert bench.tray_shows(TRAY_GREY, GAME_WAIT)
    assert bench.stop_zumira(zumira) == 0


def test_remembered_languages_come_back_with_each_program_and_after_a_restart(bench):
    config = "[zumira]\r\nvietnamese=1\r\nremember_language=1\r\n"
    folder, zumira = start(bench, config_ini=config)
    browser = bench.start_target(title="browser", exe_name="browser.exe")
    time.sleep(REFRESH_WAIT)
    bench.key("ctrl+shift")
    assert bench.tray_shows(TRAY_GREY, 3)
    chat = bench.start_target(title="chat", exe_name="chat.exe")
    time.sleep(REFRESH_WAIT)
    assert bench.tray_shows(TRAY_GREY, 1), "a program with no memory keeps the language"
    bench.key("ctrl+shift")
    assert bench.tray_shows(TRAY_GREEN, 3)
    time.sleep(REFRESH_WAIT)
    browser.focus()
    assert bench.tray_shows(TRAY_GREY, GAME_WAIT), "the browser's English came back"
    bench.type("aa ")
    assert browser.wait_stable() == "aa "
    chat.focus()
    assert bench.tray_shows(TRAY_GREEN, GAME_WAIT), "the chat's Vietnamese came back"
    bench.type("aa ")
    assert chat.wait_text("â ") == "â "
    memory = (folder / "languages.txt").read_text(encoding="utf-8")
    assert "browser.exe\te" in memory and "chat.exe\tv" in memory
    assert bench.stop_zumira(zumira) == 0

    # After a restart, from the file.
    folder, zumira = start(bench, folder=folder)
    browser.focus()
    assert bench.tray_shows(TRAY_GREY, GAME_WAIT)
    chat.focus()
    assert bench.tray_shows(TRAY_GREEN, GAME_WAIT)
    assert "remember_language" not in (folder / "apps.txt").read_text(encoding="utf-8-sig")
    assert bench.stop_zumira(zumira) == 0


def test_the_tray_adds_a_rule_line_and_a_saved_rule_holds_at_the_next_refresh(bench):
    folder, zumira = start(bench, apps_txt="cs2.exe chat=y,u")
    notes = bench.start_target(title="notes", exe_name="notes.exe")
    time.sleep(REFRESH_WAIT)
    assert bench.post_command(IDS.CMD_ADD_APP_RULE)
    apps = folder / "apps.txt"
    assert wait_until(lambda: apps.read_bytes() == b"cs2.exe chat=y,u\r\nnotes.exe\r\n"), apps.read_bytes()
    notes.focus()  # the editor that opened apps.txt may have taken the front
    assert bench.tray_shows(TRAY_GREEN, GAME_WAIT)
    # Saved with a rule: read at the next refresh, without a restart. The rule holds
    # when the program comes to the front again.
    apps.write_bytes(b"cs2.exe chat=y,u\r\nnotes.exe start=e colour=red\r\n")
    time.sleep(REFRESH_WAIT)
    other = bench.start_target(title="other")
    time.sleep(REFRESH_WAIT)
    notes.focus()
    assert bench.tray_shows(TRAY_GREY, GAME_WAIT), "notes.exe came to the front in English"
    log = (folder / "zumira.log").read_text(encoding="utf-8")
    assert "apps.txt: bỏ qua phần không đọc được ở dòng 2" in log
    assert other.close() == 0
    assert bench.stop_zumira(zumira) == 0
