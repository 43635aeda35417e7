// Takes the README's phone screenshot from the browser build: the page on a
// phone (touch, 390 x 844 CSS pixels) held upright on the main menu, and
// turned sideways during a flight, side by side in one PNG.
//   node tests/web/phone_screenshot.mjs [build-web [docs/screenshots/phone.png]]

import { writeFileSync } from "node:fs";
import {
  decodePng, emulate, encodePng, expectFrame, keepDrawnFrames, navigate, recordGameFrames, serveFolder,
  startBrowser, tapAt,
} from "./harness.mjs";

const buildDir = process.argv[2] || "build-web";
const output = process.argv[3] || "docs/screenshots/phone.png";
const upright = { width: 390, height: 844, scale: 1, phone: true };
const sideways = { width: 844, height: 390, scale: 1, phone: true };
const gap = 24;
const background = [42, 45, 55];

// Waits for a frame the game reports (recordGameFrames): test(frame, seen)
// runs in the page. `input` comes after the wait begins.
async function waitForFrame(cdp, test, what, input = async () => {}) {
  const waiting = await expectFrame(cdp, test, { limitMs: 30000 });
  await input();
  if (!(await waiting.result).frame) throw new Error(`${what} did not show`);
}

async function shoot(cdp) {
  const shot = await cdp.send("Page.captureScreenshot", { format: "png" });
  return decodePng(Buffer.from(shot.data, "base64"));
}

// Both pictures on one background, top-aligned, the upright one first.
function sideBySide(left, right) {
  const width = left.width + gap + right.width;
  const height = Math.max(left.height, right.height);
  const rgba = Buffer.alloc(width * height * 4);
  for (let i = 0; i < width * height; ++i) rgba.set([...background, 255], i * 4);
  const place = (image, x0, y0) => {
    for (let y = 0; y < image.height; ++y) {
      image.rgba.copy(rgba, ((y0 + y) * width + x0) * 4, y * image.width * 4, (y + 1) * image.width * 4);
    }
  };
  place(left, 0, 0);
  place(right, left.width + gap, Math.floor((height - right.height) / 2));
  return { width, height, rgba };
}

const server = await serveFolder(buildDir);
const browser = await startBrowser();
try {
  const { cdp } = browser;
  await keepDrawnFrames(cdp);
  await recordGameFrames(cdp);
  await emulate(cdp, upright);
  await navigate(cdp, server.url + "index.html");
  await waitForFrame(cdp, (frame) => frame.screen === "mainMenu", "the main menu");
  const menu = await shoot(cdp);
  // Turned, the page is drawn anew within two frames.
  await waitForFrame(cdp, (frame, seen) => seen.length >= 2, "the menu turned sideways", () => emulate(cdp, sideways));
  // 0.7 s into the flight: the countdown's first figure has come on screen.
  await waitForFrame(cdp, (frame) => frame.screen === "flight" && frame.steps >= 42, "a flight",
                     () => tapAt(cdp, 440, 265));
  const flight = await shoot(cdp);
  writeFileSync(output, encodePng(sideBySide(menu, flight)));
  console.log(output);
} finally {
  await browser.close();
  server.close();
}
process.exit(0);
