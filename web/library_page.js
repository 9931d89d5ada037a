// The canvas's pixel density, capped: beyond it more pixels only cost fill time (the page's
// ?density=N changes the cap). SDL sizes the canvas by this ratio.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    var cap = (Module.gdPage && Module.gdPage.densityCap) || 2;
    return Math.min(ratio, cap);
  },
});
