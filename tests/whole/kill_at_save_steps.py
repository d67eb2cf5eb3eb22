#!/usr/bin/env python3
"""Killed at each step of a save: kova saving its configuration and graver saving a map are
stopped exactly in the middle of writing the temporary file, just before its rename and just
after it (the atomic write stops the process itself when KOVA_TEST_STOP_AT names the step and
the file), then killed with SIGKILL. The file is then the old one or the new one, byte for byte;
nothing appears beside the station directory; the next start removes the temporary file.

kill_at_save_steps.py KOVA GRAVER SOURCE_DIR
"""
import os
import pathlib
import shutil
import signal
import subprocess
import sys
import tempfile
import time

KOVA, GRAVER, SOURCE = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
FIRST_RUN_KEYS = SOURCE / "tests/whole/data/core_firstrun.keys"
MAP = SOURCE / "tests/whole/graver_data/XX.MAP"
# Which bytes each step must leave under the file's name.
STEPS = {"write": "old", "rename": "old", "renamed": "new"}
# kova: DGPS switched on (SETUP GPS MODES D), then SAVE with the extension kept.
KOVA_SAVE = "wait 1\nkey ALT-S\ntype GMD\nkey ALT-S\ntype S\nkey ENTER\nwait 2\n"
# graver: the current point deleted, then FILES Save under the same name; then quit unsaved.
# Every run starts at the same moment, so the new file is the same each time.
CLOCK = ["--clock", "virtual", "--clock-start", "2026-03-01 12:00:00"]
GRAVER_SAVE = "type ED\ntype FS\nkey ENTER\nwait 1\n"


def env(stop=None):
    e = dict(os.environ)
    e.pop("DISPLAY", None)
    e.pop("WAYLAND_DISPLAY", None)
    e.pop("KOVA_TEST_STOP_AT", None)
    if stop:
        e["KOVA_TEST_STOP_AT"] = stop
    return e


def stopped(pid, limit_s=60):
    """Waits until the process has stopped itself; False when it ended or the time ran out."""
    end = time.monotonic() + limit_s
    while time.monotonic() < end:
        got, status = os.waitpid(pid, os.WNOHANG | os.WUNTRACED)
        if got == pid:
            return os.WIFSTOPPED(status)
        time.sleep(0.02)
    return False


def run(command, keys, stop=None):
    """Runs to the end of its keys, or, with `stop`, to the named step; then kills it there."""
    if stop is None:
        subprocess.run(command + ["--keys", str(keys)], env=env(), capture_output=True,
                       timeout=120, check=False)
        return True
    proc = subprocess.Popen(command + ["--keys", str(keys)], env=env(stop),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    reached = stopped(proc.pid)
    os.kill(proc.pid, signal.SIGKILL)
    os.waitpid(proc.pid, 0)
    proc.returncode = -9  # reaped here, not by Popen
    return reached


def check_program(name, scratch, prepare, command, keys_text, target):
    """Kills the program at each step; returns the failures."""
    failures = []
    keys = scratch / f"{name}.keys"
    keys.write_text(keys_text)
    outer = scratch / f"{name}-outer"
    station = outer / "st"
    prepare(station)
    pristine = scratch / f"{name}-pristine"
    shutil.copytree(station, pristine, symlinks=True)
    old = (station / target).read_bytes()
    run(command(station), keys)
    new = (station / target).read_bytes()
    if new == old:
        return [f"{name}: the save changed nothing, so old and new cannot be told apart"]
    for step, expected in STEPS.items():
        shutil.rmtree(station)
        shutil.copytree(pristine, station, symlinks=True)
        if not run(command(station), keys, f"{step}:{target.name}"):
            failures.append(f"{name} {step}: never reached the step")
            continue
        temp = station / target.parent / (target.name + ".tmp~")
        # The stop was inside the write: half the new text, or all of it, waits to be renamed.
        want_temp = {"write": new[:len(new) // 2], "rename": new, "renamed": None}[step]
        got_temp = temp.read_bytes() if temp.exists() else None
        if got_temp != want_temp:
            failures.append(f"{name} {step}: the temporary file is not as the step leaves it")
        left = (station / target).read_bytes()
        want = old if expected == "old" else new
        if left != want:
            failures.append(f"{name} {step}: {target.name} is not the {expected} file "
                            f"({len(left)} bytes, {expected} has {len(want)})")
        beside = sorted(p.name for p in outer.iterdir())
        if beside != ["st"]:
            failures.append(f"{name} {step}: files beside the station: {beside}")
        # A start after the kill clears what it left and keeps the file as it is.
        idle = scratch / "idle.keys"
        idle.write_text("wait 1\n")
        run(command(station), idle)
        stale = sorted(str(p.relative_to(station)) for p in station.rglob("*.tmp~"))
        if stale:
            failures.append(f"{name} {step}: temporary files after the next start: {stale}")
        if (station / target).read_bytes() != want:
            failures.append(f"{name} {step}: {target.name} changed at the next start")
    return failures


def main():
    with tempfile.TemporaryDirectory() as tmp:
        scratch = pathlib.Path(tmp)

        def kova_station(station):
            station.parent.mkdir(parents=True)
            subprocess.run([KOVA, "--dir", str(station), "--video", "headless", "--keys",
                            str(FIRST_RUN_KEYS)], env=env(), capture_output=True, timeout=60,
                           check=True)

        def graver_station(station):
            kova_station(station)
            shutil.copy(MAP, station / "MAPS" / "KILL.MAP")

        failures = check_program(
            "kova", scratch, kova_station,
            lambda st: [KOVA, "--dir", str(st), "--video", "headless"] + CLOCK, KOVA_SAVE,
            pathlib.Path("CFIG77d.KOV"))
        failures += check_program(
            "graver", scratch, graver_station,
            lambda st: [GRAVER, "--dir", str(st), "--video", "headless"] + CLOCK +
            ["MAPS\\KILL.MAP"],
            GRAVER_SAVE, pathlib.Path("MAPS/KILL.MAP"))
    for f in failures:
        print("FAIL:", f)
    print(f"{2 * len(STEPS)} kills, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
