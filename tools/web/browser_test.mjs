// The browser test of the WebAssembly build: Debian's chromium, headless, as a
// phone held in landscape (touch only: no mouse event anywhere), plays the
// page the build made and fails on any page error or console error.
//
//   node tools/web/browser_test.mjs BUILD_DIR [OUT_DIR]
//
// As a finger would, with nothing before the first tap that a browser could
// count as a gesture (no screenshot, no page.evaluate):
// - the first tap on Play, during the title's intro, starts the sound, takes
//   the page full screen and leaves the title; the menus lead into level 1,
//   which the bot plays and wins; a reload finds the coins and level 2 kept;
// - a page left in the very frame a purchase was saved keeps it;
// - a hidden tab pauses its level (the pause popup) and its sound, and the
//   popup waits for the player when the tab is back;
// - without IndexedDB, or with one that will not open, the game starts with
//   its notice that nothing will be kept;
// - a database that refuses writes (full) shows the save-failure banner, the
//   retries store everything once there is room, and nothing is lost;
// - a second tab says the game is open in another one and takes over when
//   asked, and the first one stops and says so;
// - after one visit the game starts offline;
// - and two fingers drive the hero (walk while attacking); the frame rate is
//   measured with a level running.
// It reads the screens through the game's named UI elements (the names the
// UI scripts use). Screenshots go to OUT_DIR and must not be blank.
import { chromium } from "playwright-core";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { serve } from "./serve.mjs";

const buildDir = path.resolve(process.argv[2] || "build-web");
const outDir = path.resolve(process.argv[3] || path.join(buildDir, "browser-test"));
const chromiumPath = process.env.GB_CHROMIUM || "/usr/bin/chromium";
// A phone in landscape, in CSS pixels.
const phone = { width: 844, height: 390, deviceScaleFactor: 2 };
const levelTimeoutMs = Number(process.env.GB_WEB_LEVEL_TIMEOUT_MS || 240000);

fs.mkdirSync(outDir, { recursive: true });
let passed = 0;
let failed = 0;

function log(text) {
  console.log(`browser: ${text}`);
}

// --- PNG pixels, to tell a picture from a blank screen ------------------------

function decodePng(buffer) {
  let pos = 8;
  let width = 0, height = 0, colorType = 0;
  const idat = [];
  while (pos < buffer.length) {
    const length = buffer.readUInt32BE(pos);
    const type = buffer.toString("ascii", pos + 4, pos + 8);
    const data = buffer.subarray(pos + 8, pos + 8 + length);
    if (type === "IHDR") {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0) throw new Error("only 8-bit, non-interlaced PNG files are read");
      colorType = data[9];
    } else if (type === "IDAT") {
      idat.push(data);
    }
    pos += 12 + length;
  }
  const channels = { 2: 3, 6: 4 }[colorType];
  if (!channels) throw new Error(`PNG colour type ${colorType} is not read`);
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = v & 255;
    }
  }
  return { width, height, channels, pixels };
}

// A blank or frozen-black screen has a handful of colours; a drawn one many,
// spread over the picture.
function pictureStats(png) {
  const { width, height, channels, pixels } = decodePng(png);
  const colours = new Set();
  let sum = 0, sumSq = 0, n = 0;
  for (let y = 0; y < height; y += 3) {
    for (let x = 0; x < width; x += 3) {
      const i = (y * width + x) * channels;
      const r = pixels[i], g = pixels[i + 1], b = pixels[i + 2];
      colours.add((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
      const l = 0.299 * r + 0.587 * g + 0.114 * b;
      sum += l;
      sumSq += l * l;
      n++;
    }
  }
  const mean = sum / n;
  return { width, height, colours: colours.size, spread: Math.sqrt(Math.max(0, sumSq / n - mean * mean)) };
}

async function screenshot(page, name) {
  const file = path.join(outDir, `${name}.png`);
  const png = await page.screenshot({ path: file });
  const stats = pictureStats(png);
  check(`${name} screenshot is not blank (${stats.colours} colours, spread ${stats.spread.toFixed(1)})`,
    stats.colours >= 40 && stats.spread >= 8);
  return stats;
}

// --- checks -------------------------------------------------------------------

function check(what, ok, detail = "") {
  if (ok) {
    passed++;
    log(`ok   ${what}`);
  } else {
    failed++;
    log(`FAIL ${what}${detail ? `: ${detail}` : ""}`);
  }
  return ok;
}

// Watches one page: its errors, and the game's summary lines.
function watch(page) {
  const seen = { errors: [], summaries: [], lines: [] };
  page.on("pageerror", (e) => seen.errors.push(`page error: ${e.message}`));
  page.on("console", (msg) => {
    const text = msg.text();
    seen.lines.push(`[${msg.type()}] ${text}`);
    if (msg.type() === "error") seen.errors.push(`console error: ${text}`);
    if (text.startsWith("{\"result\"")) {
      try {
        seen.summaries.push(JSON.parse(text));
      } catch (e) {
        seen.errors.push(`unreadable summary: ${text}`);
      }
    }
  });
  page.on("requestfailed", (r) => seen.errors.push(`request failed: ${r.url()} ${r.failure()?.errorText}`));
  return seen;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A new tab, watched, with the devtools session the test touches and reads through.
async function openPage(context) {
  const page = await context.newPage();
  return { page, seen: watch(page), cdp: await context.newCDPSession(page) };
}

// A page being loaded has no game to ask yet: a failed look is tried again.
async function until(what, test, timeoutMs, stepMs = 100) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    let value, failure = null;
    try {
      value = await test();
    } catch (e) {
      failure = e;
    }
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}${failure ? ` (${failure.message})` : ""}`);
    await sleep(stepMs);
  }
}

// Runs fn(arg) in the page. Not through page.evaluate, which the browser
// counts as a user gesture: the sound must wait for the first real tap.
async function inPage(cdp, fn, arg) {
  const r = await cdp.send("Runtime.evaluate",
    { expression: `(${fn})(${JSON.stringify(arg)})`, awaitPromise: true, returnByValue: true });
  if (r.exceptionDetails) {
    throw new Error(`in the page: ${r.exceptionDetails.exception?.description || r.exceptionDetails.text}`);
  }
  return r.result.value;
}

async function started(cdp) {
  await until("the game to start", () => inPage(cdp, () => window.gatebreak && window.gatebreak.started), 60000);
}

// Every save has reached IndexedDB.
async function savesStored(cdp) {
  await until("the saves to reach IndexedDB",
    () => inPage(cdp, () => {
      const store = Module.gbStore;
      return store && store.mode === "indexeddb" && !store.busy && !store.again && !store.failure;
    }), 10000);
}

// Frames the game ran per second of wall time, over `ms`.
async function measureFps(cdp, ms) {
  return inPage(cdp, (span) => new Promise((resolve) => {
    const f0 = Module._gb_frames_run(), t0 = performance.now();
    setTimeout(() => {
      const frames = Module._gb_frames_run() - f0, seconds = (performance.now() - t0) / 1000;
      resolve({ fps: frames / seconds, workMs: Module._gb_frame_work_us() / 1000 });
    }, span);
  }), ms);
}

// An on-screen button's centre in CSS pixels, from its corner anchor (0 left,
// 1 right, at the bottom) and its offset there in canvas pixels: the UI
// canvas is 1080 high and as wide as the screen's shape makes it (the layout
// of the level's controls).
function buttonCentre(anchorX, offsetX, offsetY) {
  const scale = Math.min(phone.height / 1080, phone.width / 1920);
  return { x: anchorX * phone.width + offsetX * scale, y: phone.height + offsetY * scale };
}

// --- the runs -----------------------------------------------------------------

// A UI element by the name the UI scripts use ("title.btnPlay"): its state
// (hidden, visible, pressable), its text and its centre in CSS pixels.
async function element(cdp, name) {
  return inPage(cdp, (n) => {
    const e = JSON.parse(Module.ccall("gb_ui_element", "string", ["string"], [n]));
    const canvas = Module.canvas, box = canvas.getBoundingClientRect();
    e.x = box.left + e.x * box.width / canvas.width;
    e.y = box.top + e.y * box.height / canvas.height;
    return e;
  }, name);
}

async function waitFor(cdp, name, state, timeoutMs = 20000) {
  return until(`${name} ${state}`, async () => {
    const e = await element(cdp, name);
    return e.state === state ? e : null;
  }, timeoutMs);
}

// One finger, as a player taps: down on the element's centre, up a moment later.
async function tap(cdp, name) {
  const e = await waitFor(cdp, name, "pressable");
  const point = { x: e.x, y: e.y, id: 0 };
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point] });
  await sleep(80);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [point] });
}

// The title takes Play only once its intro has run (about two seconds of
// game time, longer in wall time on a slow machine): a player taps again.
async function tapPlay(cdp) {
  for (let taps = 1; ; taps++) {
    await tap(cdp, "title.btnPlay");
    const home = await waitFor(cdp, "home.btnModeLevel", "pressable", 1500).catch(() => null);
    if (home) return taps;
    if (taps === 8) throw new Error("eight taps on Play did not leave the title");
  }
}

async function audioState(cdp) {
  return inPage(cdp, () => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"));
}

// The coin balance the home page shows.
async function shownCoins(cdp) {
  const text = (await element(cdp, "home.coin.txt")).text;
  return { text, value: /^\d+$/.test(text) ? Number(text) : NaN };
}

// From the title, with taps only, to level 1, which the bot plays (the address
// names no level); then home, and a reload that must find the progress kept.
async function playFromTheTitle(browser, base) {
  const context = await phoneContext(browser);
  const { page, seen, cdp } = await openPage(context);
  const t0 = Date.now();
  await page.goto(`${base}/index.html?autoplay=1&summary=1&seed=1`);
  await started(cdp);
  log(`page loaded and started in ${Date.now() - t0} ms`);
  // Reported, not asserted: the figures depend on the machine and its load.
  const start = await until("the first frame", () => inPage(cdp, () => window.gatebreak.firstFrameMs && {
    firstFrameMs: window.gatebreak.firstFrameMs,
    bytes: performance.getEntriesByType("resource").concat(performance.getEntriesByType("navigation"))
      .reduce((sum, e) => sum + (e.transferSize || 0), 0),
  }), 30000).catch(() => null);
  if (start) {
    log(`the title's first frame came ${start.firstFrameMs.toFixed(0)} ms after the navigation, ` +
      `${(start.bytes / 1e6).toFixed(2)} MB over the wire`);
    fs.writeFileSync(path.join(outDir, "start.json"), JSON.stringify(start) + "\n");
  }
  await waitFor(cdp, "title.btnPlay", "pressable", 30000);
  const audioBefore = await audioState(cdp);
  // The first tap comes during the title's intro, as a quick player's does.
  await tap(cdp, "title.btnPlay");
  const left = await waitFor(cdp, "home.btnModeLevel", "pressable", 8000).then(() => true, () => false);
  check("the first tap on Play, during the title's intro, leaves the title", left);
  const audioAfter = await until("the audio to run", async () => {
    const state = await audioState(cdp);
    return state === "running" ? state : null;
  }, 5000).catch(() => audioState(cdp));
  check(`the first tap starts the sound (AudioContext ${audioBefore} before it, ${audioAfter} after)`,
    audioBefore !== "running" && audioAfter === "running");
  const fullscreen = await until("full screen", () => inPage(cdp, () => !!document.fullscreenElement), 3000)
    .catch(() => false);
  check("the first tap takes the page full screen", fullscreen);
  if (!left) await tapPlay(cdp);
  await screenshot(page, "home");
  const coinsAtStart = await shownCoins(cdp);

  await tap(cdp, "home.btnModeLevel");
  await waitFor(cdp, "selectLevel.level.1-1", "pressable");
  check("a new player finds level 2 locked", (await element(cdp, "selectLevel.level.1-2")).state === "visible");
  await tap(cdp, "selectLevel.level.1-1");
  await tap(cdp, "selectLevel.btnFight");
  await waitFor(cdp, "hud.btnPause", "pressable", 30000);
  log(`level 1 started from the menus after ${((Date.now() - t0) / 1000).toFixed(1)} s`);
  await sleep(2500);
  await screenshot(page, "level-start");
  const rate = await measureFps(cdp, 5000);
  // Reported, not asserted: the figure depends on the machine and its load.
  log(`frame rate with level 1 running: ${rate.fps.toFixed(1)} fps (game work ${rate.workMs.toFixed(2)} ms a frame)`);
  fs.writeFileSync(path.join(outDir, "frame-rate.json"), JSON.stringify(rate) + "\n");
  await sleep(8000);
  await screenshot(page, "mid-fight");
  const summary = await until("the level's summary", () => seen.summaries[0], levelTimeoutMs, 500);
  log(`summary: ${JSON.stringify(summary)} after ${((Date.now() - t0) / 1000).toFixed(1)} s`);
  check("the bot wins level 1, chosen by taps, in the browser", summary.result === "win" && summary.level === 1,
    JSON.stringify(summary));

  await tap(cdp, "popup.win.btnHome");
  await waitFor(cdp, "home.btnModeLevel", "pressable");
  const coinsWon = await shownCoins(cdp);
  check(`the home page shows the coins won (${coinsAtStart.text} before the level, ${coinsWon.text} after)`,
    coinsWon.value > coinsAtStart.value && summary.coinsCollected > 0);
  await savesStored(cdp);

  // A reload reads the private folder back from IndexedDB.
  await page.reload();
  await started(cdp);
  await tapPlay(cdp);
  const coinsAfter = await shownCoins(cdp);
  check(`after a reload the home page shows the same coins (${coinsAfter.text})`, coinsAfter.text === coinsWon.text,
    `before the reload ${coinsWon.text}`);
  await tap(cdp, "home.btnModeLevel");
  await waitFor(cdp, "selectLevel.level.1-1", "pressable");
  const level2 = await waitFor(cdp, "selectLevel.level.1-2", "pressable", 5000)
    .catch(() => element(cdp, "selectLevel.level.1-2"));
  check("after a reload the level select has level 2 open", level2.state === "pressable", JSON.stringify(level2));
  await screenshot(page, "level-select-after-reload");
  await context.close();
  return seen;
}

async function driveWithTwoFingers(browser, base) {
  const context = await phoneContext(browser);
  const { page, seen, cdp } = await openPage(context);
  await page.goto(`${base}/index.html?level=1&hero=Tempest&summary=1&seed=1&max-game-seconds=13&fullscreen=0`);
  await started(cdp);
  // The loading cover and the hero's entrance come first.
  await sleep(6000);
  const walk = { ...buttonCentre(0, 370, -150), id: 0 };
  const attack = { ...buttonCentre(1, -170, -170), id: 1 };
  const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
  await touch("touchStart", [walk]);
  await sleep(1200);
  // The second finger taps attack while the first keeps holding walk. (This
  // chromium's touchEnd lifts the points it lists.)
  for (let i = 0; i < 6; i++) {
    await touch("touchStart", [walk, attack]);
    if (i === 2) await screenshot(page, "two-fingers");
    await sleep(150);
    await touch("touchEnd", [attack]);
    await sleep(250);
  }
  await sleep(800);
  await touch("touchEnd", [walk]);
  const summary = await until("the touch run's summary", () => seen.summaries[0], 60000, 250);
  log(`touch summary: ${JSON.stringify(summary)}`);
  check(`holding the walk button walks the hero (${summary.walkedCm} cm)`, summary.walkedCm >= 100);
  check(`tapping attack with a second finger meanwhile attacks (${summary.attacks})`, summary.attacks >= 2);
  await until("the run's end", () => inPage(cdp, () => window.gatebreak.exitStatus !== null), 10000);
  check("the level run ends with status 0", (await inPage(cdp, () => window.gatebreak.exitStatus)) === 0);
  await context.close();
  return seen;
}

// A fresh phone: its own storage, service workers and cache. `init` runs in
// every page before the page's own scripts.
async function phoneContext(browser, init) {
  const context = await browser.newContext({
    viewport: { width: phone.width, height: phone.height }, deviceScaleFactor: phone.deviceScaleFactor,
    isMobile: true, hasTouch: true, locale: "en-US",
  });
  if (init) await context.addInitScript(init);
  return context;
}

// A finger on a page element (the page's own buttons, outside the game).
async function tapDom(cdp, selector) {
  const box = await until(`${selector} on screen`, () => inPage(cdp, (sel) => {
    const e = document.querySelector(sel);
    if (!e || e.offsetParent === null) return null;
    const r = e.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  }, selector), 20000);
  const point = { x: box.x, y: box.y, id: 0 };
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point] });
  await sleep(60);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [point] });
}

const domText = (cdp, selector) => inPage(cdp, (sel) => {
  const e = document.querySelector(sel);
  return e && e.offsetParent !== null ? e.textContent : null;
}, selector);

// The game's banner across the top, or "" while it is hidden.
async function noticeText(cdp) {
  const e = await element(cdp, "saveNotice");
  return e.state === "hidden" ? "" : e.text;
}

async function toHome(cdp) {
  await started(cdp);
  await tapPlay(cdp);
}

// The coins saved in the private folder.
const savedCoins = (cdp) => inPage(cdp, () => JSON.parse(FS.readFile("/gatebreak/DataCoin.json", { encoding: "utf8" })).coin);

// Buys the first coin pack in the shop (the store answers at once) and comes
// back home; the balance shown after it.
async function buyCoins(cdp, before) {
  await tap(cdp, "home.gem.btnAdd");
  await tap(cdp, "shop.coin.0.btnBuy");
  await until("the purchase", async () => (await element(cdp, "home.coin.txt")).text !== before.text, 5000)
    .catch(() => null);
  await tap(cdp, "shop.btnClose");
  await waitFor(cdp, "home.btnModeLevel", "pressable");
  return shownCoins(cdp);
}

// Buys the first coin pack and leaves the page in the very frame the
// purchase is saved in, as a player who closes it at once would, then comes
// back. The coins saved at that moment.
async function buyAndReloadAtOnce(cdp, page, url) {
  await tap(cdp, "home.gem.btnAdd");
  await waitFor(cdp, "shop.coin.0.btnBuy", "pressable");
  const before = await savedCoins(cdp);
  // The page tells the test through a binding: nothing of the page survives.
  await cdp.send("Runtime.addBinding", { name: "gbTestBought" });
  const reported = new Promise((resolve) => cdp.on("Runtime.bindingCalled", (e) => {
    if (e.name === "gbTestBought") resolve(Number(e.payload));
  }));
  await cdp.send("Runtime.evaluate", { expression: `(${(was) => {
    const look = () => {
      const now = JSON.parse(FS.readFile("/gatebreak/DataCoin.json", { encoding: "utf8" })).coin;
      if (now === was) return requestAnimationFrame(look);
      window.gbTestBought(String(now));
      // A blank page commits at once: the game's page is gone in this frame.
      location.replace("about:blank");
    };
    look();
  }})(${before})` });
  await tap(cdp, "shop.coin.0.btnBuy");
  const bought = await Promise.race([reported, sleep(20000).then(() => NaN)]);
  await until("the page to go", () => inPage(cdp, () => location.href === "about:blank"), 20000);
  await page.goto(url);
  return bought;
}

// A purchase, the page left in the frame that saved it, and opened again.
async function leaveRightAfterAPurchase(browser, base) {
  const context = await phoneContext(browser);
  const { page, seen, cdp } = await openPage(context);
  const url = `${base}/index.html?store=approve&fullscreen=0`;
  await page.goto(url);
  await toHome(cdp);
  const before = await shownCoins(cdp);
  const bought = await buyAndReloadAtOnce(cdp, page, url);
  await toHome(cdp);
  const after = await shownCoins(cdp);
  check(`leaving the page at once after a purchase keeps it (${before.text} before, ${bought} bought, ` +
    `${after.text} back on the page)`, bought > before.value && after.value === bought);
  await context.close();
  return seen;
}

// Hidden mid-fight: the pause popup, silence, the saves written; back, the
// popup waits for the player. Headless chromium keeps every tab visible, so
// the page is told it is hidden the way a browser tells it: the visibility
// state and its event (which is what the page and the game listen to).
async function hiddenTabPauses(browser, base) {
  const context = await phoneContext(browser, () => {
    let hidden = false;
    Object.defineProperty(Document.prototype, "hidden", { configurable: true, get: () => hidden });
    Object.defineProperty(Document.prototype, "visibilityState", { configurable: true, get: () => (hidden ? "hidden" : "visible") });
    window.gbSetHidden = (h) => {
      hidden = h;
      document.dispatchEvent(new Event("visibilitychange"));
    };
  });
  const { page, seen, cdp } = await openPage(context);
  await page.goto(`${base}/index.html?level=1&hero=Tempest&seed=1&fullscreen=0`);
  await started(cdp);
  await waitFor(cdp, "hud.btnPause", "pressable", 30000);
  await tap(cdp, "hud.btnPause");  // a first gesture, so there is sound to stop
  await tap(cdp, "popup.pause.btnResume");
  await until("the sound", async () => (await audioState(cdp)) === "running", 5000).catch(() => null);
  await sleep(1500);
  await inPage(cdp, () => window.gbSetHidden(true));
  await sleep(700);
  const audioHidden = await audioState(cdp);
  await inPage(cdp, () => window.gbSetHidden(false));
  const popup = await waitFor(cdp, "popup.pause.btnResume", "pressable", 5000).catch(() => null);
  check(`a hidden tab opens the pause popup, which waits when it is back`, popup !== null);
  check(`a hidden tab's sound stops (AudioContext ${audioHidden})`, audioHidden === "suspended");
  await sleep(1000);
  check("the popup is still up a second after the tab is back",
    (await element(cdp, "popup.pause.btnResume")).state === "pressable");
  if (popup) {
    await tap(cdp, "popup.pause.btnResume");
    check("Resume goes back to the fight", (await waitFor(cdp, "hud.btnPause", "pressable", 5000).catch(() => null)) !== null);
  }
  await context.close();
  return seen;
}

// No IndexedDB, or one that will not open: the game starts from memory and says so.
async function withoutStorage(browser, base) {
  const cases = [
    ["no IndexedDB", () => { Object.defineProperty(window, "indexedDB", { configurable: true, value: undefined }); }],
    ["an IndexedDB that will not open", () => {
      IDBFactory.prototype.open = function () {
        const request = { error: new DOMException("the database is broken", "UnknownError") };
        setTimeout(() => request.onerror && request.onerror({ target: request }), 0);
        return request;
      };
    }],
  ];
  const all = { errors: [], summaries: [], lines: [] };
  for (const [what, init] of cases) {
    const context = await phoneContext(browser, init);
    const { page, seen, cdp } = await openPage(context);
    await page.goto(`${base}/index.html?fullscreen=0`);
    const ok = await started(cdp).then(() => waitFor(cdp, "title.btnPlay", "pressable", 20000)).then(() => true, () => false);
    check(`with ${what} the game starts`, ok);
    const notice = ok ? await until("the notice", () => noticeText(cdp), 5000).catch(() => "") : "";
    check(`with ${what} the game says progress will not be kept ("${notice}")`, /will be lost/.test(notice));
    if (ok) {
      await tapPlay(cdp);
      check(`with ${what} the home page plays`, (await element(cdp, "home.btnModeLevel")).state === "pressable");
    }
    all.errors.push(...seen.errors);
    all.lines.push(...seen.lines);
    await context.close();
  }
  return all;
}

// A full database: the banner, retries, and once there is room everything is
// stored; a reload meanwhile loses nothing. (This chromium ignores quota
// overrides for the test's profiles, so the database is made to refuse
// writes the way a full one does, with a QuotaExceededError.)
async function storageThatFails(browser, base) {
  const context = await phoneContext(browser, () => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      if (localStorage.getItem("gbTestDiskFull")) throw new DOMException("the disk is full", "QuotaExceededError");
      return put.apply(this, args);
    };
  });
  const { page, seen, cdp } = await openPage(context);
  const diskFull = (full) => inPage(cdp, (f) => (f ? localStorage.setItem("gbTestDiskFull", "1") : localStorage.removeItem("gbTestDiskFull")), full);
  await page.goto(`${base}/index.html?store=approve&fullscreen=0`);
  await toHome(cdp);
  await savesStored(cdp);
  await diskFull(true);
  const before = await shownCoins(cdp);
  const bought = await buyCoins(cdp, before);
  const failing = await until("the banner", async () => /cannot be saved/.test(await noticeText(cdp)), 8000)
    .then(() => true, () => false);
  check(`a database that refuses a write shows the save-failure banner ("${await noticeText(cdp)}")`, failing);
  await page.reload();
  await toHome(cdp);
  const kept = await shownCoins(cdp);
  check(`a reload while the database is full loses nothing (${before.text} before, ${bought.text} bought, ${kept.text} after)`,
    bought.value > before.value && kept.value === bought.value);
  await until("the banner again", async () => /cannot be saved/.test(await noticeText(cdp)), 8000).catch(() => null);
  await diskFull(false);
  const recovered = await until("the saves to land", async () => /saved again/.test(await noticeText(cdp)), 12000)
    .then(() => true, () => false);
  check(`once there is room the retries store the saves and the banner says so ("${await noticeText(cdp)}")`, recovered);
  await savesStored(cdp);
  // Only the database now: a journal would hide a lost write.
  await inPage(cdp, () => localStorage.removeItem("gatebreak.journal"));
  await page.reload();
  await toHome(cdp);
  const after = await shownCoins(cdp);
  check(`and a reload then finds them in the database (${after.text})`, after.value === bought.value);
  await context.close();
  return seen;
}

// Two tabs: the second says so and takes over when asked; the first stops.
async function twoTabs(browser, base) {
  const context = await phoneContext(browser);
  const first = await openPage(context);
  await first.page.goto(`${base}/index.html?fullscreen=0`);
  await toHome(first.cdp);
  const second = await openPage(context);
  await second.page.goto(`${base}/index.html?fullscreen=0`);
  const said = await until("the other-tab notice", () => domText(second.cdp, "#otherTabText"), 20000).catch(() => null);
  check(`a second tab says "${said}"`, said === "Gatebreak is open in another tab");
  if (said) {
    await tapDom(second.cdp, "#playHere");
    const plays = await started(second.cdp).then(() => waitFor(second.cdp, "title.btnPlay", "pressable", 20000))
      .then(() => true, () => false);
    check("its Play here button starts the game there", plays);
    const stopped = await until("the first tab to stop", () => domText(first.cdp, "#replacedText"), 10000).catch(() => null);
    check(`the first tab stops and says so ("${stopped}")`, !!stopped &&
      (await inPage(first.cdp, () => Module.gbStore.mode)) === "replaced");
  }
  await context.close();
  return { errors: [...first.seen.errors, ...second.seen.errors], lines: [...first.seen.lines, ...second.seen.lines] };
}

// After one visit, the game starts without a network.
async function offlineReload(browser, base) {
  const context = await phoneContext(browser);
  const { page, seen, cdp } = await openPage(context);
  await page.goto(`${base}/index.html?fullscreen=0`);
  await started(cdp);
  const ready = await until("the offline copy", () => inPage(cdp, () => navigator.serviceWorker &&
    navigator.serviceWorker.ready.then((r) => !!r.active && r.active.state === "activated")), 20000).catch(() => false);
  check("the page installs its offline copy", ready);
  await context.setOffline(true);
  // Offline, the browser reports what it could not fetch; that is the point here.
  const errorsBefore = seen.errors.length;
  await page.reload({ timeout: 15000 }).catch(() => null);
  const title = await started(cdp).then(() => waitFor(cdp, "title.btnPlay", "pressable", 20000)).then(() => true, () => false);
  check("offline, a reload starts the game at the title", title);
  if (title) seen.errors.splice(errorsBefore);
  await context.setOffline(false);
  await context.close();
  return seen;
}

const server = await serve(buildDir);
const base = `http://127.0.0.1:${server.address().port}`;
log(`serving ${buildDir} at ${base}`);
const browser = await chromium.launch({
  executablePath: chromiumPath,
  args: ["--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--ignore-gpu-blocklist"],
});
const allSeen = [];
try {
  // GB_WEB_RUNS=twoTabs,offlineReload (names, comma-separated) runs only those.
  const only = (process.env.GB_WEB_RUNS || "").split(",").filter(Boolean);
  const runs = [playFromTheTitle, leaveRightAfterAPurchase, hiddenTabPauses, withoutStorage, storageThatFails,
    twoTabs, offlineReload, driveWithTwoFingers];
  for (const run of runs.filter((r) => !only.length || only.includes(r.name))) {
    const t0 = Date.now();
    try {
      allSeen.push(await run(browser, base));
    } catch (e) {
      check(run.name, false, e.message);
    }
    log(`${run.name}: ${((Date.now() - t0) / 1000).toFixed(1)} s`);
  }
} finally {
  await browser.close();
  server.close();
}
const errors = allSeen.flatMap((s) => s.errors);
check("no page or console errors", errors.length === 0, errors.slice(0, 10).join("\n  "));
if (failed > 0) {
  for (const s of allSeen) fs.writeFileSync(path.join(outDir, "console.log"), s.lines.join("\n") + "\n", { flag: "a" });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed > 0 ? 1 : 0);
