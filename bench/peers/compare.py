"""Measures the game's real window under Xvfb beside Aisleriot and KPatience and prints the comparison table.

Each run launches one program in a fresh home (or data folder) on a private Xvfb, watches the X server for its
window, reads /proc for memory, threads and CPU, and drives a drag and a dialog with xdotool. Runs of the
programs are interleaved; the table shows medians. See README.md beside this file.
"""
import argparse
import base64
import json
import os
import re
import shutil
import signal
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import threading
import time

from Xlib import X, display

WIDTH, HEIGHT = 540, 960
CLK_TCK = os.sysconf("SC_CLK_TCK")
# The game's line for the first frame that shows the table; without it, the frame is found by looking.
FIRST_TABLE_RE = re.compile(r"^\[(\d\d):(\d\d):(\d\d)\.(\d{3})\].*first table frame")


def log(*a):
    print(*a, file=sys.stderr, flush=True)


# ---------------------------------------------------------------- /proc


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime of every thread, live or gone


def pss_mib(pid):
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            if line.startswith("Pss:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def threads(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("Threads:"):
                return int(line.split()[1])
    return 0


class CpuWindow:
    """CPU of the app and the X server over a stretch of wall time, in % of one core."""

    def __init__(self, pid, xpid):
        self.pids = (pid, xpid)
        self.t = time.monotonic()
        self.ticks = [cpu_ticks(p) for p in self.pids]

    def done(self):
        dt = time.monotonic() - self.t
        used = [cpu_ticks(p) - t for p, t in zip(self.pids, self.ticks)]
        return [100.0 * u / CLK_TCK / dt for u in used]


# ---------------------------------------------------------------- X


class MapWatcher(threading.Thread):
    """Notes the time each top-level window is mapped, on a connection of its own."""

    def __init__(self, disp):
        super().__init__(daemon=True)
        self.d = display.Display(disp)
        self.d.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.d.sync()
        self.maps = []  # (monotonic time, window id)
        self.lock = threading.Lock()

    def run(self):
        while True:
            try:
                e = self.d.next_event()
            except Exception:  # the server went away at the end
                return
            if e.type == X.MapNotify and not e.override:
                with self.lock:
                    self.maps.append((time.monotonic(), e.window.id))

    def first_after(self, t0):
        with self.lock:
            return next(((t, w) for t, w in self.maps if t >= t0), None)


class Screen:
    def __init__(self, disp):
        self.d = display.Display(disp)
        self.root = self.d.screen().root
        self.pid_atom = self.d.intern_atom("_NET_WM_PID")

    def windows_of(self, pid):
        """The program's mapped top-level windows, largest first."""
        out = []
        for w in self.root.query_tree().children:
            try:
                if w.get_attributes().map_state != X.IsViewable:
                    continue
                prop = w.get_full_property(self.pid_atom, X.AnyPropertyType)
                if prop is None or prop.value[0] != pid:
                    continue
                g = w.get_geometry()
                out.append((g.width * g.height, w))
            except Exception:
                continue
        return [w for _, w in sorted(out, key=lambda a: -a[0])]

    def pixels(self, w, x, y, width, height):
        """RGB triples of a rectangle, row by row."""
        data = w.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF).data
        return [(data[i + 2], data[i + 1], data[i]) for i in range(0, len(data), 4)]

    def save_png(self, w, path):
        import struct
        import zlib

        g = w.get_geometry()
        px = self.pixels(w, 0, 0, g.width, g.height)
        rows = b"".join(
            b"\0" + bytes(c for p in px[y * g.width : (y + 1) * g.width] for c in p) for y in range(g.height)
        )

        def chunk(t, c):
            return struct.pack(">I", len(c)) + t + c + struct.pack(">I", zlib.crc32(t + c) & 0xFFFFFFFF)

        ihdr = struct.pack(">IIBBBBB", g.width, g.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def is_card_white(p):
    return min(p) >= 215 and max(p) - min(p) <= 40


def find_face_up_card(screen, w):
    """A point on the lowest face-up card of the rightmost column: the lowest white run in that column's strip."""
    g = w.get_geometry()
    x = int(g.width * 13 / 14)
    col = screen.pixels(w, x, 0, 1, g.height)
    lowest = None
    for y in range(int(g.height * 0.12), int(g.height * 0.85)):
        if is_card_white(col[y]):
            lowest = y
    if lowest is None:
        return None
    return x, lowest - 25


# ---------------------------------------------------------------- programs


class Program:
    name = ""
    hint = False  # whether it has an idle hint that animates

    def __init__(self, args, tmp):
        self.args, self.tmp = args, tmp

    def prepare(self, home):
        pass

    def argv(self):
        raise NotImplementedError

    def env(self, home, base):
        return dict(base, HOME=home, XDG_CONFIG_HOME=f"{home}/.config", XDG_DATA_HOME=f"{home}/.local/share",
                    XDG_CACHE_HOME=f"{home}/.cache")

    def dialog_point(self, g):
        raise NotImplementedError


class Game(Program):
    hint = True

    def __init__(self, args, tmp, name, renderer):
        super().__init__(args, tmp)
        self.name, self.renderer = name, renderer
        self.template = os.path.join(tmp, "game-template")

    @staticmethod
    def make_template(args, tmp):
        """A returning player's data folder: the rules pages seen, today's goals already announced, no game in
        progress, so a launch deals with nothing over the table but the new game's own toast."""
        path = os.path.join(tmp, "game-template")
        os.makedirs(path)
        script = os.path.join(tmp, "prepare.txt")
        close = "tutorial_scene/main_canvas/root/title_background/close_button"
        with open(script, "w") as f:
            f.write(f"until {close} 30\nwait 1\ntap {close}\nwait 2\nquit\n")
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        subprocess.run([args.game, "--headless", "--data-dir", path, "--size", f"{WIDTH}x{HEIGHT}", "--script", script],
                       env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
        db = sqlite3.connect(os.path.join(path, "prefs.db"))
        (value,) = db.execute("SELECT value FROM prefs WHERE key = 'cardeloom_game_data'").fetchone()
        record = json.loads(base64.b64decode(value))
        record["string_play_data"] = ""
        record["play_number"] = max(2, record.get("play_number", 0))
        # The day's new goals are announced once a day, not at every launch of the same day.
        record["daily_mission_view"] = True
        db.execute("UPDATE prefs SET value = ? WHERE key = 'cardeloom_game_data'",
                   (base64.b64encode(json.dumps(record, separators=(",", ":")).encode()).decode(),))
        db.commit()
        db.close()

    def prepare(self, home):
        self.data = os.path.join(home, "data")
        shutil.copytree(self.template, self.data)

    def argv(self):
        return [self.args.game, "--data-dir", self.data, "--size", f"{WIDTH}x{HEIGHT}"]

    def env(self, home, base):
        e = super().env(home, base)
        e["SDL_AUDIODRIVER"] = "dummy"
        e["CARDELOOM_RENDERER"] = self.renderer
        return e

    def dialog_point(self, g):
        return int(g.width * 0.5), int(g.height * 0.953)  # the Pause button in the bottom bar


class Aisleriot(Program):
    name = "Aisleriot"

    def prepare(self, home):
        os.makedirs(f"{home}/.config/glib-2.0/settings")
        os.makedirs(f"{home}/.config/gnome-games")
        with open(f"{home}/.config/glib-2.0/settings/keyfile", "w") as f:
            f.write(f"[org/gnome/solitaire/window-state]\nfullscreen=false\nmaximized=false\n"
                    f"width={WIDTH}\nheight={HEIGHT}\n")
        with open(f"{home}/.config/gnome-games/aisleriot", "w") as f:
            f.write("[Aisleriot Config]\nShowToolbar=true\nShowStatusbar=true\nSound=false\nAnimations=true\n"
                    "Recent=klondike;\nVariation=klondike.scm\n")

    def argv(self):
        return ["/usr/games/sol", "--variation", "klondike"]

    def env(self, home, base):
        e = super().env(home, base)
        e["GSETTINGS_BACKEND"] = "keyfile"
        return e

    def dialog_point(self, g):
        return 20, 12  # the first menu of the menu bar


class KPatience(Program):
    name = "KPatience"

    def prepare(self, home):
        os.makedirs(f"{home}/.config")
        s = self.args.screen
        with open(f"{home}/.config/kpatrc", "w") as f:
            f.write(f"[MainWindow]\n{s} screen: Height={HEIGHT}\n{s} screen: Width={WIDTH}\n"
                    f"{s} screen: XPosition=0\n{s} screen: YPosition=0\nRestorePositionForNextInstance=false\n"
                    "ToolBarsMovable=Disabled\n")

    def argv(self):
        return ["/usr/games/kpat", "--gametype", "klondike"]

    def dialog_point(self, g):
        return 20, 12


# ---------------------------------------------------------------- one run


def end_group(proc):
    """Ends a process started in a session of its own, and what it started."""
    for sig, wait in ((signal.SIGTERM, 5), (signal.SIGKILL, 5)):
        try:
            os.killpg(proc.pid, sig)
        except ProcessLookupError:
            break
        try:
            proc.wait(timeout=wait)
            time.sleep(0.2)  # let its helpers see the signal too
        except subprocess.TimeoutExpired:
            continue
    try:
        os.killpg(proc.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    proc.wait()



def first_table_from_log(lines, wall0, t0):
    """The monotonic time of the game's first table frame from its own log stamp, or None."""
    for line in lines:
        m = FIRST_TABLE_RE.match(line)
        if not m:
            continue
        h, mi, s, ms = map(int, m.groups())
        lt = time.localtime(wall0)
        midnight = time.mktime((lt.tm_year, lt.tm_mon, lt.tm_mday, 0, 0, 0, 0, 0, -1))
        return t0 + (midnight + h * 3600 + mi * 60 + s + ms / 1000 - wall0)
    return None


def table_visible(screen, w):
    """Fallback for a game that does not log it: the bottom bar's buttons are drawn (the loading screen has none)."""
    g = w.get_geometry()
    row = screen.pixels(w, 0, int(g.height * 0.965), g.width, 1)
    return len(set(row)) > 12


def wait_until(t):
    while True:
        left = t - time.monotonic()
        if left <= 0:
            return
        time.sleep(min(left, 0.05))


def drag(screen, w, point, seconds):
    """Presses on the point, moves at 60 Hz round a circle over the table for the given time, and lets go there."""
    import math

    x0, y0 = point
    cx, cy = x0 - WIDTH * 0.35, y0 + HEIGHT * 0.25
    steps = int(seconds * 60)
    cmd = ["xdotool", "mousemove", "--window", str(w.id), str(x0), str(y0), "mousedown", "1"]
    for i in range(1, steps + 1):
        a = 2 * math.pi * i / 120
        r = min(1.0, i / 20)  # ease out from the card to the circle
        x = x0 + (cx + 110 * math.cos(a) - x0) * r
        y = y0 + (cy + 110 * math.sin(a) - y0) * r
        cmd += ["mousemove", "--window", str(w.id), str(int(x)), str(int(y)), "sleep", "0.0167"]
    for i in range(1, 11):
        cmd += ["mousemove", "--window", str(w.id), str(int(x0 + (x - x0) * (1 - i / 10))),
                str(int(y0 + (y - y0) * (1 - i / 10))), "sleep", "0.0167"]
    cmd += ["mouseup", "1"]
    return subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def run_once(prog, args, xpid, watcher, screen, base_env, shots):
    home = tempfile.mkdtemp(prefix="peer-", dir=args.tmp)
    prog.prepare(home)
    env = prog.env(home, base_env)
    out = {}
    lines = []
    wall0, t0 = time.time(), time.monotonic()
    # A session of its own, so whatever the program starts ends with it.
    proc = subprocess.Popen(prog.argv(), env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                            errors="replace", start_new_session=True)
    reader = threading.Thread(target=lambda: [lines.append(l) for l in proc.stderr], daemon=True)
    reader.start()
    try:
        while watcher.first_after(t0) is None:
            if proc.poll() is not None or time.monotonic() - t0 > 20:
                raise RuntimeError(f"{prog.name}: no window (exit {proc.poll()})")
            time.sleep(0.002)
        t_map, _ = watcher.first_after(t0)
        out["map"] = (t_map - t0) * 1000
        wins = []
        while not wins and time.monotonic() - t0 < 20:
            wins = screen.windows_of(proc.pid)
            time.sleep(0.005)
        if not wins:
            raise RuntimeError(f"{prog.name}: no window of its own")
        # The first table frame: the game's log line, else the frame where the table shows; the peers deal at map.
        t_table = t_map
        if isinstance(prog, Game):
            while time.monotonic() - t0 < 30:
                t_log = first_table_from_log(list(lines), wall0, t0)
                if t_log is not None:
                    t_table, out["table_how"] = t_log, "log"
                    break
                try:
                    wins = screen.windows_of(proc.pid) or wins
                    if table_visible(screen, wins[0]):
                        t_table, out["table_how"] = time.monotonic(), "seen"
                        break
                except Exception:
                    pass
                time.sleep(0.005)
        out["table"] = (t_table - t0) * 1000
        wait_until(t0 + 5)
        out["pss"] = pss_mib(proc.pid)
        out["threads"] = threads(proc.pid)
        w = screen.windows_of(proc.pid)[0]
        # Idle on the dealt board, before any idle hint (the game's comes 15 s after the deal).
        wait_until(t_table + 5)
        cw = CpuWindow(proc.pid, xpid)
        wait_until(t_table + 13)
        out["idle_app"], out["idle_x"] = cw.done()
        if shots:
            screen.save_png(w, os.path.join(shots, f"{prog.name.replace(' ', '_')}-dealt.png"))
        if prog.hint:
            # One whole cycle of the hint (5.35 s of animation, then 5 s still), whatever its phase.
            wait_until(t_table + 20)
            cw = CpuWindow(proc.pid, xpid)
            wait_until(t_table + 30.4)
            out["hint_app"], out["hint_x"] = cw.done()
        point = find_face_up_card(screen, w)
        if point is None:
            raise RuntimeError(f"{prog.name}: no face-up card found to drag")
        cw = CpuWindow(proc.pid, xpid)
        d = drag(screen, w, point, args.drag_seconds)
        if shots:
            time.sleep(args.drag_seconds / 2)
            screen.save_png(w, os.path.join(shots, f"{prog.name.replace(' ', '_')}-drag.png"))
        d.wait()
        out["drag_app"], out["drag_x"] = cw.done()
        time.sleep(1.0)
        # A still dialog: the game's pause menu, the peers' first menu.
        g = w.get_geometry()
        x, y = prog.dialog_point(g)
        subprocess.run(["xdotool", "mousemove", "--window", str(w.id), str(x), str(y), "click", "1"], check=True)
        time.sleep(2.0)  # let its opening animation end
        if shots:
            screen.save_png(w, os.path.join(shots, f"{prog.name.replace(' ', '_')}-dialog.png"))
        cw = CpuWindow(proc.pid, xpid)
        time.sleep(5.0)
        out["dialog_app"], out["dialog_x"] = cw.done()
    finally:
        end_group(proc)
        shutil.rmtree(home, ignore_errors=True)
    return out


# ---------------------------------------------------------------- table


def med(runs, key):
    vals = [r[key] for r in runs if key in r]
    return statistics.median(vals) if vals else None


def fmt_ms(v):
    return "—" if v is None else f"{v:.0f} ms"


def fmt_pct(v):
    return "—" if v is None else f"{v:.2f} %"


def print_table(progs, results, ref_name):
    ref = results[ref_name]
    rows = [
        ("exec → window mapped", "map", fmt_ms, False),
        ("exec → first table frame", "table", fmt_ms, False),
        ("PSS 5 s after launch", "pss", lambda v: "—" if v is None else f"{v:.1f} MiB", False),
        ("threads", "threads", lambda v: "—" if v is None else f"{v:.0f}", False),
        ("idle, dealt board (app)", "idle_app", fmt_pct, False),
        ("idle, dealt board (app + X)", "idle", fmt_pct, True),
        ("idle hint, whole cycle (app + X)", "hint", fmt_pct, True),
        ("idle hint, while it animates (app + X, derived)", "hint_anim", fmt_pct, True),
        ("still dialog (app + X)", "dialog", fmt_pct, True),
        ("60 Hz drag, app", "drag_app", fmt_pct, False),
        ("60 Hz drag, app + X server", "drag", fmt_pct, True),
    ]
    for runs in results.values():
        for r in runs:
            for k in ("idle", "hint", "dialog", "drag"):
                if f"{k}_app" in r:
                    r[k] = r[f"{k}_app"] + r[f"{k}_x"]
            if "hint" in r:
                # The hint animates 5.35 s of each 10.4 s cycle; the rest of the cycle costs what idle does.
                r["hint_anim"] = max(0.0, (r["hint"] * 10.4 - r["idle"] * 5.05) / 5.35)
    names = [p.name for p in progs]
    print("| figure | " + " | ".join(names) + " |")
    print("|---" * (len(names) + 1) + "|")
    for label, key, f, _ in rows:
        cells = []
        rv = med(ref, key)
        for n in names:
            v = med(results[n], key)
            cell = f(v)
            if v is not None and n != ref_name and rv:
                cell += f" ({v / rv:.1f} ×)"
            cells.append(cell)
        print(f"| {label} | " + " | ".join(cells) + " |")
    hows = sorted({r.get("table_how", "") for n in names for r in results[n] if r.get("table_how")})
    print(f"\nmedians of {len(ref)} interleaved runs; ratios to {ref_name}; CPU in % of one core; "
          f"the game's first table frame found by: {', '.join(hows) or '—'}")


def main():
    # Background jobs ignore SIGINT; either signal ends the comparison through the clean-up below.
    for sig in (signal.SIGINT, signal.SIGTERM):
        signal.signal(sig, lambda *_: sys.exit(130))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--game", required=True)
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--drag-seconds", type=float, default=5.0)
    ap.add_argument("--only", help="comma-separated names to run (game, gl, aisleriot, kpatience)")
    ap.add_argument("--shots", help="write each program's dealt board and dialog as PNGs here (first run)")
    ap.add_argument("--raw", help="write every run's figures here as JSON")
    args = ap.parse_args()
    args.screen = "1280x1024"
    args.tmp = tempfile.mkdtemp(prefix="cardeloom-peers-")
    rfd, wfd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(wfd), "-screen", "0", f"{args.screen}x24", "-nolisten", "tcp",
                             "-noreset"], pass_fds=(wfd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(wfd)
    disp = ":" + os.read(rfd, 16).decode().strip()
    os.close(rfd)
    dbus = None
    try:
        base_env = {k: v for k, v in os.environ.items() if not k.startswith(("DBUS_", "XDG_", "WAYLAND", "SDL_"))}
        base_env["DISPLAY"] = disp
        base_env["NO_AT_BRIDGE"] = "1"  # no accessibility bus for the GTK peer: nothing reads it here
        runtime = os.path.join(args.tmp, "runtime")
        os.makedirs(runtime, mode=0o700)
        base_env["XDG_RUNTIME_DIR"] = runtime
        # KDE and GNOME programs want a session bus; one for the whole comparison.
        dbus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"], env=base_env,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, start_new_session=True)
        base_env["DBUS_SESSION_BUS_ADDRESS"] = dbus.stdout.readline().strip()
        os.environ["DISPLAY"] = disp
        watcher = MapWatcher(disp)
        watcher.start()
        screen = Screen(disp)
        log(f"compare: Xvfb on {disp}, game {args.game}")
        Game.make_template(args, args.tmp)
        progs = [Game(args, args.tmp, "Cardeloom default", "auto"), Game(args, args.tmp, "Cardeloom GL", "gpu"),
                 Aisleriot(args, args.tmp), KPatience(args, args.tmp)]
        if args.only:
            keys = {"game": "Cardeloom default", "gl": "Cardeloom GL", "aisleriot": "Aisleriot", "kpatience": "KPatience"}
            wanted = {keys[k.strip()] for k in args.only.split(",")}
            progs = [p for p in progs if p.name in wanted]
        if args.shots:
            os.makedirs(args.shots, exist_ok=True)
        results = {p.name: [] for p in progs}
        for i in range(args.runs):
            for p in progs:
                log(f"compare: run {i + 1}/{args.runs}: {p.name}")
                try:
                    r = run_once(p, args, xvfb.pid, watcher, screen, base_env, args.shots if i == 0 else None)
                    results[p.name].append(r)
                    log("   " + ", ".join(f"{k} {v:.2f}" if isinstance(v, float) else f"{k} {v}" for k, v in r.items()))
                except Exception as e:  # one failed run is reported and the others go on
                    log(f"compare: {p.name} run {i + 1} failed: {e}")
                time.sleep(1.0)
        if args.raw:
            with open(args.raw, "w") as f:
                json.dump(results, f, indent=1)
        ref = "Aisleriot" if "Aisleriot" in results and results["Aisleriot"] else progs[0].name
        print_table(progs, results, ref)
    finally:
        if dbus:
            end_group(dbus)
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(args.tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
