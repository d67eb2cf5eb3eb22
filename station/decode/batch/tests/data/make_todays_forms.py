#!/usr/bin/env python3
"""Writes todays_forms.tnc: every report form of today's channel, each through a radio path and
through a long internet path, and a bad or cut line of each form (CR LF ends).

Run it from this folder after changing the forms; the batch decoder's test counts what it holds.
"""

PATHS = [
    "WIDE1-1,WIDE2-1,qAR,W1GATE-10",
    "TCPIP*,qAC,T2CAEAST",
    "K1ABC-10*,WIDE2-1,qAR,W1GATE-10,T2BOSTON",
]

# (source, destination, information field); the source gets a number per path.
FORMS = [
    ("KB1ABC", "APDW16", "=4903.50N/07201.75W-PHG5130 Home"),
    ("W1DIG", "APMI06", "!4903.50ND07201.75W#Digi and iGate"),
    ("KB2AMB", "APN000", "!4903.  N/07201.  W>rough"),
    ("N1CMP", "APTT4", "!/5L!!<*e7>7P[ mobile"),
    ("N1ALT", "APTT4", "@092345z/5L!!<*e7OS]S balloon"),
    ("W3OBJ", "APWL2K", ";HAMFEST  *092345z3900.24N\\07652.56WEHamfest today"),
    ("W3EOC", "APWL2K", ";EOC      *092345z3900.2 NE07652.5 Wa"),
    ("W3ITM", "APU25N", ")AID#2!3901.10N/07650.20WA First aid"),
    ("N0MIC", "S32U6T", "`(_fl!Z>/]\"4V}Hello="),
    ("N0OLD", "S32U6T", "'(_fl!Z>/"),
    ("KB4DAO", "APDR16", "!4903.50N/07201.75W>Ride !W47!"),
    ("KB5TLM", "APRS", "!4903.50N/07201.75W#Digi |!\"!#!$!%!&!'|"),
    ("W1CAP", "APRS", "<IGATE,MSG_CNT=12,LOC_CNT=34"),
    ("KB6GRD", "APRS", ">FN42ib/-Monitoring 146.52"),
    ("KB7WX", "APRS", "$ULTW0000000001FF000427C70002CCD30001026E003A050F000400000000"),
    ("KB8GPS", "GPSHW", "$GNRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A"),
    ("AW740", "KITTY", "!4903.50N/07201.75W-any destination on the network"),
]

BAD = [
    ("N0BAD", "S32U6T", "`(_"),
    ("N0BAD", "APWL2K", ";SHORT"),
    ("N0BAD", "APU25N", ")ABCDEFGHIJKL"),
    ("N0BAD", "APDW16", "=4903.50N/072"),
]


def main():
    lines = ["# Written by make_todays_forms.py: every form of today's channel, then bad lines."]
    for n, path in enumerate(PATHS, 1):
        for source, destination, info in FORMS:
            lines.append(f"{source}-{n}>{destination},{path}:{info}")
        # The same forms passed on by a gateway as third-party packets.
        source, destination, info = FORMS[0]
        lines.append(f"W1GATE-{n}>APRS,WIDE2-1:}}{source}-{n + 3}>{destination},TCPIP,W1GATE-{n}*:{info}")
    for source, destination, info in BAD:
        lines.append(f"{source}>{destination},{PATHS[1]}:{info}")
    with open("todays_forms.tnc", "w", newline="") as out:
        out.write("\r\n".join(lines) + "\r\n")


if __name__ == "__main__":
    main()
