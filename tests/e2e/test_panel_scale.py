"""The menu's new items and the panel at the display's scale: "Mở bảng cài đặt" opens
the panel, the Telex and VNI items switch the convention, and at 96 and 144 DPI the
panel has its scaled size and both of its views are kept as pictures
(panel-<dpi>-first.png, panel-<dpi>-more.png and -more-2.png, its second page, in the
test's folder); a row on the second page sets config.ini's convert_key. Wine reads the DPI
(LogPixels) from the registry as a program starts; the value goes again at the end."""

import time

import pytest

from harness import CONTROL_CLASS, IDS, PANEL_CLASS, PROGRAM_TITLE, wait_until, write_png

DESKTOP_KEY = r"HKCU\Control Panel\Desktop"
BACKGROUND = (23, 23, 23)
ACCENT = (56, 189, 248)
# The link between the two views and a point on the VNI button, at 96 DPI.
LINK = (243, 32)
VNI_BUTTON = (144, 178)
# On the second view: the link to its next page and back ("Tiếp ›", "‹ Trước"), where
# the rows stand (44 apart from 100), and the place of the text tool's key among them
# ("Phím chuyển chữ đang chọn", after the eleven settings before it).
PAGE_LINK = (324, 76)
ROW_TOP, ROW_PITCH = 100, 44
CONVERT_INDEX = 11
OUTLINE = (64, 64, 64)


def scale(px, dpi):
    return (px * dpi + 48) // 96


def settings(folder):
    try:
        text = (folder / "config.ini").read_bytes().decode("latin-1")
    except OSError:
        return {}
    return dict(line.split("=", 1) for line in text.splitlines() if "=" in line)


@pytest.fixture
def dpi_bench(bench):
    """The bench, and a function that sets the DPI of the programs started next."""
    def set_dpi(dpi):
        code, _ = bench.run_wine("reg", "add", DESKTOP_KEY, "/v", "LogPixels", "/t", "REG_DWORD",
                                 "/d", str(dpi), "/f")
        assert code == 0
    yield bench, set_dpi
    bench.run_wine("reg", "delete", DESKTOP_KEY, "/v", "LogPixels", "/f")


def panel_rect(bench):
    return bench.window_rect(PANEL_CLASS, PROGRAM_TITLE)


def open_panel(bench):
    # The greeting comes a moment after the start and stands over the panel's bottom.
    time.sleep(2)
    bench.helper("no-balloon", CONTROL_CLASS, PROGRAM_TITLE, check=False)
    assert bench.post_command(IDS.CMD_OPEN_PANEL)
    assert wait_until(lambda: (panel_rect(bench) or (0,) * 5)[4] == 1, 5), panel_rect(bench)
    return panel_rect(bench)[:4]


def move_panel(bench, x, y, dpi):
    """The panel's top left to x, y. Under Wine the helper's SetWindowPos reaches a window
    of this program as coordinates at 96 DPI (measured: 424, -252 lands at 283, -168 at
    144 DPI), so they go scaled; the rectangle that results is checked."""
    bench.helper("move", PANEL_CLASS, PROGRAM_TITLE, x * dpi // 96, y * dpi // 96)
    assert wait_until(lambda: panel_rect(bench)[:2] == (x, y), 3), (panel_rect(bench), x, y)


def panel_picture(bench, rect, name, dpi):
    """The whole panel as a PNG in the test folder, and its (width, height, rgb). A panel
    taller than the desktop is taken in two parts, moved up for the second."""
    left, top, right, bottom = rect
    width, height = right - left, bottom - top
    time.sleep(0.5)  # the paint after the show or the click
    first = bench.screenshot()
    visible = min(height, first.height - top, 768 - top)
    rows = [first.rgb[((top + y) * first.width + left) * 3:((top + y) * first.width + right) * 3]
            for y in range(visible)]
    if visible < height:
        shift = height - visible
        move_panel(bench, left, top - shift, dpi)
        time.sleep(0.5)
        second = bench.screenshot()
        for y in range(visible, height):
            sy = top - shift + y
            rows.append(second.rgb[(sy * second.width + left) * 3:(sy * second.width + right) * 3])
        move_panel(bench, left, top, dpi)
    rgb = b"".join(bytes(r) for r in rows)
    write_png(bench.folder / name, width, height, rgb)
    return width, height, rgb


def pixel(picture, x, y):
    width, _, rgb = picture
    i = (y * width + x) * 3
    return tuple(rgb[i:i + 3])


def test_menu_items_open_the_panel_and_switch_the_convention(bench):
    folder = bench.app_folder()
    zumira = bench.start_zumira(folder)
    assert bench.wait_zumira_window(10)
    assert bench.post_command(IDS.CMD_VNI)
    assert wait_until(lambda: settings(folder).get("typing_vni") == "1", 5), settings(folder)
    rect = open_panel(bench)
    assert (rect[2] - rect[0], rect[3] - rect[1]) == (384, 680)
    shot = bench.screenshot("panel-vni.png")
    assert shot.pixel(rect[0] + VNI_BUTTON[0], rect[1] + VNI_BUTTON[1]) == ACCENT
    assert bench.post_command(IDS.CMD_TELEX)
    assert wait_until(lambda: settings(folder).get("typing_vni") == "0", 5), settings(folder)
    assert wait_until(lambda: bench.screenshot().pixel(rect[0] + VNI_BUTTON[0], rect[1] + VNI_BUTTON[1]) != ACCENT, 5)
    assert zumira.running()


@pytest.mark.parametrize("dpi", [96, 144])
def test_both_views_at_the_displays_scale(dpi_bench, dpi):
    bench, set_dpi = dpi_bench
    set_dpi(dpi)
    folder = bench.app_folder()
    bench.start_zumira(folder)
    assert bench.wait_zumira_window(10)
    rect = open_panel(bench)
    assert (rect[2] - rect[0], rect[3] - rect[1]) == (scale(384, dpi), scale(680, dpi))
    first = panel_picture(bench, rect, f"panel-{dpi}-first.png", dpi)
    assert pixel(first, scale(2, dpi), scale(2, dpi)) == BACKGROUND
    assert pixel(first, scale(24, dpi), scale(20, dpi)) == ACCENT  # the badge
    assert pixel(first, first[0] - 3, first[1] - 3) == BACKGROUND  # painted to its scaled corner

    # One click to "Cài đặt khác", where the rows of the settings stand.
    bench.click(rect[0] + scale(LINK[0], dpi), rect[1] + scale(LINK[1], dpi))
    time.sleep(0.8)
    more = panel_picture(bench, rect, f"panel-{dpi}-more.png", dpi)
    telex = (scale(26, dpi), scale(178, dpi))  # the chosen Telex button on the first view
    assert pixel(first, *telex) == ACCENT and pixel(more, *telex) != ACCENT
    assert pixel(more, scale(20, dpi), scale(120, dpi)) in (ACCENT, OUTLINE)  # the first row's border
    second_row = (scale(20, dpi), scale(ROW_TOP + ROW_PITCH + 20, dpi))
    assert pixel(more, *second_row) == ACCENT  # "Gõ tắt (ko → không)", on
    # The rows on the first page, by their left borders.
    on_first_page = sum(pixel(more, scale(20, dpi), scale(ROW_TOP + ROW_PITCH * k + 20, dpi)) in (ACCENT, OUTLINE)
                        for k in range(12))
    assert 8 <= on_first_page <= CONVERT_INDEX, on_first_page

    # Its second page, where a click on the text tool's row picks its first hotkey.
    bench.click(rect[0] + scale(PAGE_LINK[0], dpi), rect[1] + scale(PAGE_LINK[1], dpi))
    time.sleep(0.8)
    page_two = panel_picture(bench, rect, f"panel-{dpi}-more-2.png", dpi)
    assert pixel(page_two, *second_row) == OUTLINE  # another row there, not lit
    convert_row = ROW_TOP + ROW_PITCH * (CONVERT_INDEX - on_first_page) + 20
    bench.click(rect[0] + scale(100, dpi), rect[1] + scale(convert_row, dpi))
    assert wait_until(lambda: settings(folder).get("convert_key") == "ctrl+shift+f9", 5), settings(folder)
    # The same place goes back to the first page.
    bench.click(rect[0] + scale(PAGE_LINK[0], dpi), rect[1] + scale(PAGE_LINK[1], dpi))
    assert wait_until(lambda: bench.screenshot().pixel(rect[0] + second_row[0], rect[1] + second_row[1]) == ACCENT, 5)
    # And one back.
    bench.click(rect[0] + scale(LINK[0], dpi), rect[1] + scale(LINK[1], dpi))
    time.sleep(0.8)
    again = bench.screenshot()
    assert again.pixel(rect[0] + scale(26, dpi), rect[1] + scale(178, dpi)) == ACCENT  # Telex, chosen
