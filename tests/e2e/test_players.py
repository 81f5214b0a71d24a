"""What players bring from their old input method, on the real ZUMIRA.exe: the classic
tone placement, shorthand from macros.txt, and the warning when another Vietnamese
input method runs beside it."""

import time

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
