// Finishes the web build's site: the home-screen icons drawn from the game's
// own icon, the web app manifest, and the service worker that keeps this one
// build for offline play (named after the version and the files' digests).
//   node scripts/web/site.mjs SITE_DIR PAGE_DIR APP_ICON_SVG VERSION
// PAGE_DIR holds manifest.webmanifest and service-worker.js (src/app/web).
// Runs on every build; a file whose content is unchanged is left alone.
import { execFileSync } from "node:child_process";
import crypto from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

export const SERVICE_WORKER = "sw.js";

// Writes a file only when its content changes (a host's validators stay put).
function writeIfChanged(file, content) {
  if (fs.existsSync(file) && fs.readFileSync(file).equals(Buffer.from(content))) return false;
  fs.writeFileSync(file, content);
  return true;
}

// The maskable icon: the artwork on a background that fills the square,
// shrunk into the middle 80 %, the part every home screen's mask keeps.
export function maskableSvg(svg) {
  const open = /<svg\b[^>]*>/.exec(svg);
  const close = svg.lastIndexOf("</svg>");
  const viewBox = open && /viewBox="([\d.\s-]+)"/.exec(open[0]);
  if (!open || close < 0 || !viewBox) throw new Error("the icon is not an SVG with a viewBox");
  const [x, y, w, h] = viewBox[1].trim().split(/\s+/).map(Number);
  // The background is the colour of the artwork's first filled shape.
  const fill = /fill="(#[0-9a-fA-F]{3,8})"/.exec(svg.substring(open.index + open[0].length));
  const background = fill ? fill[1] : "#ffffff";
  const scale = 0.8;
  const cx = x + w / 2;
  const cy = y + h / 2;
  const body = svg.substring(open.index + open[0].length, close);
  return (
    `<svg xmlns="http://www.w3.org/2000/svg" viewBox="${x} ${y} ${w} ${h}" width="${w}" height="${h}">\n` +
    `<rect x="${x}" y="${y}" width="${w}" height="${h}" fill="${background}"/>\n` +
    `<g transform="translate(${cx} ${cy}) scale(${scale}) translate(${-cx} ${-cy})">${body}</g>\n</svg>\n`
  );
}

function drawIcon(svgFile, pngFile, size) {
  if (fs.existsSync(pngFile) && fs.statSync(pngFile).mtimeMs >= fs.statSync(svgFile).mtimeMs) return;
  // librsvg, the SVG renderer of the GNOME desktop.
  execFileSync("rsvg-convert", ["--width", String(size), "--height", String(size), "--output", pngFile, svgFile]);
}

export function makeIcons(siteDir, appIconSvg) {
  const maskable = path.join(siteDir, "icon-maskable.svg");
  writeIfChanged(maskable, maskableSvg(fs.readFileSync(appIconSvg, "utf8")));
  for (const size of [192, 512]) {
    drawIcon(appIconSvg, path.join(siteDir, `icon-${size}.png`), size);
    drawIcon(maskable, path.join(siteDir, `icon-maskable-${size}.png`), size);
  }
  fs.rmSync(maskable);
}

// Every file of the site but the service worker, as paths with forward slashes.
export function siteFiles(siteDir) {
  const files = [];
  const walk = (dir, prefix) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true }).sort((a, b) => (a.name < b.name ? -1 : 1))) {
      const name = prefix + entry.name;
      if (entry.isDirectory()) walk(path.join(dir, entry.name), name + "/");
      else if (entry.isFile() && name !== SERVICE_WORKER) files.push(name);
    }
  };
  walk(siteDir, "");
  return files;
}

// Writes sw.js for the site as it stands; returns the build's name.
export function writeServiceWorker(siteDir, template, version) {
  const files = {};
  const all = crypto.createHash("sha256");
  for (const name of siteFiles(siteDir)) {
    files[name] = crypto.createHash("sha256").update(fs.readFileSync(path.join(siteDir, name))).digest("hex");
    all.update(name + "\0" + files[name] + "\n");
  }
  const build = `${version}-${all.digest("hex").substring(0, 12)}`;
  const text = fs
    .readFileSync(template, "utf8")
    .replace("@BUILD@", build)
    .replace("@FILES@", JSON.stringify(files, null, 2).replace(/\n/g, "\n"));
  writeIfChanged(path.join(siteDir, SERVICE_WORKER), text);
  return build;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [siteDir, pageDir, appIconSvg, version] = process.argv.slice(2);
  if (!siteDir || !pageDir || !appIconSvg || !version) {
    console.error("usage: node site.mjs SITE_DIR PAGE_DIR APP_ICON_SVG VERSION");
    process.exit(2);
  }
  makeIcons(siteDir, appIconSvg);
  writeIfChanged(path.join(siteDir, "manifest.webmanifest"),
                 fs.readFileSync(path.join(pageDir, "manifest.webmanifest")));
  const build = writeServiceWorker(siteDir, path.join(pageDir, "service-worker.js"), version);
  console.log(`web site: ${siteFiles(siteDir).length} files kept for offline play as build ${build}`);
}
