// A static server for the web build, on the loopback only: ./web runs it and
// the browser test imports it. A browser that takes brotli or gzip gets the
// build's compressed copy of a file (finish.mjs writes them) with its
// Content-Encoding; the page and the service worker are always revalidated,
// so a new build is seen on the next visit.
//
//   node tools/web/serve.mjs BUILD_DIR [PORT]
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png", ".webmanifest": "application/manifest+json" };

// The encoded copy to send for `file`, if the browser takes one: [path, encoding].
function pickEncoding(file, accepted) {
  const takes = (name) => new RegExp(`(^|[\\s,])${name}(?![\\w-])(?!;q=0(\\.0*)?(\\s|,|$))`).test(accepted || "");
  for (const [suffix, encoding] of [[".br", "br"], [".gz", "gzip"]]) {
    if (takes(encoding) && fs.existsSync(file + suffix)) return [file + suffix, encoding];
  }
  return [file, null];
}

export function serve(root, port = 0, options = {}) {
  root = path.resolve(root);
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, "http://127.0.0.1");
    let name;
    try {
      name = path.normalize(decodeURIComponent(url.pathname)).replace(/^([/\\])+/, "");
    } catch (e) {
      res.writeHead(400);
      res.end("bad address");
      return;
    }
    const file = path.join(root, name || "index.html");
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end("not found");
      return;
    }
    const [sent, encoding] = pickEncoding(file, req.headers["accept-encoding"]);
    const headers = { "Content-Type": types[path.extname(file)] || "application/octet-stream",
      "Content-Length": fs.statSync(sent).size, "Cache-Control": "no-cache", Vary: "Accept-Encoding" };
    if (encoding) headers["Content-Encoding"] = encoding;
    if (options.onRequest) options.onRequest(name, encoding, headers["Content-Length"]);
    res.writeHead(200, headers);
    if (req.method === "HEAD") res.end();
    else fs.createReadStream(sent).pipe(res);
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve(server));
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [root, port] = process.argv.slice(2);
  if (!root) {
    console.error("usage: node serve.mjs BUILD_DIR [PORT]");
    process.exit(2);
  }
  const server = await serve(root, Number(port || 8080));
  console.log(`serving ${path.resolve(root)} on http://127.0.0.1:${server.address().port}/`);
}
