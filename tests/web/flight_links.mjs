// Flights shared as links between the desktop game and the browser build.
// The desktop game makes each golden replay's link (--share-link); the page
// opened with its fragment flies it again to the recorded score and end
// step, offers it, and is told the very same fragment to share. The links
// the page makes (its Share button: the clipboard on a desktop page, the
// system's share sheet on a phone) are checked by the desktop game
// (--check-replay). A race from the offer, links the game refuses, and a
// link opened offline with the game kept by its service worker. Every wait
// waits for frames the game reports; the time limits only end a game that
// is stuck.
//   node tests/web/flight_links.mjs [build-web [desktop game [pattern]]]
// runs every step, or those whose name matches the pattern.
// Prints one line per step and closes with "N passed, N failed".

import { spawnSync } from "node:child_process";
import { readdirSync, readFileSync } from "node:fs";
import { basename, join } from "node:path";
import { fileURLToPath } from "node:url";
import { deflateRawSync } from "node:zlib";
import {
  clickPagePoint, elementMiddle, emulate, evaluate, expectFrame, navigate, pressKey, recordGameFrames,
  recordSharing, serveFolder, sleep, startBrowser, tapPagePoint,
} from "./harness.mjs";

const buildDir = process.argv[2] || "build-web";
const desktopGame = process.argv[3] || "build/pivra-lusko";
const only = process.argv[4] ? new RegExp(process.argv[4]) : null;
const wholeRunLimitMs = 480000;
const replaysDir = fileURLToPath(new URL("../data/replays", import.meta.url));
const offerLimitMs = 60000;

// ---------------------------------------------------------------- the desktop game

function runDesktop(args) {
  const run = spawnSync(desktopGame, args, {
    encoding: "utf8",
    timeout: 60000,
    env: { ...process.env, SDL_VIDEODRIVER: "dummy", SDL_AUDIODRIVER: "dummy" },
  });
  if (run.error) throw new Error(`${desktopGame}: ${run.error.message}`);
  return run;
}

// The fragment of the desktop game's link to a replay file.
function desktopFragment(file) {
  const run = runDesktop(["--share-link", file]);
  const fragment = /#flight=[A-Za-z0-9_-]+/.exec(run.stdout);
  if (run.status !== 0 || !fragment) {
    throw new Error(`--share-link ${file}: exit ${run.status}: ${run.stdout}${run.stderr}`);
  }
  return fragment[0];
}

// What the desktop game finds in a link: its score when it ends as
// recorded, or null; and what it printed.
function desktopCheck(link) {
  const run = runDesktop(["--check-replay", link]);
  const said = (run.stdout + run.stderr).trim();
  const recorded = /score (\d+), .*as recorded/.exec(said);
  return { score: run.status === 0 && recorded ? Number(recorded[1]) : null, said };
}

const goldens = readdirSync(replaysDir).filter((name) => name.endsWith(".replay")).sort().map((name) => {
  const file = join(replaysDir, name);
  const text = readFileSync(file, "utf8");
  return {
    name: basename(name, ".replay"), file,
    score: Number(/^score (\d+)$/m.exec(text)[1]), endStep: Number(/^end \w+ (\d+)$/m.exec(text)[1]),
  };
});

// ---------------------------------------------------------------- the page

// Reads until what it read passes the test or the time is up; the last
// reading either way.
async function pollUntil(read, test, limitMs, everyMs = 100) {
  const deadline = Date.now() + limitMs;
  for (;;) {
    const reading = await read();
    if (test(reading) || Date.now() > deadline) return reading;
    await sleep(everyMs);
  }
}

// The frames the game has reported on this page, the fragments it told
// the page to share, what the page shared, and the page's state and
// address fragment.
const pageRecord = (cdp) => evaluate(cdp, `({
  frames: window.__pivraGame ? window.__pivraGame.frames.map(({ screen, steps, score }) => ({ screen, steps, score })) : [],
  ...(window.__pivraSharing || {}),
  state: document.body.dataset.state, hash: location.hash,
})`);

const offered = (record) => record.frames.some((frame) => frame.screen === "flightOffer");

// Opens the page with a fragment, as a fresh document, and waits until the
// game offers the flight (or says it is refused): the record then, and the
// frames before the offer.
async function openLink(cdp, url) {
  await navigate(cdp, "about:blank");
  await navigate(cdp, url);
  const record = await pollUntil(() => pageRecord(cdp), offered, offerLimitMs);
  const first = record.frames.findIndex((frame) => frame.screen === "flightOffer");
  return { record, before: first < 0 ? record.frames : record.frames.slice(0, first), isOffered: first >= 0 };
}

const watchedFlight = (frames) => {
  const flight = frames.filter((frame) => frame.screen === "flight");
  return { frames: flight.length, endStep: Math.max(0, ...flight.map((frame) => frame.steps)),
           score: flight.length ? flight.at(-1).score : 0 };
};

// Clicks (or on a phone taps) the Share button; what it did with the link:
// { shown, focused, copied, shared, note, field }.
async function pressShare(cdp, { phone = false } = {}) {
  const before = await pageRecord(cdp);
  const button = await elementMiddle(cdp, "share");
  if (!button.shown) return { shown: false };
  if (phone) await tapPagePoint(cdp, button.x, button.y);
  else await clickPagePoint(cdp, button.x, button.y);
  const took = (record) => record.copied.length > before.copied.length || record.shared.length > before.shared.length;
  const after = await pollUntil(() => evaluate(cdp, `({
    ...window.__pivraSharing,
    note: document.getElementById("share-note").hidden ? "" : document.getElementById("share-note").textContent,
    field: document.getElementById("share-link").hidden ? "" : document.getElementById("share-link").value,
    focused: document.activeElement === document.getElementById("share"),
  })`), (record) => (took(record) && (phone || record.note)) || record.field, 5000);
  return {
    shown: true, focused: after.focused, note: after.note, field: after.field,
    copied: after.copied.slice(before.copied.length), shared: after.shared.slice(before.shared.length),
  };
}

// ---------------------------------------------------------------- steps

const pageLink = (server, fragment) => `${server.url}index.html${fragment}`;

function goldenStep(golden) {
  return {
    name: `${golden.name}: the desktop's link is watched, then offered; the page is told the desktop's ` +
      "fragment, and its Share copies a link that the desktop checks as recorded",
    run: async (context) => {
      const { cdp, server } = context;
      const fragment = desktopFragment(golden.file);
      const { record, before, isOffered } = await openLink(cdp, pageLink(server, fragment));
      if (!isOffered) return [false, `no offer; ${record.frames.length} frames, page ${record.state}`];
      const watched = watchedFlight(before);
      const told = await pollUntil(() => pageRecord(cdp), (now) => now.fragments.length > 0, 5000);
      const sameFragment = told.fragments.at(-1) === fragment;
      const shared = await pressShare(cdp);
      const copied = shared.copied?.at(-1);
      const check = copied ? desktopCheck(copied) : { score: null, said: "nothing copied" };
      context.offer = { golden, fragment };
      const passed = watched.frames > 0 && sameFragment &&
                     record.hash === "" && copied === pageLink(server, fragment) && shared.note === "Link copied" &&
                     !shared.focused && shared.shared.length === 0 && check.score === golden.score;
      return [passed, `watched ${watched.frames} frames to score ${watched.score} at step ${watched.endStep}; ` +
                      `told ${sameFragment ? "the desktop's" : "another"} fragment (${told.fragments.length} told); ` +
                      `address fragment "${record.hash.slice(0, 20)}"; Share: note "${shared.note}", button ${
                        shared.focused ? "keeps" : "lost"} the focus, ${shared.shared.length} share sheets, copied ${
                        copied === pageLink(server, fragment) ? "the link" : JSON.stringify(copied?.slice(0, 60))}; ` +
                      `desktop: ${check.said}`];
    },
  };
}

// A fragment of raw deflate in base64url, as links carry it.
const fragmentOf = (bytes) => "#flight=" + Buffer.from(bytes).toString("base64url");

const refusedLinks = [
  { name: "a garbled fragment", fragment: () => "#flight=this-is-no-flight_at-all" },
  { name: "a fragment longer than 1 MiB", fragment: () => "#flight=" + "A".repeat(1024 * 1024 + 4096) },
  { name: "a deflate bomb (200 MB of zeros)", fragment: () => fragmentOf(deflateRawSync(Buffer.alloc(200e6), { level: 9 })) },
];

function refusedStep({ name, fragment }) {
  return {
    name: `${name} goes straight to the offer, with no flight watched, and the page keeps running`,
    run: async ({ cdp, server }) => {
      const { record, before, isOffered } = await openLink(cdp, pageLink(server, fragment()));
      const flights = before.filter((frame) => frame.screen === "flight").length;
      return [isOffered && flights === 0 && record.state === "running",
              `${isOffered ? "offered" : "no offer"} after ${before.length} frames (${flights} of a flight); page ${
                record.state}`];
    },
  };
}

// The service worker's files of this build are all kept.
async function keptForOffline(cdp) {
  const worker = readFileSync(join(buildDir, "service-worker.js"), "utf8");
  const name = /const cacheName = "([^"]+)";/.exec(worker)[1];
  const files = JSON.parse(/const cachedFiles = (\[[^\]]*\]);/.exec(worker)[1]);
  const count = () => evaluate(cdp, `caches.open(${JSON.stringify(name)}).then((cache) => cache.keys())
    .then((kept) => kept.length)`, true);
  return (await pollUntil(count, (kept) => kept >= files.length, 30000, 200)) >= files.length;
}

const desktopSteps = [
  { name: "before any flight the Share button is hidden and nothing is offered to share",
    run: async ({ cdp, server }) => {
      await navigate(cdp, server.url + "index.html");
      const record = await pollUntil(() => pageRecord(cdp), (now) => now.frames.some((f) => f.screen === "mainMenu"),
                                     offerLimitMs);
      const button = await elementMiddle(cdp, "share");
      return [record.frames.length > 0 && !button.shown && record.fragments.length === 0,
              `${record.frames.at(-1)?.screen}; Share ${button.shown ? "shown" : "hidden"}, ${
                record.fragments.length} fragments told`];
    } },
  ...goldens.map(goldenStep),
  { name: "the frames of a watched flight report its steps and score: the recorded ones at its end",
    run: async ({ cdp, server }) => {
      const golden = goldens.find((each) => each.name === "floor-after-a-pause") || goldens[0];
      const { before, isOffered } = await openLink(cdp, pageLink(server, desktopFragment(golden.file)));
      const watched = watchedFlight(before);
      return [isOffered && watched.endStep === golden.endStep && watched.score === golden.score,
              `${golden.name}: watched ${watched.frames} frames to score ${watched.score} at step ${
                watched.endStep} (recorded: score ${golden.score} at step ${golden.endStep})`];
    },
    needs: "the frames the page is told of while a flight is watched carry that flight's world, not the " +
           "game's own (tellPageFrameShown reports world.steps and world.score)" },
  { name: "Space on the offer races the shared flight: a new flight from its first step, to the game-over " +
          "screen; its link, shared, checks on the desktop with the race's score",
    run: async ({ cdp, server, offer }) => {
      const waiting = await expectFrame(cdp, (frame, seen) => frame.screen === "gameOver" &&
                                        seen.some((before) => before.screen === "flight"), { limitMs: 60000 });
      await pressKey(cdp, " ");
      const { frame, seen } = await waiting.result;
      const flight = seen.filter((before) => before.screen === "flight");
      const firstStep = flight.length ? flight[0].steps : -1;
      const lastStep = flight.length ? flight.at(-1).steps : -1;
      const record = await pollUntil(() => pageRecord(cdp), (now) => now.fragments.at(-1) !== offer.fragment, 5000);
      const shared = await pressShare(cdp);
      const copied = shared.copied?.at(-1);
      const check = copied ? desktopCheck(copied) : { score: null, said: "nothing copied" };
      // Watched again, the flight would end where it was recorded.
      const passed = frame !== null && firstStep <= 1 && lastStep !== offer.golden.endStep &&
                     record.fragments.at(-1) !== offer.fragment && copied === pageLink(server, record.fragments.at(-1)) &&
                     check.score === frame.score;
      return [passed, `${frame ? "game over" : "no game over"} after ${flight.length} flight frames, steps ${
                        firstStep}..${lastStep} ` +
                      `(the shared flight ended at ${offer.golden.endStep}); score ${frame?.score}; desktop: ${check.said}`];
    } },
  { name: "where the clipboard is refused, the link shows in a field to copy from",
    run: async ({ cdp, server }) => {
      await evaluate(cdp, "window.__pivraSharing.refuseClipboard = true");
      const fragment = (await pageRecord(cdp)).fragments.at(-1);
      const shared = await pressShare(cdp);
      await evaluate(cdp, "window.__pivraSharing.refuseClipboard = false");
      return [shared.field === pageLink(server, fragment) && shared.note !== "Link copied",
              `field "${shared.field?.slice(0, 60)}", note "${shared.note}"`];
    } },
  { name: "a link opened in the tab where the game runs opens its flight",
    run: async ({ cdp, server }) => {
      const golden = goldens.find((each) => each.name === "no-input") || goldens[0];
      const fragment = desktopFragment(golden.file);
      await navigate(cdp, "about:blank");
      await navigate(cdp, server.url + "index.html");
      const running = await pollUntil(() => pageRecord(cdp), (now) => now.frames.some((f) => f.screen === "mainMenu"),
                                      offerLimitMs);
      // Only the fragment changes: the browser loads nothing by itself.
      await navigate(cdp, pageLink(server, fragment));
      const record = await pollUntil(() => pageRecord(cdp), offered, offerLimitMs);
      const watched = watchedFlight(record.frames);
      return [running.frames.length > 0 && offered(record) && watched.frames > 0,
              `${offered(record) ? "offered" : "no offer"} after ${watched.frames} frames of the watched flight; ` +
              `last frame ${record.frames.at(-1)?.screen}`];
    } },
  ...refusedLinks.map(refusedStep),
  { name: "with the game kept for offline and the server gone, the folder's address with a link offers the flight",
    run: async ({ cdp, server }) => {
      const kept = await keptForOffline(cdp);
      const golden = goldens.find((each) => each.name === "no-input") || goldens[0];
      const fragment = desktopFragment(golden.file);
      server.close();
      const { before, isOffered } = await openLink(cdp, server.url + fragment);
      const watched = watchedFlight(before);
      return [kept && isOffered && watched.frames > 0,
              `${kept ? "kept" : "not kept"} for offline; ${isOffered ? "offered" : "no offer"} after ${
                watched.frames} frames of the watched flight`];
    } },
];

const phoneSteps = [
  { name: "on a phone, Share on the offer hands the system's share sheet the title, a line and the link",
    run: async ({ cdp, server }) => {
      const golden = goldens.find((each) => each.name === "no-input") || goldens[0];
      const fragment = desktopFragment(golden.file);
      const { isOffered } = await openLink(cdp, pageLink(server, fragment));
      const shared = isOffered ? await pressShare(cdp, { phone: true }) : { shared: [], copied: [] };
      const data = shared.shared?.at(-1);
      const passed = isOffered && data?.title === "Pivra Lusko" && data?.text === "Race my flight" &&
                     data?.url === pageLink(server, fragment) && shared.copied.length === 0 && !shared.focused;
      return [passed, `${isOffered ? "offered" : "no offer"}; shared ${JSON.stringify(data)?.slice(0, 120)}, ${
        shared.copied?.length} copied`];
    } },
];

// ---------------------------------------------------------------- running

async function runSteps(title, allSteps, page) {
  const steps = allSteps.filter((step) => !only || only.test(step.name));
  if (steps.length === 0) return { passed: 0, failed: 0 };
  const server = await serveFolder(buildDir);
  const browser = await startBrowser();
  const { cdp, errors } = browser;
  const context = { cdp, server };
  let passed = 0, failed = 0;
  console.log(`== ${title}`);
  try {
    await recordGameFrames(cdp);
    await recordSharing(cdp);
    await emulate(cdp, page);
    for (const [index, step] of steps.entries()) {
      const started = Date.now();
      const errorsBefore = errors.length;
      const [ok, seen] = await step.run(context).catch((error) => [false, `stopped: ${error.message}`]);
      const seconds = ((Date.now() - started) / 1000).toFixed(1);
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
    }
  } finally {
    await browser.close();
    server.close();
  }
  return { passed, failed };
}

async function main() {
  const watchdog = setTimeout(() => {
    console.error(`The flight link test did not finish in ${wholeRunLimitMs / 1000} s.`);
    process.exit(1);
  }, wholeRunLimitMs);
  const results = [
    await runSteps("flight links, desktop page", desktopSteps, { width: 800, height: 600 }),
    await runSteps("flight links, phone page", phoneSteps, { width: 390, height: 844, scale: 2, phone: true }),
  ];
  clearTimeout(watchdog);
  const passed = results.reduce((sum, part) => sum + part.passed, 0);
  const failed = results.reduce((sum, part) => sum + part.failed, 0);
  console.log(`${passed} passed, ${failed} failed`);
  return failed === 0 ? 0 : 1;
}

process.exit(await main().catch((error) => {
  console.error(error);
  return 1;
}));
