// After each web build: puts the page's own files beside the game's (the
// page, its manifest and icons), writes the service worker with this build's
// version (a hash of the files it keeps), and writes gzip and brotli copies
// of what is worth compressing, which ./web's server sends to browsers that
// take them. Files are rewritten only when their content changes.
//
//   node tools/web/finish.mjs SOURCE_DIR BUILD_DIR
import crypto from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

const [sourceDir, buildDir] = process.argv.slice(2).map((p) => path.resolve(p));
if (!sourceDir || !buildDir) {
  console.error("usage: node finish.mjs SOURCE_DIR BUILD_DIR");
  process.exit(2);
}

const pageFiles = ["index.html", "manifest.webmanifest", "icon-192.png", "icon-512.png", "icon-maskable-512.png"];
const gameFiles = ["gatebreak.js", "gatebreak.wasm", "gatebreak.data"];
// Already compressed (PNG) or tiny files are sent as they are.
const compressed = ["index.html", "gatebreak.js", "gatebreak.wasm", "gatebreak.data", "sw.js", "manifest.webmanifest"];

function writeIfChanged(file, content) {
  if (fs.existsSync(file) && fs.readFileSync(file).equals(Buffer.from(content))) return false;
  fs.writeFileSync(file, content);
  return true;
}

for (const name of pageFiles) {
  const from = path.join(sourceDir, name.startsWith("icon-") ? path.join("icons", name) : name);
  writeIfChanged(path.join(buildDir, name), fs.readFileSync(from));
}

const kept = [...pageFiles, ...gameFiles];
const hash = crypto.createHash("sha256");
for (const name of kept) hash.update(name).update(fs.readFileSync(path.join(buildDir, name)));
const version = hash.digest("hex").slice(0, 16);
const worker = fs.readFileSync(path.join(sourceDir, "sw.js"), "utf8")
  .replace("__GB_VERSION__", version)
  .replace("__GB_FILES__", JSON.stringify(["./", ...kept.map((n) => `./${n}`)]));
writeIfChanged(path.join(buildDir, "sw.js"), worker);

for (const name of compressed) {
  const file = path.join(buildDir, name);
  const source = fs.statSync(file);
  const stale = (copy) => !fs.existsSync(copy) || fs.statSync(copy).mtimeMs < source.mtimeMs;
  const data = fs.readFileSync(file);
  if (stale(`${file}.gz`)) fs.writeFileSync(`${file}.gz`, zlib.gzipSync(data, { level: 9 }));
  if (stale(`${file}.br`)) {
    fs.writeFileSync(`${file}.br`, zlib.brotliCompressSync(data, {
      params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length },
    }));
  }
}
console.log(`web: page files, service worker ${version}, compressed copies in ${buildDir}`);
