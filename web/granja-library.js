// Functions the browser build's C and C++ code calls, replacing Emscripten's own where the game
// wants something else.

// SDL's audio calls these from JavaScript, where the linker does not see them: kept by name.
DEFAULT_LIBRARY_FUNCS_TO_INCLUDE.push('$autoResumeAudioContext', '$dynCall');

mergeInto(LibraryManager.library, {
  // SDL draws at this many pixels per CSS pixel. Phones report 3 or more; beyond 2 the farm's
  // pixel art gains nothing and every frame costs more than twice as much to fill.
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    return Math.min(ratio, 2.0);
  },
});
