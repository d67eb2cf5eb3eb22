"""Shared pieces of the whole-program tests of the TNC link: a station directory with the
shipped TNC files and the demo configuration, tncsim on a pty, kova headless on it, and the
record tncsim keeps."""

import os
import shutil
import signal
import subprocess
import tempfile
import time


class Run:
    def __init__(self, kova, tncsim, source):
        self.kova = kova
        self.tncsim = tncsim
        self.source = source
        self.dir = tempfile.mkdtemp(prefix="kova-ports-")
        self.station = os.path.join(self.dir, "station")
        self.link = os.path.join(self.dir, "ttyTNC")
        self.record = os.path.join(self.dir, "record.txt")
        self.sim = None
        os.makedirs(os.path.join(self.station, "SYSTEM"))
        for name in ("initTAPR.tnc", "initAEA.tnc", "RESTORE.TNC"):
            shutil.copy(os.path.join(source, "share", "SYSTEM", name),
                        os.path.join(self.station, "SYSTEM", name))
        shutil.copy(os.path.join(source, "share", "demo", "station", "CFIG77d.KOV"), self.station)

    def start_tncsim(self, play_lines, extra=()):
        play = os.path.join(self.dir, "play.txt")
        with open(play, "w") as f:
            f.write("\n".join(play_lines) + "\n")
        self.sim = subprocess.Popen([self.tncsim, "--pty", self.link, "--play", play,
                                     "--record", self.record, *extra],
                                    stdout=subprocess.PIPE, text=True)
        deadline = time.time() + 10
        while not os.path.islink(self.link):
            if time.time() > deadline or self.sim.poll() is not None:
                raise SystemExit("tncsim did not make its pty")
            time.sleep(0.05)

    def run_kova(self, keys, timeout_s=60):
        key_file = os.path.join(self.dir, "keys.txt")
        with open(key_file, "w") as f:
            f.write("\n".join(keys) + "\n")
        return subprocess.run([self.kova, "--dir", self.station, "--video", "headless",
                               "--clock", "real", "--keys", key_file,
                               "--port", "COM1=" + self.link,
                               "--snapshot", os.path.join(self.dir, "end.png")],
                              capture_output=True, text=True, timeout=timeout_s)

    def unplug(self):
        self.sim.send_signal(signal.SIGUSR1)

    def records(self):
        """(mode, line) for each line tncsim received."""
        out = []
        if not os.path.exists(self.record):
            return out
        with open(self.record) as f:
            for raw in f:
                parts = raw.rstrip("\n").split("\t", 2)
                if len(parts) == 3:
                    out.append((parts[1], parts[2]))
        return out

    def init_lines(self):
        with open(os.path.join(self.station, "SYSTEM", "initTAPR.tnc"), newline="") as f:
            text = f.read()
        return [l for l in text.replace("\r", "").split("\n") if l and not l.startswith("*")]

    def restore_lines(self):
        with open(os.path.join(self.station, "SYSTEM", "RESTORE.TNC"), newline="") as f:
            text = f.read()
        return [l for l in text.replace("\r", "").split("\n") if l and not l.startswith("*")]

    def finish(self):
        if self.sim and self.sim.poll() is None:
            self.sim.terminate()
            try:
                self.sim.wait(5)
            except subprocess.TimeoutExpired:
                self.sim.kill()
        # KOVA_KEEP=1 keeps the station, the record and the snapshot for a look.
        if not os.environ.get("KOVA_KEEP"):
            shutil.rmtree(self.dir, ignore_errors=True)


def find_in_order(lines, wanted, start=0):
    """Index after the last of `wanted` found in order from `start`, or raises."""
    i = start
    for w in wanted:
        while i < len(lines) and lines[i] != w:
            i += 1
        if i == len(lines):
            raise AssertionError("missing %r (in order) in the record:\n%s" %
                                 (w, "\n".join(lines)))
        i += 1
    return i


def init_sequence(run):
    return (["^C", "^C", "^C"] + run.init_lines() +
            ["UN KOVA VIA RELAY,WIDE", "MYCALL N0DEMO", "MYA RELAY", "conv"])
