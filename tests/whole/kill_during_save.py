#!/usr/bin/env python3
"""Killed while saving: kova is killed with SIGKILL at random moments while it saves its
configuration again and again; every time the configuration file is whole (the 47 lines), no
file appears beside the station directory, and the next start removes what a killed save left.

kill_during_save.py KOVA SOURCE_DIR
"""
import os
import pathlib
import random
import signal
import subprocess
import sys
import tempfile
import time

KOVA, SOURCE = sys.argv[1], pathlib.Path(sys.argv[2])
FIRST_RUN_KEYS = SOURCE / "tests/whole/data/core_firstrun.keys"
KILLS = 25


def env():
    e = dict(os.environ)
    e.pop("DISPLAY", None)
    e.pop("WAYLAND_DISPLAY", None)
    return e


def whole(text):
    lines = text.split(b"\r\n")
    return len(lines) == 48 and lines[-1] == b""


def main():
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        outer = pathlib.Path(scratch) / "outer"
        station = outer / "st"
        outer.mkdir()
        subprocess.run([KOVA, "--dir", str(station), "--video", "headless", "--keys",
                        str(FIRST_RUN_KEYS)], env=env(), capture_output=True, timeout=60,
                       check=True)
        config = station / "CFIG77d.KOV"
        if not whole(config.read_bytes()):
            print("FAIL: the first-run answers are not a whole configuration")
            return 1
        saves = pathlib.Path(scratch) / "saves.keys"
        saves.write_text("wait 1\n" + "key ALT-S\ntype S\nkey ENTER\n" * 2000)
        rng = random.Random(27)
        for n in range(KILLS):
            proc = subprocess.Popen([KOVA, "--dir", str(station), "--video", "headless",
                                     "--keys", str(saves)], env=env(),
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(rng.uniform(0.05, 1.5))
            proc.send_signal(signal.SIGKILL)
            proc.wait()
            if not whole(config.read_bytes()):
                failures.append(f"kill {n}: CFIG77d.KOV is not whole")
            beside = sorted(p.name for p in outer.iterdir())
            if beside != ["st"]:
                failures.append(f"kill {n}: files beside the station: {beside}")
        idle = pathlib.Path(scratch) / "idle.keys"
        idle.write_text("wait 1\n")
        subprocess.run([KOVA, "--dir", str(station), "--video", "headless", "--keys",
                        str(idle)], env=env(), capture_output=True, timeout=60)
        left = sorted(str(p.relative_to(station)) for p in station.rglob("*.tmp~"))
        if left:
            failures.append(f"temporary files left after a start: {left}")
        if not whole(config.read_bytes()):
            failures.append("CFIG77d.KOV is not whole after the last start")
    for f in failures:
        print("FAIL:", f)
    print(f"{KILLS} kills, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
