// Smoke test of the web build in headless Chromium: the page loads and draws,
// the automatic player plays levels given in the query and writes its summary
// to the console, the saved game is kept in IndexedDB across a reload, the back
// key leaves the page open, and touch works on a phone-sized page. As an
// installed app: the manifest and its icons, the service worker that keeps the
// game for offline play (a level played with the network off, events sent
// when it returns, a new build taking over on the next start), a notched
// phone's safe area, the vibration of a played level. Prints the budgets
// (bytes sent gzipped on a first visit, time to the first frame on a first
// and on a repeat visit) and writes screenshots.
//   node tests/web/smoke.mjs SITE_DIR NODE_MODULES_DIR SCREENSHOT_DIR [DESKTOP_PROGRAM]
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { startServer } from "../../scripts/web/server.mjs";
import { writeServiceWorker } from "../../scripts/web/site.mjs";

const [siteDir, nodeDir, shotDir, desktopProgram] = process.argv.slice(2);
if (!siteDir || !nodeDir || !shotDir) {
  console.error("usage: node smoke.mjs SITE_DIR NODE_MODULES_DIR SCREENSHOT_DIR [DESKTOP_PROGRAM]");
  process.exit(2);
}
const require = createRequire(path.join(path.resolve(nodeDir), "package.json"));
const { chromium } = require("playwright-core");

const BUDGET_BYTES = 2 * 1024 * 1024;
const BUDGET_FIRST_FRAME_MS = 1500;
const BUDGET_REPEAT_FIRST_FRAME_MS = 400;
const SUMMARY = /^autoplay: (\d+) of (\d+) levels played in (\d+) frames.*$/;
let passed = 0;
let failed = 0;
function check(name, ok, detail = "") {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? "ok  " : "FAIL"} ${name}${detail ? ": " + detail : ""}`);
}

function findOnPath(names) {
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of names) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {}
    }
  }
  return null;
}

// Collects the page's console lines; waitFor resolves on the first line that matches.
function watchConsole(page) {
  const lines = [];
  const waiters = [];
  page.on("console", (message) => {
    const text = message.text();
    lines.push(text);
    // The browser's own lines for refused requests are expected here; the game's errors are not.
    if (message.type() === "error" && !/Failed to load resource/.test(text)) console.log("  [page error] " + text);
    for (const w of waiters.slice()) {
      const m = w.pattern.exec(text);
      if (m) {
        waiters.splice(waiters.indexOf(w), 1);
        w.resolve(m);
      }
    }
  });
  page.on("pageerror", (error) => console.log("  [page exception] " + error.message));
  return {
    lines,
    waitFor(pattern, timeoutMs) {
      for (const text of lines) {
        const m = pattern.exec(text);
        if (m) return Promise.resolve(m);
      }
      return new Promise((resolve, reject) => {
        const w = { pattern, resolve };
        waiters.push(w);
        setTimeout(() => reject(new Error(`no console line like ${pattern} within ${timeoutMs} ms`)), timeoutMs);
      });
    },
  };
}

// The saved game as the browser keeps it (IndexedDB, written by the page).
async function storedSave(page) {
  return storedFile(page, "/data/sdata/state.txt");
}

async function storedFile(page, file) {
  return page.evaluate(
    (file) =>
      new Promise((resolve) => {
        const open = indexedDB.open("/data");
        open.onerror = () => resolve(null);
        open.onsuccess = () => {
          const db = open.result;
          if (!db.objectStoreNames.contains("FILE_DATA")) return resolve(null);
          const get = db.transaction("FILE_DATA").objectStore("FILE_DATA").get(file);
          get.onsuccess = () => resolve(get.result ? new TextDecoder().decode(get.result.contents) : null);
          get.onerror = () => resolve(null);
        };
      }),
    file,
  );
}

// Replaces a file of the saved game in IndexedDB (before the game reads it).
async function writeStoredFile(page, file, text) {
  return page.evaluate(
    ([file, text]) =>
      new Promise((resolve) => {
        const open = indexedDB.open("/data");
        open.onerror = () => resolve(false);
        open.onsuccess = () => {
          const store = open.result.transaction("FILE_DATA", "readwrite").objectStore("FILE_DATA");
          const get = store.get(file);
          get.onsuccess = () => {
            if (!get.result) return resolve(false);
            const put = store.put({ ...get.result, timestamp: new Date(), contents: new TextEncoder().encode(text) },
                                  file);
            put.onsuccess = () => resolve(true);
            put.onerror = () => resolve(false);
          };
          get.onerror = () => resolve(false);
        };
      }),
    [file, text],
  );
}

// The build of the service worker that controls the page, or null.
async function controllingBuild(page) {
  return page.evaluate(
    () =>
      new Promise((resolve) => {
        const worker = navigator.serviceWorker && navigator.serviceWorker.controller;
        if (!worker) return resolve(null);
        const channel = new MessageChannel();
        channel.port1.onmessage = (event) => resolve(event.data);
        worker.postMessage("build", [channel.port2]);
        setTimeout(() => resolve(null), 3000);
      }),
  );
}

async function waitForControl(page, timeoutMs) {
  return page
    .waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller !== null, null,
                     { timeout: timeoutMs, polling: 100 })
    .then(() => true, () => false);
}

const gameCaches = (page) => page.evaluate(async () => (await caches.keys()).filter((n) => n.startsWith("lexigrove-")));

async function waitForSave(page, predicate, timeoutMs) {
  const end = Date.now() + timeoutMs;
  let text = null;
  while (Date.now() < end) {
    text = await storedSave(page);
    try {
      if (text && predicate(JSON.parse(text))) return text;
    } catch {}
    await page.waitForTimeout(100);
  }
  return text;
}

// The page reaches only this machine: the services' addresses from the
// settings are answered here (remote values, the event collector), and any
// other outside request is refused before it leaves the browser.
const SETTINGS = JSON.parse(fs.readFileSync(new URL("../../assets/settings.json", import.meta.url)));
const services = { configRequests: 0, collected: [], refused: [] };
const CORS = { "Access-Control-Allow-Origin": "*", "Access-Control-Allow-Headers": "Content-Type" };
// answers may replace the services' answers: config() and collect(lines) give
// what route.fulfill takes.
async function isolate(context, serverAddress, answers = {}) {
  await context.route(
    (url) => !url.href.startsWith(serverAddress),
    async (route) => {
      const request = route.request();
      const url = request.url();
      if (url === SETTINGS.remoteConfig.address) {
        services.configRequests++;
        if (answers.config) return route.fulfill(answers.config());
        await route.fulfill({
          status: 200,
          headers: CORS,
          contentType: "application/json",
          body: JSON.stringify({ critical_update: 0, rate_the_app: 1, daily_challenge_time: 90, daily_challenge_wordcount: 12 }),
        });
      } else if (url === SETTINGS.events.collectorAddress) {
        const lines = (request.postData() || "").split("\n").filter(Boolean);
        if (answers.collect) return route.fulfill(answers.collect(lines));
        if (request.method() === "POST") services.collected.push(...lines);
        await route.fulfill({ status: 200, headers: CORS, body: "" });
      } else {
        services.refused.push(url);
        await route.abort("blockedbyclient");
      }
    },
  );
}

// Waits until the named element of the game's interface shows; its page rectangle.
async function elementRect(page, name, timeoutMs) {
  const handle = await page.waitForFunction((n) => Module.lexigroveElementRect && Module.lexigroveElementRect(n),
                                            name, { timeout: timeoutMs, polling: 100 });
  return handle.jsonValue();
}
function centre(rect) {
  return [rect.x + rect.width / 2, rect.y + rect.height / 2];
}

const chromiumPath = findOnPath(["chromium", "chromium-browser", "google-chrome"]);
if (!chromiumPath) {
  console.error("no Chromium on PATH");
  process.exit(1);
}
const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
fs.mkdirSync(shotDir, { recursive: true });

const server = await startServer(siteDir);
const browser = await chromium.launch({ executablePath: chromiumPath, args, headless: true });
let webSummary = "";
try {
  // 1. A first visit plays three levels from the query.
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  await isolate(context, server.address);
  const page = await context.newPage();
  const log = watchConsole(page);
  await page.goto(server.address + "?autoplay=3&seed=5");
  await log.waitFor(/^web: first frame drawn (\d+) ms after navigation/, 30000);
  const summary = await log.waitFor(SUMMARY, 180000);
  webSummary = summary[0];
  check("the automatic player's summary reaches the console", summary[1] === "3" && summary[2] === "3", summary[0]);
  await page.waitForFunction(() => window.lexigroveEndStatus !== undefined, null, { timeout: 10000 });
  check("the run ends with status 0", (await page.evaluate(() => window.lexigroveEndStatus)) === 0);
  // The screen-reader path: a polite live region with the game's announcements.
  const region = await page.evaluate(() => {
    const r = document.getElementById("lexigrove-announcements");
    const canvas = document.getElementById("canvas");
    return r && { live: r.getAttribute("aria-live"), role: r.getAttribute("role"), text: r.innerText,
                  label: canvas.getAttribute("aria-label"), lang: document.documentElement.lang };
  });
  check("the live region announces the found words and the level's end",
        region && region.live === "polite" && region.role === "status" && /All words found\./.test(region.text) &&
        /Level complete\./.test(region.text), region && region.text.replace(/\n+/g, " | "));
  check("the canvas has a label and the page a language", region && !!region.label && region.lang === "en");
  const saved = await waitForSave(page, (s) => s.currentLevelNum === 4, 10000);
  check("the save is in IndexedDB right after the levels", saved && JSON.parse(saved).currentLevelNum === 4, saved);

  check("the remote values were fetched through the browser", services.configRequests >= 1,
        `${services.configRequests} request(s)`);
  const deadline = Date.now() + 15000;
  while (!services.collected.some((line) => /"source":"analytics"/.test(line)) && Date.now() < deadline)
    await page.waitForTimeout(200);
  check("analytics events reached the collector as JSON lines",
        services.collected.length > 0 && services.collected.every((line) => JSON.parse(line)),
        `${services.collected.length} event(s), e.g. ${services.collected[0] || "none"}`);

  // 2. A reload goes on from the kept progress: one more level makes it level 5.
  await page.goto(server.address + "?autoplay=1&seed=5");
  const again = await log.waitFor(/^autoplay: 1 of 1 levels played/, 120000).catch((e) => e);
  check("after a reload the automatic player plays on", !(again instanceof Error), String(again[0] || again));
  const kept = await waitForSave(page, (s) => s.currentLevelNum === 5, 10000);
  check("the progress was kept across the reload", kept && JSON.parse(kept).currentLevelNum === 5, kept);
  // The daily challenge from the query too: its clock runs in the browser.
  await page.goto(server.address + "?autoplay-daily=1&seed=5");
  const daily = await log.waitFor(/^autoplay: 1 of 1 daily challenges won/, 120000).catch((e) => e);
  const dailySave = await waitForSave(page, (s) => s.dailyChallengeCompletedDate > 0, 10000);
  check("the automatic player wins a daily challenge and it is kept", !(daily instanceof Error) && dailySave &&
        JSON.parse(dailySave).dailyChallengeCompletedDate > 0, String(daily[0] || daily));
  await context.close();

  // 3. Screenshots of a fresh game: home, a level mid-drag; the back key keeps the page.
  const play = await browser.newContext({ viewport: { width: 540, height: 960 } });
  await isolate(play, server.address);
  const p2 = await play.newPage();
  const log2 = watchConsole(p2);
  await p2.goto(server.address + "?seed=1");
  await log2.waitFor(/^web: first frame drawn/, 30000);
  await p2.waitForTimeout(1000);
  await p2.screenshot({ path: path.join(shotDir, "splash.png") });
  // The splash stays at least 2.5 s; then the home screen slides in.
  const playButton = await elementRect(p2, "PlayLevelButton", 15000);
  await p2.waitForTimeout(800);
  const home = await p2.screenshot({ path: path.join(shotDir, "home.png") });
  // Keys reach the game in a page: Tab puts the focus ring on a button, which is announced.
  await p2.focus("#canvas");
  await p2.keyboard.press("Tab");
  await p2.waitForTimeout(300);
  const announced = await p2.evaluate(() => document.getElementById("lexigrove-announcements").innerText);
  check("the home screen and the focused button are announced",
        /Home screen\./.test(announced) && /, button/.test(announced), announced.replace(/\n+/g, " | "));
  await p2.keyboard.press("Escape");
  await p2.waitForTimeout(300);
  check("the back key does not end the game in a page", (await p2.evaluate(() => window.lexigroveEndStatus)) === undefined);
  // A hidden page pauses the game at once and stores the game in the browser.
  const setHidden = (hidden) =>
    p2.evaluate((h) => {
      Object.defineProperty(document, "hidden", { value: h, configurable: true });
      Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
  let flushes = await p2.evaluate(() => {
    window.lexigroveFlushes = 0;
    Module.onStorageFlushed = () => window.lexigroveFlushes++;
    return 0;
  });
  await setHidden(true);
  const paused = await log2.waitFor(/web: the page is hidden; the game pauses/, 5000).catch((e) => e);
  await p2.waitForFunction(() => window.lexigroveFlushes > 0, null, { timeout: 5000 }).catch(() => {});
  flushes = await p2.evaluate(() => window.lexigroveFlushes);
  await setHidden(false);
  const resumed = await log2.waitFor(/web: the page is shown; the game goes on/, 5000).catch((e) => e);
  check("hiding the page pauses the game and stores it; showing it resumes",
        !(paused instanceof Error) && !(resumed instanceof Error) && flushes > 0, `${flushes} store(s) on hide`);
  await p2.mouse.click(...centre(playButton));
  await p2.waitForTimeout(1500);
  const level = await p2.screenshot();
  const homeGone = await p2.evaluate(() => Module.lexigroveElementRect("PlayLevelButton") === null);
  check("a click on the level button opens the level", !level.equals(home) && homeGone);
  const box = await p2.locator("#canvas").boundingBox();
  const y = box.y + box.height * 0.62;
  await p2.mouse.move(box.x + box.width * 0.2, y);
  await p2.mouse.down();
  for (let i = 1; i <= 8; i++) await p2.mouse.move(box.x + box.width * (0.2 + 0.05 * i), y, { steps: 2 });
  await p2.waitForTimeout(200);
  await p2.screenshot({ path: path.join(shotDir, "level-mid-drag.png") });
  await p2.mouse.up();
  await play.close();

  // A native alert over the game: storage that cannot be made stops the services.
  const alert = await browser.newContext({ viewport: { width: 540, height: 960 } });
  await isolate(alert, server.address);
  const p4 = await alert.newPage();
  const log4 = watchConsole(p4);
  // A wrong option in the query ends the run as on the command line: one line, status 2.
  await p4.goto(server.address + "?no-such-option=1");
  await p4.waitForFunction(() => window.lexigroveEndStatus !== undefined, null, { timeout: 15000 }).catch(() => {});
  const wrong = await p4.evaluate(() => window.lexigroveEndStatus);
  check("a wrong option in the query ends the run with status 2", wrong === 2,
        `status ${wrong}, ${log4.lines.find((l) => /unknown option/.test(l)) || "no message"}`);
  await p4.goto(server.address + "?seed=1&data-dir=/assets/settings.json/storage");
  const alertLine = await log4.waitFor(/Could not resolve all Firebase dependencies/, 15000).catch((e) => e);
  await p4.waitForTimeout(1200);
  await p4.screenshot({ path: path.join(shotDir, "alert.png") });
  check("a services failure is reported in an alert", !(alertLine instanceof Error));
  await alert.close();

  // 4. A phone: touch, a tall page and three device pixels per CSS pixel.
  const phone = await browser.newContext({
    viewport: { width: 390, height: 844 },
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
  });
  await isolate(phone, server.address);
  const p3 = await phone.newPage();
  const log3 = watchConsole(p3);
  await p3.goto(server.address + "?seed=1");
  await log3.waitFor(/^web: first frame drawn/, 30000);
  const phoneButton = await elementRect(p3, "PlayLevelButton", 15000);
  await p3.waitForTimeout(800);
  const size = await p3.evaluate(() => {
    const c = document.getElementById("canvas");
    return { width: c.width, height: c.height, css: c.getBoundingClientRect().width };
  });
  check("the canvas has a backing pixel for every device pixel", size.width === Math.round(size.css * 3),
        `${size.width} x ${size.height} for ${size.css} CSS pixels`);
  await p3.screenshot({ path: path.join(shotDir, "phone-home.png") });
  const phoneHome = await p3.screenshot();
  await p3.touchscreen.tap(...centre(phoneButton));
  await p3.waitForTimeout(1500);
  const phoneLevel = await p3.screenshot({ path: path.join(shotDir, "phone-level.png") });
  const phoneHomeGone = await p3.evaluate(() => Module.lexigroveElementRect("PlayLevelButton") === null);
  check("a tap on the level button opens the level", !phoneLevel.equals(phoneHome) && phoneHomeGone);
  await phone.close();

  // A dialog: the remote flag asks for an update, and the critical-update dialog comes up.
  const update = await browser.newContext({ viewport: { width: 540, height: 960 } });
  await isolate(update, server.address, {
    config: () => ({ status: 200, headers: CORS, contentType: "application/json",
                     body: JSON.stringify({ critical_update: 1 }) }),
  });
  const p6 = await update.newPage();
  watchConsole(p6);
  await p6.goto(server.address + "?seed=1");
  const updateButton = await elementRect(p6, "UpdateButton", 20000).catch(() => null);
  await p6.waitForTimeout(1200);
  await p6.screenshot({ path: path.join(shotDir, "dialog-critical-update.png") });
  check("the remote flag brings up the critical-update dialog", updateButton !== null);
  await update.close();

  // A player whose browser speaks German is asked for consent: the terms page
  // shows in a frame over the canvas, and its links leave through the game.
  const german = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                            isMobile: true, hasTouch: true, locale: "de-DE" });
  await isolate(german, server.address);
  const p7 = await german.newPage();
  watchConsole(p7);
  await p7.goto(server.address + "?seed=1");
  const framed = await p7
    .waitForFunction(() => [...document.querySelectorAll("iframe")].some((f) => /web\/license\.html/.test(f.src) &&
                                                                        f.style.display === "block"),
                     null, { timeout: 20000 })
    .then(() => true, () => false);
  await p7.waitForTimeout(800);
  await p7.screenshot({ path: path.join(shotDir, "terms-in-a-frame.png") });
  check("a German browser gets the terms page in a frame over the game", framed);
  // The page keeps its own look inside the frame, at a phone's width too.
  const look = await p7.frameLocator("iframe").locator("body").evaluate((body) => {
    const style = (e) => getComputedStyle(e);
    const h1 = body.querySelector("h1");
    return { heading: h1 ? style(h1).color : "", padding: style(body).paddingLeft,
             overflow: body.ownerDocument.documentElement.scrollWidth - body.ownerDocument.documentElement.clientWidth };
  }).catch((e) => ({ error: e.message }));
  check("the framed page keeps its styling at a phone's width",
        look.heading === "rgb(36, 90, 94)" && look.padding === "22px" && look.overflow <= 0, JSON.stringify(look));
  const popup = german.waitForEvent("page", { timeout: 10000 }).catch(() => null);
  await p7.frameLocator("iframe").locator("a[href*='europa']").first().click({ timeout: 5000 }).catch(() => {});
  const opened = await popup;
  // The tab asks for the address; it is refused here, as every outside address is.
  check("a link in the framed page opens in a new tab",
        opened !== null && services.refused.some((url) => /commission\.europa\.eu/.test(url)),
        opened ? "a tab for " + (services.refused.find((url) => /europa/.test(url)) || "?") : "no tab");
  // Accepting the terms brings the ad-consent page, in its own look too.
  const accept = await elementRect(p7, "AcceptButton", 10000).catch(() => null);
  if (accept) await p7.touchscreen.tap(...centre(accept));
  const consentLook = await p7
    .waitForFunction(() => [...document.querySelectorAll("iframe")].some((f) => /web\/ad_consent\.html/.test(f.src) &&
                                                                        f.style.display === "block"),
                     null, { timeout: 10000 })
    .then(() => p7.waitForTimeout(500))
    .then(() => p7.frameLocator("iframe >> visible=true").locator("h1").evaluate((h1) => getComputedStyle(h1).color))
    .catch((e) => e.message);
  await p7.screenshot({ path: path.join(shotDir, "ad-consent-in-a-frame.png") });
  check("the ad-consent page keeps its styling in its frame", consentLook === "rgb(36, 90, 94)", String(consentLook));
  await german.close();

  // 5. A throttling server and a failing collector, as the browser's fetch sees them.
  const retryAt = new Date(Math.floor(Date.now() / 1000) * 1000 + 2 * 3600 * 1000);
  let collectorTries = 0;
  const retried = [];
  const rough = await browser.newContext({ viewport: { width: 540, height: 960 } });
  await isolate(rough, server.address, {
    config: () => ({ status: 429, headers: { ...CORS, "Access-Control-Expose-Headers": "Retry-After",
                                              "Retry-After": retryAt.toUTCString() }, body: "" }),
    collect: (lines) => {
      collectorTries++;
      if (collectorTries === 1) return { status: 503, headers: CORS, body: "" };
      retried.push(...lines);
      return { status: 200, headers: CORS, body: "" };
    },
  });
  const p5 = await rough.newPage();
  watchConsole(p5);
  await p5.goto(server.address + "?seed=1");
  let cache = null;
  for (let end = Date.now() + 10000; Date.now() < end; await p5.waitForTimeout(200)) {
    cache = await storedFile(p5, "/data/remote-config.json");
    if (cache && /throttledUntil/.test(cache)) break;
  }
  const until = cache ? JSON.parse(cache).throttledUntil : 0;
  check("a 429 keeps the server's Retry-After date as the end of the throttle",
        Math.abs(until - retryAt.getTime() / 1000) <= 2, `cache ${cache}, Retry-After ${retryAt.toUTCString()}`);
  for (let end = Date.now() + 20000; Date.now() < end && retried.length === 0; ) await p5.waitForTimeout(250);
  check("events refused by the collector are sent again later", collectorTries >= 2 && retried.length > 0,
        `${collectorTries} tries, ${retried.length} event(s) on the retry`);
  await rough.close();

  // 6. The installed app. A first visit with nothing in between the browser and
  // the site (no routes, so the browser's HTTP cache works as on a phone) and
  // nothing sent elsewhere (?offline): what it downloads, when it draws, and
  // when a repeat visit from the service worker's cache draws.
  const app = await browser.newContext({ viewport: { width: 540, height: 960 } });
  const a1 = await app.newPage();
  const logA1 = watchConsole(a1);
  server.stats.bytes = 0;
  server.stats.notModified = 0;
  await a1.goto(server.address + "?offline&seed=1");
  const first = await logA1.waitFor(/^web: first frame drawn (\d+) ms after navigation/, 30000);
  const firstFrameMs = Number(first[1]);
  const controlled = await waitForControl(a1, 30000);
  const build1 = await controllingBuild(a1);
  check("the service worker controls the page after the first visit", controlled && build1 !== null,
        `build ${build1}, caches ${JSON.stringify(await gameCaches(a1))}`);
  await a1.waitForTimeout(500);
  const firstVisitBytes = server.stats.bytes;
  const revalidated = server.stats.notModified;

  // The manifest, its fields and its icons, as the browser reads them.
  const manifest = await a1.evaluate(async () => {
    const link = document.querySelector("link[rel=manifest]");
    if (!link) return null;
    const json = await (await fetch(link.href)).json();
    const icons = [];
    for (const icon of json.icons || []) {
      const image = new Image();
      image.src = new URL(icon.src, link.href).href;
      const loaded = await image.decode().then(() => true, () => false);
      icons.push({ ...icon, loaded, width: image.naturalWidth, height: image.naturalHeight });
    }
    return { ...json, icons };
  });
  const iconOk = (size, purpose) =>
    manifest.icons.some((i) => i.sizes === `${size}x${size}` && i.purpose === purpose && i.loaded &&
                               i.width === size && i.height === size && i.type === "image/png");
  check("the manifest names the game and starts it standalone in portrait",
        manifest && manifest.name === "Lexigrove" && manifest.short_name === "Lexigrove" && !!manifest.description &&
        manifest.start_url === "./" && manifest.display === "standalone" && manifest.orientation === "portrait" &&
        /^#[0-9A-F]{6}$/i.test(manifest.theme_color) && /^#[0-9A-F]{6}$/i.test(manifest.background_color),
        manifest ? `${manifest.name}, ${manifest.display}, ${manifest.orientation}, ${manifest.theme_color}` : "none");
  check("the manifest's icons load at 192 and 512 pixels, plain and maskable",
        manifest && [192, 512].every((size) => iconOk(size, "any") && iconOk(size, "maskable")),
        manifest ? manifest.icons.map((i) => `${i.src} ${i.width}x${i.height} ${i.purpose}`).join(", ") : "");
  await a1.close();

  // A repeat visit draws from the cache; a page that starts offline still plays.
  server.stats.bytes = 0;
  const a2 = await app.newPage();
  const logA2 = watchConsole(a2);
  await a2.goto(server.address + "?offline&seed=1");
  const repeat = await logA2.waitFor(/^web: first frame drawn (\d+) ms after navigation/, 30000);
  const repeatFrameMs = Number(repeat[1]);
  const repeatBytes = server.stats.bytes;
  check("a repeat visit is served by the service worker", (await controllingBuild(a2)) === build1,
        `${(repeatBytes / 1024).toFixed(1)} KiB from the server (the worker's update check)`);

  // A new build of the site on the server: it is fetched while this page
  // plays on the old one, never mixed with it, and takes over on the next start.
  const site2 = fs.mkdtempSync(path.join(process.env.TMPDIR || "/tmp", "lexigrove-site-"));
  fs.cpSync(siteDir, site2, { recursive: true });
  fs.appendFileSync(path.join(site2, "web/style.css"), "/* the next build */\n");
  const build2 = writeServiceWorker(site2, new URL("../../src/app/web/service-worker.js", import.meta.url),
                                    "next");
  server.setRoot(site2);
  const waiting = await a2
    .waitForFunction(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      if (!registration) return false;
      registration.update().catch(() => {});
      return !!registration.waiting;
    }, null, { timeout: 30000, polling: 500 })
    .then(() => true, () => false);
  const styleNow = await a2.evaluate(async () => (await fetch("web/style.css")).text());
  check("a new build waits while a page of the old one is open, and the page keeps the old files",
        waiting && (await controllingBuild(a2)) === build1 && !/the next build/.test(styleNow),
        `waiting: ${waiting}, caches ${JSON.stringify(await gameCaches(a2))}`);
  await a2.close();
  // With no page of the old build left, the browser hands over to the new one.
  let handedOver = false;
  for (let end = Date.now() + 15000; Date.now() < end && !handedOver; await new Promise((r) => setTimeout(r, 200))) {
    for (const worker of app.serviceWorkers()) {
      handedOver ||= await worker
        .evaluate(() => self.registration.waiting === null && self.registration.active?.state === "activated" &&
                        self.registration.installing === null)
        .catch(() => false);
    }
  }
  const a3 = await app.newPage();
  watchConsole(a3);
  await a3.goto(server.address + "?offline&seed=1");
  let build3 = null;
  for (let end = Date.now() + 15000; Date.now() < end && build3 !== build2; await a3.waitForTimeout(250))
    build3 = await controllingBuild(a3);
  const cachesAfter = await gameCaches(a3);
  const styleNext = await a3.evaluate(async () => (await fetch("web/style.css")).text());
  check("on the next start the new build serves the game and the old cache is gone",
        build3 === build2 && cachesAfter.length === 1 && cachesAfter[0] === "lexigrove-" + build2 &&
        /the next build/.test(styleNext),
        `build ${build3}, caches ${JSON.stringify(cachesAfter)}, handed over with no page open: ${handedOver}`);
  server.setRoot(siteDir);
  fs.rmSync(site2, { recursive: true, force: true });
  await app.close();

  // Offline play: after a first visit, the network goes off; the game starts
  // from the cache, plays a level and keeps it; its events wait in the queue
  // and reach the collector when the network is back.
  const offline = await browser.newContext({ viewport: { width: 540, height: 960 } });
  await isolate(offline, server.address);
  const o1 = await offline.newPage();
  const logO = watchConsole(o1);
  await o1.goto(server.address + "?autoplay=1&seed=5");
  await logO.waitFor(/^autoplay: 1 of 1 levels played/, 120000);
  await waitForSave(o1, (s) => s.currentLevelNum === 2, 10000);
  const controlledO = await waitForControl(o1, 30000);
  const collectedBefore = services.collected.length;
  await offline.setOffline(true);
  const offlineFrom = logO.lines.length;
  await o1.goto(server.address + "?autoplay=1&seed=6");
  const offlineRun = await logO.waitFor(/^autoplay: 1 of 1 levels played/, 120000).catch((e) => e);
  const keptOffline = await waitForSave(o1, (s) => s.currentLevelNum === 3, 10000);
  console.log("  the offline run's console:");
  for (const line of logO.lines.slice(offlineFrom)) console.log("  | " + line);
  check("with the network off the game starts from the cache, plays a level and keeps it",
        controlledO && !(offlineRun instanceof Error) && keptOffline && JSON.parse(keptOffline).currentLevelNum === 3,
        keptOffline || String(offlineRun));
  await o1.waitForTimeout(500);
  const queued = (await storedFile(o1, "/data/events-queue.jsonl")) || "";
  check("offline the events wait in the queue and none is sent",
        services.collected.length === collectedBefore && /puzzle_completed/.test(queued),
        `${queued.split("\n").filter(Boolean).length} queued`);
  await offline.setOffline(false);
  for (let end = Date.now() + 15000; Date.now() < end; await o1.waitForTimeout(200)) {
    if (services.collected.slice(collectedBefore).some((line) => /puzzle_completed/.test(line))) break;
  }
  const sentLater = services.collected.slice(collectedBefore);
  const queueAfter = (await storedFile(o1, "/data/events-queue.jsonl")) || "";
  check("when the network is back the queued events reach the collector",
        sentLater.some((line) => /puzzle_completed/.test(line)) && queueAfter.trim() === "",
        `${sentLater.length} event(s) sent after the network came back`);
  await offline.close();

  // A notched phone, as the game's standalone window shows it: the page's
  // safe-area insets lay the game out as the notch profile does.
  const notched = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                             isMobile: true, hasTouch: true });
  await isolate(notched, server.address);
  const n1 = await notched.newPage();
  const cdp = await notched.newCDPSession(n1);
  const insetsSet = await cdp
    .send("Emulation.setSafeAreaInsetsOverride", { insets: { top: 47, bottom: 34, left: 0, right: 0 } })
    .then(() => true, (e) => (console.log("  (no safe-area emulation in this Chromium: " + e.message + ")"), false));
  const logN = watchConsole(n1);
  await n1.goto(server.address + "?seed=1");
  const safeLine = await logN.waitFor(/^web: the page's safe area leaves (\d+) px at the top, (\d+) at the bottom/,
                                      30000).catch((e) => e);
  const menu = await elementRect(n1, "AnimatedMenuButton", 15000).catch(() => null);
  const nPlay = await elementRect(n1, "PlayLevelButton", 15000).catch(() => null);
  await n1.waitForTimeout(800);
  await n1.screenshot({ path: path.join(shotDir, "phone-standalone-home.png") });
  if (insetsSet) {
    check("a notched phone's insets become the game's safe area",
          !(safeLine instanceof Error) && safeLine[1] === "47" && safeLine[2] === "34" && menu && menu.y >= 47,
          `${safeLine[0] || safeLine}; menu button at y ${menu ? menu.y.toFixed(0) : "?"}`);
  }
  if (nPlay) await n1.touchscreen.tap(...centre(nPlay));
  await n1.waitForTimeout(1500);
  await n1.screenshot({ path: path.join(shotDir, "phone-standalone-level.png") });
  await notched.close();

  // Haptics are the browser's vibration: one for each letter a drag reaches,
  // none with the setting off.
  const buzz = await browser.newContext({ viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true });
  await isolate(buzz, server.address);
  await buzz.addInitScript(() => {
    window.lexigroveVibrations = [];
    navigator.vibrate = (pattern) => {
      window.lexigroveVibrations.push(pattern);
      return true;
    };
  });
  const b1 = await buzz.newPage();
  const logB = watchConsole(b1);
  // The browser vibrates only once the player has touched the page: a tap on
  // the splash screen, which takes no input.
  const playTouched = async (query) => {
    await b1.goto(server.address + query);
    await logB.waitFor(/^web: first frame drawn/, 30000);
    await b1.touchscreen.tap(20, 20);
    await logB.waitFor(/^autoplay: 1 of 1 levels played/, 120000);
  };
  await playTouched("?autoplay=1&seed=5");
  const vibrations = await b1.evaluate(() => window.lexigroveVibrations);
  check("a played level gives a vibration for each letter a drag reaches",
        vibrations.length >= 3 && vibrations.every((v) => v === 10),
        `${vibrations.length} call(s): ${JSON.stringify(vibrations.slice(0, 8))}…`);
  const save = await waitForSave(b1, (s) => s.currentLevelNum === 2, 10000);
  const silent = save && (await writeStoredFile(b1, "/data/sdata/state.txt",
                                                JSON.stringify({ ...JSON.parse(save), isVibrationOn: false })));
  logB.lines.length = 0;
  await playTouched("?autoplay=1&seed=5");
  const none = await b1.evaluate(() => window.lexigroveVibrations);
  check("with haptics off a played level does not vibrate", silent && none.length === 0, `${none.length} call(s)`);
  await buzz.close();

  // A wide desktop window: the game stays centred at its portrait shape, as tall as the window.
  const wide = await browser.newContext({ viewport: { width: 1600, height: 900 } });
  await isolate(wide, server.address);
  const w1 = await wide.newPage();
  const logW = watchConsole(w1);
  await w1.goto(server.address + "?seed=1");
  await elementRect(w1, "PlayLevelButton", 30000);
  // The canvas, and the home screen's play button on it, centred in the window.
  const placed = async () => w1.evaluate(() => {
    const box = document.getElementById("canvas").getBoundingClientRect();
    const play = Module.lexigroveElementRect("PlayLevelButton");
    return { left: box.left, right: innerWidth - box.right, top: box.top, height: box.height, width: box.width,
             viewHeight: innerHeight, playOffCentre: play ? play.x + play.width / 2 - innerWidth / 2 : 999 };
  });
  const wideBox = await placed();
  await w1.setViewportSize({ width: 1200, height: 700 });
  await w1.waitForTimeout(500);
  const resizedBox = await placed();
  const portrait = (b) => Math.abs(b.left - b.right) <= 1 && b.top === 0 && Math.abs(b.height - b.viewHeight) <= 1 &&
                          Math.abs(b.width / b.height - 9 / 16) < 0.01 && Math.abs(b.playOffCentre) <= 2;
  check("on a wide window the game stays centred, portrait and as tall as the window, when it shrinks too",
        portrait(wideBox) && portrait(resizedBox),
        `${wideBox.width.toFixed(0)} x ${wideBox.height.toFixed(0)}, then ${resizedBox.width.toFixed(0)} x ` +
        `${resizedBox.height.toFixed(0)}`);
  await w1.screenshot({ path: path.join(shotDir, "wide-window.png") });
  await wide.close();

  // Budgets.
  console.log(`web: first visit sent ${(firstVisitBytes / 1024).toFixed(0)} KiB gzipped ` +
              `(budget ${(BUDGET_BYTES / 1024).toFixed(0)} KiB; the service worker's copy: ${revalidated} ` +
              `file(s) found unchanged in the browser's cache)`);
  console.log(`web: first frame ${firstFrameMs} ms after navigation on a first visit (budget ` +
              `${BUDGET_FIRST_FRAME_MS} ms), ${repeatFrameMs} ms on a repeat visit from the cache (budget ` +
              `${BUDGET_REPEAT_FIRST_FRAME_MS} ms)`);
  check("first visit within its size budget", firstVisitBytes <= BUDGET_BYTES);
  // Time depends on how busy the machine is: over budget is reported, not failed.
  if (firstFrameMs > BUDGET_FIRST_FRAME_MS) console.log("WARN the first frame came later than its budget");
  if (repeatFrameMs > BUDGET_REPEAT_FIRST_FRAME_MS)
    console.log("WARN the repeat visit's first frame came later than its budget");
} catch (error) {
  check("smoke test ran to its end", false, error.message);
} finally {
  await browser.close();
  await server.close();
}

console.log(`web frames:     ${webSummary}`);
if (desktopProgram && fs.existsSync(desktopProgram)) {
  const dataDir = fs.mkdtempSync(path.join(process.env.TMPDIR || "/tmp", "lexigrove-desktop-"));
  const out = execFileSync(desktopProgram, ["--offscreen", "--autoplay", "3", "--seed", "5", "--data-dir", dataDir])
    .toString().trim();
  fs.rmSync(dataDir, { recursive: true, force: true });
  console.log(`desktop frames: ${out}`);
}
console.log(`screenshots in ${path.resolve(shotDir)}`);
console.log(`smoke: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
