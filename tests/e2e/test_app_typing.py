"""The real ZUMIRA.exe outside games: Telex and VNI typed key by key into the target
window, Backspace, Caps Lock, a mouse click ending the word, Ctrl+Shift with
config.ini and the tray icon following, and a second start."""

import re
import time

from harness import MESSAGE_BOX_CLASS, PROGRAM_TITLE, TARGET_CLASS, TARGET_TITLE, TRAY_GREEN, \
    TRAY_GREY, WM_COMMAND, wait_until

IDOK = 1


def start(bench, config_ini=None):
    """ZUMIRA running from a fresh folder, and the target window in front."""
    folder = bench.app_folder(config_ini=config_ini)
    zumira = bench.start_zumira(folder)
    assert bench.wait_zumira_window(10), f"no control window: {zumira!r}\n{zumira.log()}"
    target = bench.start_target()
    return folder, zumira, target


def stored_flag(folder, key):
    try:
        text = (folder / "config.ini").read_text(errors="replace")
    except OSError:
        return None
    found = re.search(rf"^{key}=(\d+)", text, re.MULTILINE)
    return found.group(1) if found else None


def test_telex_sentences_key_by_key(bench):
    folder, zumira, target = start(bench)
    bench.type("Tieengs Vieetj cos nguwowif ")
    assert target.wait_text("Tiếng Việt có người ") == "Tiếng Việt có người "
    bench.type("ddaay laf booj gox nhanh.")
    assert target.wait_text("Tiếng Việt có người đây là bộ gõ nhanh.") == \
        "Tiếng Việt có người đây là bộ gõ nhanh."
    assert bench.stop_zumira(zumira) == 0


def test_backspace_in_the_middle_of_a_word_rolls_the_word_back(bench):
    folder, zumira, target = start(bench)
    bench.type("vieet")
    assert target.wait_text("viêt") == "viêt"
    bench.key("BackSpace")
    assert target.wait_text("viê") == "viê"
    bench.type("tj nguwowif")
    assert target.wait_text("việt người") == "việt người"


def test_caps_lock_gives_capitals(bench):
    folder, zumira, target = start(bench)
    bench.key("Caps_Lock")
    bench.type("tieengs vieetj ")
    assert target.wait_text("TIẾNG VIỆT ") == "TIẾNG VIỆT "
    bench.key("Caps_Lock")
    bench.type("vieetj")
    assert target.wait_text("TIẾNG VIỆT việt") == "TIẾNG VIỆT việt"


def test_vni_from_config_ini_with_shifted_digits_as_symbols(bench):
    folder, zumira, target = start(bench, config_ini="[zumira]\r\ntyping_vni=1\r\n")
    bench.type("Tie61ng Vie65t ngu7o72i ")
    assert target.wait_text("Tiếng Việt người ") == "Tiếng Việt người "
    # Shift with a digit key is the layout's symbol, which ends the word.
    bench.type("(Vie65t) chao2!")
    assert target.wait_text("Tiếng Việt người (Việt) chào!") == "Tiếng Việt người (Việt) chào!"


def test_a_mouse_click_ends_the_word(bench):
    folder, zumira, target = start(bench)
    bench.type("vie")
    assert target.wait_text("vie") == "vie"
    left, top, right, bottom, _ = bench.window_rect(TARGET_CLASS, TARGET_TITLE)
    # Below the only line of text: the caret stays at its end.
    bench.click((left + right) // 2, (top + bottom) // 2)
    bench.type("et")
    assert target.wait_stable() == "vieet"
    bench.type(" vieet")
    assert target.wait_text("vieet viêt") == "vieet viêt"


def test_ctrl_shift_turns_typing_off_and_on_and_config_ini_follows(bench):
    folder, zumira, target = start(bench)
    assert bench.tray_shows(TRAY_GREEN), "green V while Vietnamese is on"
    bench.type("vieetj ")
    assert target.wait_text("việt ") == "việt "

    bench.key("ctrl+shift")
    assert wait_until(lambda: stored_flag(folder, "vietnamese") == "0"), \
        f"config.ini: {stored_flag(folder, 'vietnamese')}"
    assert bench.tray_shows(TRAY_GREY), "grey E while Vietnamese is off"
    bench.type("vieetj ")
    assert target.wait_text("việt vieetj ") == "việt vieetj "

    bench.key("ctrl+shift")
    assert wait_until(lambda: stored_flag(folder, "vietnamese") == "1")
    assert bench.tray_shows(TRAY_GREEN)
    bench.type("vieetj")
    assert target.wait_text("việt vieetj việt") == "việt vieetj việt"
    assert bench.stop_zumira(zumira) == 0
    assert stored_flag(folder, "vietnamese") == "1"


def test_a_second_start_shows_a_message_box_and_leaves_the_first_running(bench):
    folder, first, target = start(bench)
    second = bench.start_zumira(folder)
    box = bench.find_window(MESSAGE_BOX_CLASS, PROGRAM_TITLE, 10)
    assert box, f"no message box: {second!r}"
    texts = bench.window_texts(MESSAGE_BOX_CLASS, PROGRAM_TITLE)
    assert "ZUMIRA đang chạy rồi (icon chữ V/E/G ở khay hệ thống, góc phải thanh tác vụ)." in texts
    assert bench.post(MESSAGE_BOX_CLASS, PROGRAM_TITLE, WM_COMMAND, IDOK)
    assert second.wait(10) == 0
    assert first.running()
    assert bench.count_windows("ZUMIRAWnd", PROGRAM_TITLE) == 1
    target.focus()
    bench.type("vieetj")
    assert target.wait_text("việt") == "việt"
    assert bench.stop_zumira(first) == 0


def test_a_start_that_takes_over_waits_for_the_one_before_and_then_types(bench):
    """The hand-over of "Chạy với quyền quản trị": the copy started with --take-over
    finds the first one's mutex, shows no message box, and runs once the first ends."""
    folder, first, target = start(bench)
    second = bench.start_zumira(folder, "--take-over")
    assert not bench.find_window(MESSAGE_BOX_CLASS, PROGRAM_TITLE, 3), "it waits instead of saying so"
    assert second.running()
    assert bench.count_windows("ZUMIRAWnd", PROGRAM_TITLE) == 1
    assert bench.stop_zumira(first) == 0
    assert wait_until(lambda: bench.count_windows("ZUMIRAWnd", PROGRAM_TITLE) == 1, 10), \
        f"the second one did not take over: {second!r}\n{second.log()}"
    assert second.running()
    starts = (folder / "zumira.log").read_bytes().decode("utf-8").count("khởi động")
    assert starts == 2
    time.sleep(2.5)  # the refresh, 2 s, notices the target in front again
    target.focus()
    bench.type("vieetj")
    assert target.wait_text("việt") == "việt"
    assert bench.stop_zumira(second) == 0
