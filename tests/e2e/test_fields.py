"""Replacements in the fields people type in: a plain multi-line EDIT (caret at the
end, in the middle of a line, over a selection), a RichEdit control, and a
single-line EDIT whose inline completion selects the rest of a suggestion after
each typed letter, as browser address bars and search boxes do. Telex and VNI, at
5 ms a key and at the bench's normal 20 ms; each ends with the exact text read back
from the field."""

import pytest

FIELDS = ("edit", "richedit", "autocomplete")

TELEX = "Tieengs Vieetj cos nguwowif dduowngf nhes."
VNI = "Tie61ng Vie65t co1 ngu7o72i d9u7o7ng2 nhe1."
SENTENCE = "Tiếng Việt có người đường nhé."

# Every key of a replacement passes ZUMIRA's hook once more under Wine; on a busy
# machine a whole sentence at 5 ms a key takes some seconds to settle.
SETTLE = 20


def start(bench, field, config_ini=None):
    """ZUMIRA running from a fresh folder, and the field in front."""
    folder = bench.app_folder(config_ini=config_ini)
    zumira = bench.start_zumira(folder)
    assert bench.wait_zumira_window(10), f"no control window: {zumira!r}\n{zumira.log()}"
    if field == "edit":
        return zumira, bench.start_target()
    return zumira, bench.start_field(field, f"ZUMIRA {field}")


def test_the_completing_field_selects_the_rest_of_a_suggestion(bench):
    # Without ZUMIRA: what makes this field differ from the others.
    field = bench.start_field("autocomplete", "completion alone")
    bench.type("vi")
    assert field.wait_text("viet nam", SETTLE) == "viet nam"
    bench.key("BackSpace")
    assert field.wait_text("vi", SETTLE) == "vi"
    bench.type("e")
    assert field.wait_text("viet nam", SETTLE) == "viet nam"


@pytest.mark.parametrize("field", FIELDS)
@pytest.mark.parametrize("keys, config_ini", [(TELEX, None), (VNI, "[zumira]\r\ntyping_vni=1\r\n")],
                         ids=["telex", "vni"])
def test_a_sentence_at_both_speeds(bench, field, keys, config_ini):
    zumira, target = start(bench, field, config_ini)
    assert bench.clipboard("on the clipboard before")
    bench.type(keys, delay_ms=5)
    assert target.wait_text(SENTENCE, SETTLE) == SENTENCE
    assert target.clear()
    bench.type(keys)
    assert target.wait_text(SENTENCE, SETTLE) == SENTENCE
    assert bench.clipboard() == "on the clipboard before"
    assert bench.stop_zumira(zumira) == 0


@pytest.mark.parametrize("field", FIELDS)
def test_backspace_inside_a_word(bench, field):
    zumira, target = start(bench, field)
    bench.type("vieet")
    assert target.wait_text("viêt", SETTLE) == "viêt"
    bench.key("BackSpace")
    assert target.wait_text("viê", SETTLE) == "viê"
    bench.type("tj nguwowif.")
    assert target.wait_text("việt người.", SETTLE) == "việt người."
    # Where the field shows a suggestion, the Backspace takes it away with the letter.
    assert target.clear()
    bench.type("tie")
    bench.key("BackSpace")
    bench.type("eengs.")
    assert target.wait_text("tiếng.", SETTLE) == "tiếng."


@pytest.mark.parametrize("field", FIELDS)
def test_a_word_typed_over_a_selection(bench, field):
    zumira, target = start(bench, field)
    bench.type("abc xyz")
    assert target.wait_text("abc xyz", SETTLE) == "abc xyz"
    bench.key("shift+Left", "shift+Left", "shift+Left")
    bench.type("Vieetj nguwowif.")
    assert target.wait_text("abc Việt người.", SETTLE) == "abc Việt người."


@pytest.mark.parametrize("field", FIELDS)
def test_a_word_typed_before_other_text(bench, field):
    zumira, target = start(bench, field)
    bench.type("abc xyz")
    assert target.wait_text("abc xyz", SETTLE) == "abc xyz"
    bench.key("Left", "Left", "Left")
    bench.type("dduowngf ")
    assert target.wait_text("abc đường xyz", SETTLE) == "abc đường xyz"


def test_words_that_begin_like_suggestions(bench):
    zumira, target = start(bench, "autocomplete")
    for keys, text in (("vieetj.", "việt."), ("nguwowif.", "người."), ("tieengs.", "tiếng."),
                       ("dduowngf.", "đường."), ("Vieetj nam.", "Việt nam.")):
        assert target.clear()
        bench.type(keys, delay_ms=5)
        assert target.wait_text(text, SETTLE) == text
