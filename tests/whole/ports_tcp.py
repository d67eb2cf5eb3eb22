"""kova with its TNC on a network serial port ("--port COM1=tcp:127.0.0.1:PORT") served by
tncsim --listen: the start-up initialisation arrives whole."""

import subprocess
import sys

from ports_common import Run, init_sequence


def main():
    kova, tncsim, source = sys.argv[1:4]
    run = Run(kova, tncsim, source)
    sim = subprocess.Popen([tncsim, "--listen", "0", "--record", run.record],
                           stdout=subprocess.PIPE, text=True)
    run.sim = sim
    try:
        first = sim.stdout.readline().split()
        if len(first) != 2 or first[0] != "LISTENING":
            raise AssertionError("tncsim said %r" % first)
        keys = run.dir + "/keys.txt"
        with open(keys, "w") as f:
            f.write("wait 4\n")
        result = subprocess.run([kova, "--dir", run.station, "--video", "headless", "--clock",
                                 "real", "--keys", keys, "--port", "COM1=tcp:" + first[1]],
                                capture_output=True, text=True, timeout=60)
        if result.returncode != 0:
            raise AssertionError("kova ended with %d:\n%s%s" %
                                 (result.returncode, result.stdout, result.stderr))
        lines = [line for _, line in run.records()]
        want = init_sequence(run)
        assert lines[:len(want)] == want, "start-up sequence:\n%s" % "\n".join(lines)
        print("ok: %d lines recorded over TCP" % len(lines))
    finally:
        run.finish()


if __name__ == "__main__":
    main()
