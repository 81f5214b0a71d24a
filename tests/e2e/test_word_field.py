"""A word belongs to the field it was typed in: another window that comes to the
front by itself, or the focus moved by a program from one of its fields to another,
ends the word, and nothing is sent to either field for it. Under Wine no WinEvent
arrives, so the change is found by the next refresh (every 2 s): each scenario waits
for it before typing on, as the user who saw the window change would."""

import time

# One refresh period (2 s) and some room.
REFRESH_WAIT = 2.6


def start(bench):
    folder = bench.app_folder()
    zumira = bench.start_zumira(folder)
    assert bench.wait_zumira_window(10), f"no control window: {zumira!r}\n{zumira.log()}"
    return zumira


def test_a_window_that_comes_to_the_front_by_itself_gets_nothing_of_the_word(bench):
    zumira = start(bench)
    b = bench.start_target(title="window B")
    bench.type("abc ")
    assert b.wait_text("abc ") == "abc "
    a = bench.start_target(title="window A")
    bench.type("vieetj")
    assert a.wait_text("việt") == "việt"

    # B comes to the front with no click and no key (a notification, a dialog closing).
    b.focus()
    time.sleep(REFRESH_WAIT)
    bench.type("as")
    assert b.wait_text("abc á") == "abc á"
    assert a.wait_stable() == "việt"
    assert bench.stop_zumira(zumira) == 0


def test_the_focus_moved_by_the_program_between_two_fields_mid_word(bench):
    zumira = start(bench)
    target = bench.start_target(title="two fields", two_fields=True)
    bench.type("vieet")
    assert target.wait_text("viêt") == "viêt"

    assert target.other_field()
    time.sleep(REFRESH_WAIT)
    bench.type("as")
    assert target.second.wait_text("á") == "á"
    assert target.wait_stable() == "viêt"
    # And back: the first field's word was ended too, the second's is ended now.
    assert target.other_field()
    time.sleep(REFRESH_WAIT)
    bench.type("j")
    assert target.wait_text("viêtj") == "viêtj"
    assert target.second.wait_stable() == "á"
    assert bench.stop_zumira(zumira) == 0
