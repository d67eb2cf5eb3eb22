"""The simulated GPS inside kova ("--port COM2=sim-gps:FILE"): under the virtual clock a
one-hour drive east plays in a moment; the own station follows it, and the position
reports kova transmits through the stand-in TNC carry the moving position; the NMEA log
opened from the GPS MODES menu keeps the sentences."""

import os
import re
import shutil
import subprocess
import sys

from ports_common import Run


def gps_config(path):
    with open(path, newline="") as f:
        lines = f.read().split("\r\n")
    lines[10] = '-1,"COM2:"'  # the GPS on the second port
    with open(path, "w", newline="") as f:
        f.write("\r\n".join(lines))


def main():
    kova, tncsim, source = sys.argv[1:4]
    run = Run(kova, tncsim, source)
    try:
        gps_config(os.path.join(run.station, "CFIG77d.KOV"))
        shutil.copy(os.path.join(source, "tests", "whole", "data", "gps_drive.nmea"),
                    os.path.join(run.station, "SYSTEM", "DRIVE.NMA"))
        open(os.path.join(run.station, "SYSTEM", "EMPTY.LOG"), "w").close()
        keys = os.path.join(run.dir, "keys.txt")
        with open(keys, "w") as f:
            # SETUP GPS MODES "NMEAlog" opens the NMEA log for the drive.
            f.write("wait 1\nkey ALT-S\ntype g\ntype m\ntype n\n"
                    "key ALT-S\ntype g\ntype m\ntype k\n"  # and the street-map output
                    "wait 3600\ntype Q\ntype Q\nkey ENTER\nwait 1\n")
        result = subprocess.run(
            [kova, "--dir", run.station, "--video", "headless", "--clock", "virtual",
             "--clock-start", "2026-12-25 07:00:00", "--keys", keys,
             "--port", "COM1=sim:SYSTEM\\EMPTY.LOG,record=" + run.record + ",echo",
             "--port", "COM2=sim-gps:SYSTEM\\DRIVE.NMA",
             "--snapshot", os.path.join(run.dir, "end.png")],
            capture_output=True, text=True, timeout=100)
        if result.returncode != 0:
            raise AssertionError("kova ended with %d:\n%s%s" %
                                 (result.returncode, result.stdout, result.stderr))
        lines = [line for _, line in run.records()]
        # Own position reports: "3853.71N/07702.18W" and on, east as the drive goes.
        longitudes = []
        for line in lines:
            m = re.search(r"3853\.71N.(\d{5}\.\d\d)W", line)
            if m:
                longitudes.append(float(m.group(1)))
        assert len(longitudes) >= 2, "no moving position reports:\n%s" % "\n".join(lines)
        assert longitudes[0] > longitudes[-1], "the reports did not move east: %s" % longitudes
        assert longitudes[-1] < 7702.18, "the last report is still at the start: %s" % longitudes
        assert not any("7702.18" in l and "3853.71" not in l for l in lines)
        logs = [n for n in os.listdir(os.path.join(run.station, "LOGS"))
                if n.startswith("NMEA")]
        assert logs == ["NMEA0700.25"], "NMEA logs: %s" % logs
        with open(os.path.join(run.station, "LOGS", logs[0]), newline="") as f:
            logged = f.read().split("\r\n")
        assert len(logged) > 100 and logged[0].startswith("N0DEMO   $GP"), logged[:3]
        with open(os.path.join(run.station, "STREETS.GPS"), newline="") as f:
            streets = f.read()
        m = re.search(r"^ 38\.89517 +-(\d+\.\d+) +Type- N0DEMO", streets, re.M)
        assert m and float(m.group(1)) < 77.02, "STREETS.GPS: %r" % streets
        print("ok: %d position reports, from %.2f to %.2f" %
              (len(longitudes), longitudes[0], longitudes[-1]))
    finally:
        run.finish()


if __name__ == "__main__":
    main()
