// The page's files: the tracks kept in the browser (emscripten's IDBFS) made
// to last, the user's folder mirrored and written back, tracks added from
// outside, the track downloaded. A part of the page's script
// (trkedit-page.js), sharing its `page`.
'use strict';

window.trkeditPage = window.trkeditPage || {};

window.trkeditPage.files = function (page) {
  const { state, canvas, where, say, wake, trkedit, browserTracks, stateDirectory, trackName, fontName } = page;

  // A name from outside (a dropped file, the user's folder) that may become
  // a file here: a plain name, a track or the editor's font, nothing hidden.
  function acceptedName(name) {
    return typeof name === 'string' && name.length > 0 && name.length <= 255 && !name.startsWith('.') &&
           !/[\/\\\0]/.test(name) && (trackName.test(name) || fontName.test(name));
  }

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

  return { listing, treeListing, filesSettled, addFiles, download, showWhere, changeDirectory, sessionStarted,
           offerDownload, openFolder };
};
