// Functions the browser build's C and C++ code calls, replacing Emscripten's own where the game
// wants something else.

// SDL's audio calls these from JavaScript, where the linker does not see them: kept by name.
DEFAULT_LIBRARY_FUNCS_TO_INCLUDE.push('$autoResumeAudioContext', '$dynCall');

mergeInto(LibraryManager.library, {
  // SDL draws at this many pixels per CSS pixel: the device's own, so that every canvas pixel is
  // one of the screen's (drawn at 2 and stretched, a phone of 2.6 or 3 shows the art and the
  // text soft). Above 3 (a few tablets' 3.5, 4) the last step is the browser's, by whole pixels
  // (the canvas's image-rendering: pixelated): the cost of filling grows with the square.
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    return Math.min(ratio, 3.0);
  },
});
