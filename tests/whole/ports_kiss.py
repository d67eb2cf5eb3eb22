"""kova with a KISS TNC: tncsim --kiss on a TCP port ("kiss-tcp:") or on a pty ("kiss:"). The
frames it plays reach the tables, a broken one changes nothing, kova's own packets leave as UI
frames (read back here with a reader of our own), and the TNC process is killed and started
again mid-run: kova reconnects within its backoff, answers the new TNC's traffic, and has lost
no station."""

import sys

from links_common import (Peer, Run, backup_text, decode_ax25, kill_and_restart_later,
                          run_kova, tagged)


def main():
    kova, tncsim, source, kind = sys.argv[1:5]
    run = Run(kova, tncsim, source)
    peer = Peer(run, ["--kiss"])
    try:
        first_play = ["@5", "W3ABC>KOVA,WIDE1-1*:!3854.12N/07702.45W>first", "@1",
                      "W3ABC>KOVA,WIDE1-1*:N0DEMO   :Hello{1", "not a frame at all"]
        second_play = ["@2", "K3XYZ-9>KOVA,WIDE2-1:!3900.00N/07700.00W-second", "@1",
                       "K3XYZ-9>KOVA:N0DEMO   :Again{2"]
        if kind == "tcp":
            first = peer.start(first_play, ("listen", 0))
            where = ("listen", peer.port)
            device = "kiss-tcp:127.0.0.1:%d" % peer.port
        else:
            where = ("pty", run.link)
            first = peer.start(first_play, where)
            device = "kiss:" + run.link + ",9600"
        later = []
        thread = kill_and_restart_later(peer, 10, 12, second_play, where, later)
        run_kova(run, device, 24)
        thread.join()
        second, second_started = later

        frames = [decode_ax25(hex_text) for _, hex_text in tagged(first, "kiss-hex")]
        acks = [f for f in frames if f[3] == "W3ABC    :ack1"]
        assert acks, "no ack as a frame in the first TNC's record:\n%r" % frames
        assert acks[0][:3] == ("N0DEMO", "KOVA", ["RELAY", "WIDE"]), acks[0]
        again = [(t, decode_ax25(h)) for t, h in tagged(second, "kiss-hex")]
        ack2 = [t for t, f in again if f[3] == "K3XYZ-9  :ack2"]
        assert ack2, "nothing answered after the reconnection:\n%r" % again
        # Lost at 10 s and back at 12 s, it is found by the try 1, 2 or 4 s after the loss; its
        # message comes 3 s after it starts.
        answered_after_s = (ack2[0] - second_started) % 86400
        assert answered_after_s < 3 + 4 + 4, "answered %.1f s after the restart" % answered_after_s
        backup = backup_text(run)
        for call in ("W3ABC", "K3XYZ-9"):
            assert call in backup, "%s lost from the tables:\n%s" % (call, backup)
        print("ok: %d frames before, %d after the restart, answered %.1f s after it" %
              (len(frames), len(again), answered_after_s))
    finally:
        peer.finish()
        run.finish()


if __name__ == "__main__":
    main()
