// Page functions that SDL's browser code calls but does not ask the linker for (emscripten's own
// SDL2 build adds them the same way): listed as the needs of one function that is always kept.
mergeInto(LibraryManager.library, {
  plintor_sdl_support__deps: ['$autoResumeAudioContext', '$dynCall'],
  plintor_sdl_support: function () {}
});
