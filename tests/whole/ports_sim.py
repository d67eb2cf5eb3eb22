"""The stand-in TNC inside kova ("--port COM1=sim:..."): under the virtual clock five minutes of
the demo log play in a moment; kova initialises the TNC, acknowledges the messages the log
carries for N0DEMO, goes on after the operator turns back from the quit notice, and restores
the TNC when he does quit."""

import os
import shutil
import subprocess
import sys
import time

from ports_common import Run, find_in_order, init_sequence


def main():
    kova, tncsim, source = sys.argv[1:4]
    run = Run(kova, tncsim, source)
    try:
        shutil.copy(os.path.join(source, "share", "demo", "station", "SYSTEM", "DEMO.LOG"),
                    os.path.join(run.station, "SYSTEM", "DEMO.LOG"))
        keys = os.path.join(run.dir, "keys.txt")
        with open(keys, "w") as f:
            f.write("wait 60\ntype Q\nkey ENTER\n"             # quit notice: back to work
                    "wait 260\ntype Q\ntype Q\nkey ENTER\nwait 1\n")
        started = time.time()
        result = subprocess.run(
            [kova, "--dir", run.station, "--video", "headless", "--clock", "virtual",
             "--keys", keys, "--port",
             "COM1=sim:SYSTEM\\DEMO.LOG,record=" + run.record + ",echo"],
            capture_output=True, text=True, timeout=100)
        if result.returncode != 0:
            raise AssertionError("kova ended with %d:\n%s%s" %
                                 (result.returncode, result.stdout, result.stderr))
        lines = [line for _, line in run.records()]
        want = init_sequence(run)
        assert lines[:len(want)] == want, "start-up sequence:\n%s" % "\n".join(lines)
        # The log's messages to N0DEMO at 45 s and 300 s, acknowledged as they came.
        after = find_in_order(lines, ["W3XBA    :ack1", "K3XAB-9  :ack2"], len(want))
        find_in_order(lines, ["^C", "B E 120"] + run.restore_lines() + ["AUTOLF ON"], after)
        assert lines.count("B E 120") == 1, "restored more than once:\n%s" % "\n".join(lines)
        # The record's clock is kova's virtual one: five minutes passed in it.
        times = [float(raw.split("\t")[0]) for raw in open(run.record)]
        assert times[-1] - times[0] > 300, "record spans %.1f s" % (times[-1] - times[0])
        print("ok: %d lines, %.1f s of virtual time in %.1f s" %
              (len(lines), times[-1] - times[0], time.time() - started))
    finally:
        run.finish()


if __name__ == "__main__":
    main()
