// The page around the editor: its start-up, the editor's sleep until input
// arrives, the sessions and the rescue, and the parts it is made of
// (page-screen.js, page-files.js, page-input.js), all sharing one `page`.
// Loaded before trkedit.js, which takes `Module` from here.
'use strict';

(function () {
  const browserTracks = '/tracks';
  const stateDirectory = '/state';
  const trackName = /\.trk$/i;
  const fontName = /^zarvel\.evf$/i;

  const canvas = document.getElementById('screen');
  const guide = document.getElementById('guide');
  const notice = document.getElementById('notice');
  const where = document.getElementById('where');

  // What the page knows of the editor and its files.
  const state = {
    directory: browserTracks,
    folder: null,           // the user's folder while one is open (a FileSystemDirectoryHandle)
    pendingFolder: null,    // the folder the next session works in
    folders: 0,             // folders opened so far, each mirrored in a directory of its own
    shownFiles: new Map(),  // name -> "mtime size" of the directory as last made to last
    shownState: new Map(),  // the same for everything under the state directory
    syncing: false,
    syncAgain: false,
    wake: null,
    timer: null,
    guide: null,
    running: false,
    scale: 0,
    frame: null,
  };

  function say(text) { notice.textContent = text; }

  // ---- the editor's sleep: it runs again only when input arrives ----

  function wake() {
    if (state.timer !== null) { clearTimeout(state.timer); state.timer = null; }
    const resolve = state.wake;
    state.wake = null;
    if (resolve) resolve();
  }

  function waitForInput(timeoutMs) {
    return new Promise(resolve => {
      state.wake = resolve;
      if (timeoutMs >= 0) state.timer = setTimeout(wake, timeoutMs);
    });
  }

  // What tests and benchmarks read of the page.
  const trkedit = window.trkedit = {
    ready: false, frames: 0, firstFrameAt: 0, lastFrameAt: 0, keyAt: 0, syncs: 0, synced: 0,
    idle: () => state.wake !== null && !state.syncing,
    guide: () => state.guide,
  };

  const page = { state, canvas, guide, notice, where, say, wake, trkedit, browserTracks, stateDirectory, trackName,
                 fontName };
  const { placeScreen, showFrame, showGuide } = window.trkeditPage.screen(page);
  const { listing, treeListing, filesSettled, addFiles, download, showWhere, changeDirectory, sessionStarted,
          offerDownload, openFolder } = window.trkeditPage.files(page);
  const { onKey, onPointer } = window.trkeditPage.input(page);

  // The rescue is written by the editor at its next pump (a file's sync
  // waits for the browser's storage, which only the editor's flow may do).
  function keepUnsaved() {
    if (!state.running) return;
    Module._trkedit_keep_unsaved();
    wake();
  }

  function unsavedKept(json) {
    const kept = JSON.parse(json);
    if (kept.outcome === 'kept') {
      say('The track was not saved: it is kept as ' + kept.name + ' beside the others.');
    } else if (kept.outcome === 'not_written') {
      say('The track was not saved, and no rescue track could be written: Download it.');
    }
  }

  function sessionEnded(json) {
    const ended = JSON.parse(json);
    state.running = ended.why !== 'quit';
    const rescue = ended.rescue;
    let text = ended.why === 'quit' ? 'The editor has ended (Alt-X). Press a key or click to start it again.' : '';
    if (rescue && rescue.outcome === 'kept') text += ' The track was not saved: it is kept as ' + rescue.name + '.';
    if (rescue && rescue.outcome === 'not_written') text += ' The track was not saved, and no rescue track could be written.';
    if (ended.quit && ended.quit.path) {
      const name = ended.quit.path.split('/').pop();
      say(text + ' The track was not saved: it is kept in the browser as ' + name + '. ');
      notice.appendChild(offerDownload(ended.quit.path, name));
      return;
    }
    if (text) say((ended.why === 'quit' ? '' : notice.textContent + ' ') + text.trim());
  }

  // ---- start-up ----

  // One tab at a time works on the tracks kept in the browser: a tab writes
  // the browser's storage as its own copy holds it, so a second tab's save
  // would drop the first's new tracks. A second tab waits, and starts once
  // the first is closed.
  function whenOnlyTab(start) {
    if (!navigator.locks) { start(); return; }
    let waiting = true;
    setTimeout(() => {
      if (waiting) say('trkedit is open in another tab of this browser, which works on the tracks kept here. ' +
                       'This one starts when that one is closed.');
    }, 300);
    navigator.locks.request('trkedit-browser-tracks', () => {
      waiting = false;
      say('');
      start();
      return new Promise(() => {});  // held for as long as the page lives
    });
  }

  window.Module = {
    canvas: canvas,
    print: text => console.log(text),
    printErr: text => console.error(text),
    preRun: [() => {
      FS.mkdir(browserTracks);
      FS.mount(IDBFS, {}, browserTracks);
      // What the editor keeps beside the tracks (XDG_STATE_HOME: the copies
      // of replaced or quit tracks) lasts in the browser's storage as well.
      FS.mkdir(stateDirectory);
      FS.mount(IDBFS, {}, stateDirectory);
      addRunDependency('tracks');
      whenOnlyTab(() => FS.syncfs(true, error => {
        if (error) say('The browser keeps no tracks here (' + error + '): save with Download.');
        state.shownFiles = listing(browserTracks);
        state.shownState = treeListing(stateDirectory);
        removeRunDependency('tracks');
      }));
    }],
    onRuntimeInitialized: () => {
      state.running = true;
      trkedit.ready = true;
      placeScreen();
      const tracks = [...state.shownFiles.keys()].filter(name => trackName.test(name));
      say(tracks.length ? '' : 'No tracks here yet: Add tracks' +
          (typeof window.showDirectoryPicker === 'function' ? ', or Open folder,' : '') +
          ' to bring yours, or start a new one on the page.');
      canvas.focus();
    },
    trkedit: { showFrame, showGuide, waitForInput, filesSettled, sessionStarted, sessionEnded, unsavedKept },
  };

  // Tracks kept in the browser are not cleared to make room, where the
  // browser grants it.
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});

  document.addEventListener('keydown', onKey);
  document.addEventListener('keyup', event => { if (event.key === 'Alt') event.preventDefault(); });
  for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel']) {
    canvas.addEventListener(type, onPointer);
  }
  canvas.addEventListener('pointerleave', () => {
    if (!trkedit.ready || !state.running) return;
    Module._trkedit_pointer_left();
    wake();
  });
  canvas.addEventListener('contextmenu', event => event.preventDefault());
  window.addEventListener('resize', placeScreen);

  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') keepUnsaved(); });
  window.addEventListener('pagehide', keepUnsaved);

  const openButton = document.getElementById('open-folder');
  if (typeof window.showDirectoryPicker === 'function') {
    openButton.hidden = false;
    openButton.addEventListener('click', openFolder);
  }
  document.getElementById('browser-tracks').addEventListener('click', () => {
    changeDirectory(browserTracks, null);
    say('Back to the tracks kept in this browser.');
  });
  const input = document.getElementById('add-tracks');
  input.addEventListener('change', () => { addFiles([...input.files]).finally(() => { input.value = ''; canvas.focus(); }); });
  document.getElementById('download').addEventListener('click', () => { download(); canvas.focus(); });

  document.addEventListener('dragover', event => { event.preventDefault(); document.body.classList.add('dropping'); });
  document.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
  document.addEventListener('drop', event => {
    event.preventDefault();
    document.body.classList.remove('dropping');
    addFiles([...event.dataTransfer.files]);
  });
  showWhere();
})();
