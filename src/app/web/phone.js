// The page as an app on a phone: the service worker that keeps the game for
// offline play, the safe-area insets of a notched screen for the game's
// layout, and portrait when started from the home screen. Runs after page.js,
// before the game's module starts.
var Module = typeof Module !== "undefined" ? Module : {};
(function () {
  "use strict";
  const canvas = document.getElementById("canvas");

  // The insets that env(safe-area-inset-*) gives the page (with
  // viewport-fit=cover), as far as they reach over the canvas: left, bottom,
  // right, top in CSS pixels. Read once, as the game fits its safe area once.
  const probe = document.createElement("div");
  probe.style.cssText =
    "position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;" +
    "padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) " +
    "env(safe-area-inset-bottom,0px) env(safe-area-inset-left,0px);";
  document.body.appendChild(probe);
  Module.lexigroveSafeAreaInsets = function () {
    const style = getComputedStyle(probe);
    const inset = (side) => parseFloat(style.getPropertyValue("padding-" + side)) || 0;
    const box = canvas.getBoundingClientRect();
    const vw = document.documentElement.clientWidth || window.innerWidth;
    const vh = document.documentElement.clientHeight || window.innerHeight;
    return [
      Math.max(0, inset("left") - box.left),
      Math.max(0, inset("bottom") - (vh - box.bottom)),
      Math.max(0, inset("right") - (vw - box.right)),
      Math.max(0, inset("top") - box.top),
    ];
  };

  // Started from the home screen: the game stays upright. Browsers that lock
  // only in full screen say no, and the manifest's orientation holds there.
  const standalone =
    (window.matchMedia && window.matchMedia("(display-mode: standalone)").matches) ||
    navigator.standalone === true;
  if (standalone && screen.orientation && screen.orientation.lock) {
    screen.orientation.lock("portrait").catch(function () {});
  }

  // The service worker is asked for once the game draws: by then the page has
  // its files, and the worker's copies come from the browser's cache.
  function registerServiceWorker() {
    if (!("serviceWorker" in navigator) || !window.isSecureContext) {
      console.log("web: this browser keeps no copy for offline play (it needs HTTPS and service workers)");
      return;
    }
    navigator.serviceWorker.register("sw.js", { scope: "./" }).then(
      function (registration) {
        const worker = registration.installing || registration.waiting;
        if (!worker) return;
        worker.addEventListener("statechange", function () {
          if (worker.state === "activated") console.log("web: the game is kept for offline play");
          else if (worker.state === "installed" && navigator.serviceWorker.controller)
            console.log("web: a new version is ready; it takes over when the game next starts");
          else if (worker.state === "redundant") console.log("web: the copy for offline play could not be made");
        });
      },
      function (error) {
        console.error("lexigrove: the copy for offline play could not be made: " + error);
      },
    );
  }
  const previousFirstFrame = Module.onFirstFrame;
  Module.onFirstFrame = function (ms) {
    if (previousFirstFrame) previousFirstFrame(ms);
    registerServiceWorker();
  };

  window.addEventListener("online", function () { console.log("web: the network is back"); });
  window.addEventListener("offline", function () { console.log("web: the network is gone; events wait in the queue"); });
})();
