#!/usr/bin/env python3
"""Writes the demo station: the monitor log its stand-in TNC plays (station/SYSTEM/DEMO.LOG),
its configuration (station/CFIG77d.KOV) and its port mapping (station/PLATFORM.INI).

The log is about fifteen minutes of traffic around Washington DC and Baltimore: cars, a truck,
a bus, a boat on the Chesapeake, a bicycle on the Mall, a balloon and a helicopter moving along
their roads, houses and digipeaters beaconing, weather stations, objects, messages to the demo
callsign N0DEMO, bulletins, Mic-E reports and a few broken lines. Every callsign is made up.

Run it again after changing it:  python3 share/demo/make_demo_log.py
"""

import math
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.join(HERE, "station")
DURATION_S = 900
DAY = 22
START_HOUR = 14
OWN_CALL = "N0DEMO"

random.seed(7)


def lat_text(lat):
    hemi = "N" if lat >= 0 else "S"
    lat = abs(lat)
    deg = int(lat)
    minutes = (lat - deg) * 60
    if round(minutes, 2) >= 60:
        deg, minutes = deg + 1, 0
    return "%02d%05.2f%s" % (deg, minutes, hemi)


def lon_text(lon_west):
    hemi = "W" if lon_west >= 0 else "E"
    lon = abs(lon_west)
    deg = int(lon)
    minutes = (lon - deg) * 60
    if round(minutes, 2) >= 60:
        deg, minutes = deg + 1, 0
    return "%03d%05.2f%s" % (deg, minutes, hemi)


def stamp(t):
    minute = START_HOUR * 60 + int(t // 60)
    return "%02d%02d%02dz" % (DAY, minute // 60 % 24, minute % 60)


def position(lat, lon, symbol, table="/"):
    return lat_text(lat) + table + lon_text(lon) + symbol


def course_speed(a, b, seconds):
    """Course in degrees and speed in miles an hour from point a to point b."""
    dlat = b[0] - a[0]
    deast = -(b[1] - a[1]) * math.cos(math.radians(a[0]))
    miles = math.hypot(dlat, deast) * 69.0
    course = (math.degrees(math.atan2(deast, dlat)) + 360) % 360
    speed = miles / seconds * 3600 if seconds > 0 else 0
    return int(round(course)) % 360 or 360, int(round(speed))


def along(route, fraction):
    """The point at `fraction` (0..1) of the way along a route of (lat, lon) points."""
    lengths = [math.dist(route[i], route[i + 1]) for i in range(len(route) - 1)]
    goal = sum(lengths) * max(0.0, min(1.0, fraction))
    for i, length in enumerate(lengths):
        if goal <= length or i == len(lengths) - 1:
            f = goal / length if length else 0
            return (route[i][0] + (route[i + 1][0] - route[i][0]) * f,
                    route[i][1] + (route[i + 1][1] - route[i][1]) * f)
        goal -= length
    return route[-1]


def escape(line):
    out = []
    for ch in line:
        code = ord(ch)
        if code < 32 or code > 126 or ch == "\\":
            out.append("\\x%02X" % code)
        else:
            out.append(ch)
    return "".join(out)


DIGIS = ["W3DIG-1", "K3DIG-2", "N3DIG-3"]


def header(call, dest="KOVA", hops=None):
    if hops is None:
        hops = random.choice([[], ["WIDE*"], [random.choice(DIGIS) + "*", "WIDE"],
                              [random.choice(DIGIS) + "*"]])
    return call + ">" + dest + "".join("," + h for h in hops) + ":"


events = []  # (time, line)


def at(t, line):
    events.append((t, line))


# --- Moving stations ------------------------------------------------------------------------
MOBILES = [
    # call, symbol, route (lat, lon west), miles an hour, report period, comment
    ("W3XAA-9", ">", [(38.99, 76.93), (39.10, 76.83), (39.19, 76.75), (39.27, 76.66)], 62, 60,
     "I-95 north to Baltimore"),
    ("K3XAB-9", ">", [(38.84, 77.04), (38.79, 76.94), (38.85, 76.87), (38.96, 76.86),
                      (39.02, 76.96), (39.01, 77.10), (38.93, 77.19)], 55, 75, "Beltway loop"),
    ("N3XAC-7", "k", [(38.99, 77.10), (39.08, 77.15), (39.14, 77.22), (39.23, 77.28)], 58, 90,
     "Truck on I-270"),
    ("W3XAD-5", "U", [(38.91, 76.94), (38.95, 76.80), (38.99, 76.63), (38.98, 76.52)], 40, 120,
     "Bus to Annapolis"),
    ("K3XAE-9", "j", [(39.25, 76.70), (39.12, 76.79), (38.98, 76.90), (38.92, 76.95)], 50, 80,
     "BW Parkway south"),
    ("N3XAF-8", "Y", [(38.98, 76.45), (39.06, 76.41), (39.13, 76.40), (39.20, 76.38)], 7, 150,
     "Sailing the Bay"),
    ("W3XAG-4", "b", [(38.8895, 77.0500), (38.8890, 77.0100), (38.8870, 77.0230)], 11, 120,
     "Bike on the Mall"),
    ("K3XAH-11", "O", [(39.41, 77.41), (39.37, 77.30), (39.33, 77.19)], 18, 120,
     "Balloon launch from Frederick"),
    ("N3XAJ-12", "X", [(38.90, 77.05), (39.05, 76.85), (39.29, 76.62)], 120, 45, "Medevac 2"),
]


def route_miles(route):
    return sum(math.dist(route[i], route[i + 1]) for i in range(len(route) - 1)) * 69.0


for n, (call, symbol, route, mph, period, comment) in enumerate(MOBILES):
    length = route_miles(route)

    def where(seconds):
        return along(route, (seconds + period) * mph / 3600 / length)

    t = 5 + n * 7
    previous_t = t - period
    previous = where(previous_t)
    while t < DURATION_S:
        here = where(t)
        course, speed = course_speed(previous, here, t - previous_t)
        previous, previous_t = here, t
        text = comment
        if symbol == "O":
            text = "%s /A=%06d" % (comment, 2000 + int(t * 9))
        info = "@" + stamp(t) + position(here[0], here[1], symbol) + \
               "%03d/%03d" % (course, speed) + text
        at(t, header(call) + info)
        t += period + random.randint(-5, 5)

# --- Mic-E reports (the latitude rides in the destination) ----------------------------------


def mic_e(call, lat, lon, speed, course, symbol, message_code, comment="", old=False):
    digits = "%02d%04d" % (int(lat), round((lat - int(lat)) * 6000))
    a, b, c = (message_code >> 2) & 1, (message_code >> 1) & 1, message_code & 1
    # A digit carries flag 1, a letter (the digit + 32) flag 0.
    flags = [a, b, c, 0, 1 if lon < 100 else 0, 0]  # north, below 100 degrees, west
    dest = "".join(d if f else chr(ord(d) + 32) for d, f in zip(digits, flags))
    lon_deg = int(lon) % 100
    lon_min = int((lon - int(lon)) * 60)
    lon_hun = int(round(((lon - int(lon)) * 60 - lon_min) * 100)) % 100
    sp, dc, se = speed // 10, (speed % 10) * 10 + course // 100, course % 100
    info = chr(28 if old else 29) + "".join(chr(v + 28) for v in
                                            (lon_deg, lon_min, lon_hun, sp, dc, se)) + symbol
    return header(call, dest) + info + comment


at(33, mic_e("K3XMA-9", 38.8977, 77.0365, 23, 215, ">", 1))
at(212, mic_e("K3XMA-9", 38.9200, 77.0700, 31, 300, ">", 1))
at(401, mic_e("W3XMB-7", 39.2900, 76.6100, 12, 90, "v", 3, "Heading home"))
at(655, mic_e("N3XMC-9", 39.0000, 76.9000, 0, 0, ">", 0, "", old=True))
at(702, mic_e("K3XMA-9", 38.9550, 77.0900, 28, 330, ">", 2))

# --- Fixed stations ---------------------------------------------------------------------------
HOMES = [
    ("W3XBA", 38.9072, 77.0369, "-", "Home station in the District"),
    ("K3XBB", 39.0840, 77.1528, "-", "Rockville"),
    ("N3XBC", 38.9807, 76.9369, "-", "College Park"),
    ("W3XBD", 39.2904, 76.6122, "-", "Baltimore Inner Harbor"),
    ("K3XBE-1", 38.8048, 77.0469, "-", "Old Town Alexandria"),
    ("N3XBF", 39.4143, 77.4105, "-", "Frederick"),
    ("W3XBG", 38.9784, 76.4922, "-", "Annapolis"),
    ("K3XBH", 39.1434, 77.2014, "-", "Gaithersburg"),
    ("N3XBJ-2", 38.8462, 77.3064, "-", "Fairfax"),
    ("W3XBK", 39.2037, 76.8610, "-", "Columbia"),
]
for n, (call, lat, lon, symbol, comment) in enumerate(HOMES):
    for t in (12 + n * 23, 12 + n * 23 + 420):
        at(t, header(call) + "!" + position(lat, lon, symbol) + comment)

for n, (call, lat, lon, phg, where) in enumerate([
        ("W3DIG-1", 39.0458, 76.9413, "PHG5560", "Digi on the Beltsville water tower"),
        ("K3DIG-2", 39.3380, 76.7000, "PHG6660", "Digi north of Baltimore"),
        ("N3DIG-3", 38.8700, 77.2300, "PHG4450", "Tysons fill-in digi")]):
    for t in (20 + n * 31, 320 + n * 31, 620 + n * 31):
        at(t, header(call, "KOVA", []) + "!" + position(lat, lon, "#") + phg + where)

# --- Weather ------------------------------------------------------------------------------------
for n, (call, lat, lon, temp) in enumerate([
        ("W3XWA", 38.9800, 77.0900, 71), ("K3XWB", 39.1800, 76.6700, 68),
        ("N3XWC", 38.7800, 76.8800, 73)]):
    for k, t in enumerate(range(40 + n * 17, DURATION_S, 300)):
        wind_dir = (200 + 15 * k + 40 * n) % 360
        wind = 5 + (3 * k + n) % 9
        info = "@" + stamp(t) + position(lat, lon, "_") + "%03d/%03d" % (wind_dir, wind) + \
               "g%03dt%03dr000p001P001h%02db%05d" % (wind + 7, temp + k, 55 + k, 10132 - k)
        at(t, header(call, "WX", []) + info)

# --- Objects ----------------------------------------------------------------------------------
at(60, header("W3XBA") + "HAMFEST  *" + stamp(60) + position(39.0040, 76.8760, "E") +
   "Tailgate Sunday 8am-1pm")
at(500, header("W3XBA") + "HAMFEST  *" + stamp(500) + position(39.0040, 76.8760, "E") +
   "Tailgate Sunday 8am-1pm")
at(95, header("K3XBB") + "MARATHON *" + stamp(95) + position(38.8896, 77.0090, "E") +
   "Race support net 146.52")
at(780, header("K3XBB") + "MARATHON _" + stamp(780) + position(38.8896, 77.0090, "E") +
   "Race over, thanks all")
at(150, header("N3XBC") + "SKYWARN  *" + stamp(150) + position(39.1500, 77.0000, "W") +
   "Spotter net 147.00 tonight")

# --- Status texts, messages, bulletins, a query ------------------------------------------------
for t, call, text in [
        (25, "W3XAA-9", ">On the way to the Baltimore club meeting"),
        (130, "K3XBB", ">Monitoring 146.52 and 147.225"),
        (250, "N3XAF-8", ">Fair winds on the Chesapeake, 10 kt from the SW"),
        (390, "W3XBD", ">QRV from the Inner Harbor all afternoon"),
        (560, "K3XAH-11", ">Balloon chase team on 146.55"),
        (730, "N3XBJ-2", ">Net control tonight 8pm")]:
    at(t, header(call) + text)

for t, call, text in [
        (45, "W3XBA", "Welcome to the demo station! Watch the cars move.{1"),
        (300, "K3XAB-9", "Stuck in Beltway traffic again, see you at the meeting{2"),
        (610, "N3XAF-8", "Boat is tied up at Annapolis, come aboard{3"),
        (840, "W3XBA", "73 and thanks for watching{4")]:
    at(t, header(call) + OWN_CALL.ljust(9) + ":" + text)

for t, call, addressee, text in [
        (70, "W3XBD", "BLN1", "Club meeting Thursday 7:30pm at the library"),
        (75, "W3XBD", "BLN2", "Bring a dish for the potluck"),
        (360, "N3XBC", "BLNA", "Skywarn net at 9pm on the 147.00 repeater"),
        (680, "K3XBH", "BLN1", "VE exam session Saturday 10am")]:
    at(t, header(call) + addressee.ljust(9) + ":" + text)

at(180, header("K3XAB-9") + "W3XAA-9  :Meet you at the rest stop?{A")
at(195, header("W3XAA-9") + "K3XAB-9  :ackA")
at(470, header("N3XBF") + "?KOVA?")
at(505, "p1 " + header("W3XBK") + ">Seen on the second radio port")

# --- Broken lines, as a real channel has them ----------------------------------------------------
at(110, "W3XBA>KOVA,WIDE*:!3854.4" + "\x00\x1f\x7f" + "N/07702.2W-garbled by a collision")
at(270, "cmd:")
at(333, "K3XBZ>KOVA:!3900.00N|07700.00W-bad symbol table")
at(444, "N3XBY>KOVA:" + "x" * 140)
at(590, "W3XB")
at(666, "xyzzy W3XBX>KOVA:!3857.00N/07655.00W-junk in front of the call")
at(800, "K3XBW>KOVA")
at(860, "N3XBV>XYZZY:This goes to a destination nobody listens to")

events.sort(key=lambda e: e[0])

lines = [
    "# Demo monitor log for the stand-in TNC: fifteen minutes around Washington DC and",
    "# Baltimore, made by share/demo/make_demo_log.py (edit that, not this). A line is a",
    "# monitor line as the TNC prints it; @SECONDS waits; \\xNN is a byte.",
]
now = 0.0
for t, line in events:
    if t > now:
        lines.append("@%g" % (t - now))
        now = t
    lines.append(escape(line))
lines.append("@%g" % max(5, DURATION_S - now))

os.makedirs(os.path.join(OUT_DIR, "SYSTEM"), exist_ok=True)
with open(os.path.join(OUT_DIR, "SYSTEM", "DEMO.LOG"), "w", newline="\n") as f:
    f.write("\n".join(lines) + "\n")

# --- The demo station's configuration (47 lines, CR LF) ------------------------------------------
own = (OWN_CALL.ljust(9) + " " + "%02d%02d00" % (DAY, START_HOUR) + " " + "@" +
       "%02d%02d00/" % (DAY, START_HOUR) + position(38.8951, 77.0364, "-") +
       "kova demo station, Washington DC")
status = OWN_CALL.ljust(9) + " " + "%02d%02d00" % (DAY, START_HOUR) + " " + "KOVA 7.7e on line."
config = [
    own,                                   # 1 own station record
    status,                                # 2 own status line
    "MAPLIST.USA",                         # 3 map list
    '"COM1:","TNC"',                       # 4 TNC port, first-port device
    "0,0",                                 # 5 TNC type TAPR, no dual port
    '-1,"4800",0',                         # 6 TNC present, baud, 600-baud device
    "39.1,76.85,32",                       # 7 map centre and range
    " 1200 , Maximum time period between packets",  # 8
    " VIA RELAY,WIDE",                     # 9 UNPROTO path
    '"",0',                                # 10 reserved, HF off
    '0,"NONE"',                            # 11 no GPS, no second port
    '0,0,"4800"',                          # 12
    "0,0,0",                               # 13 weather
    "0,0",                                 # 14 DF
    "0,0",                                 # 15
    "0,0",                                 # 16
    "30,540",                              # 17
    "0,0",                                 # 18
    "0,0,0,0,0",                           # 19
    "-5,0,-1",                             # 20 time zone, UTC clock, Other/BCNS
    "0,0",                                 # 21
    "0,15,0",                              # 22
    "0,0",                                 # 23
    "0,0,0",                               # 24
    "999,-99,99,99,0,1024",                # 25
    '"RELAY",43,""',                       # 26
    "0,0,0,0",                             # 27
    '0,0,""',                              # 28
    "0,0",                                 # 29
    '"",0,-1,0,0,0',                       # 30
    "0,0",                                 # 31
] + ["*"] * 9 + ["NO VIA NONE", "RW VIA RELAY,WIDE", "WW VIA WIDE,WIDE"] + ["0,0,0"] * 4
assert len(config) == 47
with open(os.path.join(OUT_DIR, "CFIG77d.KOV"), "w", newline="") as f:
    f.write("".join(line + "\r\n" for line in config))

with open(os.path.join(OUT_DIR, "PLATFORM.INI"), "w", newline="\n") as f:
    f.write("# The demo station's TNC is the stand-in one, playing the demo log in a loop and\n"
            "# hearing its own packets back through a digipeater.\n"
            "COM1=sim:SYSTEM\\DEMO.LOG,loop,echo\n")
