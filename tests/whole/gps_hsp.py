"""Single-port switching (HSP): the GPS shares the TNC port behind a switch on its DTR line. The
stand-in TNC (with a simulated GPS behind its switch) keeps every control-line change in its record; there the cycle shows: DTR off
(to the GPS) once a poll period, back on as soon as a fix is complete, or after 2.2 s when no
sentence comes. The GPS's sentences on the shared port move the own station."""

import os
import re
import subprocess
import sys

from ports_common import Run

POLL_S = 30


def configure(path):
    with open(path, newline="") as f:
        lines = f.read().split("\r\n")
    lines[10] = '0,"NONE"'      # no device on a second port
    lines[11] = '-1,-1,"4800"'  # single-port mode with hardware switching
    lines[16] = "%d,180" % POLL_S
    with open(path, "w", newline="") as f:
        f.write("\r\n".join(lines))


def rmc(k):
    body = "GPRMC,12%02d%02d,A,3853.710,N,077%05.2f0,W,018.0,090.0,251226,," % (
        k // 60, k % 60, 2.18 - 0.01 * k)
    s = 0
    for c in body:
        s ^= ord(c)
    return "$%s*%02X" % (body, s)


def run_station(kova, tncsim, source, gps_lines, minutes):
    run = Run(kova, tncsim, source)
    configure(os.path.join(run.station, "CFIG77d.KOV"))
    open(os.path.join(run.station, "SYSTEM", "PLAY.LOG"), "w").close()
    with open(os.path.join(run.station, "SYSTEM", "GPS.NMA"), "w") as f:
        f.write("\n".join(gps_lines) + "\n")
    keys = os.path.join(run.dir, "keys.txt")
    with open(keys, "w") as f:
        f.write("wait %d\ntype Q\ntype Q\nkey ENTER\nwait 1\n" % (minutes * 60))
    result = subprocess.run(
        [kova, "--dir", run.station, "--video", "headless", "--clock", "virtual",
         "--clock-start", "2026-12-25 07:00:00", "--keys", keys,
         "--port", "COM1=sim:SYSTEM\\PLAY.LOG,record=" + run.record + ",echo" +
         (",gps=SYSTEM\\GPS.NMA" if gps_lines else "")],
        capture_output=True, text=True, timeout=100)
    if result.returncode != 0:
        raise AssertionError("kova ended with %d:\n%s%s" %
                             (result.returncode, result.stdout, result.stderr))
    switches = []  # (time, "DTR off"/"DTR on")
    with open(run.record) as f:
        for raw in f:
            parts = raw.rstrip("\n").split("\t", 2)
            if len(parts) == 3 and parts[1] == "line" and parts[2].startswith("DTR"):
                switches.append((float(parts[0]), parts[2]))
    lines = [line for _, line in run.records()]
    run.finish()
    return switches, lines


def cycles(switches):
    """(time on the GPS, time on the TNC before the next switch) of each cycle."""
    assert switches and switches[0][1] == "DTR off", "no switch to the GPS: %s" % switches[:4]
    out = []
    for i in range(0, len(switches) - 1, 2):
        off, on = switches[i], switches[i + 1]
        assert (off[1], on[1]) == ("DTR off", "DTR on"), "out of turn: %s" % switches
        next_off = switches[i + 2][0] if i + 2 < len(switches) else None
        out.append((on[0] - off[0], None if next_off is None else next_off - on[0]))
    return out


def main():
    kova, tncsim, source = sys.argv[1:4]
    # A GPS that sends nothing: each switch times out after 2.2 s.
    switches, _ = run_station(kova, tncsim, source, [], 3)
    got = cycles(switches)
    assert len(got) >= 4, "too few cycles: %s" % switches
    for on_gps, on_tnc in got:
        assert 2.2 < on_gps < 2.6, "time-out after %.2f s: %s" % (on_gps, got)
        assert on_tnc is None or POLL_S <= on_tnc < POLL_S + 1, "TNC for %s s: %s" % (on_tnc, got)

    # A GPS behind the switch that sends an RMC every second: each switch ends with the first
    # complete fix.
    switches, lines = run_station(kova, tncsim, source, [rmc(k) for k in range(3600)], 8)
    got = cycles(switches)
    assert len(got) >= 10, "too few cycles: %s" % switches
    for on_gps, on_tnc in got:
        assert on_gps <= 1.2, "on the GPS for %.2f s with a fix every second: %s" % (on_gps, got)
        assert on_tnc is None or POLL_S <= on_tnc < POLL_S + 1, "TNC for %s s: %s" % (on_tnc, got)
    reports = [l for l in lines if re.search(r"3853\.71N.077\d\d\.\d\dW", l)]
    assert reports, "no own position from the shared GPS:\n%s" % "\n".join(lines)
    print("ok: %d cycles ended with a fix; %d own reports" % (len(got), len(reports)))


if __name__ == "__main__":
    main()
