// Benchmarks of the browser build, not tests: nothing here passes or fails.
// In headless Chromium (WebGL on SwiftShader, the CPU) it measures
//   - what a player downloads: every file the page and its service worker
//     load, each file's size gzipped at level 9 as a server would send it,
//     and their sum (goal: at most 1 MB);
//   - the page's first frame as a player opening it meets it: the time from
//     the start of navigation to the game's first WebGL draw, each load in a
//     browser of its own with a fresh profile (nothing cached, no service
//     worker yet) at 800 x 600, median of 5 (goal: at most 1.2 s), and
//     where that time goes: the downloads, compiling the WebAssembly, the
//     runtime's start (unpacking the data, the saved files), and main up to
//     its first frame;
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
// counted by a loop of the page's own. The times of the start's stages are
// in ms since navigation started (performance.now()).
const instrumentation = `(() => {
  const stats = { gameFrames: 0, animationFrames: 0, firstDrawAt: null, firstFrameShownAt: null,
                  compiledAt: null, runtimeReadyAt: null, mainAt: null };
  window.__pivraBench = stats;
  for (const name of ["instantiateStreaming", "instantiate"]) {
    const original = WebAssembly[name];
    WebAssembly[name] = function (...args) {
      return original.apply(this, args).then((result) => {
        if (stats.compiledAt === null) stats.compiledAt = performance.now();
        return result;
      });
    };
  }
  // The page's script sets window.Module: the runtime's start and main's
  // are timed through it.
  let module;
  Object.defineProperty(window, "Module", {
    configurable: true, enumerable: true, get: () => module,
    set: (value) => {
      module = value;
      if (!value || typeof value !== "object" || value.__timed) return;
      value.__timed = true;
      const initialized = value.onRuntimeInitialized;
      value.onRuntimeInitialized = function (...args) {
        stats.runtimeReadyAt = performance.now();
        return initialized && initialized.apply(this, args);
      };
    },
  });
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

// Where the page's files finished downloading, in ms since navigation.
const downloadsDone = (cdp) => evaluate(cdp, `Object.fromEntries(performance.getEntriesByType("resource")
  .filter((entry) => /pivra-lusko\\.(js|wasm|data)$/.test(entry.name))
  .map((entry) => [entry.name.split(".").at(-1), entry.responseEnd]))`);

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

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

// One player's first visit: a browser of its own with a fresh profile opens
// the page; the times of the start's stages, in ms since navigation.
async function firstVisit(server) {
  const browser = await startBrowser();
  const { cdp } = browser;
  try {
    await cdp.send("Page.addScriptToEvaluateOnNewDocument", { source: instrumentation });
    await navigate(cdp, server.url + "index.html");
    const shown = await waitUntil("the first frame", async () => (await stats(cdp)).firstFrameShownAt, 60000);
    const times = { ...(await stats(cdp)), ...(await downloadsDone(cdp)), shown };
    // The first frame is the main menu's: white, as no other screen starts.
    await sleep(200);
    if (share(await capturePixels(cdp), whole, white) < 0.5) throw new Error("the first screen is not the main menu");
    // The service worker fetches what it keeps once: its downloads count too.
    await waitUntil("the service worker's cache", () => evaluate(cdp, `navigator.serviceWorker.ready
      .then(() => caches.keys()).then((names) => names.length === 1)`, true), 60000);
    return times;
  } finally {
    await browser.close();
  }
}

async function main() {
  const server = await serveFolder(buildDir);
  const rows = [];
  try {
    const visits = [];
    for (let load = 0; load < loads; ++load) visits.push(await firstVisit(server));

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

    const firstDraws = visits.map((visit) => visit.firstDrawAt);
    const firstDraw = median(firstDraws);
    rows.push([`Navigation to the first WebGL draw, median of ${loads} fresh profiles`, `${firstDraw.toFixed(0)} ms`,
               `<= ${goals.firstFrameMs} ms` + (firstDraw <= goals.firstFrameMs ? "" : " (missed)")]);
    rows.push([`  all ${loads}`, firstDraws.map((ms) => ms.toFixed(0)).join(", ") + " ms", ""]);
    const stage = (name, at) => rows.push([`  ${name} (median)`, `${median(visits.map(at)).toFixed(0)} ms`, ""]);
    stage(".js downloaded", (visit) => visit.js);
    stage(".wasm downloaded", (visit) => visit.wasm);
    stage(".data downloaded", (visit) => visit.data);
    stage("WebAssembly compiled and instantiated", (visit) => visit.compiledAt);
    stage("runtime ready, main starts (data unpacked, saved files read)", (visit) => visit.runtimeReadyAt);
    stage("first WebGL draw", (visit) => visit.firstDrawAt);
    stage("first frame shown", (visit) => visit.shown);

    // A flight without input, in a browser that has the game already:
    // measured from a quarter second after its first frame for one and a
    // half seconds, well before the crash.
    const browser = await startBrowser();
    const { cdp } = browser;
    try {
      await cdp.send("Page.addScriptToEvaluateOnNewDocument", { source: instrumentation });
      await navigate(cdp, server.url + "index.html");
      await waitUntil("the first frame", async () => (await stats(cdp)).firstFrameShownAt, 60000);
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
    }
  } finally {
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
