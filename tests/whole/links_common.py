"""Shared pieces of the whole-program tests of the KISS and feed links: tncsim as a KISS TNC or
a feed server that can be killed and started again, an AX.25 reader of our own for the frames
kova sent, and the stations kova kept in its backup."""

import os
import signal
import subprocess
import time

from ports_common import Run


def decode_ax25(hex_text):
    """(source, destination, [digipeaters], info) of a UI frame given in hex; raises when the
    frame is not one."""
    data = bytes.fromhex(hex_text)
    addresses = []
    at = 0
    while True:
        field = data[at:at + 7]
        assert len(field) == 7, "address field cut short: %s" % hex_text
        call = bytes(b >> 1 for b in field[:6]).decode("ascii").rstrip()
        ssid = (field[6] >> 1) & 0x0F
        addresses.append(call if ssid == 0 else "%s-%d" % (call, ssid))
        at += 7
        if field[6] & 1:
            break
        assert len(addresses) < 10, "no end of address: %s" % hex_text
    assert data[at] == 0x03 and data[at + 1] == 0xF0, "not a UI frame: %s" % hex_text
    return addresses[1], addresses[0], addresses[2:], data[at + 2:].decode("latin-1")


class Peer:
    """One tncsim process after another on the same TCP port or pty link."""

    def __init__(self, run, mode, extra=()):
        self.run = run
        self.mode = mode  # ["--kiss"] or ["--feed", ...]
        self.extra = list(extra)
        self.proc = None
        self.port = 0
        self.count = 0

    def start(self, play_lines, where):
        """where: ("listen", port) or ("pty", link). Returns the record file."""
        self.count += 1
        play = os.path.join(self.run.dir, "play%d.txt" % self.count)
        record = os.path.join(self.run.dir, "record%d.txt" % self.count)
        with open(play, "w") as f:
            f.write("\n".join(play_lines) + "\n")
        kind, value = where
        place = ["--listen", str(value)] if kind == "listen" else ["--pty", value]
        self.proc = subprocess.Popen([self.run.tncsim, *place, *self.mode, *self.extra,
                                      "--play", play, "--record", record],
                                     stdout=subprocess.PIPE, text=True)
        first = self.proc.stdout.readline().split()
        if kind == "listen":
            assert first and first[0] == "LISTENING", "tncsim said %r" % first
            self.port = int(first[1].rsplit(":", 1)[1])
        else:
            assert first and first[0] == "PTY", "tncsim said %r" % first
        now = time.localtime()
        self.started_local_s = now.tm_hour * 3600 + now.tm_min * 60 + now.tm_sec
        return record

    def kill(self):
        self.proc.send_signal(signal.SIGTERM)
        self.proc.wait(5)

    def finish(self):
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait(5)


def tagged(record, tag):
    """(time, line) of the record lines with `tag`."""
    out = []
    if not os.path.exists(record):
        return out
    with open(record, encoding="latin-1") as f:
        for raw in f:
            parts = raw.rstrip("\n").split("\t", 2)
            if len(parts) == 3 and parts[1] == tag:
                out.append((float(parts[0]), parts[2]))
    return out


def run_kova(run, port, seconds, extra_keys=()):
    """kova with COM1 on `port` for `seconds`, then quit (the backup is written)."""
    keys = ["wait %d" % seconds, *extra_keys, "type Q", "type Q", "key ENTER", "key ENTER",
            "wait 2"]
    key_file = os.path.join(run.dir, "keys.txt")
    with open(key_file, "w") as f:
        f.write("\n".join(keys) + "\n")
    result = subprocess.run([run.kova, "--dir", run.station, "--video", "headless",
                             "--clock", "real", "--keys", key_file, "--port", "COM1=" + port,
                             "--snapshot", os.path.join(run.dir, "end.png")],
                            capture_output=True, text=True, timeout=seconds + 60)
    if result.returncode != 0:
        raise AssertionError("kova ended with %d:\n%s%s" %
                             (result.returncode, result.stdout, result.stderr))
    return result


def backup_text(run):
    path = os.path.join(run.station, "BAKS", "BACKUP.BK")
    assert os.path.exists(path), "no backup written"
    with open(path, encoding="latin-1") as f:
        return f.read()


def kill_and_restart_later(peer, kill_at_s, back_at_s, play_lines, where, records):
    """Kills the peer `kill_at_s` after now and starts the next one `back_at_s` after now."""
    import threading

    def later():
        time.sleep(kill_at_s)
        peer.kill()
        time.sleep(back_at_s - kill_at_s)
        records.append(peer.start(play_lines, where))
        records.append(peer.started_local_s)

    thread = threading.Thread(target=later)
    thread.start()
    return thread


__all__ = ["Run", "Peer", "decode_ax25", "tagged", "run_kova", "backup_text",
           "kill_and_restart_later"]
