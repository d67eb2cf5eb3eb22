"""Someone connects to the TNC: the decoder hands the "*** CONNECTED" notice to the TNC
terminal, which prepares the TNC, passes the operator's typing through, and cleans up on ESC."""

import subprocess
import sys

from ports_common import Run, find_in_order, init_sequence


def main():
    kova, tncsim, source = sys.argv[1:4]
    run = Run(kova, tncsim, source)
    try:
        keys = run.dir + "/keys.txt"
        with open(keys, "w") as f:
            f.write("wait 10\ntype hello\nkey ENTER\nkey ESC\nwait 5\n"
                    "type Q\ntype Q\nkey ENTER\nwait 1\n")
        result = subprocess.run(
            [kova, "--dir", run.station, "--video", "headless", "--clock", "virtual",
             "--keys", keys, "--port", "COM1=sim:,record=" + run.record + ",connect=W3XYZ"],
            capture_output=True, text=True, timeout=100)
        if result.returncode != 0:
            raise AssertionError("kova ended with %d:\n%s%s" %
                                 (result.returncode, result.stdout, result.stderr))
        lines = [line for _, line in run.records()]
        start = find_in_order(lines, init_sequence(run))
        prepared = find_in_order(lines, ["^C", "FLOW on", "BK off", "Echo ON", "K"], start)
        typed = find_in_order(lines, ["hello"], prepared)
        cleaned = find_in_order(lines, ["^C", "", "Echo OFF", "FLOW off", "MCON off", "D",
                                        "CONV"], typed)
        find_in_order(lines, ["B E 120", "AUTOLF ON"], cleaned)
        print("ok: %d lines recorded" % len(lines))
    finally:
        run.finish()


if __name__ == "__main__":
    main()
