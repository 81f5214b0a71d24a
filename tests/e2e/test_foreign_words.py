"""English words typed among Vietnamese ones: the real ZUMIRA.exe gives back the keys
of a word that is not Vietnamese when a character, Space or Enter ends it, in the
target window and in a game's chat."""

from harness import TRAY_BLUE, TRAY_ORANGE

GAME_TITLE = "cs2 game"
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
    game = bench.start_target(title=GAME_TITLE, exe_name="cs2.exe")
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
