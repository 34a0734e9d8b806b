// The browser test of the WebAssembly build: Debian's chromium, headless, as a
// phone held in landscape (touch, device pixel ratio 2), plays the page the
// build made and fails on any page error or console error.
//
//   node tools/web/browser_test.mjs BUILD_DIR [OUT_DIR]
//
// With real touches it taps Play on the title (which must start the sound),
// goes home, to the level select and into level 1, which the bot plays (the
// address asks for it); it reads the win from the console summary, goes home
// and reloads, and must find the coins and the opened level 2 on the screens.
// It reads the screens through the game's named UI elements (the names the UI
// scripts use). Then it drives the hero with two fingers at once (walk while
// attacking), and it measures the frame rate with a level running.
// Screenshots go to OUT_DIR and must not be blank.
import { chromium } from "playwright-core";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import zlib from "node:zlib";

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

// --- a static server for the build folder, on the loopback only -------------

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png" };

function serve(root) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, "http://127.0.0.1");
    const name = path.normalize(decodeURIComponent(url.pathname)).replace(/^([/\\])+/, "");
    const file = path.join(root, name || "index.html");
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end("not found");
      return;
    }
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream",
      "Cache-Control": "no-store" });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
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
    () => inPage(cdp, () => !Module.gbSync || (!Module.gbSync.busy && !Module.gbSync.again)), 10000);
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

// The on-screen buttons' centres in CSS pixels: the 1920 x 1080 UI canvas is
// letterboxed into the page at 16:9 (the layout of the level's controls).
function buttonCentre(canvasX, canvasY) {
  const scale = Math.min(phone.width / 1920, phone.height / 1080);
  const left = (phone.width - 1920 * scale) / 2, top = (phone.height - 1080 * scale) / 2;
  return { x: left + canvasX * scale, y: top + canvasY * scale };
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
async function playFromTheTitle(context, base) {
  const { page, seen, cdp } = await openPage(context);
  const t0 = Date.now();
  await page.goto(`${base}/index.html?autoplay=1&summary=1&seed=1`);
  await started(cdp);
  log(`page loaded and started in ${Date.now() - t0} ms`);
  await waitFor(cdp, "title.btnPlay", "pressable", 30000);
  await screenshot(page, "title");
  const audioBefore = await audioState(cdp);
  const taps = await tapPlay(cdp);
  log(`the title took ${taps} tap(s) on Play`);
  const audioAfter = await until("the audio to run", async () => {
    const state = await audioState(cdp);
    return state === "running" ? state : null;
  }, 5000).catch(() => audioState(cdp));
  check(`the Play tap starts the sound (AudioContext ${audioBefore} before it, ${audioAfter} after)`,
    audioBefore !== "running" && audioAfter === "running");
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
  await page.close();
  return seen;
}

async function driveWithTwoFingers(context, base) {
  const { page, seen, cdp } = await openPage(context);
  await page.goto(`${base}/index.html?level=1&hero=Tempest&summary=1&seed=1&max-game-seconds=13&fullscreen=0`);
  await started(cdp);
  // The loading cover and the hero's entrance come first.
  await sleep(6000);
  const walk = { ...buttonCentre(370, 1080 - 150), id: 0 };
  const attack = { ...buttonCentre(1920 - 170, 1080 - 170), id: 1 };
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
  await page.close();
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
  const context = await browser.newContext({
    viewport: { width: phone.width, height: phone.height }, deviceScaleFactor: phone.deviceScaleFactor,
    isMobile: true, hasTouch: true, locale: "en-US",
  });
  // GB_WEB_RUNS=driveWithTwoFingers (names, comma-separated) runs only those.
  const only = (process.env.GB_WEB_RUNS || "").split(",").filter(Boolean);
  for (const run of [playFromTheTitle, driveWithTwoFingers].filter((r) => !only.length || only.includes(r.name))) {
    try {
      allSeen.push(await run(context, base));
    } catch (e) {
      check(run.name, false, e.message);
    }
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
