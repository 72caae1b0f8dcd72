// The page around the editor: the canvas it paints, the guide beside it, the
// keys and the pointer handed to it, and its files: the tracks kept in the
// browser (IndexedDB, through emscripten's IDBFS), or a folder of the user's
// that the page mirrors and writes back. Loaded before trkedit.js, which
// takes `Module` from here.
'use strict';

(function () {
  const browserTracks = '/tracks';
  const stateDirectory = '/state';
  const trackName = /\.trk$/i;
  const fontName = /^zarvel\.evf$/i;

  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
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

  // A name from outside (a dropped file, the user's folder) that may become
  // a file here: a plain name, a track or the editor's font, nothing hidden.
  function acceptedName(name) {
    return typeof name === 'string' && name.length > 0 && name.length <= 255 && !name.startsWith('.') &&
           !/[\/\\\0]/.test(name) && (trackName.test(name) || fontName.test(name));
  }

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

  // ---- the screen ----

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

  // ---- the guide, as text of the page ----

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

  // ---- the files ----

  function listing(directory) {
    const files = new Map();
    for (const name of FS.readdir(directory)) {
      if (name === '.' || name === '..') continue;
      const stat = FS.stat(directory + '/' + name);
      if (FS.isFile(stat.mode)) files.set(name, stat.mtime.getTime() + ' ' + stat.size);
    }
    return files;
  }

  function treeListing(directory, files = new Map()) {
    for (const name of FS.readdir(directory)) {
      if (name === '.' || name === '..') continue;
      const at = directory + '/' + name;
      const stat = FS.stat(at);
      if (FS.isDir(stat.mode)) treeListing(at, files);
      else files.set(at, stat.mtime.getTime() + ' ' + stat.size);
    }
    return files;
  }

  function sameListing(a, b) {
    return a.size === b.size && [...a].every(([name, stamp]) => b.get(name) === stamp);
  }

  function syncBrowserStorage() {
    if (state.syncing) { state.syncAgain = true; return; }
    state.syncing = true;
    trkedit.syncs += 1;
    FS.syncfs(false, error => {
      state.syncing = false;
      if (error) say('The browser did not keep the tracks: ' + error + '. Download them to keep them.');
      trkedit.synced += 1;
      if (state.syncAgain) { state.syncAgain = false; syncBrowserStorage(); }
    });
  }

  // The user's folder gets every track the editor wrote in its mirror. A
  // browser's writable file replaces the file only when it is closed, so a
  // failed write leaves the old track there.
  async function writeBackToFolder(folder, directory, names) {
    for (const name of names) {
      if (!trackName.test(name)) continue;
      try {
        const bytes = FS.readFile(directory + '/' + name);
        const handle = await folder.getFileHandle(name, { create: true });
        const writable = await handle.createWritable();
        await writable.write(bytes);
        await writable.close();
      } catch (error) {
        say('Could not write ' + name + ' into the folder: ' + error.message +
            '. It is still in the page: Download keeps it.');
      }
    }
  }

  // The editor is idle: what it wrote since last time is made to last.
  function filesSettled() {
    const kept = treeListing(stateDirectory);
    if (!sameListing(kept, state.shownState)) {
      state.shownState = kept;
      syncBrowserStorage();
    }
    let now;
    try { now = listing(state.directory); } catch (error) { return; }
    const changed = [];
    for (const [name, stamp] of now) {
      if (state.shownFiles.get(name) !== stamp) changed.push(name);
    }
    const removed = [...state.shownFiles.keys()].some(name => !now.has(name));
    state.shownFiles = now;
    if (changed.length === 0 && !removed) return;
    if (state.folder) {
      writeBackToFolder(state.folder, state.directory, changed);
    } else {
      syncBrowserStorage();
    }
  }

  function existingNameLike(name) {
    const lower = name.toLowerCase();
    for (const present of FS.readdir(state.directory)) {
      if (present.toLowerCase() === lower) return present;
    }
    return null;
  }

  // Tracks from outside into the editor's directory. A track already there
  // under that name is never replaced: the editor's own save keeps it safe.
  async function addFiles(files) {
    const added = [];
    const refused = [];
    for (const file of files) {
      if (!acceptedName(file.name)) { refused.push(file.name + ' (not a .trk file)'); continue; }
      if (existingNameLike(file.name)) { refused.push(file.name + ' (one is already here)'); continue; }
      const bytes = new Uint8Array(await file.arrayBuffer());
      FS.writeFile(state.directory + '/' + file.name, bytes);
      added.push(file.name);
    }
    filesSettled();
    const parts = [];
    if (added.some(name => trackName.test(name))) {
      parts.push('Added ' + added.join(', ') + ': Alt-D lists the tracks.');
    } else if (added.length) {
      parts.push('Added ' + added.join(', ') + '.');
    }
    if (added.some(name => fontName.test(name))) {
      parts.push('The editor reads its font as it starts: Alt-X, then a key, starts it again with it.');
    }
    if (refused.length) parts.push('Not added: ' + refused.join(', ') + '.');
    say(parts.join(' '));
  }

  function download() {
    const pointer = Module._trkedit_track();
    if (!pointer) { say('No track to download: the editor is not running.'); return; }
    const bytes = Module.HEAPU8.slice(pointer, pointer + 1802);
    const named = state.guide && state.guide.file ? state.guide.file : 'TRACK.TRK';
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = named.split('/').pop();
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    say('Downloaded the track on the page as ' + link.download +
        (state.guide && state.guide.unsaved ? ' (with the changes not saved yet).' : '.'));
  }

  function showWhere() {
    where.textContent = state.folder ? 'Tracks in the folder "' + state.folder.name + '"'
                                     : 'Tracks kept in this browser';
    document.getElementById('browser-tracks').hidden = !state.folder;
  }

  // The editor starts again in `directory`; the session there ends first,
  // keeping an unsaved track as its rescue.
  function changeDirectory(directory, folder) {
    state.pendingFolder = folder;
    Module.ccall('trkedit_change_directory', null, ['string'], [directory]);
    wake();
    canvas.focus();
  }

  // The session before has settled its files where it worked (an unsaved
  // track kept there); the page's files are the new directory's from now.
  function sessionStarted(directory) {
    if (directory === state.directory) return;
    state.directory = directory;
    state.folder = directory === browserTracks ? null : state.pendingFolder;
    state.pendingFolder = null;
    state.shownFiles = listing(directory);
    showWhere();
  }

  // A file of the page's own file system given to the user.
  function offerDownload(file, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([FS.readFile(file)], { type: 'application/octet-stream' }));
    link.download = name;
    link.textContent = 'Download it';
    return link;
  }

  async function openFolder() {
    let folder;
    try {
      folder = await window.showDirectoryPicker({ mode: 'readwrite' });
    } catch (error) {
      return;  // the user changed their mind
    }
    state.folders += 1;
    const directory = '/folder' + state.folders;
    FS.mkdir(directory);
    let count = 0;
    for await (const [name, handle] of folder.entries()) {
      if (handle.kind !== 'file' || !acceptedName(name)) continue;
      const file = await handle.getFile();
      FS.writeFile(directory + '/' + name, new Uint8Array(await file.arrayBuffer()));
      count += 1;
    }
    changeDirectory(directory, folder);
    say('Opened the folder "' + folder.name + '": ' + count + ' file' + (count === 1 ? '' : 's') +
        '. Saves write into it.');
  }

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

  // ---- input ----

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

  // What tests and benchmarks read of the page.
  const trkedit = window.trkedit = {
    ready: false, frames: 0, firstFrameAt: 0, lastFrameAt: 0, keyAt: 0, syncs: 0, synced: 0,
    idle: () => state.wake !== null && !state.syncing,
    guide: () => state.guide,
  };

  // Tracks kept in the browser are not cleared to make room, where the
  // browser grants it.
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});

  document.addEventListener('keydown', onKey);
  document.addEventListener('keyup', event => { if (event.key === 'Alt') event.preventDefault(); });
  for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel']) {
    canvas.addEventListener(type, onPointer);
  }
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
