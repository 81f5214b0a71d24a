#!/usr/bin/python3
"""ZUMIRA's memory and wake-ups beside a minimal tray program, under Wine.

Run by scripts/measure-tray.sh inside the private Wine environment (DISPLAY and
WINEPREFIX exported). Starts ZUMIRA.exe (a fresh folder) and the minimal tray program
(tests/tools/minimal_tray.cpp) side by side, serves updates from the tests' own HTTPS
host (tests/tools/update_fixture.py) with a signed newer version whose download does
not match its digest, and prints for both programs, from /proc of their Wine
processes:

- USS (Private_Clean + Private_Dirty) and RSS of /proc/PID/smaps_rollup, in kB, at
  2 s, at 15 s (after the first update check, 4 s after start), after a few typed
  sentences, and after a download (the update row's command; the download fails
  its digest check, so the program stays);
- voluntary and involuntary context switches of all their threads over 60 s idle.

Each figure is the median of --runs starts. Nothing here decides pass or fail.
"""
import argparse
import os
import shutil
import statistics
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests" / "e2e"))
sys.path.insert(0, str(ROOT / "tests" / "tools"))

from harness import IDS, Bench, WineSession, wait_until  # noqa: E402
from update_fixture import UpdateServer, release_key_of  # noqa: E402

SENTENCES = [
    "Tooi ddang gox tieengs Vieetj trong khi chowi game. ",
    "Hoom nay trowif ddepj quas, chungs minhf ddi chowi nhes! ",
    "Nguwowif ta noois raawts nhieeuf veef phaanf meemf nafy. ",
]
MOMENTS = ["2 s", "15 s (after the check)", "after typing", "after a download"]
# Libraries of the network and crypto stack, by a part of their file name.
STACK = ("winhttp", "bcrypt", "crypt32", "secur32", "schannel", "ws2_32", "gnutls", "rpcrt4", "combase", "ole32")
IDLE_SECONDS = 60


def memory_kb(pid):
    """(USS, RSS) in kB from smaps_rollup."""
    fields = {}
    with open(f"/proc/{pid}/smaps_rollup") as rollup:
        for line in rollup:
            parts = line.split()
            if len(parts) >= 2 and parts[0].endswith(":") and parts[1].isdigit():
                fields[parts[0][:-1]] = int(parts[1])
    return fields["Private_Clean"] + fields["Private_Dirty"], fields["Rss"]


def stack_modules(pid):
    """The files of STACK that the process maps."""
    found = set()
    with open(f"/proc/{pid}/maps") as maps:
        for line in maps:
            name = os.path.basename(line.split()[-1]) if len(line.split()) >= 6 else ""
            if any(part in name.lower() for part in STACK):
                found.add(name)
    return sorted(found)


def context_switches(pid):
    """(voluntary, involuntary) summed over the process's threads."""
    voluntary = involuntary = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as status:
                for line in status:
                    if line.startswith("voluntary_ctxt_switches:"):
                        voluntary += int(line.split()[1])
                    elif line.startswith("nonvoluntary_ctxt_switches:"):
                        involuntary += int(line.split()[1])
        except OSError:
            pass  # a thread that ended meanwhile
    return voluntary, involuntary


def one_run(session, folder, server, zumira_exe, minimal_exe, release_exe):
    bench = Bench(session, folder)
    figures = {"ZUMIRA": {}, "minimal": {}}
    try:
        # A signed 0.6 whose served body is then swapped: the check offers it, and the
        # download fails its digest check, so ZUMIRA keeps running.
        server.clear()
        server.publish(release_exe, "0.6")
        server.put("ZUMIRA.exe", Path(release_exe).read_bytes() + b"changed")

        app = folder / "app"
        app.mkdir(parents=True)
        shutil.copy2(zumira_exe, app / "ZUMIRA.exe")
        started = time.monotonic()
        zumira = bench.start_exe(app / "ZUMIRA.exe", name="ZUMIRA")
        minimal = bench.start_exe(minimal_exe, name="minimal")
        programs = {"ZUMIRA": zumira, "minimal": minimal}
        if not bench.wait_zumira_window(10):
            raise RuntimeError(f"ZUMIRA did not start: {zumira.log()}")

        def sample(moment):
            for name, process in programs.items():
                if not process.running():
                    raise RuntimeError(f"{name} ended before {moment}: {process.log()}")
                figures[name][moment] = memory_kb(process.pid)

        def at(seconds):
            time.sleep(max(0.0, started + seconds - time.monotonic()))

        at(2)
        sample(MOMENTS[0])
        at(15)
        checks = [r for r in server.requests() if r[0].startswith("/version.json")]
        if not checks:
            raise RuntimeError("no update check reached the host by 15 s")
        sample(MOMENTS[1])

        target = bench.start_target()
        for sentence in SENTENCES:
            bench.type(sentence)
        target.wait_stable()
        time.sleep(1)
        sample(MOMENTS[2])
        target.close()

        before = len(server.requests())
        bench.post_command(IDS.CMD_UPDATE)
        if not wait_until(lambda: any(r[0] == "/ZUMIRA.exe" for r in server.requests()[before:]), 20):
            raise RuntimeError("the download did not reach the host")
        time.sleep(3)  # the helper ends, the tray takes its answer
        sample(MOMENTS[3])
        for name, process in programs.items():
            figures[name]["modules"] = stack_modules(process.pid)

        counts = {name: context_switches(p.pid) for name, p in programs.items()}
        time.sleep(IDLE_SECONDS)
        for name, process in programs.items():
            after = context_switches(process.pid)
            figures[name]["idle"] = (after[0] - counts[name][0], after[1] - counts[name][1])
        bench.stop_zumira(zumira)
        minimal.kill()
    finally:
        bench.close()
    return figures


def median_pair(pairs):
    return tuple(int(statistics.median(p[i] for p in pairs)) for i in range(2))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=str(ROOT / "build" / "win"), help="the Windows build folder")
    parser.add_argument("--exe", help="the ZUMIRA.exe to measure (default: the build's)")
    parser.add_argument("--runs", type=int, default=3, help="starts of each program; the median is printed")
    args = parser.parse_args()

    build = Path(args.build).resolve()
    os.environ["ZUMIRA_BUILD"] = str(build)
    zumira_exe = Path(args.exe).resolve() if args.exe else build / "ZUMIRA.exe"
    minimal_exe = build / "tests" / "tools" / "zumira_minimal_tray.exe"
    session = WineSession()
    missing = session.check() + [str(p) for p in (zumira_exe, minimal_exe) if not p.is_file()]
    if missing:
        sys.exit("measure-tray: missing " + ", ".join(missing))
    key, _ = release_key_of(str(build))
    if not key:
        sys.exit(f"measure-tray: {build} has no ZUMIRA_TEST_RELEASE_KEY (configure it as scripts/test.sh does)")
    session.start()
    work = build / "measure"
    shutil.rmtree(work, ignore_errors=True)
    server = UpdateServer(str(build / "update-server-measure"), str(build / "tests" / "tools" / "zumira_import_ca.exe"),
                          session.env, key)
    runs = []
    try:
        server.start()
        for run in range(args.runs):
            runs.append(one_run(session, work / f"run{run}", server, zumira_exe, minimal_exe, build / "ZUMIRA.exe"))
    finally:
        server.stop()
        session.stop()

    print(f"ZUMIRA: {zumira_exe}  (median of {len(runs)} starts, kB)")
    print(f"{'moment':<24} {'minimal RSS/USS':>17} {'ZUMIRA RSS/USS':>17} {'own RSS/USS':>17}")
    for moment in MOMENTS:
        zu, zr = median_pair([r["ZUMIRA"][moment] for r in runs])
        mu, mr = median_pair([r["minimal"][moment] for r in runs])
        print(f"{moment:<24} {mr:>8,} /{mu:>7,} {zr:>8,} /{zu:>7,} {zr - mr:>+8,} /{zu - mu:>+7,}")
    zv, zi = median_pair([r["ZUMIRA"]["idle"] for r in runs])
    mv, mi = median_pair([r["minimal"]["idle"] for r in runs])
    print(f"context switches over {IDLE_SECONDS} s idle, voluntary / involuntary: "
          f"minimal {mv} / {mi}, ZUMIRA {zv} / {zi}")
    for name in ("ZUMIRA", "minimal"):
        modules = sorted({m for r in runs for m in r[name]["modules"]})
        print(f"{name} maps after the download: {', '.join(modules) or 'none of ' + '/'.join(STACK)}")


if __name__ == "__main__":
    main()
