"""kova reads a GPS through the gpsd daemon ("--port COM2=gpsd:127.0.0.1:PORT"): gpsfake plays a
recorded drive to a gpsd of its own on a free loopback port, and the own position that kova
saves follows the drive. Skipped when gpsfake (Debian's gpsd-clients) is not installed."""

import os
import re
import shutil
import socket
import subprocess
import sys
import time

from ports_common import Run

SKIP = 77  # ctest's SKIP_RETURN_CODE


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_listening(port, proc, seconds):
    deadline = time.time() + seconds
    while time.time() < deadline:
        if proc.poll() is not None:
            raise AssertionError("gpsfake ended at once:\n%s" % proc.stdout.read())
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=0.5):
                return
        except OSError:
            time.sleep(0.1)
    raise AssertionError("gpsd did not listen on port %d" % port)


def configure(path):
    with open(path, newline="") as f:
        lines = f.read().split("\r\n")
    lines[10] = '-1,"COM2:"'  # the GPS on the second port
    lines[16] = "2,540"       # read it every 2 s
    with open(path, "w", newline="") as f:
        f.write("\r\n".join(lines))


def main():
    kova, tncsim, source = sys.argv[1:4]
    gpsfake = shutil.which("gpsfake")
    if gpsfake is None:
        print("SKIP: gpsfake is not installed (Debian packages gpsd and gpsd-clients)")
        sys.exit(SKIP)
    run = Run(kova, tncsim, source)
    fake = None
    try:
        configure(os.path.join(run.station, "CFIG77d.KOV"))
        open(os.path.join(run.station, "SYSTEM", "EMPTY.LOG"), "w").close()
        port = free_port()
        fake = subprocess.Popen(
            [gpsfake, "-q", "-c", "0.2", "-P", str(port),
             os.path.join(source, "tests", "whole", "data", "gps_drive.nmea")],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        wait_listening(port, fake, 20)
        keys = os.path.join(run.dir, "keys.txt")
        with open(keys, "w") as f:
            f.write("wait 10\nkey ALT-S\ntype s\nkey ENTER\nwait 1\ntype Q\ntype Q\nkey ENTER\n"
                    "wait 1\n")
        result = subprocess.run(
            [kova, "--dir", run.station, "--video", "headless", "--clock", "real", "--keys",
             keys, "--port", "COM1=sim:SYSTEM\\EMPTY.LOG",
             "--port", "COM2=gpsd:127.0.0.1:%d" % port],
            capture_output=True, text=True, timeout=60)
        if result.returncode != 0:
            raise AssertionError("kova ended with %d:\n%s%s" %
                                 (result.returncode, result.stdout, result.stderr))
        with open(os.path.join(run.station, "CFIG77d.KOV"), newline="") as f:
            own = f.read().split("\r\n")[0]
        m = re.search(r"(\d{4}\.\d\d)N.(\d{5}\.\d\d)W", own)
        assert m, "no own position saved: %r" % own
        assert m.group(1) == "3853.71", "the latitude is not the drive's: %r" % own
        assert float(m.group(2)) < 7702.18, "the own position did not follow the drive: %r" % own
        assert "/KOVA/" in own, "the own record is not a GPS fix: %r" % own
        print("ok: own record %s" % own.strip())
    finally:
        if fake is not None and fake.poll() is None:
            fake.terminate()
            try:
                fake.wait(timeout=10)
            except subprocess.TimeoutExpired:
                fake.kill()
        run.finish()


if __name__ == "__main__":
    main()
