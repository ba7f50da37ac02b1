// A small static server for the web build, on the loopback address only.
// Files go out gzipped when the browser accepts it, with their content types
// and validators (an unchanged file is answered 304), as a web host would send
// them; the server counts the bytes it sends.
//   node scripts/web/server.mjs DIR [PORT]
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import zlib from "node:zlib";
import { fileURLToPath } from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".css": "text/css; charset=utf-8",
  ".txt": "text/plain; charset=utf-8",
  ".svg": "image/svg+xml",
  ".png": "image/png",
};

export function startServer(root, port = 0) {
  root = path.resolve(root);
  const site = { root };
  const gzipped = new Map();  // file -> {mtimeMs, body}
  const stats = { bytes: 0, files: new Map(), notModified: 0 };
  const server = http.createServer((request, response) => {
    let pathname;
    try {
      pathname = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (pathname.endsWith("/")) pathname += "index.html";
    // Only files inside the root, never a path that climbs out of it.
    const file = path.resolve(site.root, "." + pathname);
    if (file !== site.root && !file.startsWith(site.root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    let info;
    try {
      info = fs.statSync(file);
    } catch {
      info = null;
    }
    if (!info || !info.isFile()) {
      response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
      return;
    }
    // The browser may keep a copy but asks each time whether it still holds.
    const etag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
    const headers = {
      "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
      "Cache-Control": "no-cache",
      ETag: etag,
      "Last-Modified": new Date(info.mtimeMs).toUTCString(),
    };
    if ((request.headers["if-none-match"] || "").split(/\s*,\s*/).includes(etag)) {
      stats.notModified++;
      response.writeHead(304, headers).end();
      return;
    }
    let body = fs.readFileSync(file);
    if (/\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
      let cached = gzipped.get(file);
      if (!cached || cached.mtimeMs !== info.mtimeMs) {
        cached = { mtimeMs: info.mtimeMs, body: zlib.gzipSync(body, { level: 9 }) };
        gzipped.set(file, cached);
      }
      body = cached.body;
      headers["Content-Encoding"] = "gzip";
    }
    headers["Content-Length"] = body.length;
    stats.bytes += body.length;
    stats.files.set(pathname, body.length);
    response.writeHead(200, headers);
    response.end(request.method === "HEAD" ? undefined : body);
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => {
      const address = `http://127.0.0.1:${server.address().port}/`;
      // setRoot serves another directory at the same address (a new build of the site).
      const setRoot = (dir) => {
        site.root = path.resolve(dir);
        gzipped.clear();
      };
      resolve({ server, address, stats, setRoot, close: () => new Promise((done) => server.close(done)) });
    });
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const root = process.argv[2];
  const port = Number(process.argv[3] || 8080);
  if (!root || !fs.existsSync(path.join(root, "index.html"))) {
    console.error("usage: node server.mjs DIR [PORT]  (DIR holds the built index.html)");
    process.exit(2);
  }
  const { address } = await startServer(root, port);
  console.log(`Lexigrove is served at ${address} (Ctrl-C stops it)`);
}
