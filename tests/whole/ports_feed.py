"""kova on a feed server: tncsim --feed on a TCP port ("feed:"). With the passcode in
PLATFORM.INI kova logs in with it and the area filter of its map, the server's lines reach the
tables, "#" lines do not, keep-alives are answered and own packets leave as
"N0DEMO>KOVA,TCPIP*:..."; the server is killed and started again mid-run and kova logs in
again within its backoff and has lost no station. Without a passcode kova logs in with -1 and
sends the server nothing of its own."""

import os
import re
import sys

from links_common import Peer, Run, backup_text, kill_and_restart_later, run_kova, tagged

LOGIN = re.compile(r"^user N0DEMO pass (\S+) vers kova 7\.7e filter r/38\.9/-77\.0/\d+$")


def with_passcode(kova, tncsim, source):
    run = Run(kova, tncsim, source)
    with open(os.path.join(run.station, "PLATFORM.INI"), "w") as f:
        f.write("PASSCODE=24680\n")
    peer = Peer(run, ["--feed", "--passcode", "24680", "--keepalive", "2"])
    try:
        first = peer.start(["@4", "W3ABC>KOVA,TCPIP*,qAC,T2SIM:!3854.12N/07702.45W>first", "@1",
                            "W3ABC>KOVA,TCPIP*,qAC,T2SIM:N0DEMO   :Hello{1"], ("listen", 0))
        where = ("listen", peer.port)
        later = []
        thread = kill_and_restart_later(
            peer, 10, 12, ["@2", "K3XYZ-9>KOVA,TCPIP*,qAR,K3XYZ:!3900.00N/07700.00W-second",
                           "@1", "K3XYZ-9>KOVA,TCPIP*:N0DEMO   :Again{2"], where, later)
        result = run_kova(run, "feed:127.0.0.1:%d" % peer.port, 24)
        thread.join()
        second, second_started = later

        for record in (first, second):
            logins = tagged(record, "login")
            assert len(logins) == 1, "logins %r" % logins
            match = LOGIN.match(logins[0][1])
            assert match and match.group(1) == "24680", logins[0][1]
        assert tagged(first, "comment"), "the keep-alives were not answered"
        sent = [line for _, line in tagged(first, "packet")]
        assert "N0DEMO>KOVA,TCPIP*:W3ABC    :ack1" in sent, "sent:\n%s" % "\n".join(sent)
        again = tagged(second, "packet")
        acks = [t for t, line in again if line == "N0DEMO>KOVA,TCPIP*:K3XYZ-9  :ack2"]
        assert acks, "nothing sent after the restart:\n%r" % again
        # Lost at 10 s and back at 12 s, it is found by the try 1, 2 or 4 s after the loss.
        login_after_s = (tagged(second, "login")[0][0] - second_started) % 86400
        assert login_after_s < 4 + 3, "logged in again %.1f s after the restart" % login_after_s
        assert "24680" not in result.stdout + result.stderr, "the passcode was shown"
        backup = backup_text(run)
        for call in ("W3ABC", "K3XYZ-9"):
            assert call in backup, "%s lost from the tables:\n%s" % (call, backup)
        assert "# keepalive" not in backup and "kovasim" not in backup
        print("ok: logged in twice, again %.1f s after the restart" % login_after_s)
    finally:
        peer.finish()
        run.finish()


def receive_only(kova, tncsim, source):
    run = Run(kova, tncsim, source)
    peer = Peer(run, ["--feed", "--passcode", "24680"])
    try:
        record = peer.start(["@3", "W3ABC>KOVA,TCPIP*:N0DEMO   :Hello{1"], ("listen", 0))
        run_kova(run, "feed:127.0.0.1:%d" % peer.port, 10)
        logins = tagged(record, "login")
        assert len(logins) == 1 and LOGIN.match(logins[0][1]).group(1) == "-1", logins
        for tag in ("packet", "dropped"):
            assert not tagged(record, tag), "sent to the server: %r" % tagged(record, tag)
        assert "W3ABC" in backup_text(run)
        print("ok: receive only")
    finally:
        peer.finish()
        run.finish()


def main():
    kova, tncsim, source = sys.argv[1:4]
    with_passcode(kova, tncsim, source)
    receive_only(kova, tncsim, source)


if __name__ == "__main__":
    main()
