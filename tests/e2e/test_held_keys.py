"""Held keys with the X server's own auto-repeat (after about 660 ms, then every 40 ms
under Xvfb): a letter, a vowel that doubles, a tone key and a letter after a toned
vowel, held 2 s inside a word, and a held key with Vietnamese off. Each gives exactly
what its presses typed one by one give (zumira-compose --type, the same word logic,
with as many presses as the field shows), and the field is settled within 1 s of the
release. And runs of one letter past the 64-key cap end up exactly as typed."""

import subprocess
import tempfile
import time

import pytest

HOLD_SECONDS = 2.0
SETTLED_WITHIN = 1.0


def compose(bench, line, restore=True):
    """What zumira-compose --type makes of line typed key by key into an empty field."""
    exe = bench.session.build / "tools" / "zumira-compose.exe"
    args = ["wine", str(exe), "--type"] + ([] if restore else ["--no-restore"])
    with tempfile.TemporaryFile() as stdin, tempfile.TemporaryFile() as stdout:
        stdin.write((line + "\n").encode("utf-8"))
        stdin.seek(0)
        run = subprocess.run(args, env=bench.env, stdin=stdin, stdout=stdout,
                             stderr=subprocess.DEVNULL, timeout=30)
        stdout.seek(0)
        assert run.returncode == 0, f"zumira-compose {line!r}: exit {run.returncode}"
        return stdout.read().decode("utf-8").rstrip("\r\n")


def hold(bench, target, key):
    """Holds key for HOLD_SECONDS; returns the wall-clock time of the release and how
    long the field went on changing after it (from its file's time of last write)."""
    bench.key_down(key)
    time.sleep(HOLD_SECONDS)
    bench.key_up(key)
    released = time.time()
    target.wait_stable(settle=0.5, timeout=30)
    last_write = target.output.stat().st_mtime
    return max(0.0, last_write - released)


CASES = [
    # name, config.ini, keys before, held key
    ("letter_inside_a_word", None, "vie", "n"),
    ("vowel_that_doubles", None, "t", "o"),
    ("tone_key_after_a_tone", None, "tos", "f"),
    ("letter_after_a_toned_vowel", None, "tos", "i"),
    ("vietnamese_off", "[zumira]\r\nvietnamese=0\r\n", "tos", "i"),
]


@pytest.mark.parametrize("name,config_ini,before,key", CASES, ids=[c[0] for c in CASES])
def test_a_held_key_gives_what_its_presses_give(bench, name, config_ini, before, key):
    folder = bench.app_folder(config_ini=config_ini)
    zumira = bench.start_zumira(folder)
    assert bench.wait_zumira_window(10), f"no control window: {zumira!r}\n{zumira.log()}"
    target = bench.start_target()
    vietnamese = config_ini is None

    bench.type(before)
    shown_before = compose(bench, before, restore=False) if vietnamese else before
    assert target.wait_text(shown_before) == shown_before
    late = hold(bench, target, key)
    held = target.text()
    bench.type(" ")
    final = target.wait_stable(settle=0.5, timeout=10)

    # Every word here ends as its keys (given back, or typed with Vietnamese off), so
    # the field tells how many presses arrived.
    presses = final.count(key) - before.count(key)
    assert presses >= 10, f"too few repeats arrived ({presses}): {final!r}"
    keys = before + key * presses
    print(f"{name}: {presses} presses, last change {late:.2f} s after the release: {final!r}")
    if vietnamese:
        assert held == compose(bench, keys, restore=False), f"{presses} presses"
        assert final == compose(bench, keys + " "), f"{presses} presses"
    else:
        assert held == keys
        assert final == keys + " "
    assert late <= SETTLED_WITHIN, f"the field changed {late:.2f} s after the release"
    assert bench.stop_zumira(zumira) == 0


def test_a_run_past_the_cap_ends_up_as_typed(bench):
    """65 and 200 presses of one letter, each ended by a Space: exactly the keys."""
    folder = bench.app_folder()
    zumira = bench.start_zumira(folder)
    assert bench.wait_zumira_window(10), f"no control window: {zumira!r}\n{zumira.log()}"
    target = bench.start_target()
    typed = "a" * 65 + " " + "o" * 200 + " "
    bench.type(typed, delay_ms=5)
    assert target.wait_text(typed, timeout=15) == typed
    assert bench.stop_zumira(zumira) == 0
