"""kova and the stand-in TNC through a real pty: the start-up initialisation, a received
message acknowledged (the played line went through the intake), and the quit sequence."""

import sys

from ports_common import Run, find_in_order, init_sequence


def main():
    kova, tncsim, source = sys.argv[1:4]
    run = Run(kova, tncsim, source)
    try:
        run.start_tncsim(["@4", "W3ABC>KOVA,WIDE*:!3854.00N/07702.00W-Test station",
                          "W3ABC>KOVA,WIDE*:N0DEMO   :Hello from the test{7"])
        result = run.run_kova(["wait 9", "type Q", "type Q", "key ENTER", "wait 1"])
        if result.returncode != 0:
            raise AssertionError("kova ended with %d:\n%s%s" %
                                 (result.returncode, result.stdout, result.stderr))
        lines = [line for _, line in run.records()]
        # The initialisation, in order and together.
        want = init_sequence(run)
        assert lines[:len(want)] == want, "start-up sequence:\n%s" % "\n".join(lines)
        # The message that tncsim played reached the decoder: kova acknowledged it.
        after_ack = find_in_order(lines, ["W3ABC    :ack7"], len(want))
        # Q: the restore sequence.
        find_in_order(lines, ["^C", "B E 120"] + run.restore_lines() + ["AUTOLF ON"],
                      after_ack)
        print("ok: %d lines recorded" % len(lines))
    finally:
        run.finish()


if __name__ == "__main__":
    main()
