"""The word-end rule in the real ZUMIRA.exe: words with capitals inside are judged
whole however the capitals are made, Vietnamese words that the rule once gave back
compose, common English words stay, and the user's words.txt is read without a restart."""

import time



def start(bench):
    folder = bench.app_folder()
    zumira = bench.start_zumira(folder)
    assert bench.wait_zumira_window(10), f"no control window: {zumira!r}\n{zumira.log()}"
    return folder, zumira, bench.start_target()


def test_capitals_inside_a_word_and_words_in_capitals(bench):
    folder, zumira, target = start(bench)
    # xdotool presses Shift for each capital.
    bench.type("LibreOffice, YouTube vaf iPhone. CHUS YS ")
    expected = "LibreOffice, YouTube và iPhone. CHÚ Ý "
    assert target.wait_text(expected) == expected
    # The same in capitals made with CapsLock, pressed before and after.
    bench.key("Caps_Lock")
    bench.type("chus ys url")
    bench.key("Caps_Lock")
    bench.type(" ")
    expected += "CHÚ Ý URL "
    assert target.wait_text(expected) == expected
    assert bench.stop_zumira(zumira) == 0


def test_vietnamese_composes_and_common_english_stays(bench):
    folder, zumira, target = start(bench)
    bench.type("maaur giaasy, quest here now.")
    expected = "mẩu giấy, quest here now."
    assert target.wait_text(expected) == expected
    assert bench.stop_zumira(zumira) == 0


def test_a_word_added_to_words_txt_takes_effect_without_a_restart(bench):
    folder, zumira, target = start(bench)
    bench.type("box how ")
    expected = "bõ how "
    assert target.wait_text(expected) == expected
    (folder / "words.txt").write_bytes("# mine\r\nBox\r\n!how\r\n".encode("utf-8"))
    time.sleep(3)  # the refresh reads it within its 2 s period
    bench.type("box how ")
    expected += "box hơ "
    assert target.wait_text(expected) == expected
    assert bench.stop_zumira(zumira) == 0
