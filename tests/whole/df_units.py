"""DF units on COM2 (the stand-in "sim-df:") through the real kova under the virtual clock, with
the stand-in TNC on COM1: without a vehicle heading the unit's bearings are ignored, the own
report goes out as it was, and the unit never holds the program up. (df_units_test.cpp has the
units with a heading.)"""

import os
import subprocess
import sys

from png_pixels import pixels
from ports_common import Run


def configure(run, second_port, df_unit, df_setup):
    path = os.path.join(run.station, "CFIG77d.KOV")
    with open(path, newline="") as f:
        lines = f.read().split("\r\n")
    lines[10] = '0,"%s"' % second_port
    lines[13] = "%d,%d" % (df_unit, df_setup)
    lines[16] = "10,540"  # the second-port poll period
    with open(path, "w", newline="") as f:
        f.write("\r\n".join(lines))


def run_kova(run, play, extra_ports, seconds):
    with open(os.path.join(run.station, "SYSTEM", "PLAY.LOG"), "w") as f:
        f.write("\n".join(play + ["@%d" % seconds]) + "\n")
    key_file = os.path.join(run.dir, "keys.txt")
    with open(key_file, "w") as f:
        f.write("\n".join(["wait %d" % (seconds - 10), "type Q", "type Q", "key ENTER",
                           "wait 1"]) + "\n")
    command = [run.kova, "--dir", run.station, "--video", "headless", "--clock", "virtual",
               "--keys", key_file,
               "--port", "COM1=sim:SYSTEM\\PLAY.LOG,record=" + run.record]
    for port in extra_ports:
        command += ["--port", port]
    result = subprocess.run(command, capture_output=True, text=True, timeout=100)
    if result.returncode != 0:
        raise AssertionError("kova ended with %d:\n%s%s" %
                             (result.returncode, result.stdout, result.stderr))
    return [line for _, line in run.records()]


def unit_without_a_heading(kova, tncsim, source, unit, option, source_text):
    run = Run(kova, tncsim, source)
    try:
        configure(run, "COM2:", unit, 0)
        with open(os.path.join(run.station, "SYSTEM", "DF.TXT"), "w") as f:
            f.write("; bearings the unit hears, one a second\n40\n51\n")
        lines = run_kova(run, [], ["COM2=sim-df:SYSTEM\\DF.TXT," + option], 90)
        assert "B E 120" in lines, "kova did not reach its quit:\n%s" % "\n".join(lines)
        assert not any(source_text in l for l in lines), "\n".join(lines)
        assert any("kova demo station" in l for l in lines), "\n".join(lines)
        print("ok: %s without a vehicle heading, %d lines to the TNC" % (option, len(lines)))
    finally:
        run.finish()


def range_rings_from_the_plots_menu(kova, tncsim, source):
    """MAP COMMANDS, PLOTS, RngRngs on the demo station's map: the outer ring lies 196 pixels
    round the screen centre (10000 / 51, at any range), in white."""
    run = Run(kova, tncsim, source)
    try:
        snapshot = os.path.join(run.dir, "rings.png")
        key_file = os.path.join(run.dir, "keys.txt")
        with open(key_file, "w") as f:
            f.write("\n".join(["wait 20", "type M", "type P", "type R", "wait 1",
                               "snapshot " + snapshot, "type Q", "type Q", "key ENTER",
                               "wait 1"]) + "\n")
        with open(os.path.join(run.station, "SYSTEM", "PLAY.LOG"), "w") as f:
            f.write("@40\n")
        result = subprocess.run(
            [run.kova, "--dir", run.station, "--video", "headless", "--clock", "virtual",
             "--keys", key_file, "--port", "COM1=sim:SYSTEM\\PLAY.LOG,record=" + run.record],
            capture_output=True, text=True, timeout=100)
        assert result.returncode == 0, result.stdout + result.stderr
        at = pixels(snapshot)
        white = 15
        ring = [at(x, 175) for x in (515, 516, 517)] + [at(x, 175) for x in (123, 124, 125)]
        assert ring.count(white) >= 2, ring
        print("ok: range rings drawn from the PLOTS menu")
    finally:
        run.finish()


def main():
    kova, tncsim, source = sys.argv[1:4]
    unit_without_a_heading(kova, tncsim, source, 99, "doppler", "DSInc DF")
    unit_without_a_heading(kova, tncsim, source, -1, "q9dfx", "Q9DFX DF")
    range_rings_from_the_plots_menu(kova, tncsim, source)


if __name__ == "__main__":
    main()
