// The page around the game: the canvas that fills the page at the game's
// portrait shape, the loading bar, the command line from the query, and the
// saved game kept in IndexedDB. Runs before the game's module starts.
var Module = typeof Module !== "undefined" ? Module : {};
(function () {
  "use strict";
  const canvas = document.getElementById("canvas");
  const loading = document.getElementById("loading");
  const fill = document.getElementById("fill");
  const statusLine = document.getElementById("status");
  const storageDir = "/data";

  // Portrait: as wide as 9:16 allows, and on a taller phone screen as tall as
  // the screen (the game fits its safe area), up to 9:21.
  function fitCanvas() {
    const vw = Math.max(1, document.documentElement.clientWidth || window.innerWidth);
    const vh = Math.max(1, document.documentElement.clientHeight || window.innerHeight);
    const width = Math.floor(Math.min(vw, (vh * 9) / 16));
    const height = Math.floor(Math.min(vh, (width * 21) / 9));
    canvas.style.width = width + "px";
    canvas.style.height = height + "px";
    return [width, height];
  }
  const size = fitCanvas();
  // Before the game's own listener, which reads the canvas's size.
  window.addEventListener("resize", fitCanvas);

  // ?autoplay=3&seed=5 is --autoplay 3 --seed 5; ?headless is --headless.
  const args = [];
  const query = new URLSearchParams(window.location.search);
  query.forEach(function (value, name) {
    args.push("--" + name);
    if (value !== "") args.push(value);
  });
  if (!query.has("window") && !query.has("device")) {
    args.push("--window", Math.max(120, size[0]) + "x" + Math.max(120, size[1]));
  }

  // Emscripten reports the download as "text (done/total)".
  function setStatus(text) {
    const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
    if (m) {
      const percent = Math.min(100, (100 * Number(m[1])) / Math.max(1, Number(m[2])));
      fill.style.width = percent.toFixed(1) + "%";
      statusLine.textContent = "Loading… " + percent.toFixed(0) + "%";
    } else if (text) {
      statusLine.textContent = text.replace("...", "…");
    }
  }

  // The saved game: IndexedDB under /data, loaded before the game starts and
  // written back after each save and when the page is hidden. One write at a
  // time; a request during a write is done right after it.
  let flushing = false;
  let flushAgain = false;
  function flushStorage() {
    if (typeof FS === "undefined" || !Module.storageReady) return;
    if (flushing) {
      flushAgain = true;
      return;
    }
    flushing = true;
    FS.syncfs(false, function (error) {
      flushing = false;
      if (error) console.error("lexigrove: the saved game could not be stored in the browser: " + error);
      if (Module.onStorageFlushed) Module.onStorageFlushed(!error);
      if (flushAgain) {
        flushAgain = false;
        flushStorage();
      }
    });
  }
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") flushStorage();
  });
  window.addEventListener("pagehide", flushStorage);

  // A named element of the game's user interface in page coordinates (CSS
  // pixels), or null while it is not showing: for tools that drive the page.
  Module.lexigroveElementRect = function (name) {
    if (!Module.calledRun) return null;  // the game has not started yet
    const size = lengthBytesUTF8(name) + 1;
    const text = _malloc(size);
    stringToUTF8(name, text, size);
    const at = Module._lexigrove_web_element_rect(text) >> 2;
    _free(text);
    if (HEAPF32[at + 2] < 0) return null;
    const box = canvas.getBoundingClientRect();
    const scale = canvas.width / Math.max(1, box.width);
    return { x: box.left + HEAPF32[at] / scale, y: box.top + HEAPF32[at + 1] / scale,
             width: HEAPF32[at + 2] / scale, height: HEAPF32[at + 3] / scale };
  };

  Module.arguments = args;
  Module.canvas = canvas;
  Module.setStatus = setStatus;
  Module.lexigroveFlushStorage = flushStorage;
  // A browser whose WebGL is drawn on the processor (no graphics device:
  // SwiftShader, llvmpipe) gets SDL's software renderer, as the desktop does
  // without one: every WebGL draw call is then emulated, which on two cores
  // costs several times the game's own drawing.
  function softwareWebGL() {
    try {
      const gl = document.createElement("canvas").getContext("webgl");
      if (!gl) return false;
      const info = gl.getExtension("WEBGL_debug_renderer_info");
      const name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER) || "");
      const lose = gl.getExtension("WEBGL_lose_context");
      if (lose) lose.loseContext();
      return /swiftshader|llvmpipe|softpipe|software/i.test(name);
    } catch (e) {
      return false;
    }
  }
  // At one device pixel per CSS pixel only: the software renderer fills the
  // canvas at its CSS size, so a high-density screen keeps WebGL.
  const drawInSoftware = (window.devicePixelRatio || 1) <= 1 && softwareWebGL();
  Module.preRun = (Module.preRun || []).concat([
    function () {
      if (!drawInSoftware) return;
      ENV.SDL_RENDER_DRIVER = "software";
      ENV.SDL_FRAMEBUFFER_ACCELERATION = "0";  // the canvas's own pixels, not a WebGL texture
    },
    function () {
      FS.mkdir(storageDir);
      try {
        FS.mount(IDBFS, {}, storageDir);
      } catch (e) {
        console.error("lexigrove: no browser storage, the game will not be kept: " + e);
        return;
      }
      addRunDependency("lexigrove-storage");
      FS.syncfs(true, function (error) {
        if (error) console.error("lexigrove: the saved game could not be read from the browser: " + error);
        Module.storageReady = true;
        removeRunDependency("lexigrove-storage");
      });
    },
  ]);
  const previousFirstFrame = Module.onFirstFrame;
  Module.onFirstFrame = function (ms) {
    fill.style.width = "100%";
    loading.classList.add("done");
    setTimeout(function () { loading.style.display = "none"; }, 400);
    canvas.focus();
    if (previousFirstFrame) previousFirstFrame(ms);
  };
  // What a test or a host page can read: the end of a run and its status.
  const previousGameEnd = Module.onGameEnd;
  Module.onGameEnd = function (status) {
    window.lexigroveEndStatus = status;
    if (previousGameEnd) previousGameEnd(status);
  };
  Module.onAbort = function (what) {
    statusLine.textContent = "The game stopped: " + what;
    loading.classList.remove("done");
  };
})();
