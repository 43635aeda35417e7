// Smoke test of the browser build: serves build-web/ on a free loopback port,
// opens it in headless Chromium and plays through the game as a person
// would, judging each screen by the canvas pixels. The run is the table of
// steps below: an input, then a wait (with a time limit) for the screen the
// input should lead to. The page's console must stay free of errors.
//   node --experimental-websocket tests/web/smoke.mjs [build-web]
// Prints one line per step and closes with "N passed, N failed".

import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import {
  capturePixels, clickAt, evaluate, gameHeight, gameWidth, navigate, pressKey, serveFolder, share,
  sleep, startBrowser,
} from "./harness.mjs";

const buildDir = process.argv[2] || "build-web";
const wholeRunLimitMs = 150000;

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
  // After a flap: the second character is seen above the start ledge.
  lifted(character) {
    return (image) => {
      const seen = figures(image, { sky: [whole, sky], raised: [upperLane, character === 1 ? ember : violet] });
      return [seen.sky > 0.5 && seen.raised > 0.002, shown(seen)];
    };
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
  { name: "Space during the flight lifts the player", input: key(" "), expect: screens.lifted(2), limitMs: screenChangeMs },
  { name: "the flap ends, the player comes down and the flight ends on the game-over screen",
    expect: screens.gameOver, limitMs: endOfFlightMs,
    needs: "a flap timer that works without threads in the browser (SDL_AddTimer)" },
  { name: "Escape goes back to the main menu again", input: key("Escape"), expect: screens.mainMenu, limitMs: screenChangeMs },
  { name: "Exit shows the game's final screen and the page knows the game ended",
    input: click(...menuExit), expect: screens.ended, limitMs: screenChangeMs,
    needs: "a final screen drawn on the web, web::notifyEnded(), and no SDL_DestroyWindow after it" },
];

// Polls the canvas until the step's screen shows or its time is up.
async function waitFor(cdp, expect, limitMs) {
  const deadline = Date.now() + limitMs;
  let last;
  for (;;) {
    const image = await capturePixels(cdp);
    const [passed, seen] = await expect(image, cdp);
    last = { image, seen };
    if (passed || Date.now() > deadline) return { passed, ...last };
    await sleep(100);
  }
}

async function main() {
  const failuresDir = join(buildDir, "smoke-failures");
  const server = await serveFolder(buildDir);
  const browser = await startBrowser();
  const { cdp, errors } = browser;
  const watchdog = setTimeout(async () => {
    console.error(`The smoke test did not finish in ${wholeRunLimitMs / 1000} s.`);
    await browser.close();
    server.close();
    process.exit(1);
  }, wholeRunLimitMs);
  let passed = 0, failed = 0;
  try {
    await navigate(cdp, server.url + "index.html");
    for (const [index, step] of steps.entries()) {
      const started = Date.now();
      const errorsBefore = errors.length;
      if (step.input) await step.input(cdp);
      const result = await waitFor(cdp, step.expect, step.limitMs);
      const seconds = ((Date.now() - started) / 1000).toFixed(1);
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
      mkdirSync(failuresDir, { recursive: true });
      const file = join(failuresDir, `step-${index + 1}.png`);
      writeFileSync(file, result.image.png);
      console.log(`     screenshot: ${file}`);
      if (!result.passed && index + 1 < steps.length) {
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
    clearTimeout(watchdog);
    await browser.close();
    server.close();
  }
  console.log(`${passed} passed, ${failed} failed`);
  return failed === 0 ? 0 : 1;
}

// Ends at once with the result: nothing left open may keep the test running.
process.exit(await main().catch((error) => {
  console.error(error);
  return 1;
}));
