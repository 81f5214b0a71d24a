"""Typing stays reliable: a word typed into a window that has just come to the front
composes whole, though the first look of ZUMIRA at that window comes after its first
key (under Wine no WinEvent arrives, so that look is the next refresh); the tray menu
closed with Esc leaves live hooks alone; and the first words after start compose
whatever the wait before them."""

import time

import pytest

from harness import TARGET_CLASS, TARGET_TITLE, wait_until

TRAY_POINT = (1014, 758)
MENU_CLASS = "#32768"
REINSTALLED = "đã cài lại hook"


def start(bench, folder=None):
    folder = folder or bench.app_folder()
    zumira = bench.start_zumira(folder)
    assert bench.wait_zumira_window(10), f"no control window: {zumira!r}\n{zumira.log()}"
    return folder, zumira


def menu_visible(bench):
    rect = bench.window_rect(MENU_CLASS, "-")
    return bool(rect and rect[4])


def log_text(folder):
    log = folder / "zumira.log"
    return log.read_bytes().decode("utf-8") if log.exists() else ""


def test_a_word_typed_slowly_into_a_window_just_in_front_composes(bench):
    folder, zumira = start(bench)
    targets = [bench.start_target(title=f"window {index}") for index in range(3)]
    # Each window comes to the front and is typed into at once, 400 ms a key: the word
    # spans the next refresh, the first look at its window since it came to the front.
    for round_ in range(2):
        for index, target in enumerate(targets):
            target.focus()
            bench.type("tieengs ", delay_ms=400)
            expected = "tiếng " * (round_ + 1)
            assert target.wait_text(expected) == expected, f"window {index}, round {round_}"
    assert bench.stop_zumira(zumira) == 0


def test_the_tray_menu_closed_with_esc_leaves_the_hooks_alone(bench):
    folder, zumira = start(bench)
    target = bench.start_target()
    text = ""
    for word, shown in (("tieengs ", "tiếng "), ("vieetj ", "việt "), ("nguwowif ", "người ")):
        bench.click(TRAY_POINT[0], TRAY_POINT[1], 3)
        assert bench.find_window(MENU_CLASS, "-", 5), "the context menu did not open"
        time.sleep(0.3)  # the menu takes the keyboard once it shows
        assert bench.send_input("esc")
        assert wait_until(lambda: not menu_visible(bench), 5), "the menu stayed open"
        rect = bench.window_rect(TARGET_CLASS, TARGET_TITLE)
        bench.click((rect[0] + rect[2]) // 2, (rect[1] + rect[3]) // 2)
        bench.type(word, delay_ms=60)
        text += shown
        assert target.wait_text(text) == text
    # A false reinstall comes a grace (1 s) after the report it doubts: a word typed
    # after that has composed only once the watchdog could have spoken.
    bench.type("ddaau ", delay_ms=700)
    text += "đâu "
    assert target.wait_text(text) == text
    assert REINSTALLED not in log_text(folder), log_text(folder)
    assert bench.stop_zumira(zumira) == 0


@pytest.mark.parametrize("wait", [0.5, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0])
def test_the_first_words_after_start_compose_at_every_wait(bench, wait):
    target = bench.start_target()
    folder = bench.app_folder()
    zumira = bench.start_zumira(folder)
    assert bench.wait_zumira_window(10), f"no control window: {zumira!r}\n{zumira.log()}"
    assert wait_until(lambda: "khởi động" in log_text(folder), 10)
    target.focus()
    time.sleep(wait)
    bench.type("Tieengs Vieetj cos dda phuwowng nguwx ", delay_ms=20)
    expected = "Tiếng Việt có đa phương ngữ "
    assert target.wait_text(expected) == expected
    assert bench.stop_zumira(zumira) == 0
