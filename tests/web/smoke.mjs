// Smoke test of the browser build: serves build-web/ on a free loopback port,
// opens it in headless Chromium and plays through the game as a person
// would, judging each screen by the canvas pixels. The run is two tables of
// steps. On a desktop page: an input, then a wait (with a time limit) for
// the screen the input should lead to. On a phone page (touch, 2x pixels):
// the canvas's fit in both orientations, the page's gestures, taps, pausing,
// and the game kept for playing offline. The page's console must stay free
// of errors.
//   node tests/web/smoke.mjs [build-web [desktop|phone]]
// Prints one line per step and closes with "N passed, N failed".

import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import {
  capturePixels, clickAt, emulate, evaluate, gameHeight, gameWidth, keepDrawnFrames, navigate,
  pageLayout, pressKey, readProbe, serveFolder, share, sleep, startBrowser, startProbe, tapAt,
  tapPagePoint,
} from "./harness.mjs";

const buildDir = process.argv[2] || "build-web";
// "desktop" or "phone" runs that table of steps alone.
const only = process.argv[3];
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
  // and the canvas shows a white screen with dark text that is no other
  // screen of the game (no title red over a portrait, no sky).
  async ended(image, cdp) {
    const state = await evaluate(cdp, "document.body.dataset.state");
    const seen = figures(image, {
      white: [whole, white], text: [whole, ink], portrait: [leftPortrait, colourful], sky: [whole, sky],
    });
    return [state === "ended" && seen.white > 0.5 && seen.text > 0.005 && seen.portrait < 0.2 &&
            seen.sky < 0.05, `page state ${state}, ${shown(seen)}`];
  },
};

// A judge of the frames the probe has seen since its start (startProbe),
// rather than of the one frame on screen: a screen seen only briefly, such
// as a flap's 200 ms rise, is never missed.
function probed(test, describe) {
  return async (image, cdp) => {
    const frames = await readProbe(cdp);
    return [test(frames), describe(frames)];
  };
}

// ---------------------------------------------------------------- inputs
const key = (name) => (cdp) => pressKey(cdp, name);
const click = (x, y) => (cdp) => clickAt(cdp, x, y);
// Nothing on the page keeps the focus: the keys must still reach the game.
const blurThenKey = (name) => async (cdp) => {
  await evaluate(cdp, "document.activeElement && document.activeElement.blur(), true");
  await pressKey(cdp, name);
};

// Points on the game's items (src/screens/layout.h), inside their text.
const menuOptions = [420, 350];
const menuExit = [425, 420];
const secondIcon = [467, 287];
const optionsBack = [100, 440];

// Limits, generous for a machine busy with other work: SwiftShader draws
// WebGL on the CPU, and a flight is 127 frames whatever their rate.
const startMs = 30000;
const screenChangeMs = 10000;
const endOfFlightMs = 30000;

// `needs` names what the game side must provide for a step that the game
// as it is cannot pass yet; it is printed with a failure.
const steps = [
  { name: "the main menu appears", expect: screens.mainMenu, limitMs: startMs },
  { name: "Return, with nothing focused, starts a flight with the first character",
    input: blurThenKey("Enter"), expect: screens.flight(1), limitMs: screenChangeMs },
  { name: "a flight without input ends on the game-over screen",
    expect: screens.gameOver, limitMs: endOfFlightMs },
  { name: "Space flies again", input: key(" "), expect: screens.flight(1), limitMs: screenChangeMs },
  { name: "the second flight ends on the game-over screen", expect: screens.gameOver, limitMs: endOfFlightMs },
  { name: "Escape goes back to the main menu", input: key("Escape"), expect: screens.mainMenu, limitMs: screenChangeMs },
  { name: "Options opens the options screen, first character marked",
    input: click(...menuOptions), expect: screens.options(1), limitMs: screenChangeMs },
  { name: "a click on the second icon chooses the second character",
    input: click(...secondIcon), expect: screens.options(2), limitMs: screenChangeMs },
  { name: "Back goes to the main menu", input: click(...optionsBack), expect: screens.mainMenu, limitMs: screenChangeMs },
  { name: "the next flight draws the second character",
    input: key("Enter"), expect: screens.flight(2), limitMs: screenChangeMs },
  { name: "Space during the flight lifts the player, seen in one of the frames that follow",
    input: async (cdp) => {
      await startProbe(cdp, { raised: [upperLane, violet], sky: [whole, sky] });
      await pressKey(cdp, " ");
    },
    expect: probed((frames) => frames.some((frame) => frame.raised > 0.002 && frame.sky > 0.5),
                   (frames) => `${frames.length} frames, most violet above the ledge ${
                     (100 * Math.max(0, ...frames.map((frame) => frame.raised))).toFixed(2)}%`),
    limitMs: screenChangeMs },
  { name: "the flap ends, the player comes down and the flight ends on the game-over screen",
    expect: screens.gameOver, limitMs: endOfFlightMs,
    needs: "a flap timer that works without threads in the browser (SDL_AddTimer)" },
  { name: "Escape goes back to the main menu again", input: key("Escape"), expect: screens.mainMenu, limitMs: screenChangeMs },
  { name: "Exit shows the game's final screen and the page knows the game ended",
    input: click(...menuExit), expect: screens.ended, limitMs: screenChangeMs,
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
// the gap ahead (or of the sky, with no obstacle ahead), until it ends or
// has lasted enoughFrames; left alone after that, it soon ends. The probe
// gives the player's place and the gap's in the frames as shown.
async function flyByTaps(cdp, enoughFrames, limitMs) {
  const started = Date.now();
  let lastTap = 0, taps = 0;
  for (;;) {
    const frames = await readProbe(cdp);
    const last = frames[frames.length - 1];
    if (flightEnded(frames) || flightFrames(frames) >= enoughFrames || Date.now() - started > limitMs) {
      return taps;
    }
    if (last && last.playerRow !== null && last.gapRow !== null && last.playerRow > last.gapRow + 25 &&
        Date.now() - lastTap > 250) {
      lastTap = Date.now();
      ++taps;
      await tapAt(cdp, 320, 240);
    }
    await sleep(20);
  }
}

// The probe's measures for a flight: the sky at the top (a frame of the
// flight), the player in its lane, and what is not an obstacle in a column
// just ahead of it (the gap's middle, when an obstacle is there).
const flightMeasures = (character) => ({
  sky: [{ x: 0, y: 0, w: gameWidth, h: 40 }, sky],
  player: [{ x: 30, y: 0, w: 90, h: gameHeight }, character === 1 ? ember : violet],
  gap: [{ x: 100, y: 0, w: 30, h: gameHeight }, notObstacle],
});
const flightFrames = (frames) => frames.filter((frame) => frame.sky > 0.3).length;
const flightEnded = (frames) => flightFrames(frames) > 0 && frames.length >= 3 &&
                                frames.slice(-3).every((frame) => frame.sky < 0.05);

// Reads until what it read passes the test or the time is up; the last
// reading either way.
async function pollUntil(read, test, limitMs, everyMs) {
  const deadline = Date.now() + limitMs;
  for (;;) {
    const reading = await read();
    if (test(reading) || Date.now() > deadline) return reading;
    await sleep(everyMs);
  }
}

const waitForProbe = (cdp, test, limitMs) => pollUntil(() => readProbe(cdp), test, limitMs, 100);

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

// The build's service worker names its cache and the files it keeps.
function buildCache() {
  const worker = readFileSync(join(buildDir, "service-worker.js"), "utf8");
  const name = /const cacheName = "([^"]+)";/.exec(worker)[1];
  const files = JSON.parse(/const cachedFiles = (\[[^\]]*\]);/.exec(worker)[1]).sort();
  return { name, files };
}

// Steps with a run(context) of their own return [passed, what was seen]. The
// context holds the page (cdp), the server, and what earlier steps found.
const phoneSteps = [
  { name: "a phone page held upright (390x844, touch, 2x pixels) shows the main menu",
    run: async ({ cdp, server }) => {
      await navigate(cdp, server.url + "index.html");
      return waitScreen(cdp, screens.mainMenu, startMs);
    } },
  { name: "sound waits for the player, and starts with the first tap",
    run: async ({ cdp }) => {
      const before = await audioState(cdp);
      await tapAt(cdp, 620, 470);
      const deadline = Date.now() + 3000;
      let after;
      do {
        await sleep(100);
        after = await audioState(cdp);
      } while (after !== "running" && Date.now() < deadline);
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
      await startProbe(cdp, flightMeasures(1));
      await tapAt(cdp, 440, 265);
      const frames = await waitForProbe(cdp, flightEnded, endOfFlightMs);
      context.framesWithoutInput = flightFrames(frames);
      const [over, seen] = await waitScreen(cdp, screens.gameOver, screenChangeMs);
      return [over && flightEnded(frames), `${flightFrames(frames)} frames of flight; ${seen}`];
    } },
  { name: "hiding the page pauses the flight, which waits until the player goes on",
    run: async ({ cdp }) => {
      await pressKey(cdp, " ");
      const [flying, flight] = await waitScreen(cdp, screens.flight(1), screenChangeMs);
      if (!flying) return [false, `no flight: ${flight}`];
      await setPageHidden(cdp, true);
      const [paused, seen] = await waitScreen(cdp, screens.paused, screenChangeMs);
      await setPageHidden(cdp, false);
      // Longer than a whole flight without input.
      await sleep(3000);
      const [stillPaused, later] = await waitScreen(cdp, screens.paused, 0);
      await pressKey(cdp, " ");
      const [over] = await waitScreen(cdp, screens.gameOver, endOfFlightMs);
      return [paused && stillPaused && over, `hidden: ${seen}; 3 s later: ${later}; went on to the end: ${over}`];
    } },
  { name: "the Pause button pauses the flight",
    run: async ({ cdp }) => {
      await pressKey(cdp, " ");
      const [flying, flight] = await waitScreen(cdp, screens.flight(1), screenChangeMs);
      if (!flying) return [false, `no flight: ${flight}`];
      await tapPauseButton(cdp);
      const [paused, seen] = await waitScreen(cdp, screens.paused, screenChangeMs);
      await pressKey(cdp, " ");
      const [over] = await waitScreen(cdp, screens.gameOver, endOfFlightMs);
      return [paused && over, `${seen}; went on to the end: ${over}`];
    } },
  { name: "a tap on the game-over screen, away from its buttons, flies again",
    run: async ({ cdp }) => {
      await tapAt(cdp, 320, 240);
      return waitScreen(cdp, screens.flight(1), screenChangeMs);
    },
    needs: "a tap on the game-over screen trying again, as Space does" },
  { name: "taps fly a flight that lasts half as long again as one without input",
    run: async ({ cdp, framesWithoutInput }) => {
      const [over] = await waitScreen(cdp, screens.gameOver, endOfFlightMs);
      if (!over) return [false, "the flight before did not end"];
      await startProbe(cdp, flightMeasures(1));
      await pressKey(cdp, " ");
      const taps = await flyByTaps(cdp, 1.5 * framesWithoutInput, 90000);
      const frames = flightFrames(await readProbe(cdp));
      await waitScreen(cdp, screens.gameOver, endOfFlightMs);
      return [frames >= 1.5 * framesWithoutInput,
              `${frames} frames of flight with ${taps} taps, ${framesWithoutInput} without input`];
    },
    needs: "a finger's tap flapping in a flight" },
  { name: "the service worker keeps every file of the build in the build's own cache",
    run: async ({ cdp }) => {
      const { name, files } = buildCache();
      const kept = await waitForCache(cdp, (cache) => JSON.stringify(cache[name]) === JSON.stringify(files), 30000);
      return [JSON.stringify(kept) === JSON.stringify({ [name]: files }), JSON.stringify(kept)];
    } },
  { name: "a new build's service worker replaces the old cache with its own",
    run: async (context) => {
      const { cdp, server } = context;
      const { name } = buildCache();
      context.nextBuild = true;
      // The check for a new worker that the browser makes after a visit,
      // made now rather than when the browser gets round to it, from a file
      // of the game's folder that runs no game (with the game running,
      // Chromium puts the check off for a minute).
      await navigate(cdp, server.url + "manifest.webmanifest");
      await evaluate(cdp, "navigator.serviceWorker.getRegistration().then((found) => found.update()).then(() => true)", true);
      const kept = await waitForCache(cdp, (cache) => Object.keys(cache).join() === `${name}-next`, 30000);
      return [Object.keys(kept).join() === `${name}-next`, `caches ${Object.keys(kept).join(", ")}`];
    },
    // The manifest, opened as a page, has no icon of its own.
    ignoreErrors: /favicon\.ico/ },
  { name: "with the network gone, a reload plays: the main menu, then a flight",
    run: async ({ cdp, server }) => {
      server.close();
      await navigate(cdp, server.url + "index.html");
      const [menu, seen] = await waitScreen(cdp, screens.mainMenu, startMs);
      if (!menu) return [false, seen];
      await tapAt(cdp, 440, 265);
      return waitScreen(cdp, screens.flight(1), screenChangeMs);
    } },
];

// Polls the canvas until the step's screen shows or its time is up.
async function waitFor(cdp, expect, limitMs) {
  const look = async () => {
    const image = await capturePixels(cdp);
    const [passed, seen] = await expect(image, cdp);
    return { passed, image, seen };
  };
  return pollUntil(look, (looked) => looked.passed, limitMs, 100);
}

async function waitScreen(cdp, expect, limitMs) {
  const { passed, seen } = await waitFor(cdp, expect, limitMs);
  return [passed, seen];
}

// Runs one table of steps on a fresh browser and server; a step that fails
// leaves the game where the later ones cannot tell anything.
async function runSteps(title, steps, { page, sound, firstUrl = true }) {
  const failuresDir = join(buildDir, "smoke-failures");
  const context = { nextBuild: false };
  // A new build, as far as the page can tell: its service worker names
  // another cache.
  const server = await serveFolder(buildDir, {
    rewrite: (path, body) => context.nextBuild && path === "/service-worker.js"
      ? Buffer.from(body.toString().replace(/const cacheName = "([^"]+)";/, 'const cacheName = "$1-next";'))
      : body,
  });
  const browser = await startBrowser({ sound });
  const { cdp, errors } = browser;
  Object.assign(context, { cdp, server });
  let passed = 0, failed = 0;
  console.log(`== ${title}`);
  try {
    await keepDrawnFrames(cdp);
    await emulate(cdp, page);
    if (firstUrl) await navigate(cdp, server.url + "index.html");
    for (const [index, step] of steps.entries()) {
      const started = Date.now();
      const errorsBefore = errors.length;
      let result;
      if (step.run) {
        const [ok, seen] = await step.run(context).catch((error) => [false, `stopped: ${error.message}`]);
        result = { passed: ok, seen, image: await capturePixels(cdp).catch(() => null) };
      } else {
        if (step.input) await step.input(cdp);
        result = await waitFor(cdp, step.expect, step.limitMs);
      }
      const seconds = ((Date.now() - started) / 1000).toFixed(1);
      if (step.ignoreErrors) {
        errors.splice(errorsBefore, Infinity, ...errors.slice(errorsBefore).filter((error) => !step.ignoreErrors.test(error)));
      }
      if (result.passed && errors.length === errorsBefore) {
        ++passed;
        console.log(`ok   ${index + 1} ${step.name} (${seconds} s)`);
        continue;
      }
      ++failed;
      console.log(`FAIL ${index + 1} ${step.name} (${seconds} s)`);
      console.log(`     seen: ${result.seen}`);
      for (const error of errors.slice(errorsBefore)) console.log(`     browser error: ${error}`);
      if (step.needs) console.log(`     needs the game side: ${step.needs}`);
      if (result.image) {
        mkdirSync(failuresDir, { recursive: true });
        const file = join(failuresDir, `${title.split(" ")[0]}-step-${index + 1}.png`);
        writeFileSync(file, result.image.png);
        console.log(`     screenshot: ${file}`);
      }
      if (!result.passed && !step.needs && index + 1 < steps.length) {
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
  }
  return { passed, failed };
}

async function main() {
  const watchdog = setTimeout(() => {
    console.error(`The smoke test did not finish in ${wholeRunLimitMs / 1000} s.`);
    process.exit(1);
  }, wholeRunLimitMs);
  const results = [];
  if (only !== "phone") results.push(await runSteps("desktop page", steps, { page: { width: 800, height: 600 } }));
  // Sound waits for the player's first input, as browsers have it by default.
  if (only !== "desktop") {
    results.push(await runSteps("phone page", phoneSteps, { page: phoneUpright, sound: "gesture", firstUrl: false }));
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
