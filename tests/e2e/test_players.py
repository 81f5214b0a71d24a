"""What players bring from their old input method, on the real ZUMIRA.exe: the classic
tone placement, shorthand from macros.txt, and the warning when another Vietnamese
input method runs beside it."""

import time

import pytest

from harness import IDS, wait_until


def start(bench, config_ini=None, macros_txt=None):
    """ZUMIRA from a fresh folder (with macros.txt when given, as UTF-8), and the target
    window in front."""
    folder = bench.app_folder(config_ini=config_ini)
    if macros_txt is not None:
        (folder / "macros.txt").write_bytes(macros_txt.encode("utf-8"))
    zumira = bench.start_zumira(folder)
    assert bench.wait_zumira_window(10), f"no control window: {zumira!r}\n{zumira.log()}"
    target = bench.start_target()
    return folder, zumira, target


def test_classic_tone_places_the_tone_on_the_first_vowel(bench):
    folder, zumira, target = start(bench, config_ini="[zumira]\r\nclassic_tone=1\r\n")
    bench.type("hoaf binhf ")
    assert target.wait_text("hòa bình ") == "hòa bình "
    # The tray item turns it off, and config.ini keeps it.
    assert bench.post_command(IDS.CMD_TOGGLE_CLASSIC_TONE)
    assert wait_until(lambda: "classic_tone=0" in (folder / "config.ini").read_text(errors="replace"))
    target.focus()
    bench.type("hoaf")
    assert target.wait_text("hòa bình hoà") == "hòa bình hoà"
    assert bench.stop_zumira(zumira) == 0


def test_shorthand_expands_at_the_word_end_and_follows_the_file(bench):
    folder, zumira, target = start(bench, macros_txt="\ufeff# gõ tắt\r\nko = không\r\ndc\tđược\r\n")
    bench.type("ko sao. Ko dc, ")
    bench.key("Caps_Lock")
    bench.type("ko ")
    bench.key("Caps_Lock")
    expected = "không sao. Không được, KHÔNG "
    assert target.wait_text(expected) == expected
    # A changed file counts from the next refresh (every 2 s), with no restart.
    (folder / "macros.txt").write_bytes("ko = khong sao dau\r\n".encode("utf-8"))
    time.sleep(3)
    bench.type("ko.")
    expected += "khong sao dau."
    assert target.wait_text(expected) == expected
    assert bench.stop_zumira(zumira) == 0


OTHER_IME_BALLOON = ("OpenKey cũng đang chạy nên chữ sẽ bị gõ hai lần (vieetj ra viêtj). Tắt OpenKey: "
                     "bấm chuột phải vào biểu tượng của nó ở khay hệ thống rồi chọn Thoát (Exit).")
OTHER_IME_TIP_LINE = "Tắt OpenKey đi: hai bộ gõ cùng chạy"
TOOLTIP_CLASS = "tooltips_class32"
TRAY_POINT = (1014, 758)


def tray_tip_shows(bench, line):
    """Whether the tray icon's tip, as Wine's notification area shows it when the pointer
    comes to rest on the icon, holds line. The tip is read from the tooltip windows after
    a fresh hover; windows left by earlier runs hold older tips, never this test's line."""
    bench.mouse_move(500, 400)
    time.sleep(0.3)
    bench.mouse_move(*TRAY_POINT)
    time.sleep(1.2)
    texts = "\n".join(bench.all_window_texts(TOOLTIP_CLASS))
    bench.mouse_move(500, 400)
    return line in texts


def balloon_texts(bench):
    return [text for text in bench.all_window_texts(TOOLTIP_CLASS) if text]


# The processes are looked at after the greeting and then every 30 s: the whole run
# takes a little over a minute.
@pytest.mark.timeout(180)
def test_another_input_method_running_is_named_until_it_exits(bench):
    other = bench.start_target(title="OpenKey", exe_name="OpenKey64.exe", focus=False)
    zumira = bench.start_zumira()
    started = time.monotonic()
    assert bench.wait_zumira_window(10), f"no control window: {zumira!r}\n{zumira.log()}"
    assert wait_until(lambda: OTHER_IME_BALLOON in balloon_texts(bench), 10), balloon_texts(bench)
    assert wait_until(lambda: tray_tip_shows(bench, OTHER_IME_TIP_LINE), 10), "no line in the tip"

    # One balloon for this run of it: the look 30 s after the first brings none.
    assert wait_until(lambda: OTHER_IME_BALLOON not in balloon_texts(bench), 20), "the balloon stayed"
    while time.monotonic() - started < 36:
        assert OTHER_IME_BALLOON not in balloon_texts(bench), "a second balloon"
        time.sleep(0.5)
    assert tray_tip_shows(bench, OTHER_IME_TIP_LINE), "still running, still said"

    other.close()
    assert wait_until(lambda: not tray_tip_shows(bench, OTHER_IME_TIP_LINE), 40), "the line stayed"
    assert zumira.running()
    assert bench.stop_zumira(zumira) == 0
