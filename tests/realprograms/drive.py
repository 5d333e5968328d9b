#!/usr/bin/python3
"""Runs one packaged Qt program wearing the vespira style on a private X server
and uses it the way a person would: waits for its window, opens a menu from
the menu bar, opens a dialog, closes everything the way a window manager does
(WM_DELETE_WINDOW) and expects exit status 0. Checks on the way that the
skin is on the screen where the run says it must be.

Exit status: 0 passed, 1 failed, 77 skipped (program, X server or python3-xlib
missing). Usage: drive.py PROGRAM SKIN [--route style|qt6ct|proxy]
[--switch-to SKIN] [--shots DIR]
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
HERE = os.path.dirname(os.path.abspath(__file__))

try:
    from Xlib import X, XK, display as xdisplay, protocol
    from Xlib.error import XError
    from Xlib.ext import xtest
except ImportError:
    print("python3-xlib is not installed")
    sys.exit(SKIP)

# How each program is started and which keys open one of its dialogs once
# its main window has the focus; start_dialog: a dialog comes up with the
# main window and is closed first; menu_hover: the menu bar only shows while
# the pointer rests on the top edge.
PROGRAMS = {
    "designer": {"argv": ["/usr/lib/qt6/bin/designer"], "dialog": ["ctrl+o"], "start_dialog": True},
    "linguist": {"argv": ["/usr/lib/qt6/bin/linguist"], "dialog": ["ctrl+o"]},
    "assistant": {"argv": ["/usr/lib/qt6/bin/assistant"], "dialog": ["alt+e", "Up", "Return"]},
    "qt6ct": {"argv": ["/usr/bin/qt6ct"], "dialog": None, "menu": False},
    "focuswriter": {"argv": ["/usr/bin/focuswriter"], "dialog": ["ctrl+o"], "menu_hover": True},
    "cutemaze": {"argv": ["/usr/games/cutemaze"], "dialog": ["alt+h", "Up", "Return"]},
    "pyqt6": {"argv": ["/usr/bin/python3", os.path.join(HERE, "pyqt_sample.py")], "dialog": ["ctrl+o"],
              "needs": "PyQt6"},
}

BUILT_IN = {"light": "Vespira Light", "dark": "Vespira Dark"}


class Failure(Exception):
    pass


def skin_value(name, source_dir):
    """The style.ini value for a skin named on the command line."""
    if name in BUILT_IN:
        return BUILT_IN[name]
    return os.path.join(source_dir, "data", "Skins", name)


def start_x_server(work):
    xvfb = shutil.which("Xvfb")
    if not xvfb:
        print("Xvfb is not installed")
        sys.exit(SKIP)
    read_end, write_end = os.pipe()
    server = subprocess.Popen([xvfb, "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                               "-noreset"], pass_fds=[write_end], stdout=subprocess.DEVNULL,
                              stderr=open(os.path.join(work, "xvfb.log"), "w"))
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            raise Failure("the X server did not start")
        number += chunk
    os.close(read_end)
    return server, ":" + number.decode().strip()


class Screen:
    """The private X server as the test sees it."""

    def __init__(self, name):
        self.d = xdisplay.Display(name)
        self.root = self.d.screen().root
        self.wm_protocols = self.d.intern_atom("WM_PROTOCOLS")
        self.wm_delete = self.d.intern_atom("WM_DELETE_WINDOW")

    def windows(self):
        """(window, x, y, width, height, override_redirect, closable) of every mapped top-level window."""
        found = []
        for w in self.root.query_tree().children:
            try:
                attrs = w.get_attributes()
                if attrs.map_state != X.IsViewable:
                    continue
                g = w.get_geometry()
                closable = self.wm_delete in (w.get_wm_protocols() or [])
            except XError:
                continue
            found.append((w, g.x, g.y, g.width, g.height, bool(attrs.override_redirect), closable))
        return found

    def closable(self):
        return [entry for entry in self.windows() if entry[6]]

    def popups(self):
        return [entry for entry in self.windows() if entry[5] and entry[3] > 20 and entry[4] > 20]

    def close(self, window):
        event = protocol.event.ClientMessage(window=window, client_type=self.wm_protocols,
                                             data=(32, [self.wm_delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(event)
        self.d.flush()

    def focus(self, window):
        window.set_input_focus(X.RevertToParent, X.CurrentTime)
        self.d.sync()

    def move(self, x, y):
        xtest.fake_input(self.d, X.MotionNotify, x=x, y=y)
        self.d.sync()

    def click(self, x, y):
        self.move(x, y)
        time.sleep(0.2)
        xtest.fake_input(self.d, X.ButtonPress, 1)
        xtest.fake_input(self.d, X.ButtonRelease, 1)
        self.d.sync()

    def key(self, combo):
        codes = []
        for name in combo.split("+"):
            name = {"ctrl": "Control_L", "alt": "Alt_L", "shift": "Shift_L"}.get(name, name)
            code = self.d.keysym_to_keycode(XK.string_to_keysym(name))
            if not code:
                raise Failure("no key " + name)
            codes.append(code)
        for code in codes:
            xtest.fake_input(self.d, X.KeyPress, code)
        for code in reversed(codes):
            xtest.fake_input(self.d, X.KeyRelease, code)
        self.d.sync()

    def pixels(self, x, y, width, height):
        """Rows of (r, g, b) of a part of the screen."""
        image = self.root.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
        data = image.data
        return [[(data[(row * width + col) * 4 + 2], data[(row * width + col) * 4 + 1], data[(row * width + col) * 4])
                 for col in range(width)] for row in range(height)]


# The program under test: a wait ends early when it dies.
WATCHED = []


def wait_for(what, seconds, condition):
    end = time.time() + seconds
    while time.time() < end:
        for program in WATCHED:
            if program.poll() is not None:
                raise Failure("the program ended while waiting for %s: %s" % (what, describe(program.returncode)))
        result = condition()
        if result:
            return result
        time.sleep(0.1)
    raise Failure("timed out waiting for " + what)


def describe(status):
    if status < 0:
        return "killed by " + signal.Signals(-status).name
    return "exit status %d" % status


def luminance(rgb):
    r, g, b = rgb
    return (0.2126 * r + 0.7152 * g + 0.0722 * b) / 255


def mean_luminance(screen, x, y, width, height):
    rows = screen.pixels(x, y, width, height)
    values = [luminance(p) for row in rows for p in row]
    return sum(values) / len(values)


def contrast(a, b):
    """The contrast ratio of two colours, by their relative luminance."""
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    la, lb = (0.2126 * linear(p[0]) + 0.7152 * linear(p[1]) + 0.0722 * linear(p[2]) for p in (a, b))
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def popup_reading(screen, popup):
    """The share of a popup's most common colour, and the strongest contrast
    any of its pixels makes with that ground (its text, at best)."""
    _, x, y, width, height = popup[:5]
    pixels = [p for row in screen.pixels(x + 2, y + 2, width - 4, height - 4) for p in row]
    counts = {}
    for p in pixels:
        counts[p] = counts.get(p, 0) + 1
    ground, most = max(counts.items(), key=lambda item: item[1])
    return most / len(pixels), max(contrast(ground, p) for p in counts)


def menu_band(entry):
    """The strip along the top of a main window where its menu bar lies."""
    _, x, y, width, height = entry[:5]
    return x, y, min(width, 400), min(height, 20)


def private_home(work, skin, route):
    home = os.path.join(work, "home")
    config = os.path.join(home, ".config")
    os.makedirs(os.path.join(config, "vespira"))
    os.makedirs(os.path.join(home, ".local", "share"))
    os.makedirs(os.path.join(home, ".cache"))
    runtime = os.path.join(work, "runtime")
    os.makedirs(runtime, mode=0o700)
    with open(os.path.join(config, "vespira", "style.ini"), "w") as ini:
        ini.write("[General]\nskin=%s\n" % skin)
    if route == "qt6ct":
        os.makedirs(os.path.join(config, "qt6ct"))
        with open(os.path.join(config, "qt6ct", "qt6ct.conf"), "w") as conf:
            conf.write("[Appearance]\nstyle=vespira\ncustom_palette=false\n")
    return home, runtime


def environment(work, display_name, plugin_dir, skin, route):
    home, runtime = private_home(work, skin, route)
    env = {key: value for key, value in os.environ.items()
           if not key.startswith(("QT_", "XDG_", "VESPIRA_", "WAYLAND_", "DBUS_"))}
    env.update({"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"),
                "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
                "XDG_CACHE_HOME": os.path.join(home, ".cache"), "XDG_RUNTIME_DIR": runtime,
                "DISPLAY": display_name, "QT_PLUGIN_PATH": plugin_dir, "QT_QPA_PLATFORM": "xcb",
                "LC_ALL": "C.UTF-8", "LANG": "C.UTF-8"})
    if route == "qt6ct":
        env["QT_QPA_PLATFORMTHEME"] = "qt6ct"
    if route == "proxy":
        env["VESPIRA_SAMPLE_PROXY"] = "1"
    return env


class Run:
    def __init__(self, args, work):
        self.args = args
        self.work = work
        self.shot_index = 0

    def shot(self, screen, label):
        if not self.args.shots:
            return
        os.makedirs(self.args.shots, exist_ok=True)
        self.shot_index += 1
        name = "%s-%s-%s-%02d-%s.png" % (self.args.program, self.args.route, self.args.skin, self.shot_index, label)
        import_tool = shutil.which("import")
        if import_tool:
            subprocess.run([import_tool, "-display", screen.d.get_display_name(), "-window", "root",
                            os.path.join(self.args.shots, name)], check=False)

    def main_window(self, screen, recipe):
        count = 2 if recipe.get("start_dialog") else 1
        # Settled: the same windows (a splash screen has gone) for a second.
        seen = {"ids": None, "since": time.time()}

        def settled():
            windows = screen.closable()
            ids = sorted((entry[0].id, entry[3], entry[4]) for entry in windows)
            if ids != seen["ids"]:
                seen.update(ids=ids, since=time.time())
                return None
            return windows if len(windows) >= count and time.time() - seen["since"] > 1.0 else None

        windows = wait_for("the program's windows", 30, settled)
        if recipe.get("start_dialog"):
            self.shot(screen, "start-dialog")
            dialog = min(windows, key=lambda entry: entry[3] * entry[4])
            screen.close(dialog[0])
            wait_for("the start dialog to close", 10, lambda: len(screen.closable()) == 1)
        return max(windows, key=lambda entry: entry[3] * entry[4])

    def open_menu(self, screen, main, recipe):
        if recipe.get("menu") is False:
            return
        _, x, y = main[:3]
        # A menu bar that only shows while the pointer rests on the window's
        # top edge may come a moment after the pointer does: tried again.
        for attempt in range(3 if recipe.get("menu_hover") else 1):
            if recipe.get("menu_hover"):
                for step in range(4):
                    screen.move(x + 200 + attempt, y + step % 2)
                    time.sleep(0.4)
            screen.click(x + 18, y + 10)
            try:
                wait_for("a menu from the menu bar", 10 if attempt == 2 or not recipe.get("menu_hover") else 3,
                         screen.popups)
                break
            except Failure:
                if attempt == 2 or not recipe.get("menu_hover"):
                    raise
        self.shot(screen, "menu")
        self.expect_readable_popup(screen)
        screen.key("Escape")
        wait_for("the menu to close", 10, lambda: not screen.popups())

    def expect_readable_popup(self, screen):
        """A menu shows its items: not one flat colour (a black box with a few
        icons is about 98 % ground; menus with text measured 77-92 %), and
        something on it reads at 4.5:1 against its ground. A menu still fading
        in is looked at again for a few seconds."""
        end = time.time() + 5
        while True:
            popups = screen.popups()
            if popups:
                share, strongest = popup_reading(screen, max(popups, key=lambda entry: entry[3] * entry[4]))
                if share <= 0.95 and strongest >= 4.5:
                    return
            if time.time() > end:
                break
            time.sleep(0.2)
        if not popups:
            raise Failure("the menu closed before it could be read")
        if share > 0.95:
            raise Failure("the menu is %.0f %% one colour" % (share * 100))
        raise Failure("nothing on the menu reads against its ground (best contrast %.1f:1)" % strongest)

    def open_dialog(self, screen, main, recipe):
        keys = recipe.get("dialog")
        if not keys:
            return
        before = {entry[0].id for entry in screen.closable()}
        screen.focus(main[0])
        for combo in keys:
            screen.key(combo)
            time.sleep(0.3)
        dialog = wait_for("a dialog", 15,
                          lambda: [entry for entry in screen.closable() if entry[0].id not in before])
        time.sleep(0.5)
        self.shot(screen, "dialog")
        screen.close(dialog[0][0])
        wait_for("the dialog to close", 10, lambda: dialog[0][0].id not in {e[0].id for e in screen.closable()})

    def expect_skin(self, screen, main, dark):
        """The dark skin makes the menu band dark, the light ones keep it light."""
        level = mean_luminance(screen, *menu_band(main))
        if dark and level > 0.35:
            raise Failure("the window does not wear the dark skin (menu band luminance %.2f)" % level)
        if not dark and level < 0.5:
            raise Failure("the window is dark in a light skin (menu band luminance %.2f)" % level)

    def switch_skin(self, screen, main):
        ini = os.path.join(self.work, "home", ".config", "vespira", "style.ini")
        with open(ini + ".new", "w") as new:
            new.write("[General]\nskin=%s\n" % skin_value(self.args.switch_to, self.args.source_dir))
        os.rename(ini + ".new", ini)
        dark = self.args.switch_to == "dark"
        wait_for("the live switch to " + self.args.switch_to, 10,
                 lambda: (mean_luminance(screen, *menu_band(main)) < 0.35) == dark)
        self.shot(screen, "switched")

    def close_all(self, screen, program):
        # Dialogs first, the main window last, as a person closing them would.
        for _ in range(10):
            windows = screen.closable()
            if not windows or program.poll() is not None:
                break
            screen.close(min(windows, key=lambda entry: entry[3] * entry[4])[0])
            time.sleep(0.7)
        WATCHED.clear()
        try:
            return program.wait(20)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not exit after its windows were closed")

    def go(self):
        recipe = PROGRAMS[self.args.program]
        if not os.path.exists(recipe["argv"][-1] if recipe.get("needs") else recipe["argv"][0]):
            print("%s is not installed" % recipe["argv"][0])
            return SKIP
        if recipe.get("needs") and subprocess.run(["/usr/bin/python3", "-c", "import " + recipe["needs"]],
                                                stderr=subprocess.DEVNULL).returncode != 0:
            print("%s is not installed" % recipe["needs"])
            return SKIP
        if self.args.route == "qt6ct" and not os.path.exists("/usr/bin/qt6ct"):
            print("qt6ct is not installed")
            return SKIP
        server, display_name = start_x_server(self.work)
        program = None
        try:
            env = environment(self.work, display_name, self.args.plugin_dir,
                              skin_value(self.args.skin, self.args.source_dir), self.args.route)
            argv = list(recipe["argv"])
            if self.args.route == "style":
                argv += ["-style", "vespira"]
            errors = open(os.path.join(self.work, "stderr.txt"), "w+")
            program = subprocess.Popen(argv, env=env, cwd=self.work, stdout=subprocess.DEVNULL, stderr=errors)
            WATCHED.append(program)
            screen = Screen(display_name)
            main = self.main_window(screen, recipe)
            self.shot(screen, "start")
            if self.args.skin in ("light", "dark") and recipe.get("menu") is not False and not recipe.get("menu_hover"):
                self.expect_skin(screen, main, self.args.skin == "dark")
            self.open_menu(screen, main, recipe)
            self.open_dialog(screen, main, recipe)
            if self.args.switch_to:
                self.switch_skin(screen, main)
            status = self.close_all(screen, program)
            errors.seek(0)
            said = errors.read()
            if status != 0:
                raise Failure("%s\n%s" % (describe(status), said[-2000:]))
            if "vespira style" in said:
                raise Failure("the style complained:\n" + said[-2000:])
            return 0
        finally:
            if program and program.poll() is None:
                program.kill()
                program.wait()
            server.terminate()
            server.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program", choices=sorted(PROGRAMS))
    parser.add_argument("skin")
    parser.add_argument("--route", choices=["style", "qt6ct", "proxy"], default="style")
    parser.add_argument("--switch-to")
    parser.add_argument("--shots")
    parser.add_argument("--plugin-dir", required=True)
    parser.add_argument("--source-dir", required=True)
    args = parser.parse_args()
    args.plugin_dir = os.path.abspath(args.plugin_dir)
    args.source_dir = os.path.abspath(args.source_dir)
    work = tempfile.mkdtemp(prefix="real-program-")
    try:
        return Run(args, work).go()
    except Failure as failure:
        print("FAILED: %s %s (%s): %s" % (args.program, args.skin, args.route, failure))
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
