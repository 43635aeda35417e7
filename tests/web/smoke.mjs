// Smoke test of the browser build: serves build-web/ on a free loopback port,
// opens it in headless Chromium and plays through the game as a person
// would. Each step waits for a frame that the game reports (its screen, its
// flight's steps, the player's y and the scores: recordGameFrames in
// harness.mjs), then judges the canvas as that very frame showed it. The
// run is two tables of steps. On a desktop page: an input, then the screen
// it should lead to. On a phone page (touch, 2x pixels): the canvas's fit
// in both orientations, the page's gestures, taps, pausing, what the game
// saved read back after a reload, a new build, and the game kept for
// playing offline. No step depends on how fast the machine draws: the time
// limits only end a game that is stuck. The page's console must stay free
// of errors.
//   node tests/web/smoke.mjs [build-web [desktop|phone]]
// Prints one line per step and closes with "N passed, N failed".

import { spawnSync } from "node:child_process";
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import {
  canvasBox, clickAt, emulate, evaluate, expectFrame, gameHeight, gameWidth, elementMiddle, navigate, pageLayout,
  pressKey, readProbe, recordSharing, runSteps, share, sleep, startProbe, tapAt, tapPagePoint,
} from "./harness.mjs";

const buildDir = process.argv[2] || "build-web";
// "desktop" or "phone" runs that table of steps alone.
const only = process.argv[3];
// The desktop game, which checks the links the page shares.
const desktopGame = process.env.PIVRA_DESKTOP_GAME || "build/pivra-lusko";
const wholeRunLimitMs = 360000;

// ---------------------------------------------------------------- colours
const white = (r, g, b) => r >= 240 && g >= 240 && b >= 240;
const ink = (r, g, b) => r < 90 && g < 90 && b < 90;
const black = (r, g, b) => r < 24 && g < 24 && b < 24;
// The titles' dark red (136, 0, 21) and its blends toward white.
const titleRed = (r, g, b) => r >= 90 && r - g >= 60 && r - b >= 50 && Math.abs(g - b) < 40;
// Anything clearly coloured that is not the titles' red: the portraits.
const colourful = (r, g, b) =>
  Math.max(r, g, b) - Math.min(r, g, b) >= 60 && !titleRed(r, g, b);
// The flight's sky: blue well above red, from the deep top to the horizon.
const sky = (r, g, b) => b >= 120 && b - r >= 40;
// The first character's ember orange; neither the sky nor the second has it.
const ember = (r, g, b) => r >= 200 && g >= 90 && g <= 200 && b <= 110;
// The second character's violet feathers: red over green, blue over red.
const violet = (r, g, b) => r - g >= 25 && b - r >= 30;
// Anything but an obstacle: its stones, crystals and gold are the flight's
// only colours with more red than green, besides the player.
const notObstacle = (r, g, b) => g >= r - 8;

// ---------------------------------------------------------------- areas (game pixels)
const whole = { x: 0, y: 0, w: gameWidth, h: gameHeight };
const titleBand = { x: 0, y: 0, w: gameWidth, h: 180 };
const leftPortrait = { x: 60, y: 190, w: 200, h: 200 };
const rightPortrait = { x: 380, y: 190, w: 180, h: 200 };
const menuTexts = { x: 290, y: 160, w: 350, h: 310 };
// Where the player flies in the first second of a flight without input:
// left of the obstacles and below the countdown images.
const playerLane = { x: 40, y: 180, w: 70, h: 300 };
// Above the start ledge: a player without input stands at y 240 and lower.
const upperLane = { x: 40, y: 0, w: 70, h: 230 };
const markerOnFirst = { x: 87, y: 205, w: 16, h: 16 };
const markerOnSecond = { x: 382, y: 205, w: 16, h: 16 };

// Each judge returns [passed, what was seen].
function figures(image, parts) {
  const seen = {};
  for (const [name, [rect, test]] of Object.entries(parts)) {
    seen[name] = share(image, rect, test);
  }
  return seen;
}
const shown = (seen) =>
  Object.entries(seen).map(([name, value]) => `${name} ${(100 * value).toFixed(1)}%`).join(", ");

const screens = {
  mainMenu(image) {
    const seen = figures(image, {
      white: [whole, white], title: [titleBand, titleRed], texts: [menuTexts, ink],
      portrait: [leftPortrait, colourful], right: [rightPortrait, colourful],
    });
    return [seen.white > 0.5 && seen.title > 0.02 && seen.texts > 0.04 && seen.portrait > 0.5 &&
            seen.right < 0.01, shown(seen)];
  },
  options(chosen) {
    return (image) => {
      const seen = figures(image, {
        white: [whole, white], title: [titleBand, titleRed],
        left: [leftPortrait, colourful], right: [rightPortrait, colourful],
        markerOnFirst: [markerOnFirst, black], markerOnSecond: [markerOnSecond, black],
      });
      const marker = chosen === 1 ? seen.markerOnFirst > 0.9 && seen.markerOnSecond < 0.1
                                  : seen.markerOnSecond > 0.9 && seen.markerOnFirst < 0.1;
      return [seen.white > 0.35 && seen.title > 0.02 && seen.left > 0.5 && seen.right > 0.5 && marker,
              shown(seen)];
    };
  },
  flight(character) {
    return (image) => {
      const seen = figures(image, { sky: [whole, sky], ember: [playerLane, ember], violet: [playerLane, violet] });
      // The sprite covers about 1500 of the lane's 21000 pixels.
      const drawn = character === 1 ? seen.ember > 0.004 && seen.violet < 0.0005
                                    : seen.violet > 0.002 && seen.ember < 0.0005;
      return [seen.sky > 0.5 && drawn, shown(seen)];
    };
  },
  // A paused flight: the frame dimmed under a dark veil, with the white
  // "Paused" over it.
  paused(image) {
    const seen = figures(image, {
      sky: [whole, sky], white: [whole, white], title: [{ x: 160, y: 140, w: 320, h: 100 }, white],
    });
    return [seen.sky < 0.01 && seen.white < 0.1 && seen.title > 0.03, shown(seen)];
  },
  gameOver(image) {
    const seen = figures(image, {
      white: [whole, white], title: [titleBand, titleRed], text: [whole, ink], colour: [whole, colourful],
    });
    return [seen.white > 0.6 && seen.title > 0.02 && seen.text > 0.03 && seen.colour < 0.002, shown(seen)];
  },
  // The game's own final screen after Exit: the page is told the game ended
  // (just after that frame) and the canvas shows a white screen with dark
  // text that is no other screen of the game (no title red over a
  // portrait, no sky).
  async ended(image, cdp) {
    const state = await pollUntil(() => evaluate(cdp, "document.body.dataset.state"),
                                  (value) => value === "ended", 5000, 50);
    const seen = figures(image, {
      white: [whole, white], text: [whole, ink], portrait: [leftPortrait, colourful], sky: [whole, sky],
    });
    return [state === "ended" && seen.white > 0.5 && seen.text > 0.005 && seen.portrait < 0.2 &&
            seen.sky < 0.05, `page state ${state}, ${shown(seen)}`];
  },
  // A flight frame in which the player has risen above the start ledge
  // (y 240): the character's colour in the lane above it.
  raised(character) {
    return (image) => {
      const seen = figures(image, { sky: [whole, sky], raised: [upperLane, character === 1 ? ember : violet] });
      return [seen.sky > 0.5 && seen.raised > 0.002, shown(seen)];
    };
  },
};

// ---------------------------------------------------------------- frames the game reports
// Each is test(frame, seen, args) for expectFrame: it runs in the page.

// A frame of the screen args.screen.
const onScreen = (frame, seen, args) => frame.screen === args.screen;
// A frame of args.screen drawn after the events of an input that came just
// before the wait began: the frame reported first was drawn before them.
const afterInput = (frame, seen, args) => frame.screen === args.screen && seen.length >= 2;
// The game-over screen after a flight seen since the wait began.
const endOfFlight = (frame, seen) => frame.screen === "gameOver" && seen.some((before) => before.screen === "flight");
// A flight frame with the player at args.y or higher.
const risenTo = (frame, seen, args) => frame.screen === "flight" && frame.playerY <= args.y;
// The flight stands still: args.frames frames drawn since the wait began.
const framesLater = (frame, seen, args) => seen.length >= args.frames;

const describeFrame = (frame) => frame
  ? `${frame.screen}, step ${frame.steps}, player y ${frame.playerY}, score ${frame.score}, best ${frame.highScore}`
  : "none";

// Waits for the first frame from now on that passes `until`, given the input
// `input` (if any) after the wait began, and judges its picture with
// `judge`, when given. [passed, what was seen, what came].
async function waitForFrame(cdp, until, args, { input, judge, limitMs = screenChangeMs, after = false } = {}) {
  let waiting;
  const wait = async () => {
    waiting = await expectFrame(cdp, until, { args, picture: Boolean(judge), limitMs });
  };
  if (!after) await wait();
  if (input) await input(cdp);
  if (after) await wait();
  const found = await waiting.result;
  if (!found.frame) {
    return [false, `no such frame within ${limitMs / 1000} s (${found.seen.length} frames; the last: ${
      describeFrame(found.seen.at(-1))})`, found];
  }
  if (!judge) return [true, describeFrame(found.frame), found];
  const [passed, seen] = await judge(found.image, cdp, found);
  return [passed, `${describeFrame(found.frame)}: ${seen}`, found];
}

// A step's wait for a screen, judged by its picture.
const shows = (screen, judge, { limitMs = screenChangeMs, after = false } = {}) =>
  ({ until: after ? afterInput : onScreen, args: { screen }, judge, limitMs, after });

// ---------------------------------------------------------------- inputs
const key = (name) => (cdp) => pressKey(cdp, name);
const click = (x, y) => (cdp) => clickAt(cdp, x, y);
const tap = (x, y) => (cdp) => tapAt(cdp, x, y);
// Nothing on the page keeps the focus: the keys must still reach the game.
const blurThenKey = (name) => async (cdp) => {
  await evaluate(cdp, "document.activeElement && document.activeElement.blur(), true");
  await pressKey(cdp, name);
};

// Points on the game's items (src/screens/layout.h), inside their text.
const menuPlay = [440, 265];
const menuOptions = [420, 350];
const menuExit = [425, 420];
const secondIcon = [467, 287];
const optionsBack = [100, 440];

// Limits for a game that is stuck, generous for a machine busy with other
// work: no step passes or fails by how fast the frames come.
const startMs = 30000;
const screenChangeMs = 15000;
const endOfFlightMs = 30000;

// Where the player stands at take-off, and five steps of a climb above it:
// drawn between the last two steps, the player shows up to a step lower
// than the step's place that the game reports.
const startY = 240;
const risenY = startY - 5 * 8;

// `needs` names what the game side must provide for a step that the game
// as it is cannot pass yet; it is printed with a failure.
const steps = [
  { name: "the main menu appears", ...shows("mainMenu", screens.mainMenu, { limitMs: startMs }) },
  { name: "Return, with nothing focused, starts a flight with the first character",
    input: blurThenKey("Enter"), ...shows("flight", screens.flight(1)) },
  { name: "a flight without input ends on the game-over screen",
    until: endOfFlight, judge: screens.gameOver, limitMs: endOfFlightMs },
  { name: "Space flies again", input: key(" "), ...shows("flight", screens.flight(1)) },
  { name: "the second flight ends on the game-over screen",
    until: endOfFlight, judge: screens.gameOver, limitMs: endOfFlightMs },
  { name: "Escape goes back to the main menu", input: key("Escape"), ...shows("mainMenu", screens.mainMenu) },
  { name: "Options opens the options screen, first character marked",
    input: click(...menuOptions), ...shows("options", screens.options(1)) },
  { name: "a click on the second icon chooses the second character",
    input: click(...secondIcon), ...shows("options", screens.options(2), { after: true }) },
  { name: "Back goes to the main menu", input: click(...optionsBack), ...shows("mainMenu", screens.mainMenu) },
  { name: "the next flight draws the second character",
    input: key("Enter"), ...shows("flight", screens.flight(2)) },
  { name: "Space during the flight lifts the player above the ledge",
    input: key(" "), until: risenTo, args: { y: risenY }, judge: screens.raised(2) },
  { name: "the flap ends, the player comes down and the flight ends on the game-over screen",
    until: endOfFlight, judge: screens.gameOver, limitMs: endOfFlightMs,
    needs: "a flap timer that works without threads in the browser (SDL_AddTimer)" },
  { name: "Escape goes back to the main menu again", input: key("Escape"), ...shows("mainMenu", screens.mainMenu) },
  { name: "Exit shows the game's final screen and the page knows the game ended",
    input: click(...menuExit), ...shows("ended", screens.ended),
    needs: "a final screen drawn on the web, web::notifyEnded(), and no SDL_DestroyWindow after it" },
];

// ---------------------------------------------------------------- the phone

// The pages the canvas must fit, turned one into the other on the same page:
// a phone upright and sideways, a narrow phone, and desktop windows.
const pageSizes = [
  { name: "a phone held upright", width: 390, height: 844, scale: 2, phone: true },
  { name: "a 360-px-wide phone", width: 360, height: 740, scale: 3, phone: true },
  { name: "a phone held sideways", width: 844, height: 390, scale: 2, phone: true },
  { name: "a desktop window at 2x", width: 800, height: 600, scale: 2, phone: false },
  { name: "a large desktop window", width: 1400, height: 1100, scale: 1, phone: false },
];
const phoneUpright = pageSizes[0];
const phoneSideways = pageSizes[2];

// What is wrong with the page's layout, if anything: the canvas shows whole
// (inside the viewport) with the picture's shape, at the largest whole
// multiple of 640 x 480 that fits beside the controls line, or where not
// even 1x fits at the largest size that fits; its backing store is its CSS
// size times the device pixel ratio; the page cannot scroll; the controls
// line shows inside the page, with the taps on a phone and the keys
// elsewhere.
function layoutFaults(layout, phone) {
  const faults = [];
  const { canvas, controls } = layout;
  const near = (a, b) => Math.abs(a - b) <= 1;
  if (canvas.left < -0.5 || canvas.top < -0.5 || canvas.right > layout.width + 0.5 ||
      canvas.bottom > layout.height + 0.5) faults.push("canvas cropped");
  if (!near(canvas.width * gameHeight / gameWidth, canvas.height)) faults.push("shape changed");
  const spareHeight = layout.height - controls.height;
  const wholeFits = gameWidth <= layout.width && gameHeight <= spareHeight;
  if (wholeFits) {
    const scale = canvas.width / gameWidth;
    const next = scale + 1;
    if (!Number.isInteger(scale)) faults.push("not a whole multiple");
    if (gameWidth * next <= layout.width && gameHeight * next <= spareHeight) faults.push("a larger multiple fits");
  } else if (!(near(canvas.width, layout.width) || near(canvas.height, spareHeight))) {
    faults.push("smaller than fits");
  }
  if (!near(layout.backing.width, canvas.width * layout.ratio) ||
      !near(layout.backing.height, canvas.height * layout.ratio)) {
    faults.push(`backing store ${layout.backing.width}x${layout.backing.height}`);
  }
  if (layout.scrollWidth > layout.width || layout.scrollHeight > layout.height) faults.push("the page scrolls");
  if (controls.left < 0 || controls.right > layout.width || controls.bottom > layout.height + 0.5) {
    faults.push("controls line outside the page");
  }
  const taps = /Tap to flap/.test(layout.controlsText) && /Pause/.test(layout.controlsText);
  const keys = /Space/.test(layout.controlsText);
  if (phone ? !taps || keys : taps || !keys) faults.push(`controls "${layout.controlsText}"`);
  return faults;
}

const describeLayout = (layout) =>
  `viewport ${layout.width}x${layout.height} at ${layout.ratio}x, canvas ` +
  `${layout.canvas.width.toFixed(1)}x${layout.canvas.height.toFixed(1)} at ` +
  `(${layout.canvas.left.toFixed(1)}, ${layout.canvas.top.toFixed(1)}), backing ` +
  `${layout.backing.width}x${layout.backing.height}, controls ${layout.controls.left.toFixed(0)}..` +
  `${layout.controls.right.toFixed(0)} "${layout.controlsText}"`;

// Turns the page to each size in turn; SDL sizes the backing store on the
// resize, so each is given a moment to settle.
async function checkPageSizes(cdp) {
  const seen = [];
  let passed = true;
  for (const size of pageSizes) {
    await emulate(cdp, size);
    const deadline = Date.now() + 5000;
    let faults, layout;
    do {
      await sleep(100);
      layout = await pageLayout(cdp);
      faults = layoutFaults(layout, size.phone);
    } while (faults.length > 0 && Date.now() < deadline);
    if (faults.length > 0) {
      passed = false;
      seen.push(`${size.name}: ${faults.join(", ")} (${describeLayout(layout)})`);
    }
  }
  await emulate(cdp, phoneSideways);
  return [passed, passed ? `${pageSizes.length} page sizes fit` : seen.join("\n           ")];
}

// A finger dragging up the page, two fingers spreading apart (on the canvas
// and on the controls line) and a mouse dragging across the controls' text,
// as a phone's touch screen and a mouse send them: the page neither
// scrolls, zooms nor selects text, and the canvas's context menu stays
// closed. (Chromium's headless pages neither zoom on a double tap nor
// select on a long press, even where a page allows it.)
async function checkGestures(cdp) {
  const layout = await pageLayout(cdp);
  const canvasMiddle = { x: (layout.canvas.left + layout.canvas.right) / 2, y: layout.canvas.bottom - 20 };
  const textMiddle = { x: layout.controls.left + 30, y: (layout.controls.top + layout.controls.bottom) / 2 };
  const touch = (type, points) =>
    cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
  for (const at of [textMiddle, canvasMiddle]) {
    await touch("touchStart", [[at.x, at.y]]);
    for (let step = 1; step <= 10; ++step) await touch("touchMove", [[at.x, at.y - 20 * step]]);
    await touch("touchEnd", []);
    await touch("touchStart", [[at.x - 20, at.y], [at.x + 20, at.y]]);
    for (let step = 1; step <= 10; ++step) {
      await touch("touchMove", [[at.x - 20 - 8 * step, at.y], [at.x + 20 + 8 * step, at.y]]);
    }
    await touch("touchEnd", []);
    await sleep(300);
  }
  const mouse = (type, x, buttons) => cdp.send("Input.dispatchMouseEvent", {
    type, x, y: textMiddle.y, button: "left", buttons, clickCount: 1,
  });
  await mouse("mousePressed", layout.controls.left + 2, 1);
  await mouse("mouseMoved", layout.controls.right - 2, 1);
  await mouse("mouseReleased", layout.controls.right - 2, 0);
  const after = await evaluate(cdp, `({
    zoom: window.visualViewport.scale, scrollX: window.scrollX, scrollY: window.scrollY,
    selected: String(window.getSelection()),
    menuOpens: document.getElementById("canvas").dispatchEvent(
      new MouseEvent("contextmenu", { bubbles: true, cancelable: true })),
  })`);
  const passed = after.zoom === 1 && after.scrollX === 0 && after.scrollY === 0 && after.selected === "" &&
                 !after.menuOpens;
  return [passed, `zoom ${after.zoom}, scrolled ${after.scrollX}, ${after.scrollY}, selected ` +
                  `"${after.selected}", context menu ${after.menuOpens ? "opens" : "stays closed"}`];
}

const audioState = (cdp) =>
  evaluate(cdp, "window.Module && Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'");

// A flight flown by taps, each when the player is lower than the middle of
// the gap ahead (or of the sky, with no obstacle ahead), until it has run
// `steps` steps and scored `score`; left alone after that, it soon ends. The
// game reports the player's place; the probe measures the gap in each frame
// as shown. A flap's 200 ms end with any earlier flap's, so taps come at
// least 250 ms apart. Returns the number of taps.
async function flyByTaps(cdp, { steps, score, limitMs }) {
  const started = Date.now();
  const box = await canvasBox(cdp);
  const finger = { x: box.x + 320 * box.scale, y: box.y + 240 * box.scale, id: 1 };
  let lastTap = 0, taps = 0, flew = false;
  for (;;) {
    const { frame, probe } = await evaluate(cdp, `({ frame: window.__pivraGame.frames.at(-1) ?? null,
                                                     probe: window.__pivraProbe?.frames.at(-1) ?? null })`);
    if (!frame) {
      await sleep(10);
      continue;
    }
    flew = flew || frame.screen === "flight";
    if ((flew && frame.screen !== "flight") || Date.now() - started > limitMs) return taps;
    if (frame.screen === "flight" && frame.steps >= steps && frame.score >= score) return taps;
    const playerMiddle = frame.playerY + 22;
    if (frame.screen === "flight" && probe && probe.gapRow !== null && playerMiddle > probe.gapRow + 25 &&
        Date.now() - lastTap >= 250) {
      lastTap = Date.now();
      ++taps;
      await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [finger] });
      await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    }
    await sleep(10);
  }
}

// The probe's measure for a flight: what is not an obstacle in a column
// just ahead of the player (the gap's middle, when an obstacle is there).
const gapMeasure = { gap: [{ x: 100, y: 0, w: 30, h: gameHeight }, notObstacle] };

// The last step of a flight, from the frames seen until the game-over screen.
const lastFlightStep = (seen) => Math.max(0, ...seen.filter((frame) => frame.screen === "flight")
                                                    .map((frame) => frame.steps));

// Reads until what it read passes the test or the time is up; the last
// reading either way. For states that stay once reached (the page's, the
// service worker's cache), not for the canvas.
async function pollUntil(read, test, limitMs, everyMs) {
  const deadline = Date.now() + limitMs;
  for (;;) {
    const reading = await read();
    if (test(reading) || Date.now() > deadline) return reading;
    await sleep(everyMs);
  }
}

// Makes the page hidden, as another tab or a phone's screen turned off
// does, or shown again; the browser says so with visibilitychange.
async function setPageHidden(cdp, hidden) {
  await evaluate(cdp, `(() => {
    if (${hidden}) {
      Object.defineProperty(document, "hidden", { value: true, configurable: true });
      Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
    } else {
      delete document.hidden;
      delete document.visibilityState;
    }
    document.dispatchEvent(new Event("visibilitychange"));
    return true;
  })()`);
}

async function tapPauseButton(cdp) {
  const box = await evaluate(cdp, `(() => {
    const box = document.getElementById("pause").getBoundingClientRect();
    return { x: box.left + box.width / 2, y: box.top + box.height / 2, shown: box.width > 0 };
  })()`);
  if (!box.shown) throw new Error("the Pause button is not shown");
  await tapPagePoint(cdp, box.x, box.y);
}

// A flight started with Space, paused by `pause`: the frames after it show
// the paused picture and stand still, 180 frames later still (a flight
// without input is over in fewer steps), until Space goes on to the crash.
async function checkPause(cdp, pause) {
  const [flying, flight] = await waitForFrame(cdp, onScreen, { screen: "flight" },
                                              { input: key(" "), judge: screens.flight(1) });
  if (!flying) return [false, `no flight: ${flight}`];
  const [paused, seen, found] = await waitForFrame(cdp, framesLater, { frames: 3 },
                                                   { input: pause, judge: screens.paused, after: true });
  if (!paused) return [false, `not paused: ${seen}`];
  const [, , later] = await waitForFrame(cdp, framesLater, { frames: 180 }, { limitMs: 60000 });
  const stood = later.seen.length >= 180 && later.seen.every((frame) =>
    frame.screen === "flight" && frame.steps === found.frame.steps);
  const [over] = await waitForFrame(cdp, endOfFlight, {}, { input: key(" "), limitMs: endOfFlightMs });
  return [stood && over, `paused: ${seen}; ${later.seen.length} frames later: ${
    describeFrame(later.seen.at(-1))}; went on to the end: ${over}`];
}

// The service worker's cache, as the page sees it: its names, and the files
// of each.
const cachedFiles = (cdp) => evaluate(cdp, `(async () => {
  const kept = {};
  for (const name of await caches.keys()) {
    const cache = await caches.open(name);
    kept[name] = (await cache.keys()).map((request) => new URL(request.url).pathname.slice(1)).sort();
  }
  return kept;
})()`, true);

const waitForCache = (cdp, test, limitMs) => pollUntil(() => cachedFiles(cdp), test, limitMs, 200);

// A build's service worker names its cache and the files it keeps.
function buildCache(folder = buildDir) {
  const worker = readFileSync(join(folder, "service-worker.js"), "utf8");
  const name = /const cacheName = "([^"]+)";/.exec(worker)[1];
  const files = JSON.parse(/const cachedFiles = (\[[^\]]*\]);/.exec(worker)[1]).sort();
  return { name, files };
}

// The next build, as the build makes it: this one's files with the page
// changed (a tag naming the build), and a service worker written for them
// by the build's own script. Returns its folder.
const nextBuildTag = '<meta name="build" content="next">';
function makeNextBuild() {
  const folder = mkdtempSync(join(tmpdir(), "pivra-next-build-"));
  const { files } = buildCache();
  for (const file of files) {
    mkdirSync(dirname(join(folder, file)), { recursive: true });
    copyFileSync(join(buildDir, file), join(folder, file));
  }
  const page = readFileSync(join(buildDir, "index.html"), "utf8");
  writeFileSync(join(folder, "index.html"), page.replace("</head>", `${nextBuildTag}\n</head>`));
  const source = fileURLToPath(new URL("../..", import.meta.url));
  const written = spawnSync("cmake", [
    `-DBUILD_DIR=${folder}`, `-DTEMPLATE=${join(source, "web/service-worker.js")}`, `-DFILES=${files.join(",")}`,
    "-P", join(source, "cmake/web/service_worker.cmake"),
  ], { encoding: "utf8" });
  if (written.status !== 0) throw new Error(`the next build's service worker: ${written.stderr}`);
  return folder;
}

// A kept replay, read from the game's saved files in the page: its score
// and the step it ended at, or null.
const keptReplay = (cdp, name) => evaluate(cdp, `(() => {
  try {
    const text = FS.readFile("/libsdl/data/pivra-lusko/${name}", { encoding: "utf8" });
    return { score: Number(/^score (\\d+)$/m.exec(text)[1]), endStep: Number(/^end \\w+ (\\d+)$/m.exec(text)[1]) };
  } catch (error) {
    return null;
  }
})()`);

// Steps with a run(context) of their own return [passed, what was seen]. The
// context holds the page (cdp), the server, and what earlier steps found.
const phoneSteps = [
  { name: "a phone page held upright (390x844, touch, 2x pixels) shows the main menu",
    run: async ({ cdp, server }) => {
      await navigate(cdp, server.url + "index.html");
      return waitForFrame(cdp, onScreen, { screen: "mainMenu" }, { judge: screens.mainMenu, limitMs: startMs });
    } },
  { name: "sound waits for the player, and starts with the first tap",
    run: async ({ cdp }) => {
      // The game opens the sound once its first frame is shown.
      const before = await pollUntil(() => audioState(cdp), (state) => state !== "none", 10000, 50);
      await tapAt(cdp, 620, 470);
      const after = await pollUntil(() => audioState(cdp), (state) => state === "running", 3000, 100);
      return [before === "suspended" && after === "running", `before the tap ${before}, after it ${after}`];
    } },
  { name: "the canvas shows whole on every page, upright and sideways, with a backing store of its size " +
          "times the pixel ratio, and the controls line fits",
    run: ({ cdp }) => checkPageSizes(cdp) },
  { name: "drags and pinches neither scroll nor zoom the page, its text is not selected, the canvas has no menu",
    run: ({ cdp }) => checkGestures(cdp) },
  { name: "a tap on Play starts a flight, which without input ends on the game-over screen",
    run: async (context) => {
      const { cdp } = context;
      const [over, seen, found] = await waitForFrame(cdp, endOfFlight, {},
        { input: tap(...menuPlay), judge: screens.gameOver, limitMs: endOfFlightMs });
      context.stepsWithoutInput = lastFlightStep(found.seen);
      return [over && context.stepsWithoutInput > 0, `${context.stepsWithoutInput} steps of flight; ${seen}`];
    } },
  { name: "hiding the page pauses the flight, which waits until the player goes on",
    run: ({ cdp }) => checkPause(cdp, async () => {
      await setPageHidden(cdp, true);
      await setPageHidden(cdp, false);
    }) },
  { name: "the Pause button pauses the flight",
    run: ({ cdp }) => checkPause(cdp, tapPauseButton) },
  { name: "a tap on the game-over screen, away from its buttons, flies again",
    run: async ({ cdp }) => {
      const [flying, seen] = await waitForFrame(cdp, onScreen, { screen: "flight" },
                                                { input: tap(320, 240), judge: screens.flight(1) });
      await waitForFrame(cdp, endOfFlight, {}, { limitMs: endOfFlightMs });
      return [flying, seen];
    },
    needs: "a tap on the game-over screen trying again, as Space does" },
  { name: "taps fly a flight past a pair, half as long again as one without input",
    run: async (context) => {
      const { cdp, stepsWithoutInput } = context;
      await startProbe(cdp, gapMeasure);
      const waiting = await expectFrame(cdp, endOfFlight, { limitMs: 120000 });
      await pressKey(cdp, " ");
      const taps = await flyByTaps(cdp, { steps: 1.5 * stepsWithoutInput, score: 1, limitMs: 90000 });
      const { frame, seen } = await waiting.result;
      const steps = lastFlightStep(seen);
      const score = frame ? frame.score : 0;
      context.flown = { steps, score, highScore: frame ? frame.highScore : 0 };
      return [frame !== null && steps >= 1.5 * stepsWithoutInput && score >= 1,
              `${steps} steps and score ${score} with ${taps} taps; ${stepsWithoutInput} steps without input`];
    },
    needs: "a finger's tap flapping in a flight" },
  { name: "Share hands the share sheet a link to that flight, which the desktop game checks as recorded " +
          "with the page's score",
    run: async ({ cdp, server, flown }) => {
      const button = await elementMiddle(cdp, "share");
      if (!button.shown) return [false, "the Share button is not shown"];
      await tapPagePoint(cdp, button.x, button.y);
      const shared = await pollUntil(() => evaluate(cdp, "window.__pivraSharing.shared.map((data) => data.url)"),
                                     (urls) => urls.length > 0, 5000, 50);
      const link = shared.at(-1) || "";
      const check = spawnSync(desktopGame, ["--check-replay", link], {
        encoding: "utf8", timeout: 60000, env: { ...process.env, SDL_VIDEODRIVER: "dummy", SDL_AUDIODRIVER: "dummy" },
      });
      const said = `${check.stdout || ""}${check.stderr || ""}`.trim();
      const recorded = /score (\d+), .*as recorded/.exec(said);
      return [link.startsWith(server.url + "index.html#flight=") && check.status === 0 && recorded &&
              Number(recorded[1]) === flown.score,
              `shared ${link.slice(0, 60)}…; the desktop game: ${said || check.error}`];
    } },
  { name: "the kept replay is that flight, and the options choose the second character",
    run: async ({ cdp, flown }) => {
      const replay = await keptReplay(cdp, "last-flight.replay");
      const kept = replay && replay.score === flown.score && replay.endStep === flown.steps;
      const [menu] = await waitForFrame(cdp, onScreen, { screen: "mainMenu" }, { input: key("Escape") });
      const [options] = await waitForFrame(cdp, onScreen, { screen: "options" }, { input: tap(...menuOptions) });
      const [chosen, seen] = await waitForFrame(cdp, afterInput, { screen: "options" },
                                                { input: tap(...secondIcon), judge: screens.options(2), after: true });
      const [back] = await waitForFrame(cdp, onScreen, { screen: "mainMenu" }, { input: tap(...optionsBack) });
      return [kept && menu && options && chosen && back,
              `last flight replay ${JSON.stringify(replay)}; options: ${seen}`];
    } },
  { name: "the service worker keeps every file of the build in the build's own cache",
    run: async ({ cdp }) => {
      const { name, files } = buildCache();
      const kept = await waitForCache(cdp, (cache) => JSON.stringify(cache[name]) === JSON.stringify(files), 30000);
      return [JSON.stringify(kept) === JSON.stringify({ [name]: files }), JSON.stringify(kept)];
    } },
  { name: "a new build whose page changed gets a cache of its own, in place of the old, with the new page",
    run: async (context) => {
      const { cdp, server } = context;
      const before = buildCache().name;
      const next = makeNextBuild();
      context.cleanUp.push(() => rmSync(next, { recursive: true, force: true }));
      const after = buildCache(next).name;
      server.serveFrom(next);
      // The check for a new worker that the browser makes after a visit,
      // made now rather than when the browser gets round to it, from a file
      // of the game's folder that runs no game (with the game running,
      // Chromium puts the check off for a minute).
      await navigate(cdp, server.url + "manifest.webmanifest");
      await evaluate(cdp, "navigator.serviceWorker.getRegistration().then((found) => found.update()).then(() => true)", true);
      const kept = await waitForCache(cdp, (cache) => Object.keys(cache).join() === after, 30000);
      const page = await evaluate(cdp, `caches.match("index.html").then((page) => page ? page.text() : "")`, true);
      return [after !== before && Object.keys(kept).join() === after && page.includes(nextBuildTag),
              `caches ${Object.keys(kept).join(", ")}, the old build's ${before}, the new one's ${after}; ` +
              `the kept page is ${page.includes(nextBuildTag) ? "the new" : "not the new"} one`];
    },
    // The manifest, opened as a page, has no icon of its own.
    ignoreErrors: /favicon\.ico/ },
  { name: "with the network gone, the folder's address plays the new build; the best score, the settings " +
          "and the kept replay are read back",
    run: async ({ cdp, server, flown }) => {
      server.close();
      await navigate(cdp, server.url);
      const newPage = await evaluate(cdp, `document.head.innerHTML.includes(${JSON.stringify(nextBuildTag)})`);
      const [menu, seen, found] = await waitForFrame(cdp, onScreen, { screen: "mainMenu" },
                                                     { judge: screens.mainMenu, limitMs: startMs });
      if (!menu) return [false, seen];
      const best = found.frame.highScore;
      const replay = await keptReplay(cdp, "last-flight.replay");
      const [flying, flight] = await waitForFrame(cdp, onScreen, { screen: "flight" },
                                                  { input: tap(...menuPlay), judge: screens.flight(2) });
      const passed = newPage && best === flown.highScore && flown.highScore >= 1 && flying &&
                     replay?.score === flown.score && replay?.endStep === flown.steps;
      return [passed, `${newPage ? "the new" : "not the new"} page; best score ${best}, before the reload ${
        flown.highScore}; last flight replay ${JSON.stringify(replay)}; ${flight}`];
    } },
];

async function main() {
  const watchdog = setTimeout(() => {
    console.error(`The smoke test did not finish in ${wholeRunLimitMs / 1000} s.`);
    process.exit(1);
  }, wholeRunLimitMs);
  const results = [];
  // The steps that wait for a frame are run as such.
  const desktopSteps = steps.map((step) => ({ ...step, run: ({ cdp }) => waitForFrame(cdp, step.until, step.args, step) }));
  const options = { buildDir, prepare: recordSharing };
  if (only !== "phone") {
    results.push(await runSteps("desktop page", desktopSteps, { ...options, page: { width: 800, height: 600 } }));
  }
  // Sound waits for the player's first input, as browsers have it by default.
  if (only !== "desktop") {
    results.push(await runSteps("phone page", phoneSteps,
                                { ...options, page: phoneUpright, sound: "gesture", firstUrl: false }));
  }
  clearTimeout(watchdog);
  const passed = results.reduce((sum, part) => sum + part.passed, 0);
  const failed = results.reduce((sum, part) => sum + part.failed, 0);
  console.log(`${passed} passed, ${failed} failed`);
  return failed === 0 ? 0 : 1;
}

// Ends at once with the result: nothing left open may keep the test running.
process.exit(await main().catch((error) => {
  console.error(error);
  return 1;
}));
