"""The habits players bring from the common input methods, on the real ZUMIRA.exe:
marks typed last (free_marks), a capital after a full stop (auto_capital), Esc giving a
word its keys back (undo_key=esc), and shorthand that works for a new player."""

import pytest

from harness import wait_until
from test_players import start as players_start


def start(bench, config_ini="", macros_txt=None):
    """ZUMIRA from a fresh folder with these lines of config.ini, and the target in front."""
    return players_start(bench, "[zumira]\r\n" + config_ini, macros_txt)


@pytest.mark.parametrize("config, keys, expected", [
    ("free_marks=1\r\n", "nguoiwf dduocwj ", "người được "),
    ("typing_vni=1\r\nfree_marks=1\r\n", "chua7 duoc795 ", "chưa được "),
    ("free_marks=0\r\n", "nguoiwf dduocwj ", "nguoiwf dduocwj "),
    ("typing_vni=1\r\n", "chua7 duoc795 ", "chua7 duoc795 "),
])
def test_marks_typed_last_compose_only_with_free_marks(bench, config, keys, expected):
    folder, zumira, target = start(bench, config)
    bench.type(keys)
    assert target.wait_text(expected) == expected
    assert bench.stop_zumira(zumira) == 0


def test_a_capital_after_a_full_stop_and_a_backspace_takes_it_back(bench):
    folder, zumira, target = start(bench, "auto_capital=1\r\n")
    bench.type("ok. ban")
    assert target.wait_text("ok. Ban") == "ok. Ban"
    bench.type(" 3.5 ok... ")
    bench.type("b")
    assert target.wait_text("ok. Ban 3.5 ok... b") == "ok. Ban 3.5 ok... b"
    bench.type("! c")
    assert target.wait_text("ok. Ban 3.5 ok... b! C") == "ok. Ban 3.5 ok... b! C"
    bench.key("BackSpace")
    assert target.wait_text("ok. Ban 3.5 ok... b! c") == "ok. Ban 3.5 ok... b! c"
    assert bench.stop_zumira(zumira) == 0


def test_esc_gives_the_word_its_keys_back_and_a_second_esc_goes_on(bench):
    folder, zumira, target = start(bench, "undo_key=esc\r\n")
    bench.type("user")
    assert target.wait_text("ủe") == "ủe"
    bench.key("Escape")
    assert target.wait_text("user") == "user"
    bench.key("Escape")
    bench.type(" vieetj")
    assert target.wait_text("user việt") == "user việt"
    assert bench.stop_zumira(zumira) == 0


def test_a_new_players_shorthand_is_what_the_tray_item_names(bench):
    # No macros.txt yet: the entries of the first one are in force.
    folder, zumira, target = start(bench)
    bench.type("ko sao dc ")
    assert target.wait_text("không sao được ") == "không sao được "
    assert bench.stop_zumira(zumira) == 0


def test_shorthand_line_breaks_and_shorthand_in_english(bench):
    folder, zumira, target = start(bench, "vietnamese=0\r\nmacros_in_english=1\r\n",
                                   macros_txt="gg = good game\\nwp\r\n")
    bench.type("gg ")
    # Shift+Enter is a new line in the EDIT control too.
    assert target.wait_text("good game\r\nwp ") == "good game\r\nwp "
    assert wait_until(lambda: zumira.running())
    assert bench.stop_zumira(zumira) == 0
