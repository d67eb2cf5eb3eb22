"""A weather station on COM2 (the stand-in "sim-wx:", Ultimeter II records) and the stand-in TNC
on COM1: under the virtual clock kova polls the station, fills its own weather report and
transmits it; a Davis that never answers does not hold the program up; the same Ultimeter
served by the standalone tncsim (--wx) on a pty does the same on the real clock."""

import os
import subprocess
import sys
import time

from ports_common import Run


def configure(run, wx_type, rain_gauge):
    path = os.path.join(run.station, "CFIG77d.KOV")
    with open(path, newline="") as f:
        lines = f.read().split("\r\n")
    lines[10] = '0,"COM2:"'                      # the second port
    lines[12] = "%d,%d,0" % (wx_type, rain_gauge)  # weather station type, rain gauge
    lines[16] = "15,540"                         # poll period
    with open(path, "w", newline="") as f:
        f.write("\r\n".join(lines))


def run_kova(run, keys, wx_device, seconds):
    with open(os.path.join(run.station, "SYSTEM", "PLAY.LOG"), "w") as f:
        f.write("@%d\n" % seconds)
    key_file = os.path.join(run.dir, "keys.txt")
    with open(key_file, "w") as f:
        f.write("\n".join(keys) + "\n")
    result = subprocess.run(
        [run.kova, "--dir", run.station, "--video", "headless", "--clock", "virtual",
         "--keys", key_file,
         "--port", "COM1=sim:SYSTEM\\PLAY.LOG,record=" + run.record,
         "--port", "COM2=" + wx_device],
        capture_output=True, text=True, timeout=100)
    if result.returncode != 0:
        raise AssertionError("kova ended with %d:\n%s%s" %
                             (result.returncode, result.stdout, result.stderr))
    return [line for _, line in run.records()]


def ultimeter(kova, tncsim, source):
    run = Run(kova, tncsim, source)
    try:
        configure(run, -1, 100)
        with open(os.path.join(run.station, "SYSTEM", "WX.TXT"), "w") as f:
            f.write("; Ultimeter II: 90 degrees, 100 km/h, 64 F, rain counter 18\n"
                    "#4647800000012\n")
        lines = run_kova(run, ["wait 120", "type Q", "type Q", "key ENTER", "wait 1"],
                         "sim-wx:SYSTEM\\WX.TXT", 130)
        sent = [l for l in lines if "_090/" in l]
        assert sent, "no own weather report sent:\n%s" % "\n".join(lines)
        # The first decode fills the rain history: no rain in the last hour or day yet.
        assert any(l.endswith("/T064/R000p000g062UII") for l in sent), "\n".join(sent)
        print("ok: %d own weather reports, last %r" % (len(sent), sent[-1]))
    finally:
        run.finish()


def silent_davis(kova, tncsim, source):
    run = Run(kova, tncsim, source)
    try:
        configure(run, -5, 0)
        with open(os.path.join(run.station, "SYSTEM", "WX.TXT"), "w") as f:
            f.write("; a Davis station that never answers\n")
        lines = run_kova(run, ["wait 90", "type Q", "type Q", "key ENTER", "wait 1"],
                         "sim-wx:SYSTEM\\WX.TXT,davis", 100)
        assert "B E 120" in lines, "kova did not reach its quit:\n%s" % "\n".join(lines)
        assert not any("Dvs" in l for l in lines), "\n".join(lines)
        print("ok: a silent Davis station, %d lines to the TNC" % len(lines))
    finally:
        run.finish()


def manual_entry_and_query(kova, tncsim, source):
    run = Run(kova, tncsim, source)
    try:
        answers = ["45", "10", "75", "60", "2S", "132", "light snow"]
        keys = ["wait 30", "type W", "type E"]
        for a in answers:
            keys += ["type " + a, "key ENTER"]
        keys += ["wait 30", "type W", "type Q", "wait 10",
                 "type Q", "type Q", "key ENTER", "wait 1"]
        with open(os.path.join(run.station, "SYSTEM", "WX.TXT"), "w") as f:
            f.write("#4647800000012\n")
        lines = run_kova(run, keys, "sim-wx:SYSTEM\\WX.TXT", 90)
        sent = [l for l in lines if "_045/010/t 75" in l]
        assert sent, "the typed weather was not sent:\n%s" % "\n".join(lines)
        assert any("/D 60b0132s002/WX rept" in l for l in sent), "\n".join(sent)
        assert any(l.endswith("?WX?") for l in lines), "no weather query:\n%s" % "\n".join(lines)
        print("ok: typed weather %r and the weather query sent" % sent[-1])
    finally:
        run.finish()


def standalone_ultimeter(kova, tncsim, source):
    """The same station served by the standalone tncsim on a pty, on the real clock."""
    run = Run(kova, tncsim, source)
    wx = None
    try:
        configure(run, -1, 100)
        path = os.path.join(run.station, "CFIG77d.KOV")
        with open(path, newline="") as f:
            lines = f.read().split("\r\n")
        lines[16] = "2,540"  # a poll every 2 s, so a short run sees several
        with open(path, "w", newline="") as f:
            f.write("\r\n".join(lines))
        records = os.path.join(run.dir, "WX.TXT")
        with open(records, "w") as f:
            f.write("; Ultimeter II: 90 degrees, 100 km/h, 64 F, rain counter 18\n"
                    "#4647800000012\n")
        link = os.path.join(run.dir, "ttyWX")
        wx = subprocess.Popen([tncsim, "--pty", link, "--wx", records + ",every=1"],
                              stdout=subprocess.DEVNULL)
        deadline = time.time() + 10
        while not os.path.islink(link):
            if time.time() > deadline or wx.poll() is not None:
                raise AssertionError("tncsim --wx did not make its pty")
            time.sleep(0.05)
        with open(os.path.join(run.station, "SYSTEM", "PLAY.LOG"), "w") as f:
            f.write("@30\n")
        key_file = os.path.join(run.dir, "keys.txt")
        with open(key_file, "w") as f:
            f.write("wait 14\ntype Q\ntype Q\nkey ENTER\nwait 1\n")
        result = subprocess.run(
            [kova, "--dir", run.station, "--video", "headless", "--clock", "real",
             "--keys", key_file,
             "--port", "COM1=sim:SYSTEM\\PLAY.LOG,record=" + run.record,
             "--port", "COM2=" + link],
            capture_output=True, text=True, timeout=60)
        if result.returncode != 0:
            raise AssertionError("kova ended with %d:\n%s%s" %
                                 (result.returncode, result.stdout, result.stderr))
        sent = [line for _, line in run.records() if "_090/" in line]
        assert any(l.endswith("/T064/R000p000g062UII") for l in sent), \
            "no own weather report from the standalone station:\n%s" % "\n".join(
                line for _, line in run.records())
        print("ok: the standalone weather station, %d own weather reports" % len(sent))
    finally:
        if wx and wx.poll() is None:
            wx.terminate()
            wx.wait(timeout=10)
        run.finish()


def main():
    kova, tncsim, source = sys.argv[1:4]
    ultimeter(kova, tncsim, source)
    standalone_ultimeter(kova, tncsim, source)
    silent_davis(kova, tncsim, source)
    manual_entry_and_query(kova, tncsim, source)


if __name__ == "__main__":
    main()
