"""The settings panel of the real program: a left click on the tray icon shows it at
the bottom right of the work area; its switches change the settings and the typing;
a click elsewhere hides it; its quit row ends the program; its update row downloads,
verifies and starts a newer build, which then runs in place of the old one."""

import subprocess
import sys
import time

import pytest

from harness import (CONTROL_CLASS, PANEL_CLASS, PROGRAM_TITLE, ROOT, TARGET_CLASS, TARGET_TITLE,
                     WM_CLOSE, wait_until)

sys.path.insert(0, str(ROOT / "tests" / "tools"))
from update_pytest import newer_build, update_host, update_server  # noqa: E402,F401 (fixtures)

# The panel's colours, (R, G, B).
BACKGROUND = (23, 23, 23)
SURFACE = (38, 38, 38)
ACCENT = (56, 189, 248)

# The four tray icon colours: orange V, blue G, green V, grey E.
TRAY_COLOURS = {(234, 88, 12), (37, 99, 235), (22, 163, 74), (107, 114, 128)}

# Wine's virtual desktop (scripts/wine_env.sh). The panel keeps 16 pixels from the
# work area's right and bottom edges.
DESKTOP = (1024, 768)
PANEL_SIZE = (384, 680)
PANEL_MARGIN = 16

# Points in the panel (client pixels) where only one box's fill shows.
V_HALF = (26, 87)
E_HALF = (104, 87)
TELEX = (26, 178)
VNI = (144, 178)
CHAT_TILE_BORDER = (74, 282)
# Points to click.
CLICK_V = (58, 87)
CLICK_E = (136, 87)
CLICK_TELEX = (75, 178)
CLICK_VNI = (193, 178)
CLICK_UPDATE = (190, 548)
CLICK_QUIT = (190, 596)
CLICK_RESTORE = (190, 404)
UPDATE_ROW = (20, 526, 364, 570)


def move_pointer(bench, x, y):
    # Without --sync, which waits for ever when the pointer is there already.
    subprocess.run(["xdotool", "mousemove", str(x), str(y)], env=bench.env, check=True,
                   timeout=30, stdin=subprocess.DEVNULL)


def click(bench, x, y):
    """A left click at screen x, y; the pause lets Wine see the pointer arrive first."""
    move_pointer(bench, x, y)
    time.sleep(0.2)
    subprocess.run(["xdotool", "click", "1"], env=bench.env, check=True, timeout=30,
                   stdin=subprocess.DEVNULL)


def tray_icon(bench, timeout=10):
    """The centre of the tray icon: the coloured square at the right end of the taskbar."""
    def probe():
        shot = bench.screenshot("tray.png")
        points = [(x, y) for y in range(DESKTOP[1] - 30, DESKTOP[1])
                  for x in range(DESKTOP[0] - 80, DESKTOP[0]) if shot.pixel(x, y) in TRAY_COLOURS]
        if len(points) < 50:
            return None
        return (sum(p[0] for p in points) // len(points), sum(p[1] for p in points) // len(points))
    centre = wait_until(probe, timeout, interval=0.3)
    assert centre, "no tray icon at the right end of the taskbar"
    return centre


def panel_rect(bench):
    return bench.window_rect(PANEL_CLASS, PROGRAM_TITLE)


def panel_visible(bench):
    rect = panel_rect(bench)
    return rect is not None and rect[4] == 1


def show_panel(bench, timeout=15):
    """Clicks the tray icon until the panel shows; returns its (left, top, right, bottom).
    A click can miss: within 300 ms of the panel hiding itself it is ignored, and while
    a balloon of the icon is up the balloon may take it."""
    x, y = tray_icon(bench)
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        click(bench, x, y)
        if wait_until(lambda: panel_visible(bench), 1.5):
            rect = panel_rect(bench)[:4]
            # Off the icon, so that its tooltip does not cover the panel.
            move_pointer(bench, rect[0] + 190, rect[1] + 240)
            return rect
    raise AssertionError(f"the panel did not show: {panel_rect(bench)}")


def click_panel(bench, rect, point):
    click(bench, rect[0] + point[0], rect[1] + point[1])


def panel_pixel(shot, rect, point):
    return shot.pixel(rect[0] + point[0], rect[1] + point[1])


def settings(folder):
    """The keys of config.ini as a dict ({} while it is missing)."""
    try:
        text = (folder / "config.ini").read_bytes().decode("latin-1")
    except OSError:
        return {}
    values = {}
    for line in text.splitlines():
        key, sep, value = line.partition("=")
        if sep:
            values[key.strip()] = value.strip()
    return values


def wait_setting(folder, key, value):
    return wait_until(lambda: settings(folder).get(key) == value, 5) and settings(folder).get(key)


def outside_point(*rects):
    """A point of the desktop outside every rect."""
    for x, y in ((40, 40), (DESKTOP[0] // 2, 40), (40, DESKTOP[1] // 2), (DESKTOP[0] // 2, DESKTOP[1] - 60)):
        if all(not (r[0] <= x < r[2] and r[1] <= y < r[3]) for r in rects):
            return x, y
    raise AssertionError(f"no free point outside {rects}")


def read_bmp(path):
    """Width, height and (R, G, B) rows of a 32-bit top-down BMP."""
    data = path.read_bytes()
    offset = int.from_bytes(data[10:14], "little")
    width = int.from_bytes(data[18:22], "little", signed=True)
    height = -int.from_bytes(data[22:26], "little", signed=True)
    pixels = data[offset:]
    return width, height, [[tuple(pixels[(y * width + x) * 4 + c] for c in (2, 1, 0))
                            for x in range(width)] for y in range(height)]


def reference_panel(bench, test_name, bmp_name):
    """The panel painted by the Windows paint test into a bitmap, read back."""
    exe = bench.session.build / "tests" / "win" / "win_panel_test.exe"
    assert exe.is_file(), f"{exe} is missing"
    run = bench.start_exe(exe, f"--gtest_filter=PanelPaint.{test_name}", cwd=bench.folder,
                          name="win_panel_test")
    assert run.wait(60) == 0, run.log()
    return read_bmp(bench.folder / bmp_name)


def region_differs(shot, rect, reference, box):
    """How many pixels of box (panel client pixels) differ between the screen and the
    reference bitmap."""
    left, top, right, bottom = box
    return sum(shot.pixel(rect[0] + x, rect[1] + y) != reference[2][y][x]
               for y in range(top, bottom) for x in range(left, right))


def test_panel_from_the_tray_switches_hides_and_quits(bench):
    folder = bench.app_folder()
    zumira = bench.start_zumira(folder)
    assert bench.wait_zumira_window(10)
    target = bench.start_target()
    bench.type("aa ")
    assert target.wait_text("â ") == "â "
    assert target.clear()

    rect = show_panel(bench)
    width, height = PANEL_SIZE
    work_right, work_bottom = [int(v) for v in bench.helper("workarea").split()][2:]
    assert work_right == DESKTOP[0] and work_bottom > DESKTOP[1] - 100
    assert rect == (work_right - PANEL_MARGIN - width, work_bottom - PANEL_MARGIN - height,
                    work_right - PANEL_MARGIN, work_bottom - PANEL_MARGIN)
    assert bench.foreground_class() == PANEL_CLASS
    shot = bench.screenshot("panel.png")
    assert panel_pixel(shot, rect, (2, 2)) == BACKGROUND
    # The left margin; the bottom may lie under the greeting balloon, which is topmost too.
    assert panel_pixel(shot, rect, (5, 450)) == BACKGROUND
    assert panel_pixel(shot, rect, (24, 20)) == ACCENT  # the header badge
    assert panel_pixel(shot, rect, V_HALF) == ACCENT
    assert panel_pixel(shot, rect, E_HALF) == SURFACE
    assert panel_pixel(shot, rect, TELEX) == ACCENT
    assert panel_pixel(shot, rect, VNI) == SURFACE
    assert panel_pixel(shot, rect, CHAT_TILE_BORDER) == ACCENT
    # What the screen shows is what the paint test draws, letters and all (the paint
    # test checks that the font holds every letter): the convention and encoding block.
    reference = reference_panel(bench, "DefaultStateVietnameseTelexChatOn", "panel_default.bmp")
    assert region_differs(shot, rect, reference, (0, 110, width, 280)) == 0

    click_panel(bench, rect, CLICK_E)
    assert wait_setting(folder, "vietnamese", "0") == "0"
    click_panel(bench, rect, CLICK_VNI)
    assert wait_setting(folder, "typing_vni", "1") == "1"
    assert panel_visible(bench)
    shot = bench.screenshot("panel_english_vni.png")
    assert panel_pixel(shot, rect, V_HALF) == SURFACE
    assert panel_pixel(shot, rect, E_HALF) == ACCENT
    assert panel_pixel(shot, rect, TELEX) == SURFACE
    assert panel_pixel(shot, rect, VNI) == ACCENT

    # A click elsewhere takes the activation away, and the panel hides.
    click(bench, *outside_point(rect, bench.window_rect(TARGET_CLASS, TARGET_TITLE)))
    assert wait_until(lambda: not panel_visible(bench), 3)
    target.focus()
    bench.type("aa ")
    assert target.wait_stable() == "aa "
    assert target.clear()

    # Vietnamese on again, now by VNI.
    rect = show_panel(bench)
    click_panel(bench, rect, CLICK_V)
    assert wait_setting(folder, "vietnamese", "1") == "1"
    target.focus()
    assert wait_until(lambda: not panel_visible(bench), 3)
    bench.type("a6 aa ")
    assert target.wait_text("â aa ") == "â aa "

    rect = show_panel(bench)
    click_panel(bench, rect, CLICK_QUIT)
    assert zumira.wait(10) == 0
    assert bench.wait_window_gone(CONTROL_CLASS, PROGRAM_TITLE)
    assert settings(folder) == {"vietnamese": "1", "chat_in_game_v2": "1", "typing_vni": "1",
                                "restore_foreign": "1", "classic_tone": "0", "macros": "1",
                                "remember_language": "0", "cjk_pause": "1",
                                "switch_key": "ctrl_shift", "indicator": "brief",
                                "macros_in_english": "0", "free_marks": "0", "quick_consonants": "0",
                                "auto_capital": "0", "undo_key": "none", "convert_key": "none"}


@pytest.mark.timeout(900)  # the first run builds version 0.6
def test_update_row_replaces_the_program_with_the_new_build(bench, update_server, newer_build):
    new_bytes = newer_build.read_bytes()
    update_server.publish(new_bytes, "0.6")
    folder = bench.app_folder()
    assert (folder / "ZUMIRA.exe").read_bytes() != new_bytes
    zumira = bench.start_zumira(folder)
    assert bench.wait_zumira_window(10)

    # The first check, 4 s after the start, finds 0.6; the row then offers it.
    reference = reference_panel(bench, "UpdateAvailable", "panel_update_available.bmp")
    rect = show_panel(bench)
    shots = []

    def row_offers_update():
        shots.append(bench.screenshot("panel_update.png"))
        return region_differs(shots[-1], rect, reference, UPDATE_ROW) == 0
    assert wait_until(row_offers_update, 15, interval=0.5), \
        f"the update row does not read the offer; requests {update_server.requests()}"
    assert panel_pixel(shots[-1], rect, (2, 2)) == BACKGROUND

    click_panel(bench, rect, CLICK_UPDATE)
    # Download, verification, hand-over: the old program ends by itself.
    assert zumira.wait(30) == 0
    assert wait_until(lambda: (folder / "ZUMIRA.exe").read_bytes() == new_bytes, 20), \
        "ZUMIRA.exe was not replaced"
    assert bench.wait_zumira_window(10)
    assert ("/ZUMIRA.exe", "ZUMIRA/0.5", "200") in update_server.requests()
    # The program now running is the new build: its own first check says 0.6.
    assert wait_until(lambda: any(agent == "ZUMIRA/0.6" for _, agent, _ in update_server.requests()), 15), \
        update_server.requests()

    # Its panel: the same header but for the version, and no offer in the update row.
    rect = show_panel(bench)
    shot = bench.screenshot("panel_after_update.png")
    assert region_differs(shot, rect, reference, (0, 0, 240, 60)) == 0
    assert region_differs(shot, rect, reference, (250, 18, 330, 46)) > 0
    assert region_differs(shot, rect, reference, UPDATE_ROW) > 0
    bench.post(CONTROL_CLASS, PROGRAM_TITLE, WM_CLOSE)
    assert bench.wait_window_gone(CONTROL_CLASS, PROGRAM_TITLE, 10)
