"""A small client of headless chromium's DevTools protocol, on Debian's python3-websocket.

Starts the system's chromium with software WebGL2 and a profile folder of its own, opens one
page and drives it: load, evaluate JavaScript, emulate a touch screen, send touches, mouse and
keys, take screenshots. Nothing is downloaded; everything stays on 127.0.0.1.
"""
import base64
import json
import os
import shutil
import subprocess
import tempfile
import time
import urllib.request

import websocket

CHROMIUM_FLAGS = [
    "--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--ignore-gpu-blocklist", "--no-first-run", "--no-default-browser-check", "--disable-extensions",
    "--disable-background-networking", "--disable-component-update", "--disable-sync", "--mute-audio",
    "--remote-allow-origins=*",
]


class DevToolsError(RuntimeError):
    pass


class Browser:
    """One chromium with one page. Use as a context manager: the browser ends with it."""

    def __init__(self, width=1280, height=720, profile=None, extra_flags=()):
        self.own_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="warrior-chromium-")
        self.width, self.height = width, height
        # A profile used before keeps the port file of its last browser.
        marker = os.path.join(self.profile, "DevToolsActivePort")
        if os.path.exists(marker):
            os.remove(marker)
        self.process = subprocess.Popen(
            ["chromium", *CHROMIUM_FLAGS, *extra_flags, f"--user-data-dir={self.profile}",
             "--remote-debugging-port=0", f"--window-size={width},{height}", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        port = self._port()
        self.ws = None
        target = self._page_target(port)
        self.ws = websocket.create_connection(target, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.events = []
        self.call("Page.enable")
        self.call("Runtime.enable")
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1,
                  mobile=False)

    def _port(self):
        # chromium writes the port it chose to DevToolsActivePort in its profile.
        marker = os.path.join(self.profile, "DevToolsActivePort")
        for _ in range(600):
            if os.path.exists(marker):
                with open(marker) as f:
                    lines = f.read().split()
                if lines:
                    return int(lines[0])
            if self.process.poll() is not None:
                raise DevToolsError("chromium ended: " + self.process.stderr.read()[-2000:])
            time.sleep(0.05)
        raise DevToolsError("chromium did not open its DevTools port")

    def _page_target(self, port):
        for _ in range(200):
            with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list") as r:
                pages = [t for t in json.load(r) if t.get("type") == "page"]
            if pages:
                return pages[0]["webSocketDebuggerUrl"]
            time.sleep(0.05)
        raise DevToolsError("chromium opened no page")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        try:
            if self.ws:
                self.ws.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            if self.own_profile:
                shutil.rmtree(self.profile, ignore_errors=True)

    def call(self, method, **params):
        self.next_id += 1
        my_id = self.next_id
        self.ws.send(json.dumps({"id": my_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == my_id:
                if "error" in message:
                    raise DevToolsError(f"{method}: {message['error']}")
                return message.get("result", {})
            self.events.append(message)

    def console(self):
        """The page's console lines so far (and forgets them)."""
        lines = []
        rest = []
        for e in self.events:
            if e.get("method") == "Runtime.consoleAPICalled":
                args = e["params"].get("args", [])
                lines.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
            elif e.get("method") == "Runtime.exceptionThrown":
                d = e["params"]["exceptionDetails"]
                lines.append("exception: " + d.get("exception", {}).get("description", d.get("text", "")))
            else:
                rest.append(e)
        self.events = rest
        return lines

    def evaluate(self, expression, await_promise=False):
        r = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=await_promise)
        if "exceptionDetails" in r:
            raise DevToolsError(f"{expression}: {r['exceptionDetails']}")
        return r.get("result", {}).get("value")

    def navigate(self, url):
        self.call("Page.navigate", url=url)

    def reload(self):
        self.call("Page.reload", ignoreCache=False)

    def wait_for(self, expression, timeout=30.0, interval=0.05):
        """Polls until the expression is truthy; returns its value."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            try:
                value = self.evaluate(expression)
            except DevToolsError:
                value = None
            if value:
                return value
            time.sleep(interval)
        raise DevToolsError(f"timed out after {timeout} s waiting for {expression}")

    def emulate_touch(self, on=True):
        self.call("Emulation.setTouchEmulationEnabled", enabled=on, maxTouchPoints=5 if on else 1)
        self.call("Emulation.setDeviceMetricsOverride", width=self.width, height=self.height, deviceScaleFactor=1,
                  mobile=on, screenOrientation={"type": "landscapePrimary", "angle": 90})

    def touch(self, kind, points):
        """kind: touchStart, touchMove, touchEnd; points: [(id, x, y)] in CSS pixels."""
        self.call("Input.dispatchTouchEvent", type=kind,
                  touchPoints=[{"id": i, "x": x, "y": y, "radiusX": 4, "radiusY": 4, "force": 1} for i, x, y in points])

    def tap(self, x, y, hold=0.08):
        self.touch("touchStart", [(0, x, y)])
        time.sleep(hold)
        self.touch("touchEnd", [])

    def click(self, x, y, button="left"):
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button, clickCount=1)
            time.sleep(0.08)

    def key(self, code, down):
        self.call("Input.dispatchKeyEvent", type="keyDown" if down else "keyUp", code=code, key=code)

    def screenshot(self, file):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(file, "wb") as f:
            f.write(base64.b64decode(data))
        return file
