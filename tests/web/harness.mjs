// What the browser smoke test and the browser benchmarks share: a static file
// server on a free loopback port, headless Chromium driven over the DevTools
// protocol through a pipe (Node 18 as Debian ships it, no flags), key
// presses, clicks, taps, and the canvas as RGBA pixels. No npm package.
// Everything started here is ended by its own process id in close().

import { spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { extname, join, resolve, sep } from "node:path";
import { deflateSync, inflateSync } from "node:zlib";

export const gameWidth = 640;
export const gameHeight = 480;
const chromiumBinary = "/usr/lib/chromium/chromium";

const contentTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".json": "application/json",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
};

// Serves the files of one folder on 127.0.0.1 at a port the system picks.
// Each response is logged in `served` (path and size), for the benchmarks.
// serveFrom(folder) serves another folder from then on, as a server does
// once a new build is put in place.
export async function serveFolder(folder) {
  let root = resolve(folder);
  const served = [];
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = resolve(root, "." + (path === "/" ? "/index.html" : path));
    let body;
    try {
      if (!file.startsWith(root + sep) || !statSync(file).isFile()) throw new Error("not a file");
      body = readFileSync(file);
    } catch {
      response.writeHead(404).end();
      served.push({ path, status: 404, bytes: 0 });
      return;
    }
    response.writeHead(200, {
      "Content-Type": contentTypes[extname(file)] || "application/octet-stream",
      "Cache-Control": "no-store",
    });
    response.end(body);
    served.push({ path, status: 200, bytes: body.length, file });
  });
  await new Promise((ok, fail) => {
    server.once("error", fail);
    server.listen(0, "127.0.0.1", ok);
  });
  const close = () => {
    server.closeAllConnections();
    server.close();
  };
  const serveFrom = (other) => {
    root = resolve(other);
  };
  return { url: `http://127.0.0.1:${server.address().port}/`, served, close, serveFrom };
}

// The DevTools protocol over the pipe Chromium opens with
// --remote-debugging-pipe: the browser reads JSON messages, each ended by a
// NUL byte, from its file descriptor 3 and writes its own to 4. Messages
// for a page carry the session id of that page's attachment.
class Pipe {
  constructor(toBrowser, fromBrowser) {
    this.toBrowser = toBrowser;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = new Map();
    let unread = "";
    fromBrowser.setEncoding("utf8");
    fromBrowser.on("data", (chunk) => {
      unread += chunk;
      let end;
      while ((end = unread.indexOf("\0")) >= 0) {
        const text = unread.slice(0, end);
        unread = unread.slice(end + 1);
        this.receive(JSON.parse(text));
      }
    });
    fromBrowser.on("close", () => this.failAll(new Error("the browser closed the connection")));
    // Writing to a browser that has gone fails its calls, not this process.
    toBrowser.on("error", (error) => this.failAll(error));
  }

  receive(data) {
    if (data.id !== undefined) {
      const call = this.pending.get(data.id);
      this.pending.delete(data.id);
      if (!call) return;
      if (data.error) call.fail(new Error(`${call.method}: ${data.error.message}`));
      else call.ok(data.result);
      return;
    }
    const key = `${data.sessionId ?? ""} ${data.method}`;
    for (const listener of this.listeners.get(key) || []) listener(data.params);
  }

  failAll(error) {
    for (const call of this.pending.values()) call.fail(error);
    this.pending.clear();
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = sessionId === undefined ? { id, method, params } : { id, method, params, sessionId };
    this.toBrowser.write(JSON.stringify(message) + "\0");
    return new Promise((ok, fail) => this.pending.set(id, { ok, fail, method }));
  }

  on(method, listener, sessionId = undefined) {
    const key = `${sessionId ?? ""} ${method}`;
    if (!this.listeners.has(key)) this.listeners.set(key, []);
    this.listeners.get(key).push(listener);
  }
}

// One page of the browser: send() and on() speak to that page alone.
class Session {
  constructor(pipe, sessionId) {
    this.pipe = pipe;
    this.sessionId = sessionId;
  }

  send(method, params = {}) {
    return this.pipe.send(method, params, this.sessionId);
  }

  on(method, listener) {
    this.pipe.on(method, listener, this.sessionId);
  }
}

export function sleep(ms) {
  return new Promise((ok) => setTimeout(ok, ms));
}

// Starts headless Chromium with a fresh profile, speaking the DevTools
// protocol over a pipe, and attaches to its one page. The page's console
// errors, uncaught exceptions and error log entries are collected in
// `errors`. `sound` "gesture" keeps the browser's rule that sound starts only
// after the player does something; by default sound may start at once.
export async function startBrowser({ width = 800, height = 600, sound = "free", extraArgs = [] } = {}) {
  const profile = mkdtempSync(join(tmpdir(), "pivra-chromium-"));
  const args = [
    "--headless",
    "--disable-gpu",
    // WebGL through SwiftShader, the CPU renderer shipped with Chromium.
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    "--disable-quic",
    "--no-first-run",
    "--no-default-browser-check",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-extensions",
    "--mute-audio",
    `--autoplay-policy=${sound === "gesture" ? "document-user-activation-required" : "no-user-gesture-required"}`,
    // Headless pages are never hidden, but keep their timers at full rate anyway.
    "--disable-background-timer-throttling",
    "--disable-renderer-backgrounding",
    `--user-data-dir=${profile}`,
    `--window-size=${width},${height}`,
    "--remote-debugging-pipe",
    ...extraArgs,
    "about:blank",
  ];
  if (process.getuid && process.getuid() === 0) args.unshift("--no-sandbox");
  // In a process group of its own, so that its helper processes end with it.
  const child = spawn(chromiumBinary, args, {
    stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"],
    detached: true,
  });
  const signalBrowser = (signal) => {
    try {
      process.kill(-child.pid, signal);
    } catch {}
  };
  // Should this process end on an error before close(), the browser goes too.
  const killOnExit = () => signalBrowser("SIGKILL");
  process.once("exit", killOnExit);
  let log = "";
  child.stderr.on("data", (chunk) => {
    log += chunk;
  });
  const pipe = new Pipe(child.stdio[3], child.stdio[4]);
  const ended = new Promise((ok) => child.once("exit", ok));
  const within = (promise, what) => Promise.race([
    promise,
    ended.then((code) => {
      throw new Error(`Chromium ended (${code}) before ${what}:\n${log}`);
    }),
    sleep(20000).then(() => {
      throw new Error(`Chromium did not answer (${what}) within 20 s:\n${log}`);
    }),
  ]);
  const { targetInfos } = await within(pipe.send("Target.getTargets"), "it listed its pages");
  const page = targetInfos.find((target) => target.type === "page");
  const { sessionId } = await within(pipe.send("Target.attachToTarget", { targetId: page.targetId, flatten: true }),
                                     "it let us attach to its page");
  const cdp = new Session(pipe, sessionId);
  const errors = [];
  cdp.on("Runtime.consoleAPICalled", (event) => {
    if (event.type === "error" || event.type === "assert") {
      errors.push(`console.${event.type}: ${event.args.map((a) => a.value ?? a.description).join(" ")}`);
    }
  });
  cdp.on("Runtime.exceptionThrown", (event) => {
    const details = event.exceptionDetails;
    errors.push(`exception: ${details.exception?.description ?? details.text}`);
  });
  cdp.on("Log.entryAdded", ({ entry }) => {
    if (entry.level === "error") errors.push(`log (${entry.source}): ${entry.text} ${entry.url ?? ""}`);
  });
  await cdp.send("Runtime.enable");
  await cdp.send("Log.enable");
  await cdp.send("Page.enable");
  await emulate(cdp, { width, height });

  let closed = false;
  async function close() {
    if (closed) return;
    closed = true;
    process.removeListener("exit", killOnExit);
    if (child.exitCode === null && child.signalCode === null) {
      signalBrowser("SIGTERM");
      const timer = setTimeout(() => signalBrowser("SIGKILL"), 3000);
      await ended;
      clearTimeout(timer);
    }
    // Any helper still running.
    signalBrowser("SIGKILL");
    // The browser's helper processes may still be writing into the profile
    // for a moment after the browser itself has ended.
    // A profile left behind is untidy, not a failed test: say so and go on.
    try {
      rmSync(profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
    } catch (error) {
      console.error(`warning: the browser profile ${profile} stays: ${error.message}`);
    }
  }
  return { cdp, errors, close, log: () => log };
}

// Makes the page a desktop window or a phone: its size in CSS pixels, its
// device pixel ratio, and for a phone a touch screen and mobile viewport
// rules (the page's viewport meta tag is obeyed).
export async function emulate(cdp, { width, height, scale = 1, phone = false }) {
  await cdp.send("Emulation.setDeviceMetricsOverride", {
    width, height, deviceScaleFactor: scale, mobile: phone,
    screenOrientation: width > height ? { type: "landscapePrimary", angle: 90 }
                                      : { type: "portraitPrimary", angle: 0 },
  });
  await cdp.send("Emulation.setTouchEmulationEnabled", { enabled: phone, maxTouchPoints: phone ? 5 : 1 });
}

// Opens a page and returns once its load event has fired.
export async function navigate(cdp, url, limitMs = 20000) {
  const loaded = new Promise((ok, fail) => {
    const timer = setTimeout(() => fail(new Error(`${url} did not load in ${limitMs} ms`)), limitMs);
    cdp.on("Page.loadEventFired", () => {
      clearTimeout(timer);
      ok();
    });
  });
  const result = await cdp.send("Page.navigate", { url });
  if (result.errorText) throw new Error(`${url}: ${result.errorText}`);
  await loaded;
}

// Evaluates an expression in the page and returns its value.
export async function evaluate(cdp, expression, awaitPromise = false) {
  const result = await cdp.send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise });
  if (result.exceptionDetails) {
    throw new Error(`in the page: ${result.exceptionDetails.exception?.description ?? result.exceptionDetails.text}`);
  }
  return result.result.value;
}

// Where the game canvas lies in the page, its scale in CSS pixels and the
// page's device pixel ratio.
export async function canvasBox(cdp) {
  return evaluate(cdp, `(() => {
    const box = document.getElementById("canvas").getBoundingClientRect();
    return { x: box.left, y: box.top, scale: box.width / ${gameWidth}, ratio: window.devicePixelRatio };
  })()`);
}

const keys = {
  Enter: { code: "Enter", windowsVirtualKeyCode: 13, text: "\r" },
  " ": { code: "Space", windowsVirtualKeyCode: 32, text: " " },
  Escape: { code: "Escape", windowsVirtualKeyCode: 27 },
  p: { code: "KeyP", windowsVirtualKeyCode: 80, text: "p" },
};

// Presses and releases a key, as a person would.
export async function pressKey(cdp, key) {
  const info = keys[key];
  if (!info) throw new Error(`no key table entry for ${JSON.stringify(key)}`);
  const common = { key, code: info.code, windowsVirtualKeyCode: info.windowsVirtualKeyCode };
  await cdp.send("Input.dispatchKeyEvent", { type: "keyDown", ...common, text: info.text });
  await sleep(50);
  await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", ...common });
}

// Moves the mouse to a point given in game pixels and clicks there.
export async function clickAt(cdp, gameX, gameY) {
  const box = await canvasBox(cdp);
  const x = box.x + (gameX + 0.5) * box.scale;
  const y = box.y + (gameY + 0.5) * box.scale;
  await cdp.send("Input.dispatchMouseEvent", { type: "mouseMoved", x, y });
  await sleep(50);
  await cdp.send("Input.dispatchMouseEvent", { type: "mousePressed", x, y, button: "left", buttons: 1, clickCount: 1 });
  await sleep(50);
  await cdp.send("Input.dispatchMouseEvent", { type: "mouseReleased", x, y, button: "left", buttons: 0, clickCount: 1 });
}

// A finger's tap at a point given in game pixels: it touches the screen
// and lifts again, as a phone's touch screen reports it.
export async function tapAt(cdp, gameX, gameY) {
  const box = await canvasBox(cdp);
  const x = box.x + (gameX + 0.5) * box.scale;
  const y = box.y + (gameY + 0.5) * box.scale;
  await tapPagePoint(cdp, x, y);
}

// A tap at a point of the page, in CSS pixels.
export async function tapPagePoint(cdp, x, y) {
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y, id: 1 }] });
  await sleep(50);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

// How the page lies in its viewport: the canvas's box and backing store,
// the controls line's box and the text it shows, how far the page could
// scroll, its zoom and its device pixel ratio.
export async function pageLayout(cdp) {
  return evaluate(cdp, `(() => {
    const box = (element) => {
      const r = element.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    };
    const canvas = document.getElementById("canvas");
    const controls = document.getElementById("controls");
    const page = document.scrollingElement;
    return {
      width: window.innerWidth, height: window.innerHeight, ratio: window.devicePixelRatio,
      canvas: box(canvas), backing: { width: canvas.width, height: canvas.height },
      controls: box(controls), controlsText: controls.innerText.replace(/\\s+/g, " ").trim(),
      scrollWidth: page.scrollWidth, scrollHeight: page.scrollHeight,
      scrollX: window.scrollX, scrollY: window.scrollY, zoom: window.visualViewport.scale,
    };
  })()`);
}

// Makes the pages opened from now on keep the canvas's drawing buffer after
// each present (WebGL's preserveDrawingBuffer), so that startProbe() can
// read the frame last shown.
export async function keepDrawnFrames(cdp) {
  await cdp.send("Page.addScriptToEvaluateOnNewDocument", { source: `(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (type, attributes) {
      const kept = String(type).startsWith("webgl") ? { ...attributes, preserveDrawingBuffer: true } : attributes;
      return getContext.call(this, type, kept);
    };
  })();` });
}

// A probe of every frame the game presents: the page's animation frame is
// asked for right after each present (web::waitForAnimationFrame), and at
// that moment the frame is in the canvas's drawing buffer (on a page opened
// after keepDrawnFrames()). `measures` names areas and colour tests,
// { name: [rect in game pixels, (r, g, b) => boolean] }; for each frame the
// probe keeps, under each name, the share of the area's pixels that pass
// the test, and under name + "Row" the mean row (game pixels) of those
// pixels, or null. readProbe() returns the frames in order. No frame is
// missed, however briefly something shows.
export async function startProbe(cdp, measures) {
  const list = Object.entries(measures)
    .map(([name, [rect, test]]) => `[${JSON.stringify(name)}, ${JSON.stringify(rect)}, ${test.toString()}]`);
  await evaluate(cdp, `(() => {
    const probe = window.__pivraProbe || (window.__pivraProbe = {});
    probe.measures = [${list.join(", ")}];
    probe.frames = [];
    if (probe.installed) return true;
    probe.installed = true;
    const canvas = document.getElementById("canvas");
    const askedFor = window.requestAnimationFrame;
    window.requestAnimationFrame = function (callback) {
      const gl = canvas.getContext("webgl2") || canvas.getContext("webgl");
      if (gl) {
        const frame = {};
        for (const [name, rect, test] of probe.measures) {
          [frame[name], frame[name + "Row"]] = measure(gl, rect, test);
        }
        probe.frames.push(frame);
      }
      return askedFor.call(window, callback);
    };
    function measure(gl, rect, test) {
      const scale = canvas.width / ${gameWidth};
      const x = Math.round(rect.x * scale), w = Math.max(1, Math.round(rect.w * scale));
      const h = Math.max(1, Math.round(rect.h * scale));
      const y = canvas.height - Math.round(rect.y * scale) - h;  // WebGL counts rows from the bottom
      const pixels = new Uint8Array(w * h * 4);
      const bound = gl.getParameter(gl.FRAMEBUFFER_BINDING);
      gl.bindFramebuffer(gl.FRAMEBUFFER, null);
      gl.readPixels(x, y, w, h, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
      gl.bindFramebuffer(gl.FRAMEBUFFER, bound);
      let hits = 0, rows = 0;
      for (let i = 0; i < pixels.length; i += 4) {
        if (test(pixels[i], pixels[i + 1], pixels[i + 2])) {
          ++hits;
          rows += h - 1 - Math.floor(i / 4 / w);
        }
      }
      return [hits / (w * h), hits ? rect.y + rows / hits / scale : null];
    }
    return true;
  })()`);
}

// Makes the pages opened from now on record every frame the game reports
// (Module.onGameFrame, src/platform/page.h): its screen, the steps its
// flight has run since take-off, the player's y, the score and the best
// score. Steps wait for frames with expectFrame() instead of looking at
// the canvas now and then. Needs keepDrawnFrames() for the pictures.
export async function recordGameFrames(cdp) {
  await cdp.send("Page.addScriptToEvaluateOnNewDocument", { source: `(() => {
    const record = { frames: [], waiters: new Map(), results: new Map(), nextId: 1 };
    window.__pivraGame = record;
    // The canvas at game resolution, as a PNG: read while the frame just
    // reported is still in its drawing buffer.
    function picture() {
      const copy = document.createElement("canvas");
      copy.width = ${gameWidth};
      copy.height = ${gameHeight};
      const context = copy.getContext("2d");
      context.imageSmoothingEnabled = false;
      context.drawImage(document.getElementById("canvas"), 0, 0, ${gameWidth}, ${gameHeight});
      return copy.toDataURL("image/png");
    }
    function onGameFrame(frame) {
      frame.index = record.frames.length;
      record.frames.push(frame);
      for (const [id, waiter] of record.waiters) {
        waiter.seen.push(frame);
        if (waiter.test(frame, waiter.seen, waiter.args)) {
          record.waiters.delete(id);
          waiter.resolve({ frame, seen: waiter.seen, picture: waiter.picture ? picture() : null });
        }
      }
    }
    record.expect = function (test, args, wantPicture, limitMs) {
      const id = record.nextId++;
      record.results.set(id, new Promise((resolve) => {
        const waiter = { test, args, picture: wantPicture, seen: [], resolve };
        record.waiters.set(id, waiter);
        setTimeout(() => {
          if (record.waiters.delete(id)) resolve({ frame: null, seen: waiter.seen, picture: null });
        }, limitMs);
      }));
      return id;
    };
    // The page's own script sets window.Module; the game's frames go to the
    // record from its first one.
    let module;
    Object.defineProperty(window, "Module", {
      configurable: true,
      enumerable: true,
      get: () => module,
      set: (value) => {
        module = value;
        if (value && typeof value === "object") value.onGameFrame = onGameFrame;
      },
    });
  })();` });
}

// Starts waiting for the first frame the game reports from now on for
// which test(frame, seen, args) holds, seen being the frames reported since
// (this one last). Register it before the input that should lead there.
// `result` settles with { frame, seen, image } (image: the canvas as that
// frame showed it, when `picture`), or with frame null when no such frame
// came within limitMs, a limit for a stuck game, not a measure of its
// speed.
export async function expectFrame(cdp, test, { args = {}, picture = false, limitMs = 30000 } = {}) {
  const id = await evaluate(cdp, `window.__pivraGame.expect(${test.toString()}, ${JSON.stringify(args)}, ${picture}, ${limitMs})`);
  const result = evaluate(cdp, `window.__pivraGame.results.get(${id})`, true).then((found) => {
    const image = found.picture ? decodePng(Buffer.from(found.picture.split(",")[1], "base64")) : null;
    return { frame: found.frame, seen: found.seen, image };
  });
  return { result };
}

// The frames the probe measured since startProbe(), oldest first.
export async function readProbe(cdp) {
  return evaluate(cdp, "window.__pivraProbe ? window.__pivraProbe.frames.slice() : []");
}

// The canvas as shown on screen, at game resolution: { width, height, rgba,
// png }, png being the screenshot as taken.
export async function capturePixels(cdp) {
  const box = await canvasBox(cdp);
  const shot = await cdp.send("Page.captureScreenshot", {
    format: "png",
    clip: { x: box.x, y: box.y, width: gameWidth * box.scale, height: gameHeight * box.scale,
            scale: 1 / (box.scale * box.ratio) },
  });
  const png = Buffer.from(shot.data, "base64");
  return { ...decodePng(png), png };
}

// Decodes an 8-bit RGB or RGBA PNG, as Chromium's screenshots are.
export function decodePng(png) {
  let offset = 8;
  let width = 0, height = 0, colourType = 0;
  const compressed = [];
  while (offset < png.length) {
    const length = png.readUInt32BE(offset);
    const type = png.toString("latin1", offset + 4, offset + 8);
    const data = png.subarray(offset + 8, offset + 8 + length);
    if (type === "IHDR") {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      colourType = data[9];
      if (data[8] !== 8 || (colourType !== 2 && colourType !== 6) || data[12] !== 0) {
        throw new Error("only 8-bit RGB or RGBA PNGs without interlacing are read here");
      }
    } else if (type === "IDAT") {
      compressed.push(data);
    }
    offset += 12 + length;
  }
  const channels = colourType === 6 ? 4 : 3;
  const raw = inflateSync(Buffer.concat(compressed));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const source = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const row = rows.subarray(y * stride, (y + 1) * stride);
    const above = y > 0 ? rows.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? row[i - channels] : 0;
      const up = above[i];
      const upLeft = i >= channels ? above[i - channels] : 0;
      let predictor = 0;
      if (filter === 1) predictor = left;
      else if (filter === 2) predictor = up;
      else if (filter === 3) predictor = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        predictor = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      row[i] = (source[i] + predictor) & 0xff;
    }
  }
  const rgba = Buffer.alloc(width * height * 4);
  for (let i = 0; i < width * height; ++i) {
    rgba[i * 4] = rows[i * channels];
    rgba[i * 4 + 1] = rows[i * channels + 1];
    rgba[i * 4 + 2] = rows[i * channels + 2];
    rgba[i * 4 + 3] = channels === 4 ? rows[i * channels + 3] : 255;
  }
  return { width, height, rgba };
}

// The share of pixels in a rect (game pixels) for which test(r, g, b) holds.
export function share(image, rect, test) {
  let hits = 0, total = 0;
  const x1 = Math.min(image.width, rect.x + rect.w), y1 = Math.min(image.height, rect.y + rect.h);
  for (let y = Math.max(0, rect.y); y < y1; ++y) {
    for (let x = Math.max(0, rect.x); x < x1; ++x) {
      const i = (y * image.width + x) * 4;
      ++total;
      if (test(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2])) ++hits;
    }
  }
  return total ? hits / total : 0;
}

// An 8-bit RGBA PNG of the given pixels (Node 18 has no CRC-32 of its own).
export function encodePng({ width, height, rgba }) {
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc32 = (bytes) => {
    let c = 0xffffffff;
    for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, data) => {
    const length = Buffer.alloc(4);
    length.writeUInt32BE(data.length);
    const body = Buffer.concat([Buffer.from(type, "latin1"), data]);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(body));
    return Buffer.concat([length, body, crc]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;  // bits per channel
  header[9] = 6;  // RGBA
  const rows = Buffer.alloc((width * 4 + 1) * height);
  for (let y = 0; y < height; ++y) {
    rows[y * (width * 4 + 1)] = 0;  // no filter
    rgba.copy(rows, y * (width * 4 + 1) + 1, y * width * 4, (y + 1) * width * 4);
  }
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk("IHDR", header), chunk("IDAT", deflateSync(rows, { level: 9 })), chunk("IEND", Buffer.alloc(0)),
  ]);
}

// Makes the pages opened from now on record what they share, in
// window.__pivraSharing: every fragment the game tells the page
// (Module.onFlightToShare), every navigator.share call (`shared`) and every
// text written to the clipboard (`copied`). Both are stand-ins that
// resolve at once, as a player's share sheet or clipboard would take them;
// the clipboard refuses while `refuseClipboard` is set.
export async function recordSharing(cdp) {
  await cdp.send("Page.addScriptToEvaluateOnNewDocument", { source: `(() => {
    const sharing = { fragments: [], shared: [], copied: [], refuseClipboard: false };
    window.__pivraSharing = sharing;
    Object.defineProperty(navigator, "share", { configurable: true, value: (data) => {
      sharing.shared.push(data);
      return Promise.resolve();
    } });
    Object.defineProperty(navigator, "clipboard", { configurable: true, value: { writeText: (text) => {
      if (sharing.refuseClipboard) return Promise.reject(new DOMException("refused", "NotAllowedError"));
      sharing.copied.push(String(text));
      return Promise.resolve();
    } } });
    // Another recorder may watch window.Module already: this one goes
    // through it.
    const before = Object.getOwnPropertyDescriptor(window, "Module");
    let module;
    Object.defineProperty(window, "Module", {
      configurable: true,
      enumerable: true,
      get: () => (before && before.get ? before.get() : module),
      set: (value) => {
        if (before && before.set) before.set(value);
        else module = value;
        if (value && typeof value === "object") {
          const told = value.onFlightToShare;
          value.onFlightToShare = (fragment) => {
            sharing.fragments.push(fragment);
            if (typeof told === "function") told(fragment);
          };
        }
      },
    });
  })();` });
}

// Where an element of the page lies, in CSS pixels: its middle, and
// whether it shows.
export async function elementMiddle(cdp, id) {
  return evaluate(cdp, `(() => {
    const element = document.getElementById(${JSON.stringify(id)});
    const box = element.getBoundingClientRect();
    return { x: box.left + box.width / 2, y: box.top + box.height / 2,
             shown: !element.hidden && box.width > 0 && box.height > 0 };
  })()`);
}

// A mouse click at a point of the page, in CSS pixels.
export async function clickPagePoint(cdp, x, y) {
  await cdp.send("Input.dispatchMouseEvent", { type: "mouseMoved", x, y });
  await sleep(50);
  await cdp.send("Input.dispatchMouseEvent", { type: "mousePressed", x, y, button: "left", buttons: 1, clickCount: 1 });
  await sleep(50);
  await cdp.send("Input.dispatchMouseEvent", { type: "mouseReleased", x, y, button: "left", buttons: 0, clickCount: 1 });
}

// Runs one table of steps on a fresh browser and server, and prints one
// line per step. Each step's run(context) returns [passed, what was seen];
// the context holds the page (cdp), the server, the cleanUp list and what
// earlier steps kept there. A step passes only if the page's console stayed
// free of errors meanwhile (but those its ignoreErrors matches). A failed
// step leaves a screenshot of the canvas in failuresDir, and, with
// stopOnFailure, the game where the later steps cannot tell anything: they
// count as failed. prepare(cdp) readies the browser before the first page.
export async function runSteps(title, steps, {
  buildDir, page, sound, firstUrl = true, prepare = async () => {}, stopOnFailure = true,
  failuresDir = join(buildDir, "smoke-failures"),
}) {
  const server = await serveFolder(buildDir);
  const browser = await startBrowser({ sound });
  const { cdp, errors } = browser;
  const context = { cdp, server, cleanUp: [] };
  let passed = 0, failed = 0;
  console.log(`== ${title}`);
  try {
    await keepDrawnFrames(cdp);
    await recordGameFrames(cdp);
    await prepare(cdp);
    await emulate(cdp, page);
    if (firstUrl) await navigate(cdp, server.url + "index.html");
    for (const [index, step] of steps.entries()) {
      const started = Date.now();
      const errorsBefore = errors.length;
      const [ok, seen] = await step.run(context).catch((error) => [false, `stopped: ${error.message}`]);
      const seconds = ((Date.now() - started) / 1000).toFixed(1);
      if (step.ignoreErrors) {
        errors.splice(errorsBefore, Infinity, ...errors.slice(errorsBefore).filter((error) => !step.ignoreErrors.test(error)));
      }
      if (ok && errors.length === errorsBefore) {
        ++passed;
        console.log(`ok   ${index + 1} ${step.name} (${seconds} s)`);
        continue;
      }
      ++failed;
      console.log(`FAIL ${index + 1} ${step.name} (${seconds} s)`);
      console.log(`     seen: ${seen}`);
      for (const error of errors.slice(errorsBefore)) console.log(`     browser error: ${error}`);
      if (step.needs) console.log(`     needs the game side: ${step.needs}`);
      const image = await capturePixels(cdp).catch(() => null);
      if (image) {
        mkdirSync(failuresDir, { recursive: true });
        const file = join(failuresDir, `${title.split(" ")[0]}-step-${index + 1}.png`);
        writeFileSync(file, image.png);
        console.log(`     screenshot: ${file}`);
      }
      if (stopOnFailure && !ok && !step.needs && index + 1 < steps.length) {
        // The game is not where the next steps expect it: they cannot tell anything.
        failed += steps.length - index - 1;
        console.log(`     the ${steps.length - index - 1} later steps count as failed`);
        break;
      }
    }
    await sleep(500);
    if (failed === 0 && errors.length > 0) {
      ++failed;
      console.log("FAIL the browser console stayed free of errors");
      for (const error of errors) console.log(`     browser error: ${error}`);
    }
  } finally {
    await browser.close();
    server.close();
    for (const cleanUp of context.cleanUp) cleanUp();
  }
  return { passed, failed };
}
