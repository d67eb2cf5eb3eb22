#!/usr/bin/env python3
"""First use: the mistakes a newcomer makes give a clear message and the right exit status, and
nothing is created where it should not be; a new station shows a map at once and keeps its
first-run answers.

first_use.py KOVA GRAVER SOURCE_DIR
"""
import os
import pathlib
import subprocess
import sys
import tempfile

KOVA, GRAVER, SOURCE = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
FIRST_RUN_KEYS = SOURCE / "tests/whole/data/core_firstrun.keys"


def run(args, cwd, env=None):
    full_env = dict(os.environ)
    full_env.pop("DISPLAY", None)
    full_env.pop("WAYLAND_DISPLAY", None)
    full_env.update(env or {})
    done = subprocess.run(args, cwd=cwd, env=full_env, capture_output=True, text=True,
                          timeout=60)
    return done.returncode, done.stderr


def tree(path):
    return sorted(str(p.relative_to(path)) for p in pathlib.Path(path).rglob("*"))


def check_cases(scratch):
    keys = pathlib.Path(scratch) / "idle.keys"
    keys.write_text("wait 1\n")
    station = pathlib.Path(scratch) / "st"
    blocker = pathlib.Path(scratch) / "plain-file"
    blocker.write_text("not a folder")
    cases = [
        # (name, arguments, working folder, exit status, text stderr must hold, created?)
        ("unknown option", [KOVA, "--bogus"], scratch, 2, "unknown option --bogus", False),
        ("unknown option, graver", [GRAVER, "--bogus"], scratch, 2, "unknown option --bogus",
         False),
        ("a station directory that cannot be made",
         [KOVA, "--dir", str(blocker / "x"), "--video", "headless", "--keys", str(keys)],
         scratch, 1, "station directory " + str(blocker / "x"), False),
        ("a source checkout is no station", [KOVA, "--video", "headless", "--keys", str(keys)],
         str(SOURCE), 1, "source checkout", False),
        ("headless without keys", [KOVA, "--dir", str(station), "--video", "headless"], scratch,
         2, "no keys script", None),
        ("a window without a display", [KOVA, "--dir", str(station), "--video", "sdl"], scratch,
         2, "no display for the window", None),
        ("a TNC that is not there",
         [KOVA, "--dir", str(station), "--video", "headless", "--keys", str(FIRST_RUN_KEYS),
          "--port", "COM1=/dev/ttyNOPE"], scratch, 0, "COM1: cannot open /dev/ttyNOPE", None),
        ("a map that is not there, graver",
         [GRAVER, "--dir", str(station), "--video", "headless", "--keys", str(keys),
          "nosuchmap.map"], scratch, 0, "map MAPS\\nosuchmap.map not found", None),
        ("headless without keys, graver", [GRAVER, "--dir", str(station), "--video", "headless"],
         scratch, 2, "no keys script", None),
        ("--at with =", [KOVA, "--decode", "--at=2026-12-22 15:30:00", "/dev/null"], scratch, 0,
         "", False),
        ("--at with a blank", [KOVA, "--decode", "--at", "2026-12-22 15:30:00", "/dev/null"],
         scratch, 0, "", False),
    ]
    failures = []
    for name, args, cwd, status, text, creates in cases:
        before = tree(scratch)
        source_before = tree(SOURCE / "station")
        got_status, err = run(args, cwd)
        if got_status != status:
            failures.append(f"{name}: exit {got_status}, wanted {status}\n{err}")
        if text not in err:
            failures.append(f"{name}: stderr lacks {text!r}:\n{err}")
        if creates is False and tree(scratch) != before:
            failures.append(f"{name}: created {set(tree(scratch)) - set(before)}")
        if tree(SOURCE / "station") != source_before:
            failures.append(f"{name}: wrote into the source tree")
    return failures


def check_first_start(scratch):
    station = pathlib.Path(scratch) / "new-station"
    shot = pathlib.Path(scratch) / "first.png"
    status, err = run([KOVA, "--dir", str(station), "--video", "headless", "--keys",
                       str(FIRST_RUN_KEYS), "--snapshot", str(shot)], scratch)
    failures = []
    if status != 0:
        failures.append(f"first start: exit {status}\n{err}")
    if "kova: new station directory " + str(station) not in err:
        failures.append(f"first start: the new station was not announced:\n{err}")
    if not (station / "MAPLISTS" / "MAPLIST.USA").exists():
        failures.append("first start: no map list was given to the new station")
    if not list((station / "MAPS").glob("*.MAP")):
        failures.append("first start: no maps were given to the new station")
    config = station / "CFIG77d.KOV"
    if not config.exists() or not config.read_bytes().startswith(b"N0CALL"):
        failures.append("first start: the first-run answers were not saved")
    if not shot.exists():
        failures.append("first start: no snapshot")
    return failures


def main():
    with tempfile.TemporaryDirectory() as scratch:
        failures = check_cases(scratch) + check_first_start(scratch)
    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
