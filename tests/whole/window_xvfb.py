"""The station in its SDL window under a virtual X server: keys and the mouse go in through
xdotool, window captures (xwd) come out. The status lines survive a zoom, a page opens over the
map and SPACE brings the map back, the right button shows the zoom bar, and Q Q ends the
program, which keeps the size the window was given in PLATFORM.INI. While idle the program sleeps
in poll() on the X connection, and a key typed then is answered at once. With a window manager
(openbox, from scripts/setup.sh) Alt-Enter fills the screen with the 4:3 picture and brings the
window back; without one that case says it skipped (Alt-Enter is also in the SDL unit tests)."""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

RED, YELLOW, CYAN = (255, 85, 85), (255, 255, 85), (85, 255, 255)


def xwd_pixels(data):
    """(width, height, rows of (r, g, b)) of a 24/32-bit ZPixmap xwd dump."""
    h = struct.unpack(">25I", data[:100])
    header_size, width, height = h[0], h[4], h[5]
    byte_order, bits_per_pixel, bytes_per_line = h[7], h[11], h[12]
    red_mask, green_mask, blue_mask, ncolors = h[14], h[15], h[16], h[19]
    if bits_per_pixel != 32:
        raise AssertionError("xwd: %d bits per pixel" % bits_per_pixel)
    start = header_size + ncolors * 12
    fmt = ("<" if byte_order == 0 else ">") + "%dI" % width

    def channel(v, mask):
        shift = (mask & -mask).bit_length() - 1
        return (v & mask) >> shift

    rows = []
    for y in range(height):
        line = struct.unpack_from(fmt, data, start + y * bytes_per_line)
        rows.append([(channel(v, red_mask), channel(v, green_mask), channel(v, blue_mask))
                     for v in line])
    return width, height, rows


class Window:
    def __init__(self, display, wid):
        self.display, self.wid = display, wid

    def env(self):
        return dict(os.environ, DISPLAY=self.display)

    def tool(self, *args, check=True):
        subprocess.run(["xdotool"] + list(args), env=self.env(), check=check, timeout=20,
                       stderr=subprocess.DEVNULL)

    def key(self, *names, check=True):
        for name in names:
            self.tool("key", "--window", self.wid, name, check=check)
            time.sleep(0.3)

    def raw(self):
        return subprocess.run(["xwd", "-silent", "-id", self.wid], env=self.env(),
                              capture_output=True, check=True, timeout=20).stdout

    def capture(self):
        return xwd_pixels(self.raw())


def changed_rows(before, after, top, bottom):
    """The share of the pixel rows between the fractions top and bottom that differ between two
    raw xwd dumps of the same window (cheap: whole rows compared as bytes)."""
    h = struct.unpack(">25I", before[:100])
    header_size, height, bytes_per_line, ncolors = h[0], h[5], h[12], h[19]
    start = header_size + ncolors * 12
    rows = range(int(top * height), int(bottom * height))
    differ = sum(before[start + y * bytes_per_line:start + (y + 1) * bytes_per_line] !=
                 after[start + y * bytes_per_line:start + (y + 1) * bytes_per_line]
                 for y in rows)
    return differ / max(1, len(rows))


def window_size(wid, env):
    geometry = subprocess.run(["xdotool", "getwindowgeometry", wid], env=env,
                              capture_output=True, text=True, timeout=10).stdout
    size = [l for l in geometry.splitlines() if "Geometry" in l][0].split()[-1]
    return tuple(int(v) for v in size.split("x"))


def sleeping_in_poll(pid, samples=20):
    """How many of `samples` looks at the program's main thread, 0.1 s apart, found it blocked
    in poll() with at least one descriptor (the X connection); None where /proc does not say."""
    found = 0
    for _ in range(samples):
        try:
            with open("/proc/%d/syscall" % pid) as f:
                fields = f.read().split()
        except OSError:
            return None
        # x86-64: poll is system call 7, its second argument the number of descriptors.
        if fields and fields[0] == "7" and len(fields) > 2 and int(fields[2], 16) >= 1:
            found += 1
        time.sleep(0.1)
    return found


def count(shot, colour, top, bottom):
    """Pixels of `colour` between the fractions top and bottom of the window's height."""
    width, height, rows = shot
    return sum(row.count(colour) for row in rows[int(top * height):int(bottom * height)])


def bottom_lines(shot):
    """Pixels of the boxes of the device and status lines: red, or cyan round a station's line."""
    return count(shot, RED, 0.88, 1.0) + count(shot, CYAN, 0.88, 1.0)


def reddish(shot, top, bottom):
    width, height, rows = shot
    return sum(1 for row in rows[int(top * height):int(bottom * height)]
               for (r, g, b) in row if r > 150 and g < 130 and b < 130)


def lit(shot, top, bottom):
    width, height, rows = shot
    return sum(len(row) - row.count((0, 0, 0)) for row in rows[int(top * height):int(bottom * height)])


def main():
    kova, source = sys.argv[1], sys.argv[2]
    for tool in ("Xvfb", "xdotool", "xwd"):
        if shutil.which(tool) is None:
            print("%s is not installed (scripts/setup.sh installs it); skipped" % tool)
            return 0
    work = tempfile.mkdtemp(prefix="kova_window_")
    station = os.path.join(work, "station")
    subprocess.run(["bash", os.path.join(source, "scripts", "prepare_demo.sh"),
                    os.path.dirname(kova), station], cwd=source, check=True,
                   capture_output=True, timeout=120)
    display = ":%d" % (90 + os.getpid() % 500)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    program = None
    wm = None
    try:
        time.sleep(1.5)
        # Full screen is the window manager's to grant: openbox when it is there.
        if shutil.which("openbox") is not None:
            wm = subprocess.Popen(["openbox"], env=dict(os.environ, DISPLAY=display),
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(1)
        # The X and GL driver libraries the window loads keep allocations to the end, which a
        # sanitizer build would report as leaks of the program; leaks are checked elsewhere.
        asan = os.environ.get("ASAN_OPTIONS", "")
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy",
                   ASAN_OPTIONS=(asan + ":" if asan else "") + "detect_leaks=0")
        program = subprocess.Popen([kova, "--dir", station, "--video", "sdl"], env=env,
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        found = subprocess.run(["xdotool", "search", "--sync", "--name", "kova"], env=env,
                               capture_output=True, text=True, timeout=30)
        wid = found.stdout.split()[0]
        w = Window(display, wid)
        time.sleep(3)  # start-up notices, the first map
        title = subprocess.run(["xdotool", "getwindowname", wid], env=env, capture_output=True,
                               text=True, timeout=10).stdout.strip()
        assert title.startswith("kova - "), "window title %r" % title

        # Idle, the program sleeps on its input: in poll() on the X connection (the demo's
        # stand-in TNC has no descriptor; its lines are due at known times).
        if os.uname().machine == "x86_64":
            asleep = sleeping_in_poll(program.pid)
            if asleep is not None:
                assert asleep >= 15, "the idle program was in poll() %d times of 20" % asleep

        # A key typed into the idle window is answered at once (the bulletins page over the
        # map), not at the next timer; SPACE brings the map back.
        for key in ("b", "space"):
            before = w.raw()
            started = time.monotonic()
            w.tool("key", "--window", wid, key)
            while changed_rows(before, w.raw(), 0.3, 0.7) < 0.5:
                assert time.monotonic() - started < 5, "no answer to %s" % key
            answered = time.monotonic() - started
            assert answered < 0.5, "%s answered after %.2f s" % (key, answered)
            time.sleep(1)

        # The bottom lines (red boxes) are there, and still there after a zoom and a redraw.
        w.key("Tab")
        before = w.capture()
        assert bottom_lines(before) > 1000, "no status lines at the start"
        for keys in (["Next"], ["Prior"], ["space"]):
            w.key(*keys)
            time.sleep(1.5)
            shot = w.capture()
            assert bottom_lines(shot) > 1000, "status lines lost after %s" % keys

        # A page over the map (the bulletins), then SPACE: the map is back.
        map_lit = lit(w.capture(), 0.15, 0.85)
        w.key("b")
        time.sleep(1)
        page_lit = lit(w.capture(), 0.15, 0.85)
        w.key("space")
        time.sleep(1.5)
        back_lit = lit(w.capture(), 0.15, 0.85)
        assert page_lit < map_lit * 0.8, "the page did not replace the map (%d, %d)" % (
            page_lit, map_lit)
        assert back_lit > map_lit * 0.8, "the map did not come back (%d, %d)" % (back_lit, map_lit)

        # The right button over the map: the zoom bar (yellow) on the middle row; a left click
        # on a factor closes it.
        geometry = subprocess.run(["xdotool", "getwindowgeometry", wid], env=env,
                                  capture_output=True, text=True, timeout=10).stdout
        size = [l for l in geometry.splitlines() if "Geometry" in l][0].split()[-1]
        ww, wh = (int(v) for v in size.split("x"))
        w.tool("mousemove", "--window", wid, str(ww // 2), str(wh // 2))
        time.sleep(0.5)
        w.tool("click", "3")
        time.sleep(1)
        shot = w.capture()
        bar = count(shot, YELLOW, 0.45, 0.56)
        assert bar > 200, "no zoom bar after the right button (%d)" % bar
        w.tool("mousemove", "--window", wid, str(ww // 2 + ww // 20), str(wh // 2))
        time.sleep(0.5)
        w.tool("click", "1")
        time.sleep(2)
        assert bottom_lines(w.capture()) > 1000, "status lines lost after the zoom bar"

        # Alt-Enter: the whole screen (1280x1024, 5:4) with the picture kept at 4:3, so black
        # bands of 32 rows above and below it, the status lines still there; again: the window
        # as it was.
        if wm is None:
            print("openbox is not installed (scripts/setup.sh installs it): full screen skipped")
        else:
            size_before = window_size(wid, env)
            w.tool("key", "--window", wid, "alt+Return")
            time.sleep(2)
            assert window_size(wid, env) == (1280, 1024), "not full screen: %s" % (
                window_size(wid, env),)
            shot = w.capture()
            assert lit(shot, 0.0, 0.03) == 0 and lit(shot, 0.97, 1.0) == 0, "no 4:3 bands"
            assert lit(shot, 0.05, 0.95) > 20000, "no picture in full screen"
            # The box lines are a pixel high, filtered when scaled: reddish, not exactly red.
            assert reddish(shot, 0.85, 0.97) > 1000, "status lines lost in full screen"
            w.tool("key", "--window", wid, "alt+Return")
            time.sleep(2)
            assert window_size(wid, env) == size_before, "the window did not come back: %s" % (
                window_size(wid, env),)

        # A window made bigger by the user opens at that size next time.
        w.tool("windowsize", wid, "1024", "768")
        time.sleep(1.5)

        # Q, then Q at the quit notice; the TNC and backup questions take their defaults.
        w.key("q")
        time.sleep(1)
        w.key("q")
        time.sleep(1)
        for _ in range(4):  # the questions, until the window has gone
            if program.poll() is not None:
                break
            w.key("Return", check=False)
            time.sleep(0.5)
        program.wait(timeout=30)
        output = program.stdout.read().decode(errors="replace")
        assert program.returncode == 0, "kova ended with %d\n%s" % (program.returncode, output)
        program = None
        with open(os.path.join(station, "PLATFORM.INI")) as f:
            ini = f.read()
        assert "COM1=sim:" in ini, ini  # the rest of the file is kept
        assert "WINDOW=1024x768" in ini, ini
    finally:
        if program is not None:
            program.kill()
            program.wait()
        if wm is not None:
            wm.terminate()
            wm.wait()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)
    print("window checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
