#!/usr/bin/env python3
"""Writes S01_RD.GRF, a small synthetic road file in the USGS line data record layout.

Every record is 20 characters, the last two a CR LF. A line header is the identifier
(columns 1-7), the rank (8-9), the number of point records (10-15) and the attribute code
(16-18); a point record is latitude degrees, minutes, seconds (1-6), a blank, west longitude
degrees, minutes, seconds (8-14), blanks. The lines lie around 38.9 N 77.0 W, the area of
XX.MAP: roads of three ranks (three colours), a long straight road that the loader thins, a
bent one, and a line north of the map's origin that a load leaves out.
"""
import sys


def header(ident, rank, count, attr):
    return "%7s%2d%6d%-3s\r\n" % (ident, rank, count, attr)


def point(lat, lon):
    def dms(v):
        d = int(v)
        m = int((v - d) * 60)
        s = int(round(((v - d) * 60 - m) * 60))
        if s == 60:
            m, s = m + 1, 0
        return d, m, s
    a, b, c = dms(lat)
    x, y, z = dms(lon)
    return "%02d%02d%02d %03d%02d%02d    \r\n" % (a, b, c, x, y, z)


def line(ident, rank, points, attr="170"):
    return header(ident, rank, len(points), attr) + "".join(point(*p) for p in points)


out = ""
# A straight interstate, rank 25 (colour 7): 12 points on one line, thinned to a few.
out += line("1001", 25, [(38.70 + k * 0.03, 77.30 - k * 0.04) for k in range(12)])
# A bent highway, rank 21 (colour 4).
out += line("1002", 21, [(38.75, 76.70), (38.85, 76.72), (38.95, 76.80), (39.00, 76.95),
                         (39.02, 77.10), (39.10, 77.20)])
# A local road, rank 10 (colour 10).
out += line("  1003", 10, [(38.60, 77.10), (38.65, 77.00), (38.62, 76.90), (38.70, 76.85)])
# A road north of the origin (39.2 N): outside the load's bounds, it leaves no feature.
out += line("1004", 21, [(39.40, 77.0), (39.45, 76.9)])
sys.stdout.buffer.write(out.encode("ascii")) if len(sys.argv) < 2 else open(
    sys.argv[1], "wb").write(out.encode("ascii"))
