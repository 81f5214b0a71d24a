"""Text that reaches fields which drop Unicode key events (apps.txt's send=paste) and
fields of old games that read an old code table (table=tcvn3|vni): the bench's field
that throws KEYEVENTF_UNICODE input away but takes Ctrl+V, and an ANSI window."""

import time
from pathlib import Path

import pytest

from harness import wait_until

KEYS = "Tieengs Vieetj cos nguwowif nhes"
SENTENCE = "Tiếng Việt có người nhé"
SETTLE = 20
FIELD_EXE = "zumira-field.exe"
CHECK_TSV = Path(__file__).resolve().parent.parent / "data" / "code-tables-check.tsv"


def start(bench, kind, apps_txt):
    folder = bench.app_folder()
    if apps_txt is not None:
        (folder / "apps.txt").write_text(apps_txt, encoding="utf-8")
    zumira = bench.start_zumira(folder)
    assert bench.wait_zumira_window(10), f"no control window: {zumira!r}\n{zumira.log()}"
    field = bench.start_field(kind, f"ZUMIRA {kind}")
    # The refresh (every 2 s) hands the hook the rule of the program in front.
    time.sleep(2.5)
    return zumira, folder, field


def test_the_field_drops_what_unicode_key_events_bring(bench):
    zumira, _, field = start(bench, "nounicode", None)
    bench.type("ab Vieetj")
    # Its letters pass as real keys, the Backspaces erase, the composed letters never
    # arrive.
    text = field.wait_stable()
    assert text.startswith("ab") and "ê" not in text and "ệ" not in text


@pytest.mark.parametrize("delay_ms", [60, 8], ids=["typist", "burst"])
def test_send_by_paste_gives_the_sentence_and_the_clipboard_back(bench, delay_ms):
    zumira, folder, field = start(bench, "nounicode", f"{FIELD_EXE} send=paste\n")
    assert bench.clipboard("on the clipboard before")
    bench.type(KEYS, delay_ms=delay_ms)
    assert field.wait_text(SENTENCE, SETTLE) == SENTENCE
    assert field.wait_stable() == SENTENCE
    assert bench.clipboard() == "on the clipboard before"
    assert bench.stop_zumira(zumira) == 0
    # Nothing was held by another program: no fallback was logged.
    log = (folder / "zumira.log").read_text(encoding="utf-8")
    assert "Bộ nhớ tạm" not in log


def tcvn3_bytes(text):
    """TCVN3 of lower-case text by glibc's TCVN5712-1, the test's own source."""
    byte_of = {}
    for line in CHECK_TSV.read_text(encoding="ascii").splitlines():
        if line.startswith("#"):
            continue
        letter, glibc, _ = line.split("\t")
        if glibc != "-":
            byte_of[chr(int(letter, 16))] = bytes([int(glibc, 16)])
    return b"".join(byte_of[c] if c in byte_of else c.encode("ascii") for c in text)


@pytest.mark.parametrize("table, send", [("tcvn3", "unicode"), ("vni", "unicode"), ("vni", "paste")])
def test_an_ansi_window_gets_the_bytes_of_its_table(bench, table, send):
    expected = {"tcvn3": tcvn3_bytes(SENTENCE),
                # VNI-Windows: ê+sắc á, ê+nặng ä, sắc ù, ư ö, ơ+huyền ôø.
                "vni": b"Tie\xe1ng Vie\xe4t co\xf9 ng\xf6\xf4\xf8i nhe\xf9"}[table]
    zumira, _, field = start(bench, "ansi", f"{FIELD_EXE} table={table} send={send}\n")
    bench.type(KEYS, delay_ms=20)
    bytes_file = Path(str(field.output) + ".bytes")

    def read():
        try:
            return bytes_file.read_bytes()
        except OSError:
            return b""

    wait_until(lambda: read() == expected, SETTLE)
    assert read() == expected


def test_the_text_tool_cycles_a_selection_and_gives_the_clipboard_back(bench):
    folder = bench.app_folder(config_ini="[zumira]\r\nconvert_key=ctrl+shift+f9\r\n")
    zumira = bench.start_zumira(folder)
    assert bench.wait_zumira_window(10), f"no control window: {zumira!r}\n{zumira.log()}"
    target = bench.start_target()
    bench.type("Tieengs Vieetj")
    assert target.wait_text("Tiếng Việt", SETTLE) == "Tiếng Việt"
    assert bench.clipboard("on the clipboard before")
    for form in ("Tieng Viet", "TIẾNG VIỆT", "tiếng việt", "Tiếng việt", "Tiếng Việt"):
        bench.key("shift+Home")
        bench.key("ctrl+shift+F9")
        assert target.wait_text(form, SETTLE) == form
    assert bench.clipboard() == "on the clipboard before"
    assert bench.stop_zumira(zumira) == 0
