"""The end-to-end bench: the real ZUMIRA.exe under Wine in a private X display.

A scenario takes the ``bench`` fixture (conftest.py), a :class:`Bench` made fresh
for each test, and does everything through it::

    def test_typing(bench):
        folder = bench.app_folder(config_ini="[zumira]\\r\\nvietnamese=1\\r\\n")
        zumira = bench.start_zumira(folder)
        target = bench.start_target()                 # up, foreground, X focus on it
        bench.type("nguwowif ")
        assert target.wait_text("người ") == "người "
        assert bench.stop_zumira(zumira) == 0

What a Bench offers (each method's docstring says more):
- folders and programs: app_folder, start_zumira, wait_zumira_window, stop_zumira,
  post_command, start_exe, stop_process, copy_exe
- the target window: start_target -> Target (text, wait_text, wait_stable, clear,
  focus, close; with two_fields, second and other_field); start_field: a RichEdit or
  an edit with inline completion, the same Target
- keys and mouse: focus, type, key, key_down, key_up, send_input, click, mouse_move
- windows inside Wine: find_window, wait_window_gone, count_windows, window_rect,
  window_texts, post, send, foreground_title, foreground_class, clipboard, helper,
  run_wine
- the prefix's registry: reg_query, reg_delete (RUN_KEY)
- files and the screen: wait_file, screenshot -> Screenshot (pixel, count, colours);
  wait_until and windows_path are plain functions, IDS holds base/ids.h

Rules every scenario keeps:
- Waits are bounded polls (``wait_*``); they return the last value seen (or None /
  False) instead of raising, so the assertion shows what was there.
- Setup steps that cannot go on (a window that never comes up, focus that cannot be
  given) raise AssertionError with what was seen.
- Everything a test starts is stopped when it ends: its processes, and any Wine
  process whose command line names one of its files (what ZUMIRA.exe started from
  its folder). The session's wineserver and Xvfb belong to scripts/test.sh (or to
  the session fixture); a scenario never stops them.
- Nothing is ever skipped: a missing tool or build output fails the test.

Environment: ZUMIRA_BUILD (the Windows build folder, default build/win), DISPLAY
and WINEPREFIX, all exported by ``scripts/test.sh e2e``. Without WINEPREFIX the
session starts ``scripts/wine_env.sh serve`` itself, so a developer can run
``python3 -m pytest tests/e2e -k NAME`` after a Windows build.
"""

import os
import re
import shutil
import signal
import struct
import subprocess
import tempfile
import time
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

# Win32 message numbers the scenarios post.
WM_NULL = 0x0000
WM_CLOSE = 0x0010
WM_COMMAND = 0x0111
WM_APP = 0x8000

# The program's window classes and the title they share.
CONTROL_CLASS = "ZUMIRAWnd"
PANEL_CLASS = "ZUMIRAPanel"
PROGRAM_TITLE = "ZUMIRA"
MESSAGE_BOX_CLASS = "#32770"

# The target window (target_win32.cpp).
TARGET_CLASS = "ZUMIRATarget"
TARGET_TITLE = "ZUMIRA target"
TARGET_MSG_CLEAR = WM_APP + 100
TARGET_MSG_OTHER_FIELD = WM_APP + 101  # a two-field target moves its own focus

# The other fields (field_win32.cpp): kinds "richedit" and "autocomplete", cleared by
# the same message.
FIELD_CLASS = "ZUMIRAField"

DEFAULT_WAIT = 5.0

# The tray icon sits at the bottom right of the 1024x768 Wine desktop; its colours by
# presentation (the letter is white on each).
TRAY_BOX = (1000, 746, 1024, 768)
TRAY_GREEN = (22, 163, 74)
TRAY_GREY = (107, 114, 128)
TRAY_BLUE = (37, 99, 235)
TRAY_ORANGE = (234, 88, 12)

# Where autostart lives; its value "ZUMIRA" holds the quoted path of the exe.
RUN_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"

# The content games.txt gets when it is missing: UTF-8 with its byte-order mark,
# 17 lines, CR LF.
DEFAULT_GAMES_LINES = [
    "# Danh sách game: mỗi dòng một tên file .exe của game (chữ thường).",
    "# Khi cửa sổ game ở trước, ZUMIRA tắt hẳn can thiệp phím:",
    "# D, F, W, A, S... đi thẳng vào game như không có app.",
    "# Thêm game của bạn bằng cách ghi tên .exe vào đây, hoặc bấm chuột phải",
    '# vào icon ở khay hệ thống -> "Thêm ... vào danh sách game".',
    "league of legends.exe",
    "valorant-win64-shipping.exe",
    "valorant.exe",
    "cs2.exe",
    "dota2.exe",
    "overwatch.exe",
    "fortniteclient-win64-shipping.exe",
    "r5apex.exe",
    "tslgame.exe",
    "genshinimpact.exe",
    "robloxplayerbeta.exe",
    "javaw.exe",
]
DEFAULT_GAMES_BYTES = b"\xef\xbb\xbf" + "".join(line + "\r\n" for line in DEFAULT_GAMES_LINES).encode("utf-8")


def read_ids(path=ROOT / "base" / "ids.h"):
    """Every ``constexpr unsigned NAME = VALUE;`` of base/ids.h as a namespace:
    ``IDS.CMD_QUIT``, ``IDS.MSG_REFRESH``. Read at import, so a scenario always uses
    the program's own numbers."""
    values = {}
    for name, value in re.findall(r"constexpr\s+unsigned\s+(\w+)\s*=\s*(0[xX][0-9a-fA-F]+|\d+)",
                                  Path(path).read_text()):
        values[name] = int(value, 0)
    return type("Ids", (), values)


IDS = read_ids()


def windows_path(path):
    """The Windows form of a Linux path (Wine's drive Z: is /)."""
    return "Z:" + str(Path(path).resolve()).replace("/", "\\")


def wait_until(probe, timeout=DEFAULT_WAIT, interval=0.05):
    """Calls probe() until it returns something true or timeout seconds pass;
    returns its last result."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value or time.monotonic() >= deadline:
            return value
        time.sleep(interval)


def xdotool_regex(text):
    """An anchored POSIX regular expression that matches exactly text."""
    return "^" + re.sub(r"([.\[\]()*+?{}|^$\\])", r"\\\1", text) + "$"


class WineSession:
    """The X display, the Wine prefix and the built programs of one pytest session
    (fixture ``wine_session``). Attributes: build (Path), zumira_exe, target_exe,
    helper_exe, field_exe (Paths), env (the environment for every command)."""

    TOOLS = ("wine", "wineserver", "xdotool", "import")

    def __init__(self):
        self.build = Path(os.environ.get("ZUMIRA_BUILD", ROOT / "build" / "win")).resolve()
        self.zumira_exe = self.build / "ZUMIRA.exe"
        self.target_exe = self.build / "tests" / "e2e" / "zumira-target.exe"
        self.helper_exe = self.build / "tests" / "e2e" / "zumira-helper.exe"
        self.field_exe = self.build / "tests" / "e2e" / "zumira-field.exe"
        self.env = dict(os.environ)
        self.env.setdefault("WINEDEBUG", "-all")
        self.env.setdefault("WINEDLLOVERRIDES", "mscoree,mshtml=")
        self._server = None

    def check(self):
        """Returns what is missing (tools, build outputs), empty when all is there."""
        missing = [tool for tool in self.TOOLS if shutil.which(tool) is None]
        missing += [str(p) for p in (self.zumira_exe, self.target_exe, self.helper_exe,
                                          self.field_exe)
                    if not p.is_file()]
        return missing

    def start(self):
        """Uses DISPLAY and WINEPREFIX when WINEPREFIX is set; otherwise starts
        scripts/wine_env.sh serve for this session."""
        if "WINEPREFIX" in os.environ:
            if not self.env.get("DISPLAY"):
                raise AssertionError("WINEPREFIX is set but DISPLAY is not")
            return
        self._server = subprocess.Popen(
            ["bash", str(ROOT / "scripts" / "wine_env.sh"), "serve", str(self.build)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        for line in self._server.stdout:
            line = line.strip()
            if line == "ready":
                return
            name, _, value = line.partition("=")
            if name in ("DISPLAY", "WINEPREFIX"):
                self.env[name] = os.environ[name] = value
        raise AssertionError("scripts/wine_env.sh serve did not start")

    def stop(self):
        if self._server is not None:
            self._server.stdin.close()  # end of input: it stops its Xvfb and wineserver
            self._server.wait(timeout=60)
            self._server = None


class WineProcess:
    """One ``wine X.exe`` started by a Bench. The Linux process is the Windows
    process itself, and its exit status is the Windows exit code (low 8 bits)."""

    def __init__(self, popen, log_path, name):
        self.popen = popen
        self.log_path = log_path
        self.name = name

    @property
    def pid(self):
        return self.popen.pid

    def running(self):
        return self.popen.poll() is None

    def wait(self, timeout=DEFAULT_WAIT):
        """The exit code; raises subprocess.TimeoutExpired while it still runs."""
        return self.popen.wait(timeout=timeout)

    def exit_code(self):
        """The exit code, or None while it runs."""
        return self.popen.poll()

    def kill(self):
        if self.running():
            self.popen.kill()
        try:
            self.popen.wait(timeout=10)
        except subprocess.TimeoutExpired:
            pass

    def log(self):
        """What Wine and the program wrote to stdout and stderr."""
        try:
            return Path(self.log_path).read_text(errors="replace")
        except OSError:
            return ""

    def __repr__(self):
        return f"<WineProcess {self.name} pid {self.pid} exit {self.exit_code()}>"


class Target:
    """A running target window (target_win32.cpp): a multi-line EDIT control whose
    text the window writes to ``output`` on every change. A typed Return shows in
    the text as "\r\n". A field of field_win32.cpp (class_name FIELD_CLASS) works
    the same way."""

    def __init__(self, bench, process, title, output, exe, class_name=TARGET_CLASS):
        self.bench = bench
        self.class_name = class_name
        self.process = process
        self.title = title
        self.output = output
        self.exe = exe
        self.xid = None

    def text(self):
        """The text as last written, '' before the first write."""
        try:
            data = self.output.read_bytes()
        except OSError:
            return ""
        return data.decode("utf-16-le", errors="replace")

    def wait_text(self, expected, timeout=DEFAULT_WAIT):
        """Polls until the text equals expected; returns the last text read.
        Use: ``assert target.wait_text("việt") == "việt"``."""
        last = [""]

        def probe():
            last[0] = self.text()
            return last[0] == expected

        wait_until(probe, timeout)
        return last[0]

    def wait_stable(self, settle=0.5, timeout=DEFAULT_WAIT):
        """Waits until the text stops changing for settle seconds; returns it.
        For checks that something did NOT happen (keys passed through untouched)."""
        deadline = time.monotonic() + timeout
        last, since = self.text(), time.monotonic()
        while time.monotonic() < deadline:
            time.sleep(0.05)
            now = self.text()
            if now != last:
                last, since = now, time.monotonic()
            elif time.monotonic() - since >= settle:
                break
        return last

    def other_field(self):
        """A two-field target (start_target(two_fields=True)) moves the keyboard focus
        to its other EDIT itself, as a program does; True when the message was posted."""
        return self.bench.post(self.class_name, self.title, TARGET_MSG_OTHER_FIELD)

    def clear(self):
        """Empties the text (without keys); returns True once the file says so."""
        self.bench.post(self.class_name, self.title, TARGET_MSG_CLEAR)
        return self.wait_text("") == ""

    def focus(self):
        """Makes it the Win32 foreground with X focus on it again."""
        self.xid = self.bench.focus(self.title, self.class_name)
        return self.xid

    def close(self, timeout=DEFAULT_WAIT):
        """Closes the window; returns the exit code (None when it had to be killed)."""
        return self.bench.stop_process(self.process, self.class_name, self.title, timeout)


class Screenshot:
    """The whole X screen at one moment. The Wine desktop (1024x768) sits at its top
    left, so screen and desktop coordinates agree. ``path`` is a PNG of it."""

    def __init__(self, width, height, rgb, path):
        self.width, self.height, self.rgb, self.path = width, height, rgb, path

    def pixel(self, x, y):
        """(r, g, b) at x, y."""
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def count(self, colour, box=None, tolerance=0):
        """How many pixels in box (left, top, right, bottom; right and bottom
        excluded; default the whole screen) are within tolerance of colour in each
        channel."""
        left, top, right, bottom = box or (0, 0, self.width, self.height)
        n = 0
        for y in range(top, bottom):
            row = self.rgb[(y * self.width + left) * 3:(y * self.width + right) * 3]
            for i in range(0, len(row), 3):
                if all(abs(row[i + c] - colour[c]) <= tolerance for c in range(3)):
                    n += 1
        return n

    def colours(self, box=None):
        """A dict colour -> pixel count over box, for finding what is drawn where."""
        left, top, right, bottom = box or (0, 0, self.width, self.height)
        found = {}
        for y in range(top, bottom):
            for x in range(left, right):
                c = self.pixel(x, y)
                found[c] = found.get(c, 0) + 1
        return found


def read_ppm(data):
    """Width, height and 8-bit RGB bytes of a binary PPM (8 or 16 bits a sample)."""
    fields, pos = [], 2
    if data[:2] != b"P6":
        raise ValueError("not a binary PPM")
    while len(fields) < 3:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(int(data[pos:end]))
        pos = end
    pos += 1
    width, height, maxval = fields
    samples = data[pos:]
    if maxval > 255:
        values = struct.unpack(f">{width * height * 3}H", samples[:width * height * 6])
        samples = bytes(v * 255 // maxval for v in values)
    return width, height, samples[:width * height * 3]


def write_png(path, width, height, rgb):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    rows = b"".join(b"\x00" + rgb[y * width * 3:(y + 1) * width * 3] for y in range(height))
    Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" +
                           chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                           chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b""))


class Bench:
    """Everything a scenario does (fixture ``bench``). ``folder`` is the test's own
    temporary folder; files the bench makes live there."""

    def __init__(self, session, folder):
        self.session = session
        self.env = session.env
        self.folder = Path(folder)
        self.processes = []
        self._caps_presses = 0
        self._registry_used = False  # ZUMIRA or the test may have set autostart
        self._shots = 0

    # --- folders and programs ------------------------------------------------

    def app_folder(self, name="app", config_ini=None, games_txt=None):
        """A fresh folder holding a copy of ZUMIRA.exe, and config.ini / games.txt
        when given (str is written as UTF-8 without any line-end change, bytes as
        they are). Returns its Path."""
        folder = self.folder / name
        folder.mkdir(parents=True)
        shutil.copy2(self.session.zumira_exe, folder / "ZUMIRA.exe")
        for file_name, content in (("config.ini", config_ini), ("games.txt", games_txt)):
            if content is not None:
                data = content.encode("utf-8") if isinstance(content, str) else content
                (folder / file_name).write_bytes(data)
        return folder

    def start_exe(self, exe, *args, cwd=None, name=None):
        """Starts ``wine exe args...`` (cwd: default the exe's folder) with its output
        in a log file of the test folder; returns a WineProcess."""
        exe = Path(exe)
        name = name or exe.name
        log_path = self.folder / f"{name}.{len(self.processes)}.log"
        with open(log_path, "wb") as log:
            popen = subprocess.Popen(["wine", str(exe), *map(str, args)], cwd=cwd or exe.parent,
                                     env=self.env, stdin=subprocess.DEVNULL, stdout=log,
                                     stderr=subprocess.STDOUT)
        process = WineProcess(popen, log_path, name)
        self.processes.append(process)
        self._registry_used |= exe.name.lower() == "zumira.exe"
        return process

    def start_zumira(self, folder=None, *args):
        """Starts folder/ZUMIRA.exe (default: a new app_folder()) with args."""
        folder = Path(folder) if folder is not None else self.app_folder()
        return self.start_exe(folder / "ZUMIRA.exe", *args, name="ZUMIRA")

    def wait_zumira_window(self, timeout=DEFAULT_WAIT):
        """Waits for the ControlWindow; returns its HWND or None."""
        return self.find_window(CONTROL_CLASS, PROGRAM_TITLE, timeout)

    def stop_zumira(self, process, timeout=DEFAULT_WAIT):
        """Asks a running ZUMIRA to close (WM_CLOSE to its ControlWindow) and waits;
        kills it when it does not end in time. Returns the exit code, None when it
        had to be killed."""
        return self.stop_process(process, CONTROL_CLASS, PROGRAM_TITLE, timeout)

    def post_command(self, command_id):
        """Posts WM_COMMAND with command_id (IDS.CMD_...) to the ControlWindow, as a
        menu choice would. Returns True when posted."""
        return self.post(CONTROL_CLASS, PROGRAM_TITLE, WM_COMMAND, command_id, 0)

    def stop_process(self, process, class_name, title, timeout=DEFAULT_WAIT):
        """WM_CLOSE to the window class_name/title, then waits for process; kills
        it after timeout. Returns the exit code, None when killed."""
        if process.running():
            self.post(class_name, title, WM_CLOSE)
        try:
            return process.wait(timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            return None

    def copy_exe(self, source, name, folder=None):
        """Copies source to folder/name (default the test folder); returns the Path."""
        folder = Path(folder) if folder is not None else self.folder
        folder.mkdir(parents=True, exist_ok=True)
        destination = folder / name
        shutil.copy2(source, destination)
        return destination

    # --- the target window ---------------------------------------------------

    def start_target(self, title=TARGET_TITLE, exe_name=None, focus=True, timeout=DEFAULT_WAIT,
                     two_fields=False):
        """Starts a target window titled title, running as exe_name when given (a
        copy, e.g. "cs2.exe", so it counts as that game), waits until it is up and,
        with focus, makes it the foreground with X focus on it. Give each running
        target its own title: focus and the helper find windows by title. Returns a
        Target. With two_fields the window holds a second EDIT below the first, as
        ``target.second`` (a Target of its own text); ``target.other_field()`` moves
        the focus between them from inside the program (no click, no key)."""
        index = len(self.processes)
        if exe_name:
            exe = self.copy_exe(self.session.target_exe, exe_name, self.folder / f"exe{index}")
        else:
            exe = self.session.target_exe
        output = self.folder / f"target{index}.txt"
        second = self.folder / f"target{index}-second.txt"
        args = [windows_path(output), title] + ([windows_path(second)] if two_fields else [])
        process = self.start_exe(exe, *args, cwd=self.folder, name=f"target{index}")
        target = Target(self, process, title, output, exe)
        if two_fields:
            target.second = Target(self, process, title, second, exe)
        if not wait_until(output.exists, timeout):
            raise AssertionError(f"target window {title!r} did not start: {process!r}\n"
                                 f"{process.log()}")
        if focus:
            target.focus()
        return target

    def start_field(self, kind, title, timeout=DEFAULT_WAIT):
        """Starts a field of field_win32.cpp: kind "richedit" (a RichEdit control) or
        "autocomplete" (a single-line EDIT whose inline completion offers words such
        as "viet nam" and "tiếng việt"), waits until it is up, in front with X focus.
        Returns a Target."""
        index = len(self.processes)
        output = self.folder / f"field{index}.txt"
        process = self.start_exe(self.session.field_exe, kind, windows_path(output), title,
                                 cwd=self.folder, name=f"field{index}")
        target = Target(self, process, title, output, self.session.field_exe, FIELD_CLASS)
        if not wait_until(output.exists, timeout):
            raise AssertionError(f"field {kind} {title!r} did not start: {process!r}\n"
                                 f"{process.log()}")
        target.focus()
        return target

    # --- focus and keys ------------------------------------------------------

    def x_windows(self, title, timeout=DEFAULT_WAIT):
        """X window ids of the mapped windows titled exactly title, waiting until
        there is one; [] when none came."""
        def probe():
            run = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                  xdotool_regex(title)], env=self.env, capture_output=True,
                                 text=True, timeout=10)
            return [int(x) for x in run.stdout.split()]
        return wait_until(probe, timeout)

    def focus(self, title, class_name="-", timeout=DEFAULT_WAIT):
        """Makes the window titled title the Win32 foreground (the helper's
        SetForegroundWindow) and puts X keyboard focus on its X window, which is
        what lets keys reach it; checks both and tries again until timeout.
        Returns the X window id; raises AssertionError when it cannot."""
        xids = self.x_windows(title, timeout)
        if not xids:
            raise AssertionError(f"no X window titled {title!r}")
        deadline = time.monotonic() + timeout
        while True:
            self.helper("foreground", class_name, title, "2000", check=False)
            for xid in xids:
                subprocess.run(["xdotool", "windowfocus", str(xid)], env=self.env,
                               capture_output=True, timeout=10)
                focused = subprocess.run(["xdotool", "getwindowfocus"], env=self.env,
                                         capture_output=True, text=True, timeout=10).stdout.strip()
                foreground = self.foreground_title()
                if focused == str(xid) and foreground == title:
                    return xid
            if time.monotonic() >= deadline:
                raise AssertionError(f"cannot focus {title!r}: X focus {focused}, "
                                     f"foreground {foreground!r}")
            time.sleep(0.1)
            xids = self.x_windows(title, 0) or xids

    def type(self, text, delay_ms=20):
        """Types text with xdotool (real key events, as a keyboard would), one key
        every delay_ms. For Telex that is plain ASCII, e.g. "nguwowif "."""
        self._xdotool("type", "--delay", str(delay_ms), "--", text)

    def key(self, *keys, delay_ms=20):
        """Presses and releases X key names one after another: "BackSpace",
        "Caps_Lock", "Return", "Escape", "ctrl+shift" (held together)."""
        self._caps_presses += sum(k.split("+").count("Caps_Lock") for k in keys)
        self._xdotool("key", "--delay", str(delay_ms), "--", *keys)

    def key_down(self, *keys):
        """Holds X keys down ("Control_L", "shift") until key_up."""
        self._xdotool("keydown", "--", *keys)

    def key_up(self, *keys):
        self._xdotool("keyup", "--", *keys)

    def send_input(self, *tokens):
        """Sends keys from inside Wine with SendInput (the helper's ``keys`` command:
        "rshift+rctrl", "down:rctrl", "up:rctrl", "text:ư", "sleep:50"). These events
        are injected (LLKHF_INJECTED), unlike xdotool's. Right-hand modifiers must
        come this way. Returns True when all were sent."""
        return self.helper("keys", *tokens, check=False) is not None

    def _xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True, timeout=60,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)

    # --- windows (the helper inside Wine) ------------------------------------

    def run_wine(self, *args, timeout=30):
        """Runs ``wine args...`` to its end; returns (exit code, output as str). The
        output goes through a file, since a Wine program may leave a child that holds
        a pipe open."""
        self._registry_used |= str(args[0]) == "reg"
        with tempfile.TemporaryFile() as out:
            run = subprocess.run(["wine", *map(str, args)], env=self.env,
                                 stdin=subprocess.DEVNULL, stdout=out,
                                 stderr=subprocess.DEVNULL, timeout=timeout)
            out.seek(0)
            return run.returncode, out.read().decode("utf-8", errors="replace")

    def helper(self, *args, timeout=30, check=True):
        """Runs zumira-helper.exe args; returns its output (str, stripped), or None
        when it exits non-zero and check is False."""
        code, text = self.run_wine(self.session.helper_exe, *args, timeout=timeout)
        text = text.strip()
        if code != 0:
            if check:
                raise AssertionError(f"zumira-helper {' '.join(map(str, args))}: "
                                     f"exit {code} {text}")
            return None
        return text

    def find_window(self, class_name, title, timeout=0):
        """HWND (int) of the first top-level window (hidden too) of class_name and
        title ("-" or None: any), waiting up to timeout seconds; None when none.
        Message boxes: find_window(MESSAGE_BOX_CLASS, "ZUMIRA")."""
        out = self.helper("find", class_name or "-", title or "-", int(timeout * 1000),
                          check=False, timeout=timeout + 30)
        return int(out) if out else None

    def wait_window_gone(self, class_name, title, timeout=DEFAULT_WAIT):
        """True once no window of class_name and title is left."""
        return self.helper("gone", class_name or "-", title or "-", int(timeout * 1000),
                           check=False, timeout=timeout + 30) is not None

    def count_windows(self, class_name, title):
        return int(self.helper("count", class_name or "-", title or "-"))

    def window_rect(self, class_name, title):
        """(left, top, right, bottom, visible) of the window, or None."""
        out = self.helper("rect", class_name or "-", title or "-", check=False)
        return tuple(int(v) for v in out.split()) if out else None

    def window_texts(self, class_name, title):
        """The window's text, then each child's (a message box: caption, then its
        buttons' and its message's texts); None when there is no such window."""
        out = self.helper("texts", class_name or "-", title or "-", check=False)
        return out.split("\n") if out is not None else None

    def all_window_texts(self, class_name, title="-"):
        """The text of every window of class_name and title, in the system's order
        (tooltips_class32: the tray icon's tip once it was shown, and the balloon)."""
        out = self.helper("all-texts", class_name or "-", title or "-", check=False)
        return out.split("\n") if out is not None else []

    def post(self, class_name, title, message, wparam=0, lparam=0):
        """PostMessageW to the window; True when posted."""
        return self.helper("post", class_name or "-", title or "-", message, wparam, lparam,
                           check=False) is not None

    def send(self, class_name, title, message, wparam=0, lparam=0):
        """SendMessageTimeoutW (5 s) to the window; its result, None on failure."""
        out = self.helper("send", class_name or "-", title or "-", message, wparam, lparam,
                          check=False)
        return int(out) if out else None

    def clipboard(self, text=None):
        """With text: puts it on the clipboard, True when done. Without: the
        clipboard's text, None when it holds none."""
        if text is not None:
            return self.helper("clipboard", text, check=False) is not None
        return self.helper("clipboard", check=False)

    def foreground_title(self):
        """The Win32 foreground window's title ('' when there is none)."""
        return self.helper("foreground-title", check=False) or ""

    def foreground_class(self):
        return self.helper("foreground-class", check=False) or ""

    def click(self, x, y, button=1):
        """Moves the X pointer to x, y (screen = desktop coordinates) and clicks
        button (1 left, 3 right). The tray icon of a 1024x768 desktop sits at about
        x 1006-1022, y 750-766. No --sync: it waits forever when the pointer is
        already there."""
        self._xdotool("mousemove", str(x), str(y), "click", str(button))

    def mouse_move(self, x, y):
        self._xdotool("mousemove", str(x), str(y))

    # --- the registry of the prefix ------------------------------------------

    def reg_query(self, key, name):
        """The data of registry value name under key (e.g. RUN_KEY, "ZUMIRA") as
        ``wine reg query`` prints it (a REG_SZ as its text), or None when absent."""
        code, out = self.run_wine("reg", "query", key, "/v", name)
        if code != 0:
            return None
        for line in out.splitlines():
            match = re.match(r"\s+(.+?)\s{4}(REG_\w+)\s{4}(.*)$", line)
            if match and match.group(1).lower() == name.lower():
                return match.group(3).rstrip("\r")
        return None

    def reg_delete(self, key, name):
        """Deletes the value; True when it was there."""
        return self.run_wine("reg", "delete", key, "/v", name, "/f")[0] == 0

    # --- files and the screen ------------------------------------------------

    def wait_file(self, path, timeout=DEFAULT_WAIT, size=None):
        """True once path exists (and, with size, has that many bytes)."""
        path = Path(path)
        return bool(wait_until(
            lambda: path.exists() and (size is None or path.stat().st_size == size), timeout))

    def screenshot(self, name=None):
        """Takes a Screenshot of the whole X screen; its PNG is kept in the test
        folder (name, default shotN.png)."""
        self._shots += 1
        ppm = self.folder / f"shot{self._shots}.ppm"
        subprocess.run(["import", "-window", "root", "-depth", "8", str(ppm)], env=self.env,
                       check=True, timeout=30, stdin=subprocess.DEVNULL)
        width, height, rgb = read_ppm(ppm.read_bytes())
        ppm.unlink()
        png = self.folder / (name or f"shot{self._shots}.png")
        write_png(png, width, height, rgb)
        return Screenshot(width, height, rgb, png)

    # --- cleaning up ---------------------------------------------------------


    def tray_shows(self, colour, timeout=DEFAULT_WAIT):
        """True once a screenshot shows the tray icon's square in colour with a white
        letter on it."""
        def probe():
            shot = self.screenshot()
            return shot.count(colour, TRAY_BOX) >= 120 and shot.count((255, 255, 255), TRAY_BOX) > 0
        return bool(wait_until(probe, timeout, interval=0.2))
    def close(self):
        """Stops what this test started: its processes, any Wine process of this
        prefix whose command line names a file of the test folder (started by one of
        them), an autostart value pointing into the test folder (the prefix outlives
        the test), held modifiers and a Caps Lock it left on."""
        for process in self.processes:
            process.kill()
        for pid in self._strays():
            try:
                os.kill(pid, signal.SIGKILL)
            except OSError:
                pass
        wait_until(lambda: not self._strays(), 5)
        run_value = self._registry_used and self.reg_query(RUN_KEY, "ZUMIRA")
        if run_value and windows_path(self.folder).lower() in run_value.lower():
            self.reg_delete(RUN_KEY, "ZUMIRA")
        try:
            self._xdotool("keyup", "shift", "ctrl", "alt", "super",
                          "Shift_R", "Control_R", "Alt_R")
            if self._caps_presses % 2:
                self._xdotool("key", "Caps_Lock")
        except (subprocess.SubprocessError, OSError):
            pass

    def _strays(self):
        prefix = "WINEPREFIX=" + self.env.get("WINEPREFIX", "")
        marks = (str(self.folder.resolve()), windows_path(self.folder).lower())
        strays = []
        for entry in Path("/proc").iterdir():
            if not entry.name.isdigit() or int(entry.name) == os.getpid():
                continue
            try:
                if (entry / "stat").read_text().rsplit(")", 1)[1].split()[0] == "Z":
                    continue
                command = (entry / "cmdline").read_bytes().replace(b"\0", b" ").decode(
                    errors="replace")
                if not any(m in command or m in command.lower() for m in marks):
                    continue
                if prefix.encode() not in (entry / "environ").read_bytes().split(b"\0"):
                    continue
            except OSError:
                continue
            strays.append(int(entry.name))
        return strays
