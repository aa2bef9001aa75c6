#!/usr/bin/python3
"""The browser version played in headless chromium with a touch screen, as a player would.

    tests/web/browser_test.py SITE_FOLDER [SHOTS_FOLDER]

Serves the built page on 127.0.0.1, opens it with touch emulation and: waits for the menu
(the time it took is printed), taps a gold grant and a graphics preset, taps "Yeni Oyun" into
level 1, closes the quest panel, does the lesson with taps (inventory, take the sword, draw
it), walks with a stick drag while a second finger turns the camera, strikes, reloads the
page and finds gold, level, lesson and preset kept; then closes the tab right after a write
and finds the store whole, damages the stored file and finds it kept aside and reported, and
starts the game with the server gone (from the service worker's copy); last, without a touch
screen, closes a panel with a mouse click and walks with the W key. Screenshots of each
stage go to SHOTS_FOLDER. Ends with "N passed, N failed".
"""
import json
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402

WIDTH, HEIGHT = 1280, 720
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


class Server:
    def __init__(self, site):
        self.process = subprocess.Popen(["/usr/bin/python3", os.path.join(ROOT, "scripts", "web-serve"), site, "0"],
                                        stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        check("http://127.0.0.1:" in line, "the server did not start: " + line)
        self.url = line.split(" at ")[1].strip()

    def stop(self):
        self.process.terminate()
        self.process.wait(10)


class Page:
    """The game's page in one browser: its state, and taps on what it shows."""

    def __init__(self, browser):
        self.b = browser

    def state(self):
        return json.loads(self.b.evaluate("JSON.stringify(Module.state())"))

    def open(self, url, timeout=30):
        self.b.navigate(url)
        return self.wait_shown(timeout)

    def wait_shown(self, timeout=30):
        self.b.wait_for("window.Module && Module.shownAfterMs", timeout=timeout)
        return self.b.evaluate("Module.shownAfterMs")

    def widget(self, name=None, text=None, timeout=10):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            for w in self.state().get("widgets", []):
                # By the text as the game writes it, so the test holds in any browser language.
                if (name and w["name"] == name) or (text and text in (w.get("source"), w.get("text"))):
                    return w
            time.sleep(0.05)
        raise Failure(f"no widget {name or text!r} on screen")

    @staticmethod
    def css(w):
        # The game's pixels have their origin at the bottom left; the page's at the top left.
        return w["x"], HEIGHT - w["y"]

    def tap(self, name=None, text=None):
        x, y = self.css(self.widget(name, text))
        self.b.tap(x, y)
        time.sleep(0.25)

    def wait(self, predicate, what, timeout=15):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            s = self.state()
            if predicate(s):
                return s
            time.sleep(0.05)
        raise Failure(f"timed out waiting for {what}; state: {json.dumps(self.state())[:600]}")

    def pref(self, key):
        return self.state().get("prefs", {}).get(key)


def play_level_one(page, shots, results):
    """Menu to level 1, the lesson, a walk and a strike; returns the time to the menu."""
    b = page.b
    check(b.evaluate("Module.webAudio.ctx.state") != "running", "sound runs before the player touched the page")
    page.tap(text="+1000")
    page.wait(lambda s: s["prefs"].get("Gold") == "int 1000", "the gold grant stored")
    check(b.evaluate("Module.webAudio.ctx.state") == "running", "sound did not start on the first touch")
    page.tap(text="Tamam")  # the grant's message
    page.tap(text="Orta")
    page.wait(lambda s: s["prefs"].get("Quality") == "text Medium", "the preset stored")
    b.screenshot(os.path.join(shots, "menu.png"))
    page.tap(text="Yeni Oyun")
    page.wait(lambda s: s["scene"] == 1 and not s["loading"], "level 1", timeout=30)
    page.tap(text="Kapat")  # the quest panel
    # The lesson: inventory, take the sword, inventory again, draw it.
    page.tap(name="EnvanterAc")
    page.tap(text="Kapat")  # the inventory panel
    page.tap(name="Kilic")
    page.tap(name="EnvanterAc")
    page.tap(text="Kapat")
    b.screenshot(os.path.join(shots, "lesson.png"))
    page.tap(name="Cek")
    page.wait(lambda s: s["prefs"].get("Tutorial") == "text Value", "the lesson stored as done")
    results.append("lesson done with taps")

    # Walk with the stick while another finger turns the camera on its pad.
    start = page.state()["player"]
    stick, pad = page.css(page.widget(name="Stick")), page.css(page.widget(name="Pad"))
    b.touch("touchStart", [(1, stick[0], stick[1])])
    b.touch("touchStart", [(1, stick[0], stick[1]), (2, pad[0], pad[1])])
    for i in range(1, 25):
        b.touch("touchMove", [(1, stick[0] + 3 * min(i, 20), stick[1] - 3 * min(i, 20)),
                              (2, pad[0] + 4 * i, pad[1])])
        time.sleep(0.04)
    time.sleep(0.6)
    b.screenshot(os.path.join(shots, "phone-layout.png"))
    b.touch("touchEnd", [(2, pad[0] + 96, pad[1])])
    b.touch("touchEnd", [])
    moved = page.state()["player"]
    distance = sum((a - c) ** 2 for a, c in zip(start, moved)) ** 0.5
    check(distance > 1.0, f"the stick drag moved the player {distance:.2f} units")
    results.append(f"stick drag walked {distance:.1f} units with a second finger on the camera pad")

    # A strike locks the attack buttons until its time is up.
    def attack_locked(s):
        return any(w["name"] == "Vur" and w.get("interactable") is False for w in s["widgets"])

    check(not attack_locked(page.state()), "the attack button is locked before the strike")
    page.tap(name="Vur")
    page.wait(attack_locked, "the strike")
    b.screenshot(os.path.join(shots, "level1.png"))
    page.wait(lambda s: not attack_locked(s), "the attack buttons back after the strike")
    results.append("strike: the attack buttons locked for its time, then back")


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    site = sys.argv[1]
    shots = sys.argv[2] if len(sys.argv) > 2 else tempfile.mkdtemp(prefix="warrior-web-shots-")
    os.makedirs(shots, exist_ok=True)
    profile = tempfile.mkdtemp(prefix="warrior-web-profile-")
    passed, failed = [], []

    def step(name, fn):
        try:
            fn()
            passed.append(name)
            print(f"ok: {name}", flush=True)
        except (Failure, devtools.DevToolsError) as e:
            failed.append(name)
            print(f"FAILED: {name}: {e}", flush=True)

    server = Server(site)
    try:
        results = []
        with devtools.Browser(WIDTH, HEIGHT, profile=profile) as b:
            b.emulate_touch(True)
            page = Page(b)

            def first_visit():
                ms = page.open(server.url)
                print(f"menu shown {ms:.0f} ms after the page opened", flush=True)
                play_level_one(page, shots, results)

            step("menu, level 1, lesson, stick and strike with touches", first_visit)

            def reload_keeps_progress():
                b.reload()
                page.wait_shown()
                s = page.wait(lambda s: s["scene"] == 0, "the menu again")
                p = s["prefs"]
                check(p.get("Gold") == "int 1000", f"gold after a reload: {p.get('Gold')}")
                check(p.get("Level") == "int 1", f"level after a reload: {p.get('Level')}")
                check(p.get("Tutorial") == "text Value", f"lesson after a reload: {p.get('Tutorial')}")
                check(p.get("Quality") == "text Medium", f"preset after a reload: {p.get('Quality')}")
                check(page.widget(name="Deger")["text"] == "1000", "the menu shows the kept gold")

            step("a reload keeps gold, level, lesson and settings", reload_keeps_progress)

            def write_then_close():
                page.tap(text="+1000")  # a write, and the tab closed at once
                b.call("Page.close")

            step("a write, then the tab closed at once", write_then_close)

        with devtools.Browser(WIDTH, HEIGHT, profile=profile) as b:
            b.emulate_touch(True)
            page = Page(b)

            def store_whole_after_close():
                page.open(server.url)
                s = page.state()
                check(not s["warnings"], f"the store warned after the tab closed: {s['warnings']}")
                check(s["prefs"].get("Gold") in ("int 1000", "int 2000"), f"gold: {s['prefs'].get('Gold')}")
                check(s["prefs"].get("Level") == "int 1", "the older writes survived")

            step("the store is whole after the tab closed mid-write", store_whole_after_close)

            def damaged_store_kept_aside():
                b.evaluate("FS.writeFile('/save/prefs.sqlite', 'not a store at all, just damage');"
                           "new Promise(function (done) { FS.syncfs(false, done); })", await_promise=True)
                b.reload()
                page.wait_shown()
                s = page.state()
                check(any("corrupt" in w for w in s["warnings"]), f"no warning about the damage: {s['warnings']}")
                check(b.evaluate("FS.analyzePath('/save/prefs.sqlite.corrupt').exists"), "the damaged file was not kept")
                check(b.evaluate("document.getElementById('notice').textContent.length > 0"), "the player was not told")
                b.screenshot(os.path.join(shots, "damaged-store.png"))

            step("a damaged store is kept aside and reported", damaged_store_kept_aside)

            def offline_start():
                # The worker has kept every file once it is ready, and answers the page once it
                # controls it.
                b.evaluate("navigator.serviceWorker.ready.then(function () { return true; })", await_promise=True)
                b.wait_for("navigator.serviceWorker.controller !== null", timeout=60)
                server.stop()
                b.reload()
                page.wait_shown()
                page.wait(lambda s: s["scene"] == 0, "the menu offline")
                b.screenshot(os.path.join(shots, "offline.png"))

            step("the game starts offline after the first visit", offline_start)
        server = Server(site)  # the last one went for the offline start
        with devtools.Browser(WIDTH, HEIGHT) as b:
            page = Page(b)

            def keyboard_and_mouse():
                page.open(server.url + "?level=1")
                page.wait(lambda s: s["scene"] == 1 and not s["loading"], "level 1 with a mouse")
                check(not any(w["name"] == "Stick" for w in page.state()["widgets"]), "a stick without a touch screen")
                x, y = page.css(page.widget(text="Kapat"))
                b.click(x, y)
                page.wait(lambda s: not any("Kapat" in (w.get("source"), w.get("text")) for w in s["widgets"]), "the panel closed by a click")
                start = page.state()["player"]
                b.key("KeyW", True)
                time.sleep(1.0)
                b.key("KeyW", False)
                moved = page.state()["player"]
                distance = sum((a - c) ** 2 for a, c in zip(start, moved)) ** 0.5
                check(distance > 1.0, f"holding W moved the player {distance:.2f} units")
                results.append(f"desktop browser: a click closed the panel, W walked {distance:.1f} units")
                b.screenshot(os.path.join(shots, "desktop-browser.png"))

            step("a desktop browser plays with the mouse and keyboard", keyboard_and_mouse)
    finally:
        if server.process.poll() is None:
            server.stop()
    for r in results:
        print("  " + r)
    print(f"screenshots in {shots}")
    print(f"{len(passed)} passed, {len(failed)} failed")
    return 0 if not failed else 1


if __name__ == "__main__":
    sys.exit(main())
