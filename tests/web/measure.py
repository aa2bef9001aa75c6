#!/usr/bin/python3
"""Measures the browser version in headless chromium (software WebGL2) at 1280x720.

    tests/web/measure.py SITE_FOLDER [SECONDS] [PRESET]

Prints the whole transfer of a first visit (compressed, as the server sends it), the time from
opening the page to the menu, and for each scene (the menu and levels 1..6, each opened with
?level=N at the top graphics preset, 5, or PRESET) the frames the page drew over SECONDS of play: the mean
frame interval and frames per second the browser achieved, and the game's own time per frame
(its tick and drawing calls). Not part of the test command: a measurement, not a check.
"""
import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser_test  # noqa: E402
import devtools  # noqa: E402

FRAME_PROBE = """
new Promise(function (done) {
  var times = [], start = performance.now(), before = Module.state();
  function tick(t) {
    times.push(t);
    if (t - start < %d) requestAnimationFrame(tick);
    else {
      var after = Module.state();
      done({ intervals: times.slice(1).map(function (x, i) { return x - times[i]; }),
             frames: after.frames - before.frames,
             gameMs: (after.meanFrameMs * after.frames - before.meanFrameMs * before.frames) /
                     Math.max(1, after.frames - before.frames),
             tickMs: (after.meanTickMs * after.frames - before.meanTickMs * before.frames) /
                     Math.max(1, after.frames - before.frames) });
    }
  }
  requestAnimationFrame(tick);
})
"""


def main():
    site = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 5.0
    quality = int(sys.argv[3]) if len(sys.argv) > 3 else 5  # the top preset
    server = browser_test.Server(site)
    rows = []
    try:
        with devtools.Browser(1280, 720) as b:
            page = browser_test.Page(b)
            shown = page.open(server.url)
            transfer = b.evaluate(
                "performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))"
                ".reduce(function (s, e) { return s + (e.transferSize || e.encodedBodySize || 0); }, 0)")
            decoded = b.evaluate(
                "performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))"
                ".reduce(function (s, e) { return s + (e.decodedBodySize || 0); }, 0)")
            print(f"first visit: {transfer / 1e6:.2f} MB transferred ({decoded / 1e6:.2f} MB unpacked); "
                  f"menu shown {shown:.0f} ms after the page opened", flush=True)
            for level in range(0, 7):
                page.open(f"{server.url}?level={level}&phone=0&quality={quality}&seed=1")
                page.wait(lambda s, n=level: s["scene"] == n and not s["loading"], f"scene {level}", timeout=40)
                time.sleep(2.0)
                r = b.evaluate(FRAME_PROBE % int(seconds * 1000), await_promise=True)
                iv = sorted(r["intervals"])
                mean = sum(iv) / len(iv)
                rows.append((level, mean, 1000.0 / mean, iv[len(iv) // 2], iv[int(len(iv) * 0.95)], r["gameMs"],
                             r["tickMs"]))
                print(f"scene {level}: {mean:.1f} ms a frame ({1000 / mean:.1f} fps), median {iv[len(iv) // 2]:.1f}, "
                      f"95th {iv[int(len(iv) * 0.95)]:.1f}; game {r['gameMs']:.1f} ms (tick {r['tickMs']:.2f})",
                      flush=True)
    finally:
        server.stop()
    print("| scene | frame interval ms | fps | median ms | 95th ms | game ms a frame | tick ms |")
    print("|---|---|---|---|---|---|---|")
    for level, mean, fps, med, p95, game, tick in rows:
        print(f"| {level} | {mean:.1f} | {fps:.1f} | {med:.1f} | {p95:.1f} | {game:.1f} | {tick:.2f} |")
    print(json.dumps(rows))


if __name__ == "__main__":
    sys.exit(main())
