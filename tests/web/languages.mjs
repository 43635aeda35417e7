// The browser build speaks the player's languages: serves build-web/ on a
// free loopback port and opens it in headless Chromium with the browser's
// languages (navigator.languages) set as a player's browser sets them.
// First the page alone, its game's script kept from loading: the page
// chooses its language from the browser's as the game does, and its
// controls line and its status line speak it (right to left for Arabic).
// Then the game: its main menu speaks the language too, each script drawn
// in its face, Arabic joined and right to left as HarfBuzz shapes it; and
// the page follows the language the game says it speaks.
//   node tests/web/languages.mjs [build-web]
// Prints one line per step and closes with "N passed, N failed".

import { evaluate, expectFrame, navigate, runSteps, share } from "./harness.mjs";

const buildDir = process.argv[2] || "build-web";
const wholeRunLimitMs = 300000;
const startMs = 30000;

// The texts a player reads, from the catalogues (po/*.po): a few words of
// the controls line ("Space flap", "Fullscreen"), and of the status line's
// "The game could not be loaded. Check the connection and reload the page.".
const german = { code: "de", words: ["Leertaste", "flattern", "Vollbild"], failure: "Prüfe die Verbindung" };
const arabic = { code: "ar", dir: "rtl", words: ["المسافة", "رفرفة", "ملء الشاشة"], failure: "تحقَّق من الاتصال" };
const english = { code: "en", words: ["Space", "flap", "Fullscreen"], failure: "Check the connection" };
const japanese = { code: "ja", words: ["スペース", "はばたく"], failure: "接続を確認して" };
const french = { code: "fr", words: ["Espace", "voler", "Plein écran"], failure: "Vérifiez la connexion" };

// The browser's language tags, and the language the page should speak:
// each tag is taken as language and region, then as language alone; the
// first the game speaks wins, English included.
const pageCases = [
  { tags: ["de-DE", "en"], speaks: german },
  { tags: ["ar"], speaks: arabic },
  { tags: ["nl-NL", "nl"], speaks: english },
  { tags: ["pt-BR"], speaks: { code: "pt-BR", words: ["Espaço", "bater asas"], failure: "Verifique a conexão" } },
  { tags: ["zh-Hans-CN"], speaks: { code: "zh-CN", words: ["空格", "振翅"], failure: "请检查网络连接" } },
  { tags: ["fr-CA", "de"], speaks: french },
  { tags: ["en-GB", "de"], speaks: english },
  { tags: ["zh-TW", "ja"], speaks: japanese },
];

// ---------------------------------------------------------------- the page

// Makes the pages opened from now on see `tags` as the browser's languages.
async function setBrowserLanguages(context, tags) {
  if (context.languagesScript) {
    await context.cdp.send("Page.removeScriptToEvaluateOnNewDocument", { identifier: context.languagesScript });
  }
  const { identifier } = await context.cdp.send("Page.addScriptToEvaluateOnNewDocument", { source: `(() => {
    const tags = ${JSON.stringify(tags)};
    Object.defineProperty(Navigator.prototype, "languages", { configurable: true, get: () => tags.slice() });
    Object.defineProperty(Navigator.prototype, "language", { configurable: true, get: () => tags[0] });
  })();` });
  context.languagesScript = identifier;
}

// What the page speaks: its language and direction, the controls line and
// the status line as shown.
const pageSpeech = (cdp) => evaluate(cdp, `({
  lang: document.documentElement.lang,
  dir: getComputedStyle(document.getElementById("controls")).direction,
  controls: document.getElementById("controls").innerText.replace(/\\s+/g, " ").trim(),
  status: document.getElementById("status").hidden ? "" : document.getElementById("status").textContent,
})`);

// Whether what the page shows is in `language`: its lang, its direction,
// and the controls line's words (and the status line's, when given).
function speaks(speech, language, { status = false } = {}) {
  const missing = language.words.filter((word) => !speech.controls.includes(word));
  if (status && !speech.status.includes(language.failure)) missing.push(language.failure);
  return speech.lang === language.code && speech.dir === (language.dir || "ltr") && missing.length === 0;
}

const describeSpeech = (speech) =>
  `lang "${speech.lang}", ${speech.dir}, controls "${speech.controls}"` +
  (speech.status ? `, status "${speech.status}"` : "");

// Reads until what it read passes the test or the time is up; the last
// reading either way. The page's translations arrive after its first texts.
async function pollUntil(read, test, limitMs = 10000) {
  const deadline = Date.now() + limitMs;
  for (;;) {
    const reading = await read();
    if (test(reading) || Date.now() > deadline) return reading;
    await new Promise((ok) => setTimeout(ok, 50));
  }
}

// The page alone: the game's script is kept from loading, so the page
// never hears the game's language and says it could not load the game.
const gameBlocked = /pivra-lusko\.js|ERR_BLOCKED_BY_CLIENT/;
const pageSteps = pageCases.map(({ tags, speaks: language }) => ({
  name: `browser languages ${tags.join(", ")}: the page alone speaks ${language.code}, controls and status`,
  run: async (context) => {
    const { cdp, server } = context;
    await cdp.send("Network.enable");
    await cdp.send("Network.setBlockedURLs", { urls: ["*/pivra-lusko.js"] });
    await setBrowserLanguages(context, tags);
    await navigate(cdp, server.url + "index.html");
    const speech = await pollUntil(() => pageSpeech(cdp), (read) => speaks(read, language, { status: true }));
    return [speaks(speech, language, { status: true }), describeSpeech(speech)];
  },
  ignoreErrors: gameBlocked,
}));

// ---------------------------------------------------------------- the game

const ink = (r, g, b) => r < 128 && g < 128 && b < 128;
// The main menu's texts (src/screens/layout.h): its heading, then the
// labels of Play, Options and Exit.
const menuTexts = { x: 290, y: 160, w: 350, h: 310 };

// Whether a pixel of a picture is ink.
function inkAt(image, x, y) {
  const i = (y * image.width + x) * 4;
  return ink(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]);
}

// The Play label of the main menu, where the face of its language put it:
// the second band of rows with ink in the menu's texts, a band taking in
// the marks a few rows below or above its letters. Null without one.
function playLabel(image) {
  const bands = [];
  for (let y = menuTexts.y; y < menuTexts.y + menuTexts.h; ++y) {
    let hasInk = false;
    for (let x = menuTexts.x; x < menuTexts.x + menuTexts.w && !hasInk; ++x) hasInk = inkAt(image, x, y);
    if (!hasInk) continue;
    if (bands.length > 0 && y - bands.at(-1).last <= 8) bands.at(-1).last = y;
    else bands.push({ first: y, last: y });
  }
  if (bands.length < 2) return null;
  return { x: menuTexts.x, y: bands[1].first, w: menuTexts.w, h: bands[1].last - bands[1].first + 1 };
}

// The pixels of ink in the Play label.
function labelInk(image) {
  const label = playLabel(image);
  return label ? Math.round(share(image, label, ink) * label.w * label.h) : 0;
}

// The share of pixels of a rect in which two pictures differ.
function difference(one, other, rect) {
  let differing = 0;
  for (let y = rect.y; y < rect.y + rect.h; ++y) {
    for (let x = rect.x; x < rect.x + rect.w; ++x) {
      const i = (y * one.width + x) * 4;
      if ([0, 1, 2].some((c) => Math.abs(one.rgba[i + c] - other.rgba[i + c]) > 48)) ++differing;
    }
  }
  return differing / (rect.w * rect.h);
}

// The columns of a rect that hold ink, as runs from left to right: each a
// piece of writing with no gap across it, [first, last] column.
function inkPieces(image, rect) {
  const pieces = [];
  let start = -1;
  for (let x = rect.x; x <= rect.x + rect.w; ++x) {
    let hasInk = false;
    for (let y = rect.y; x < rect.x + rect.w && y < rect.y + rect.h && !hasInk; ++y) hasInk = inkAt(image, x, y);
    if (hasInk && start < 0) start = x;
    if (!hasInk && start >= 0) {
      pieces.push([start, x - 1]);
      start = -1;
    }
  }
  return pieces;
}

// Opens the page with these browser languages and waits for the game's
// main menu: [what the page speaks, the menu's picture], or a failure.
async function openMainMenu(context, tags) {
  const { cdp, server } = context;
  await cdp.send("Network.setBlockedURLs", { urls: [] });
  await setBrowserLanguages(context, tags);
  await navigate(cdp, server.url + "index.html");
  const waiting = await expectFrame(cdp, (frame, seen) => frame.screen === "mainMenu" && seen.length >= 2,
                                    { picture: true, limitMs: startMs });
  const { frame, image } = await waiting.result;
  if (!frame) throw new Error(`no main menu within ${startMs / 1000} s`);
  return [await pageSpeech(cdp), image];
}

// A menu in another language than English: the page speaks it, the Play
// label has ink (its face drew it), and the menu's texts are not the
// English ones. `judge(image)` adds what the language's script needs.
function gameSpeaks(tags, language, judge = () => [true, ""]) {
  return {
    name: `browser languages ${tags.join(", ")}: the game's main menu and the page speak ${language.code}`,
    run: async (context) => {
      const [speech, image] = await openMainMenu(context, tags);
      const changed = difference(image, context.englishMenu, menuTexts);
      const drawn = labelInk(image);
      const [scriptPassed, scriptSeen] = judge(image);
      return [speaks(speech, language) && changed > 0.02 && drawn > 0.3 * context.englishInk && scriptPassed,
              `${describeSpeech(speech)}; menu texts ${(100 * changed).toFixed(1)}% unlike the English; ` +
              `${drawn} pixels of ink in the Play label (English ${context.englishInk})` +
              `${scriptSeen ? "; " + scriptSeen : ""}`];
    },
  };
}

// "العب" shaped by HarfBuzz: read right to left, an alef that joins no
// letter after it, then lam, ain and beh joined in one stroke. Its ink
// stands in two pieces, the narrow alef on the right. Unshaped, the four
// letters stand apart in their isolated forms, left to right.
function arabicJoined(image) {
  const label = playLabel(image);
  const pieces = label ? inkPieces(image, label) : [];
  const widths = pieces.map(([first, last]) => last - first + 1);
  const passed = pieces.length === 2 && widths[1] <= 8 && widths[0] >= 5 * widths[1];
  return [passed, `the Play label's ink in ${pieces.length} pieces, ${JSON.stringify(pieces)}`];
}

const gameSteps = [
  { name: "browser languages en-US: the game's main menu and the page speak English",
    run: async (context) => {
      const [speech, image] = await openMainMenu(context, ["en-US", "en"]);
      context.englishMenu = image;
      context.englishInk = labelInk(image);
      return [speaks(speech, english) && context.englishInk > 200,
              `${describeSpeech(speech)}; ${context.englishInk} pixels of ink in the Play label`];
    } },
  gameSpeaks(["de-DE"], german),
  gameSpeaks(["ar"], arabic, arabicJoined),
  gameSpeaks(["ja-JP"], japanese),
  { name: "browser languages nl-NL: no catalogue, the game's main menu and the page speak English",
    run: async (context) => {
      const [speech, image] = await openMainMenu(context, ["nl-NL", "nl"]);
      const changed = difference(image, context.englishMenu, menuTexts);
      return [speaks(speech, english) && changed < 0.001,
              `${describeSpeech(speech)}; menu texts ${(100 * changed).toFixed(2)}% unlike the English`];
    } },
  { name: "the page follows the language the game says it speaks (Module.onLanguage): French, Arabic, English",
    run: async ({ cdp }) => {
      const heard = [];
      for (const language of [french, arabic, english]) {
        await evaluate(cdp, `Module.onLanguage(${JSON.stringify(language.code)}), true`);
        const speech = await pageSpeech(cdp);
        heard.push([speaks(speech, language), `${language.code}: ${describeSpeech(speech)}`]);
      }
      return [heard.every(([passed]) => passed), heard.map(([, seen]) => seen).join("; ")];
    } },
];

async function main() {
  const watchdog = setTimeout(() => {
    console.error(`The languages test did not finish in ${wholeRunLimitMs / 1000} s.`);
    process.exit(1);
  }, wholeRunLimitMs);
  const options = { buildDir, page: { width: 800, height: 600 }, firstUrl: false };
  // Each case opens the page afresh: one failing tells nothing of the next.
  const results = [
    await runSteps("page languages", pageSteps, { ...options, stopOnFailure: false }),
    await runSteps("game languages", gameSteps, options),
  ];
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
