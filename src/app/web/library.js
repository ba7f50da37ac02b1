// JavaScript pieces that the SDL port expects from a newer Emscripten.
// SDL's audio calls dynCall and autoResumeAudioContext from inline
// JavaScript, which the linker does not see, so both are always included.
DEFAULT_LIBRARY_FUNCS_TO_INCLUDE.push("$dynCall", "$autoResumeAudioContext");
mergeInto(LibraryManager.library, {
  // Browsers start an audio context suspended until the page gets a gesture.
  $autoResumeAudioContext: function (context) {
    const events = ["keydown", "mousedown", "touchstart", "touchend", "pointerdown"];
    const resume = function () {
      if (context.state === "suspended") context.resume();
      if (context.state !== "suspended") events.forEach((e) => document.removeEventListener(e, resume, true));
    };
    events.forEach((e) => document.addEventListener(e, resume, true));
  },
});
