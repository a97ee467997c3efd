// SDL sizes the canvas's drawing buffer by the device's pixel ratio; the game gives it a ratio
// within its pixel budget instead (Module.qrDrawRatio, set by src/app/web/browser_main.cpp).
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    return Module.qrDrawRatio || 1;
  },
});
