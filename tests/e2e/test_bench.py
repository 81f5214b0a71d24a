"""The bench itself, without ZUMIRA: keys typed with xdotool reach the target
window, and its text comes back through the file it writes; the helper finds,
measures and closes windows; a screenshot's coordinates are the desktop's."""

from harness import RUN_KEY, TARGET_CLASS, WM_CLOSE, windows_path


def test_typed_text_reaches_the_target(bench):
    target = bench.start_target()
    bench.type("hello world")
    assert target.wait_text("hello world") == "hello world"
    bench.key("BackSpace", "BackSpace", "Caps_Lock", "d", "Caps_Lock", "x")
    assert target.wait_text("hello worDx") == "hello worDx"
    assert target.clear()


def test_focus_moves_between_two_targets(bench):
    first = bench.start_target("first target")
    second = bench.start_target("second target", exe_name="cs2.exe")
    bench.type("two")
    first.focus()
    bench.type("one")
    assert first.wait_text("one") == "one"
    assert second.wait_text("two") == "two"
    assert bench.foreground_title() == "first target"
    assert first.close() == 0


def test_send_input_keys_reach_the_target(bench):
    target = bench.start_target()
    assert bench.send_input("text:ư", "a", "rshift+b", "down:rctrl", "up:rctrl", "space", "lshift+c")
    assert target.wait_text("ưaB C") == "ưaB C"


def test_helper_finds_measures_and_closes_a_window(bench):
    target = bench.start_target("measured target")
    bench.type("abc")
    assert target.wait_text("abc") == "abc"
    assert bench.find_window(TARGET_CLASS, "measured target") is not None
    assert bench.find_window(TARGET_CLASS, "no such title") is None
    assert bench.count_windows(TARGET_CLASS, "-") == 1
    assert bench.window_texts(TARGET_CLASS, "measured target") == ["measured target", "abc"]
    assert bench.send(TARGET_CLASS, "measured target", 0x000E) == len("measured target")  # WM_GETTEXTLENGTH

    left, top, right, bottom, visible = bench.window_rect(TARGET_CLASS, "measured target")
    assert visible == 1 and right - left == 640 and bottom - top == 300
    shot = bench.screenshot()
    assert shot.pixel((left + right) // 2, (top + bottom) // 2) == (255, 255, 255)
    assert shot.pixel(left - 5, (top + bottom) // 2) != (255, 255, 255)

    assert bench.post(TARGET_CLASS, "measured target", WM_CLOSE)
    assert bench.wait_window_gone(TARGET_CLASS, "measured target")
    assert target.process.wait() == 0


def test_autostart_value_into_the_test_folder_is_removed_at_the_end(bench):
    value = '"' + windows_path(bench.folder / "app" / "ZUMIRA.exe") + '"'
    assert bench.run_wine("reg", "add", RUN_KEY, "/v", "ZUMIRA", "/d", value, "/f")[0] == 0
    assert bench.reg_query(RUN_KEY, "ZUMIRA") == value
    bench.close()
    assert bench.reg_query(RUN_KEY, "ZUMIRA") is None
