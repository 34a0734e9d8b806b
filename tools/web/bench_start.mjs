// How fast the browser build starts: loads the page in headless chromium
// (the phone viewport of the browser test) several times and prints, for a
// first visit (an empty cache) and a later one (the service worker's copy),
// the median time from the navigation to the title's first frame, to the
// runtime being ready and to the last download, and the bytes on the wire.
//
//   node tools/web/bench_start.mjs BUILD_DIR [RUNS]
//
// A benchmark, not a test: the figures depend on the machine and its load.
import { chromium } from "playwright-core";
import path from "node:path";
import { serve } from "./serve.mjs";

const buildDir = path.resolve(process.argv[2] || "build-web");
const runs = Number(process.argv[3] || 5);
const server = await serve(buildDir);
const base = `http://127.0.0.1:${server.address().port}`;
const browser = await chromium.launch({
  executablePath: process.env.GB_CHROMIUM || "/usr/bin/chromium",
  args: ["--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--ignore-gpu-blocklist"],
});

// Read by the page itself, so the figure does not depend on how often the
// bench looks; works for builds whose page does not note it.
function noteFirstFrame() {
  (function look() {
    // The game's functions answer once its runtime is ready.
    const ready = window.gatebreak && window.gatebreak.started;
    if (ready && Module._gb_frames_run() > 0) window.gbBenchFirstFrame = performance.now();
    else requestAnimationFrame(look);
  })();
}

async function visit(page) {
  await page.waitForFunction(() => window.gbBenchFirstFrame, null, { timeout: 60000, polling: 50 });
  return page.evaluate(() => {
    const entries = performance.getEntriesByType("resource").concat(performance.getEntriesByType("navigation"));
    return {
      firstFrame: window.gbBenchFirstFrame,
      downloads: Math.max(...entries.map((e) => e.responseEnd)),
      bytes: entries.reduce((sum, e) => sum + (e.transferSize || 0), 0),
    };
  });
}

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
const results = { first: [], later: [] };
try {
  for (let i = 0; i < runs; i++) {
    const context = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 2,
      isMobile: true, hasTouch: true });
    await context.addInitScript(noteFirstFrame);
    const page = await context.newPage();
    await page.goto(`${base}/index.html?fullscreen=0`);
    results.first.push(await visit(page));
    // The offline copy is in place once the worker is active.
    await page.evaluate(() => Promise.race([navigator.serviceWorker && navigator.serviceWorker.ready,
      new Promise((resolve) => setTimeout(resolve, 5000))]).then(() => true)).catch(() => null);
    // The same tab again (a second tab would find the first one playing).
    await page.goto(`${base}/index.html?fullscreen=0`);
    results.later.push(await visit(page));
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
for (const [visitKind, list] of Object.entries(results)) {
  console.log(`${visitKind} visit (median of ${list.length}): first frame ${median(list.map((r) => r.firstFrame)).toFixed(0)} ms, ` +
    `downloads done ${median(list.map((r) => r.downloads)).toFixed(0)} ms, ` +
    `${(median(list.map((r) => r.bytes)) / 1e6).toFixed(2)} MB over the wire`);
}
