// Benchmarks of the browser build, not tests: nothing here passes or fails.
// In headless Chromium (WebGL on SwiftShader, the CPU) it measures
//   - what a player downloads: every file the page and its service worker
//     load, each file's size gzipped at level 9 as a server would send it,
//     and their sum (goal: at most 1 MB);
//   - the time from navigation to the first main-menu frame on screen,
//     fastest of 5 loads with nothing cached, past the service worker too
//     (goal: at most 1.2 s);
//   - the game's frames per animation frame of the page during a flight
//     (goal: at least 0.97: one game frame at each display refresh).
//   node tests/web/bench.mjs [build-web]

import { readFileSync } from "node:fs";
import { gzipSync } from "node:zlib";
import { capturePixels, evaluate, navigate, pressKey, serveFolder, share, sleep, startBrowser } from "./harness.mjs";

const buildDir = process.argv[2] || "build-web";
const loads = 5;
const goals = { transferBytes: 1e6, firstFrameMs: 1200, framesPerAnimationFrame: 0.97 };

// Runs in the page before its own scripts. A game frame is one task (or
// microtask) that draws on the WebGL context: SDL batches a frame's drawing
// and issues it all when the frame is presented. The animation frames are
// counted by a loop of the page's own.
const instrumentation = `(() => {
  const stats = { gameFrames: 0, animationFrames: 0, firstDrawAt: null, firstFrameShownAt: null };
  window.__pivraBench = stats;
  let inFrame = false;
  function drew() {
    if (inFrame) return;
    inFrame = true;
    stats.gameFrames += 1;
    queueMicrotask(() => { inFrame = false; });
    if (stats.firstDrawAt === null) {
      stats.firstDrawAt = performance.now();
      requestAnimationFrame(() => { stats.firstFrameShownAt = performance.now(); });
    }
  }
  for (const context of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
    if (!context) continue;
    for (const name of ["drawArrays", "drawElements"]) {
      const original = context.prototype[name];
      context.prototype[name] = function (...args) { drew(); return original.apply(this, args); };
    }
  }
  function tick() { stats.animationFrames += 1; requestAnimationFrame(tick); }
  requestAnimationFrame(tick);
})();`;

const stats = (cdp) => evaluate(cdp, "({ ...window.__pivraBench })");

async function waitUntil(what, test, limitMs) {
  const deadline = Date.now() + limitMs;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`${what}: not within ${limitMs / 1000} s`);
    await sleep(50);
  }
}

const sky = (r, g, b) => b >= 120 && b - r >= 40;
const white = (r, g, b) => r >= 240 && g >= 240 && b >= 240;
const whole = { x: 0, y: 0, w: 640, h: 480 };

async function main() {
  const server = await serveFolder(buildDir);
  const browser = await startBrowser();
  const { cdp } = browser;
  const rows = [];
  try {
    await cdp.send("Page.addScriptToEvaluateOnNewDocument", { source: instrumentation });
    // The page's requests go past the service worker's cache to the server.
    await cdp.send("Network.enable");
    await cdp.send("Network.setBypassServiceWorker", { bypass: true });

    // Loads with nothing cached: the server forbids storing, and each load
    // starts from a blank page. The first also lets the service worker fetch
    // what it keeps.
    const firstFrames = [];
    for (let load = 0; load < loads; ++load) {
      await navigate(cdp, "about:blank");
      await navigate(cdp, server.url + "index.html");
      const shown = await waitUntil("the first frame", async () => (await stats(cdp)).firstFrameShownAt, 60000);
      firstFrames.push(shown);
      if (load === 0) {
        await waitUntil("the service worker's cache", () => evaluate(cdp, `navigator.serviceWorker.ready
          .then(() => caches.keys()).then((names) => names.length === 1)`, true), 60000);
      }
    }
    // The first frame is the main menu's: white, as no other screen starts.
    const menu = await capturePixels(cdp);
    if (share(menu, whole, white) < 0.5) throw new Error("the first screen is not the main menu");

    // Each file once, however often it was asked for.
    const downloaded = new Map(server.served.filter((entry) => entry.status === 200)
                                            .map((entry) => [entry.path, entry]));
    let total = 0;
    for (const file of [...downloaded.values()].sort((a, b) => a.bytes - b.bytes)) {
      const gzipped = gzipSync(readFileSync(file.file), { level: 9 }).length;
      total += gzipped;
      rows.push([`Transfer ${file.path} (${(file.bytes / 1024).toFixed(0)} KiB raw)`, `${(gzipped / 1024).toFixed(0)} KiB`, ""]);
    }
    rows.push(["Transfer, all gzipped", `${(total / 1024).toFixed(0)} KiB (${total} B)`,
               `<= ${goals.transferBytes / 1e6} MB` + (total <= goals.transferBytes ? "" : " (missed)")]);
    const fastest = Math.min(...firstFrames);
    rows.push([`Navigation to first menu frame, fastest of ${loads}`, `${fastest.toFixed(0)} ms`,
               `<= ${goals.firstFrameMs} ms` + (fastest <= goals.firstFrameMs ? "" : " (missed)")]);
    rows.push([`  all ${loads} loads`, firstFrames.map((ms) => ms.toFixed(0)).join(", ") + " ms", ""]);

    // A flight without input: measured from a quarter second after its
    // first frame for one and a half seconds, well before the crash.
    await pressKey(cdp, "Enter");
    await waitUntil("the flight", async () => share(await capturePixels(cdp), whole, sky) > 0.5, 10000);
    await sleep(250);
    const before = await stats(cdp);
    const startedAt = Date.now();
    await sleep(1500);
    const after = await stats(cdp);
    const seconds = (Date.now() - startedAt) / 1000;
    const gameFrames = after.gameFrames - before.gameFrames;
    const animationFrames = after.animationFrames - before.animationFrames;
    const ratio = gameFrames / animationFrames;
    rows.push(["Flight: game frames per second", (gameFrames / seconds).toFixed(1), ""]);
    rows.push(["Flight: page animation frames per second", (animationFrames / seconds).toFixed(1), ""]);
    rows.push(["Flight: game frames per animation frame", ratio.toFixed(3),
               `>= ${goals.framesPerAnimationFrame}` + (ratio >= goals.framesPerAnimationFrame ? "" : " (missed)")]);
  } finally {
    await browser.close();
    server.close();
  }

  const widths = [0, 1, 2].map((column) => Math.max(...rows.map((row) => row[column].length), 4));
  const line = (cells) => `| ${cells.map((cell, column) => cell.padEnd(widths[column])).join(" | ")} |`;
  console.log(line(["Measurement", "Value", "Goal"]));
  console.log(line(widths.map((width) => "-".repeat(width))));
  for (const row of rows) console.log(line(row));
}

// Ends at once: nothing left open may keep the benchmark running.
await main();
process.exit(0);
