"""The bench itself, without ZUMIRA: keys typed with xdotool reach the target
window, and its text comes back through the file it writes."""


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
