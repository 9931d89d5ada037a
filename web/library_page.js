// The canvas's pixel density, capped: beyond it more pixels only cost fill time (the page's
// ?density=N changes the cap). SDL sizes the canvas by this ratio.
//
// SDL asks WebGL whether a framebuffer is complete each time it draws into a texture (the
// drawer's cached layer, redrawn while a merge moves stones). The answer cannot change while the
// framebuffer keeps the same texture, and asking stalls until the GPU has done all the work
// queued so far: a whole frame's time on a phone or a software GPU. A framebuffer found complete
// with a texture is taken as complete for as long as it holds that texture.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    var cap = (Module.gdPage && Module.gdPage.densityCap) || 2;
    return Math.min(ratio, cap);
  },
  $gdFramebufferStatus: function (target) {
    var COMPLETE = 0x8CD5;
    var framebuffer = GLctx.getParameter(0x8CA6 /* FRAMEBUFFER_BINDING */);
    var texture = framebuffer && GLctx.getFramebufferAttachmentParameter(
      target, 0x8CE0 /* COLOR_ATTACHMENT0 */, 0x8CD1 /* ATTACHMENT_OBJECT_NAME */);
    var known = Module.gdCompleteFramebuffers ||
                (Module.gdCompleteFramebuffers = new WeakMap());
    if (texture && known.get(framebuffer) === texture) return COMPLETE;
    var status = GLctx.checkFramebufferStatus(target);
    if (texture && status === COMPLETE) known.set(framebuffer, texture);
    return status;
  },
  glCheckFramebufferStatus__deps: ['$gdFramebufferStatus'],
  glCheckFramebufferStatus: function (target) { return gdFramebufferStatus(target); },
  emscripten_glCheckFramebufferStatus__deps: ['$gdFramebufferStatus'],
  emscripten_glCheckFramebufferStatus: function (target) { return gdFramebufferStatus(target); },
});
