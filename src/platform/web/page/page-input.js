// The page's input: key presses and the pointer handed to the editor, the
// browser's own keys left to it. A part of the page's script
// (trkedit-page.js), sharing its `page`.
'use strict';

window.trkeditPage = window.trkeditPage || {};

window.trkeditPage.input = function (page) {
  const { state, canvas, say, wake, trkedit } = page;

  function modifiers(event) {
    return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) | (event.metaKey ? 8 : 0);
  }

  // Ctrl with these stays the browser's (reload, close, new tab or window,
  // the address bar), and so does a copy of text selected in the guide.
  const browserKeeps = new Set(['KeyR', 'KeyW', 'KeyT', 'KeyN', 'KeyQ', 'KeyL']);
  function keptByBrowser(event) {
    if (!event.ctrlKey && !event.metaKey) return false;
    if (browserKeeps.has(event.code)) return true;
    return event.code === 'KeyC' && String(window.getSelection()) !== '';
  }

  function onKey(event) {
    if (!trkedit.ready || event.isComposing || event.target instanceof HTMLInputElement || keptByBrowser(event)) {
      return;
    }
    if (!state.running) {
      if (!['Shift', 'Control', 'Alt', 'Meta'].includes(event.key)) { state.running = true; say(''); wake(); }
      return;
    }
    const taken = Module.ccall('trkedit_key', 'number', ['string', 'string', 'number'],
                               [event.code, event.key, modifiers(event)]);
    // Alt alone would move the focus to the browser's menu on some systems.
    if (taken || event.key === 'Alt' || event.key === 'F10') event.preventDefault();
    if (taken) { trkedit.keyAt = performance.now(); wake(); }
  }

  // Picture pixel under a pointer event.
  function pointerAt(event) {
    const box = canvas.getBoundingClientRect();
    const x = Math.floor((event.clientX - box.left) * canvas.width / box.width);
    const y = Math.floor((event.clientY - box.top) * canvas.height / box.height);
    return [Math.min(Math.max(x, 0), canvas.width - 1), Math.min(Math.max(y, 0), canvas.height - 1)];
  }

  let lastPointer = '';
  function onPointer(event) {
    if (!trkedit.ready) return;
    if (!state.running) {
      if (event.type === 'pointerdown') { state.running = true; say(''); wake(); }
      return;
    }
    // A touch is the left button.
    const buttons = event.pointerType === 'touch' ? (event.type === 'pointerup' ? 0 : 1) : (event.buttons & 7);
    const [x, y] = pointerAt(event);
    const key = x + ',' + y + ',' + buttons + ',' + event.altKey;
    if (key === lastPointer) return;
    lastPointer = key;
    if (event.type === 'pointerdown') { canvas.focus(); canvas.setPointerCapture(event.pointerId); }
    event.preventDefault();
    Module._trkedit_pointer(x, y, buttons, event.altKey ? 1 : 0);
    wake();
  }

  return { onKey, onPointer };
};
