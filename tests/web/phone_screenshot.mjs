// Takes the README's phone screenshot from the browser build: the page on a
// phone (touch, 390 x 844 CSS pixels) held upright on the main menu, and
// turned sideways during a flight, side by side in one PNG.
//   node tests/web/phone_screenshot.mjs [build-web [docs/screenshots/phone.png]]

import { writeFileSync } from "node:fs";
import {
  capturePixels, decodePng, emulate, encodePng, navigate, serveFolder, share, sleep, startBrowser, tapAt,
} from "./harness.mjs";

const buildDir = process.argv[2] || "build-web";
const output = process.argv[3] || "docs/screenshots/phone.png";
const upright = { width: 390, height: 844, scale: 1, phone: true };
const sideways = { width: 844, height: 390, scale: 1, phone: true };
const gap = 24;
const background = [42, 45, 55];

const whole = { x: 0, y: 0, w: 640, h: 480 };
const white = (r, g, b) => r >= 240 && g >= 240 && b >= 240;
const sky = (r, g, b) => b >= 120 && b - r >= 40;

async function waitForScreen(cdp, test, what) {
  const deadline = Date.now() + 30000;
  while (!test(await capturePixels(cdp))) {
    if (Date.now() > deadline) throw new Error(`${what} did not show`);
    await sleep(100);
  }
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
  await emulate(cdp, upright);
  await navigate(cdp, server.url + "index.html");
  await waitForScreen(cdp, (image) => share(image, whole, white) > 0.5, "the main menu");
  const menu = await shoot(cdp);
  await emulate(cdp, sideways);
  await sleep(500);
  await tapAt(cdp, 440, 265);
  await waitForScreen(cdp, (image) => share(image, whole, sky) > 0.5, "a flight");
  await sleep(700);
  const flight = await shoot(cdp);
  writeFileSync(output, encodePng(sideBySide(menu, flight)));
  console.log(output);
} finally {
  await browser.close();
  server.close();
}
process.exit(0);
