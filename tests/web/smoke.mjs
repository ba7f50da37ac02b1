// Smoke test of the web build in headless Chromium: the page loads and draws,
// the automatic player plays levels given in the query and writes its summary
// to the console, the saved game is kept in IndexedDB across a reload, the back
// key leaves the page open, and touch works on a phone-sized page. Prints the
// budgets (bytes sent gzipped on a first visit, time to the first frame) and
// writes screenshots.
//   node tests/web/smoke.mjs SITE_DIR NODE_MODULES_DIR SCREENSHOT_DIR [DESKTOP_PROGRAM]
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { startServer } from "../../scripts/web/server.mjs";

const [siteDir, nodeDir, shotDir, desktopProgram] = process.argv.slice(2);
if (!siteDir || !nodeDir || !shotDir) {
  console.error("usage: node smoke.mjs SITE_DIR NODE_MODULES_DIR SCREENSHOT_DIR [DESKTOP_PROGRAM]");
  process.exit(2);
}
const require = createRequire(path.join(path.resolve(nodeDir), "package.json"));
const { chromium } = require("playwright-core");

const BUDGET_BYTES = 3 * 1024 * 1024;
const BUDGET_FIRST_FRAME_MS = 1500;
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
  server.stats.bytes = 0;
  await page.goto(server.address + "?autoplay=3&seed=5");
  const first = await log.waitFor(/^web: first frame drawn (\d+) ms after navigation/, 30000);
  const firstFrameMs = Number(first[1]);
  const summary = await log.waitFor(SUMMARY, 180000);
  webSummary = summary[0];
  check("the automatic player's summary reaches the console", summary[1] === "3" && summary[2] === "3", summary[0]);
  await page.waitForFunction(() => window.lexigroveEndStatus !== undefined, null, { timeout: 10000 });
  check("the run ends with status 0", (await page.evaluate(() => window.lexigroveEndStatus)) === 0);
  const firstVisitBytes = server.stats.bytes;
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
  const german = await browser.newContext({ viewport: { width: 540, height: 960 }, locale: "de-DE" });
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
  const popup = german.waitForEvent("page", { timeout: 10000 }).catch(() => null);
  await p7.frameLocator("iframe").locator("a[href*='europa']").first().click({ timeout: 5000 }).catch(() => {});
  const opened = await popup;
  // The tab asks for the address; it is refused here, as every outside address is.
  check("a link in the framed page opens in a new tab",
        opened !== null && services.refused.some((url) => /commission\.europa\.eu/.test(url)),
        opened ? "a tab for " + (services.refused.find((url) => /europa/.test(url)) || "?") : "no tab");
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

  // Budgets.
  console.log(`web: first visit sent ${(firstVisitBytes / 1024).toFixed(0)} KiB gzipped ` +
              `(budget ${(BUDGET_BYTES / 1024).toFixed(0)} KiB)`);
  console.log(`web: first frame ${firstFrameMs} ms after navigation (budget ${BUDGET_FIRST_FRAME_MS} ms)`);
  check("first visit within its size budget", firstVisitBytes <= BUDGET_BYTES);
  // Time depends on how busy the machine is: over budget is reported, not failed.
  if (firstFrameMs > BUDGET_FIRST_FRAME_MS) console.log("WARN the first frame came later than its budget");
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
