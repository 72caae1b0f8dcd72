// The page's screen: the canvas the editor paints, scaled by whole
// multiples, and the guide beside it as text of the page. A part of the
// page's script (trkedit-page.js), sharing its `page`.
'use strict';

window.trkeditPage = window.trkeditPage || {};

window.trkeditPage.screen = function (page) {
  const { state, canvas, guide, trkedit } = page;
  const context = canvas.getContext('2d', { alpha: false });

  // The largest whole multiple of the picture, in the display's own pixels,
  // that fits beside the guide; a screen too small for one is shown shrunk
  // to fit.
  function placeScreen() {
    const ratio = window.devicePixelRatio || 1;
    const guideWidth = guide.hidden ? 0 : Math.min(guide.offsetWidth || 0, 480);
    const roomW = Math.max(160, window.innerWidth - guideWidth - 48) * ratio;
    const roomH = Math.max(100, window.innerHeight - canvas.getBoundingClientRect().top - 40) * ratio;
    const fit = Math.min(roomW / canvas.width, roomH / canvas.height);
    const scale = (fit >= 1 ? Math.floor(fit) : fit) / ratio;
    if (scale !== state.scale) {
      state.scale = scale;
      canvas.style.width = (canvas.width * scale) + 'px';
      canvas.style.height = (canvas.height * scale) + 'px';
    }
  }

  function showFrame(pointer, width, height) {
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      state.scale = 0;
      placeScreen();
    }
    // One picture kept for every frame, so a frame makes no garbage.
    if (!state.frame || state.frame.width !== width || state.frame.height !== height) {
      state.frame = new ImageData(width, height);
    }
    state.frame.data.set(new Uint8ClampedArray(Module.HEAPU8.buffer, pointer, width * height * 4));
    context.putImageData(state.frame, 0, 0);
    trkedit.frames += 1;
    trkedit.lastFrameAt = performance.now();
    if (trkedit.frames === 1) trkedit.firstFrameAt = trkedit.lastFrameAt;
  }

  function showGuide(json) {
    const facts = JSON.parse(json);
    state.guide = facts;
    // The tab names the track's file, marked while it is not saved.
    document.title = (facts.unsaved ? '* ' : '') + (facts.file || 'new track') + ' - trkedit';
    const wasHidden = guide.hidden;
    guide.hidden = !facts.shown;
    const lines = document.createDocumentFragment();
    for (const line of facts.lines) {
      const element = document.createElement(line.heading ? 'h2' : 'div');
      element.className = line.heading ? 'heading' : 'line';
      element.textContent = line.text;
      lines.appendChild(element);
    }
    guide.replaceChildren(lines);
    if (wasHidden !== guide.hidden) placeScreen();
  }

  return { placeScreen, showFrame, showGuide };
};
