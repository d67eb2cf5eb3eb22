"""A TNC unplugged while kova runs: tncsim closes its pty and makes a new one under the same
name; kova reports it, reopens the port and initialises the TNC again, and goes on receiving."""

import sys
import threading

from ports_common import Run, find_in_order, init_sequence


def main():
    kova, tncsim, source = sys.argv[1:4]
    run = Run(kova, tncsim, source)
    try:
        run.start_tncsim(["@12", "W3ABC>KOVA,WIDE*:N0DEMO   :Back again{8"],
                         ["--replug-delay", "2"])
        # Unplugged 4 s after the start, back 2 s later; kova runs for 16 s.
        timer = threading.Timer(4, run.unplug)
        timer.start()
        result = run.run_kova(["wait 16", "type Q", "type Q", "key ENTER", "wait 1"])
        timer.cancel()
        if result.returncode != 0:
            raise AssertionError("kova ended with %d:\n%s%s" %
                                 (result.returncode, result.stdout, result.stderr))
        lines = [line for _, line in run.records()]
        want = init_sequence(run)
        first = find_in_order(lines, want)
        second = find_in_order(lines, want, first)
        find_in_order(lines, ["W3ABC    :ack8", "B E 120"], second)
        print("ok: initialised twice, %d lines recorded" % len(lines))
    finally:
        run.finish()


if __name__ == "__main__":
    main()
