#!/usr/bin/env python3
"""Writes a large monitor log of mixed channel traffic, for measuring `kova --decode`.

The lines look like what a station hears on a busy channel with an internet gateway feeding it:
positions of every form (fixed, time-stamped, with and without messaging, compressed, with
PHG, course and speed, altitude), Mic-E reports, messages and acknowledgements, bulletins,
objects and killed objects, telemetry lines and their definitions, status texts, weather
reports, grid-square reports, queries, NMEA sentences from remote stations, lines to
destinations that no station accepts and a few broken lines. Headers carry radio paths and
internet paths of the lengths seen in practice. A few thousand made-up callsigns, a few of
them busy and most heard now and then, keep every station table full, so the paths that drop
old entries are part of what is measured.

The output is the same for the same seed and line count, so two decoders can be compared on
one file:

    python3 tools/traffic/make_traffic.py --lines 1000000 --out /tmp/traffic.log
"""

import argparse
import itertools
import random
import sys

PREFIXES = ["K", "W", "N", "AA", "KB", "KC", "KD", "KE", "KF", "WA", "WB", "VE", "G", "DL", "F",
            "JA", "VK", "ZL", "PA", "OH", "SM", "LA", "EA", "I", "ON", "OK", "SP", "HB9"]
SUFFIX_LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
DIGIS = ["WIDE1-1", "WIDE2-1", "WIDE2-2", "WIDE3-3", "RELAY", "TRACE3-3"]
GATES = ["T2BOSTON", "T2TOKYO", "T2SYDNEY", "T2EDM", "T2FINLAND", "T2CZECH", "T2USANE",
         "T2PR", "T2HUB1", "T2RDU"]
ACCEPTED_DESTS = ["KOVA", "KOVA77", "BEACON", "MAIL", "ID", "CQ", "DF", "SKYWRN", "QST",
                  "GPS", "WX", "SPCL", "TEST", "DRILL", "QTH"]
OTHER_DESTS = ["APRS", "APX209", "APU25N", "APDR15", "APWW11", "APMI06", "APN391", "APOT30"]
TOCALLS_RADIO = ["KOVA", "BEACON", "ID", "CQ", "GPS", "WX"]
SYMBOLS = "->k_#&OYjvbU[<sX"
WORDS = ["Monitoring", "146.52", "QRV", "mobile", "home", "net", "tonight", "at", "8pm", "on",
         "the", "club", "repeater", "147.225", "digi", "fill-in", "iGate", "weather", "station",
         "en route", "to", "Boston", "Denver", "hamfest", "Saturday", "73", "de", "QSL", "via",
         "bureau", "RX only", "solar", "powered", "battery", "12.6V", "tracker", "test"]


def make_calls(rng, count):
    calls = set()
    while len(calls) < count:
        call = rng.choice(PREFIXES) + str(rng.randint(0, 9)) + "".join(
            rng.choice(SUFFIX_LETTERS) for _ in range(rng.choice([2, 3, 3])))
        ssid = rng.choice(["", "", "", "-1", "-2", "-5", "-7", "-9", "-9", "-10", "-12", "-15"])
        calls.add(call + ssid)
    return sorted(calls)


def words(rng, low, high):
    return " ".join(rng.choice(WORDS) for _ in range(rng.randint(low, high)))


def lat_text(rng):
    return "%02d%02d.%02d%s" % (rng.randint(0, 89), rng.randint(0, 59), rng.randint(0, 99),
                                rng.choice("NNNS"))


def lon_text(rng):
    return "%03d%02d.%02d%s" % (rng.randint(0, 179), rng.randint(0, 59), rng.randint(0, 99),
                                rng.choice("WWWE"))


def position(rng, symbol=None):
    table = rng.choice("//////\\")
    return lat_text(rng) + table + lon_text(rng) + (symbol or rng.choice(SYMBOLS))


def stamp(rng):
    return "%02d%02d%02d%s" % (rng.randint(1, 28), rng.randint(0, 23), rng.randint(0, 59),
                               rng.choice("zzz/h"))


def compressed(rng):
    base91 = "".join(chr(rng.randint(33, 123)) for _ in range(8))
    return rng.choice("/\\") + base91 + rng.choice(SYMBOLS) + chr(rng.randint(33, 123)) + \
        chr(rng.randint(33, 123)) + chr(rng.choice([0x47, 0x53, 0x5b]))


def header(rng, call, dest):
    kind = rng.random()
    if kind < 0.35:
        hops = []
    elif kind < 0.6:
        hops = [rng.choice(DIGIS[:3]) + ("*" if rng.random() < 0.5 else "")]
    elif kind < 0.75:
        hops = ["K3DIG-2*", rng.choice(DIGIS)]
    else:
        # Heard through an internet gateway: the radio path, the gateway marks and its name.
        radio = rng.choice([[], ["WIDE1-1"], ["WIDE2-1"], ["WIDE1-1", "WIDE2-1"]])
        hops = radio + ["qAR" if radio else "TCPIP*", rng.choice(["qAC", "qAS", "qAO"]),
                        rng.choice(GATES)] if rng.random() < 0.5 else radio + [
            "qAR", rng.choice(PREFIXES) + str(rng.randint(0, 9)) + "IGT-10"]
    return call + ">" + dest + "".join("," + h for h in hops) + ":"


def dest_for(rng):
    return rng.choice(ACCEPTED_DESTS) if rng.random() < 0.8 else rng.choice(OTHER_DESTS)


def mic_e(rng, call):
    digits = "%02d%02d%02d" % (rng.randint(0, 89), rng.randint(0, 59), rng.randint(0, 99))
    flags = [rng.randint(0, 1) for _ in range(6)]
    dest = "".join(d if f else chr(ord(d) + 32) for d, f in zip(digits, flags))
    speed, course = rng.randint(0, 120), rng.randint(0, 359)
    sp, dc, se = speed // 10, (speed % 10) * 10 + course // 100, course % 100
    info = chr(rng.choice([29, 29, 28])) + "".join(
        chr(v + 28) for v in (rng.randint(0, 99), rng.randint(0, 59), rng.randint(0, 99),
                              sp, dc, se)) + rng.choice(">kjv[")
    return header(rng, call, dest) + info + (words(rng, 0, 5) if rng.random() < 0.6 else "")


def line_for(rng, calls, weights, n):
    # A few stations send most of the traffic and many are heard now and then, as on a real
    # channel: callsigns are drawn with a weight falling with their rank.
    call = rng.choices(calls, cum_weights=weights)[0]
    kind = rng.random()
    if kind < 0.14:  # fixed position, with or without messaging
        return header(rng, call, dest_for(rng)) + rng.choice("!=") + position(rng) + \
            rng.choice(["", "PHG%d%d%d%d" % tuple(rng.randint(1, 9) for _ in range(4))]) + \
            words(rng, 1, 8)
    if kind < 0.28:  # time-stamped position with course and speed
        return header(rng, call, dest_for(rng)) + rng.choice("@/") + stamp(rng) + \
            position(rng) + "%03d/%03d" % (rng.randint(0, 359), rng.randint(0, 150)) + \
            rng.choice(["", "/A=%06d" % rng.randint(0, 40000)]) + words(rng, 0, 6)
    if kind < 0.36:  # compressed position
        return header(rng, call, dest_for(rng)) + rng.choice("!=") + compressed(rng) + \
            words(rng, 0, 6)
    if kind < 0.48:
        return mic_e(rng, call)
    if kind < 0.57:  # message, acknowledgement or reject
        to = rng.choice(calls).ljust(9)
        body = rng.choice(["ack%d" % rng.randint(1, 999), "rej%d" % rng.randint(1, 999),
                           words(rng, 2, 10) + "{%d" % rng.randint(1, 999), words(rng, 2, 10)])
        return header(rng, call, dest_for(rng)) + ":" + to + ":" + body
    if kind < 0.60:  # bulletin or announcement
        return header(rng, call, dest_for(rng)) + ":" + rng.choice(
            ["BLN1     ", "BLN2     ", "BLNA     ", "BLN1WX   "]) + ":" + words(rng, 4, 12)
    if kind < 0.68:  # object or killed object
        name = (rng.choice(["HAMFEST", "NET", "SKYWARN", "EOC", "FOXHUNT", "RACE"]) +
                str(rng.randint(1, 99))).ljust(9)
        return header(rng, call, dest_for(rng)) + ";" + name + rng.choice("**_") + \
            stamp(rng) + position(rng) + words(rng, 1, 6)
    if kind < 0.73:  # telemetry and its definitions
        if rng.random() < 0.8:
            return header(rng, call, dest_for(rng)) + "T#%03d,%s,%s" % (
                rng.randint(0, 999), ",".join(str(rng.randint(0, 255)) for _ in range(5)),
                "".join(rng.choice("01") for _ in range(8)))
        return header(rng, call, dest_for(rng)) + ":" + call.ljust(9) + ":" + rng.choice(
            ["PARM.Volts,Temp,Amps,Light,Rain", "UNIT.V,deg.F,A,lux,in",
             "EQNS.0,0.1,0,0,1,0,0,0.05,0,0,1,0,0,0.01,0", "BITS.11111111,Tracker"])
    if kind < 0.81:  # status text
        return header(rng, call, dest_for(rng)) + ">" + rng.choice(
            ["", stamp(rng)]) + words(rng, 2, 10)
    if kind < 0.88:  # weather report
        return header(rng, call, rng.choice(["WX", "KOVA", "APRS"])) + rng.choice(
            ["@" + stamp(rng), "!", "_"]) + position(rng, "_") + \
            "%03d/%03dg%03dt%03dr%03dp%03dP%03dh%02db%05d" % (
                rng.randint(0, 359), rng.randint(0, 60), rng.randint(0, 90),
                rng.randint(-20, 110), rng.randint(0, 99), rng.randint(0, 99),
                rng.randint(0, 99), rng.randint(0, 99), rng.randint(9500, 10500))
    if kind < 0.91:  # grid square
        grid = "%s%s%d%d" % (rng.choice("ABCDEFGHIJKLMNOPQR"), rng.choice("ABCDEFGHIJKLMNOPQR"),
                             rng.randint(0, 9), rng.randint(0, 9))
        return header(rng, call, dest_for(rng)) + "[" + grid + "]" + words(rng, 1, 5)
    if kind < 0.93:  # remote NMEA
        return header(rng, call, "GPS") + "$GPRMC,%02d%02d%02d,A,%s,N,%s,W,%05.1f,%05.1f," \
            "251226,,*%02X" % (rng.randint(0, 23), rng.randint(0, 59), rng.randint(0, 59),
                               lat_text(rng)[:-1], lon_text(rng)[:-1], rng.random() * 60,
                               rng.random() * 360, rng.randint(0, 255))
    if kind < 0.94:  # queries
        return header(rng, call, dest_for(rng)) + rng.choice(["?KOVA?", "?WX?", "?IGATE?"])
    if kind < 0.97:  # plain beacon to a general destination
        return header(rng, call, rng.choice(TOCALLS_RADIO)) + words(rng, 3, 12)
    # Broken lines: a TNC prompt, no header end, junk in front, an over-long line.
    return rng.choice(["cmd:", call + ">KOVA", "xyzzy " + call + ">KOVA:!" + position(rng),
                       header(rng, call, "KOVA") + "x" * rng.randint(100, 160),
                       "p1 " + header(rng, call, "KOVA") + ">second port"])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--lines", type=int, default=100000)
    parser.add_argument("--seed", type=int, default=16)
    parser.add_argument("--stations", type=int, default=3000)
    parser.add_argument("--out", default="-")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    calls = make_calls(rng, args.stations)
    rng.shuffle(calls)
    weights = list(itertools.accumulate(1.0 / (rank + 8) for rank in range(len(calls))))
    out = sys.stdout if args.out == "-" else open(args.out, "w", encoding="latin-1", newline="")
    with out:
        for n in range(args.lines):
            out.write(line_for(rng, calls, weights, n) + "\r")
            if n % 3 == 0:
                out.write("\n")


if __name__ == "__main__":
    main()
