// The browser build played in headless Chromium: the page loads, the splash reaches the menu, a
// patient is chosen, a level is played to its end (the autoplay bot, through the page's input
// layer), a screenshot of the clinic is kept, and the frame times over the level are reported.
//
//   node tests/web/browser_test.mjs SITE_FOLDER SCREENSHOT.png
import { createRequire } from "node:module";
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, resolve } from "node:path";

const require = createRequire(resolve("build-web-deps/node_modules") + "/");
const { chromium } = require("playwright-core");

const [site, screenshot] = process.argv.slice(2);
const LEVEL_TIMEOUT_MS = 10 * 60 * 1000;
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };

// A static server for the site folder only: no path leaves it.
function serve(folder) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    const file = resolve(join(root, path === "/" ? "index.html" : path));
    if (!file.startsWith(root + "/")) { response.writeHead(403).end(); return; }
    try {
      const body = await readFile(file);
      response.writeHead(200, {
        "Content-Type": types[extname(file)] || "application/octet-stream",
        // The game's threads share the module's memory: the page must be cross-origin isolated.
        "Cross-Origin-Opener-Policy": "same-origin",
        "Cross-Origin-Embedder-Policy": "require-corp",
      }).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done) => server.listen(0, "127.0.0.1", () => done(server)));
}

function fail(message) {
  console.error("FAILED: " + message);
  process.exit(1);
}

const server = await serve(site);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox"] });
try {
  const page = await browser.newPage({ viewport: { width: 405, height: 720 }, hasTouch: true, isMobile: true });
  const seen = [];
  let finished = null, errors = [];
  const lineFinished = new Promise((done) => { finished = done; });
  page.on("console", (message) => {
    const text = message.text();
    seen.push(text);
    if (process.env.WEB_TEST_VERBOSE) console.log("page: " + text);
    if (text.startsWith("autoplay: finished level")) finished(text);
  });
  page.on("pageerror", (error) => errors.push(error.message));

  await page.goto(address + "?autoplay&level=0&character=0&seed=1");
  // The clinic as the browser draws it, a few seconds into the level.
  const inClinic = async () => {
    while (!seen.some((line) => line === "autoplay: ClinicScene")) await new Promise((done) => setTimeout(done, 200));
    await new Promise((done) => setTimeout(done, 3000));
    if (screenshot) await page.screenshot({ path: screenshot });
  };
  const shot = inClinic();
  const result = await Promise.race([lineFinished, new Promise((done) => setTimeout(() => done(null), LEVEL_TIMEOUT_MS))]);
  if (errors.length) fail("the page threw: " + errors.join("; "));
  if (!result) fail("the level did not end; the page said:\n" + seen.slice(-30).join("\n"));
  for (const scene of ["MainScene", "Selection", "ToolAssambly", "ClinicScene"])
    if (!seen.includes("autoplay: " + scene)) fail("the game never reached " + scene);
  const times = await page.evaluate(() => Dentist.frameTimes.slice());
  times.sort((a, b) => a - b);
  console.log(`${result}; ${times.length} frames, frame time median ${times[times.length >> 1].toFixed(2)} ms, worst ${times[times.length - 1].toFixed(2)} ms`);
  await shot;
} finally {
  // The browser's worker threads can keep connections and the browser itself alive: end both for sure.
  server.closeAllConnections();
  server.close();
  await Promise.race([browser.close(), new Promise((done) => setTimeout(done, 10000))]);
}
process.exit(0);
