// Draws the page's icons (tools/web/icons/) from a picture of the game's own
// title screen: the hammer-carrying hero in the title's forest, as a 192 and
// a 512 px icon and a 512 px maskable one (its figure inside the safe circle
// a launcher may cut to). Run again when the title's art changes:
//
//   xvfb-run -a build/gatebreak --data-dir /tmp/icon-data --screenshot /tmp/title.png --at 3
//   node tools/web/make_icons.mjs /tmp/title.png tools/web/icons
//
// The picture is 1280 x 720; the crop below frames the middle hero there.
import { chromium } from "playwright-core";
import fs from "node:fs";
import path from "node:path";

const [picture, outDir] = process.argv.slice(2);
if (!picture || !outDir) {
  console.error("usage: node make_icons.mjs TITLE_SCREENSHOT.png OUT_DIR");
  process.exit(2);
}
// The hero for the icons, and for the maskable one a wider view with the
// hero in its middle 80 %.
const crops = { icon: { x: 485, y: 276, size: 335 }, maskable: { x: 470, y: 252, size: 360 } };
const browser = await chromium.launch({ executablePath: process.env.GB_CHROMIUM || "/usr/bin/chromium" });
try {
  const page = await browser.newPage();
  const source = `data:image/png;base64,${fs.readFileSync(picture).toString("base64")}`;
  const draw = (args) => page.evaluate(async ({ source, crops, size, maskable }) => {
    const crop = maskable ? crops.maskable : crops.icon;
    const image = new Image();
    image.src = source;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = canvas.height = size;
    const g = canvas.getContext("2d");
    // A maskable icon fills its square; the others are a rounded tile.
    const radius = maskable ? 0 : size * 0.18;
    g.beginPath();
    g.roundRect(0, 0, size, size, radius);
    g.clip();
    g.drawImage(image, crop.x, crop.y, crop.size, crop.size, 0, 0, size, size);
    if (!maskable) {
      g.lineWidth = size * 0.035;
      g.strokeStyle = "#10131c";
      g.beginPath();
      g.roundRect(g.lineWidth / 2, g.lineWidth / 2, size - g.lineWidth, size - g.lineWidth, radius);
      g.stroke();
    }
    return canvas.toDataURL("image/png").split(",")[1];
  }, { source, crops, ...args });
  fs.mkdirSync(outDir, { recursive: true });
  for (const [name, size, maskable] of [["icon-192.png", 192, false], ["icon-512.png", 512, false],
    ["icon-maskable-512.png", 512, true]]) {
    fs.writeFileSync(path.join(outDir, name), Buffer.from(await draw({ size, maskable }), "base64"));
    console.log(`${name}: ${size} px${maskable ? ", maskable" : ""}`);
  }
} finally {
  await browser.close();
}
