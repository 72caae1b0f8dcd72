// The web page in Debian's chromium: the editor as a person meets it there,
// each script checked against trkedit-headless running the same keys.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const web = require('./support.js');

let server;
let browser;
test.before(async () => {
  server = await web.serve();
  browser = await web.launch();
});
test.after(async () => {
  await browser.close();
  server.close();
});

// Scripts as trkedit-headless takes them; the page must leave the same
// files and the same track in memory. `inPage`: what a person does in the
// page for the same keys, where the two differ.
const scripts = [
  { name: 'pick and place with the mouse and the keys, a name typed, saved',
    script: '<Alt-D> <LF> <Click:R,33,10> <Click:L,5,5> <Right> <Right> <Down> <LF> <Down> <Down> <Enter> ' +
            '<Click:L,32,0> <Right> WEB <Alt-S>' },
  { name: 'undo and redo of placings',
    script: '<Alt-D> <LF> <Click:R,34,11> <Click:L,8,8> <Idle> <Click:L,9,8> <Alt-Z> <Alt-Z> <Alt-Y>' },
  { name: 'Esc, then a letter, is Alt with it: Esc S saves',
    script: '<Alt-D> <LF> <Click:R,35,12> <Click:L,6,6> <Click:L,32,0> <Right> ESC <Alt-S>',
    inPage: '<Alt-D> <LF> <Click:R,35,12> <Click:L,6,6> <Click:L,32,0> <Right> ESC <Esc> s' },
  { name: 'a count, rows shifted, the track list and a second load',
    script: '<Alt-D> <LF> 3 <Down> <F7> <Alt-D> <Down> <LF>' },
];

for (const { name, script, inPage } of scripts) {
  test(name, async () => {
    const page = await web.openPage(browser, server);
    await web.addTracks(page, ['country.trk', 'desert.trk']);
    await web.playScript(page, inPage || script);
    const expected = web.reference(['country.trk', 'desert.trk'], script);
    const got = await web.pageFiles(page);
    assert.deepEqual(Object.keys(got.files).sort(), Object.keys(expected.files).sort());
    for (const file of Object.keys(expected.files)) {
      assert.ok(got.files[file].equals(expected.files[file]), file + ' differs from trkedit-headless\'s');
    }
    assert.ok(got.track.equals(expected.track), 'the track in memory differs from trkedit-headless\'s');
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
}

test('a saved track is there after a reload, byte for byte, and loads from the list', async () => {
  const page = await web.openPage(browser, server);
  await web.addTracks(page, ['country.trk']);
  const script = '<Alt-D> <LF> <Click:R,33,10> <Click:L,5,5> <Click:L,32,0> <Right> WEB <Alt-S>';
  await web.playScript(page, script);
  const saved = web.reference(['country.trk'], script).files['CWEBTRY.TRK'];
  assert.equal(saved.length, 1802);
  // The browser's storage is written once the editor is idle.
  await page.waitForFunction(() => window.trkedit.synced >= window.trkedit.syncs && window.trkedit.syncs > 0);
  await page.reload();
  await web.settled(page);
  const after = await web.pageFiles(page);
  assert.ok(after.files['CWEBTRY.TRK'].equals(saved));
  // The list is sorted: COUNTRY, then CWEBTRY.
  await web.playScript(page, '9 <Right> <LF>');
  const guide = await web.guideText(page);
  assert.match(guide, /File: CWEBTRY\.TRK/);
  assert.doesNotMatch(guide, /not saved/);
  assert.ok((await web.pageFiles(page)).track.equals(saved));
  await page.context().close();
});

test('the canvas shows a loaded track pixel for pixel as trkedit-render draws it, the pointer while it is over it', async () => {
  const page = await web.openPage(browser, server);
  await web.addTracks(page, ['tropical.trk']);
  await web.playScript(page, '<Alt-D> <LF>');
  // The pointer over a cell of its own, away from the cursor.
  const pointerCell = { column: 20, row: 15 };
  const point = await web.cellPoint(page, pointerCell.column, pointerCell.row);
  await page.mouse.move(point.x, point.y);
  await web.settled(page);
  const differing = await web.cellsUnlikeRender(page, 'tropical.trk', pointerCell);
  // Only the text cursor's cell, which a picture leaves out.
  assert.ok(differing.length <= 1 && differing.every(cell => /^\d+,\d+$/.test(cell)),
            'cells that differ: ' + differing.join(' '));
  // The pointer is drawn only while it is over the canvas, as in the window.
  await page.mouse.move(2, 2);
  await web.settled(page);
  const away = await web.cellsUnlikeRender(page, 'tropical.trk', { column: -1, row: -1 });
  assert.deepEqual(away, differing);
  await page.context().close();
});

test('Add tracks takes .trk files only and never replaces one that is there', async () => {
  const page = await web.openPage(browser, server);
  await web.addTracks(page, ['country.trk']);
  const before = (await web.pageFiles(page)).files['country.trk'];
  const other = path.join(require('node:os').tmpdir(), `trkedit-web-${process.pid}`);
  fs.mkdirSync(other, { recursive: true });
  fs.copyFileSync(path.join(web.examples, 'city.trk'), path.join(other, 'COUNTRY.TRK'));
  fs.writeFileSync(path.join(other, 'notes.txt'), 'not a track');
  await page.setInputFiles('#add-tracks', [path.join(other, 'COUNTRY.TRK'), path.join(other, 'notes.txt')]);
  await page.waitForFunction(() => document.getElementById('notice').textContent.startsWith('Not added'));
  const notice = await page.textContent('#notice');
  assert.match(notice, /COUNTRY\.TRK \(one is already here\)/);
  assert.match(notice, /notes\.txt \(not a \.trk file\)/);
  const files = (await web.pageFiles(page)).files;
  assert.deepEqual(Object.keys(files), ['country.trk']);
  assert.ok(files['country.trk'].equals(before));
  fs.rmSync(other, { recursive: true });
  await page.context().close();
});

test('the guide is text of the page: the file, the cursor, why Alt-R cannot run, F1', async () => {
  const page = await web.openPage(browser, server);
  await web.addTracks(page, ['country.trk']);
  await web.playScript(page, '<Alt-D> <LF>');
  let guide = await web.guideText(page);
  assert.match(guide, /File: country\.trk/);
  assert.match(guide, /Alt-S save/);
  assert.equal(await page.title(), 'country.trk - trkedit');
  await web.playScript(page, '<Alt-R>');
  guide = await web.guideText(page);
  assert.match(guide.replace(/\s+/g, ' '), /a web page cannot run the game: Download the track and play it under DOSBox/);
  await web.playScript(page, '<Click:R,33,10> <Click:L,5,5>');
  assert.equal(await page.title(), '* country.trk - trkedit');
  await web.playScript(page, '<F1>');
  assert.equal(await page.isVisible('#guide'), false);
  await web.playScript(page, '<F1>');
  assert.equal(await page.isVisible('#guide'), true);
  await page.context().close();
});

test('an idle page draws nothing and runs no editor pass', async () => {
  const page = await web.openPage(browser, server);
  await web.addTracks(page, ['country.trk']);
  await web.playScript(page, '<Alt-D> <LF>');
  const frames = await page.evaluate(() => window.trkedit.frames);
  await page.waitForTimeout(700);
  assert.equal(await page.evaluate(() => window.trkedit.frames), frames);
  assert.equal(await page.evaluate(() => window.trkedit.idle()), true);
  await page.context().close();
});

test('a touch is the left button', async () => {
  const page = await web.openPage(browser, server, { hasTouch: true });
  await web.addTracks(page, ['country.trk']);
  await web.playScript(page, '<Alt-D> <LF> <Click:R,33,10>');
  const point = await web.cellPoint(page, 5, 5);
  await page.touchscreen.tap(point.x, point.y);
  await web.settled(page);
  const expected = web.reference(['country.trk'], '<Alt-D> <LF> <Click:R,33,10> <Click:L,5,5>');
  assert.ok((await web.pageFiles(page)).track.equals(expected.track));
  await page.context().close();
});

test('a hidden page keeps the unsaved track as a rescue track, once for each version, in one file', async () => {
  const page = await web.openPage(browser, server);
  await web.addTracks(page, ['country.trk']);
  await web.playScript(page, '<Alt-D> <LF> <Click:R,33,10> <Click:L,5,5>');
  const hide = () => page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await hide();
  await web.settled(page);
  await hide();
  await web.settled(page);
  let { files, track } = await web.pageFiles(page);
  assert.deepEqual(Object.keys(files).sort(), ['RESCUE.TRK', 'country.trk']);
  assert.ok(files['RESCUE.TRK'].equals(track));
  assert.match(await page.textContent('#notice'), /kept as RESCUE\.TRK/);
  // More work, hidden again: the same rescue track holds the newer version.
  await web.playScript(page, '<Click:L,6,5>');
  await hide();
  await web.settled(page);
  ({ files, track } = await web.pageFiles(page));
  assert.deepEqual(Object.keys(files).sort(), ['RESCUE.TRK', 'country.trk']);
  assert.ok(files['RESCUE.TRK'].equals(track));
  await page.context().close();
});

// A folder of the user's, as the File System Access API hands it to the
// page: here a stand-in kept in the page, so the test sees what is written.
function fakeFolder(files) {
  const stored = new Map(Object.entries(files).map(([name, bytes]) => [name, new Uint8Array(bytes)]));
  window.folderFiles = stored;
  const fileHandle = name => ({
    kind: 'file', name,
    getFile: async () => new File([stored.get(name)], name),
    createWritable: async () => {
      const parts = [];
      return { write: async data => { parts.push(new Uint8Array(data)); },
               close: async () => { stored.set(name, new Uint8Array(await new Blob(parts).arrayBuffer())); } };
    },
  });
  const folder = {
    kind: 'directory', name: 'my tracks',
    entries: async function* () { for (const name of [...stored.keys()]) yield [name, fileHandle(name)]; },
    getFileHandle: async (name, options) => {
      if (!stored.has(name) && !(options && options.create)) throw new DOMException('not found', 'NotFoundError');
      if (!stored.has(name)) stored.set(name, new Uint8Array());
      return fileHandle(name);
    },
  };
  window.showDirectoryPicker = async () => folder;
}

test('Open folder: its tracks are listed and loaded, and a save is written into it', async () => {
  const context = await browser.newContext({ viewport: { width: 1400, height: 900 } });
  await context.addInitScript(fakeFolder, {
    'country.trk': [...fs.readFileSync(path.join(web.examples, 'country.trk'))],
    'notes.txt': [...Buffer.from('not a track')],
  });
  const page = await context.newPage();
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await web.settled(page);
  await page.click('#open-folder');
  await page.waitForFunction(() => document.getElementById('notice').textContent.startsWith('Opened'));
  await web.settled(page);
  assert.match(await page.textContent('#where'), /my tracks/);
  const script = '<LF> <Click:R,33,10> <Click:L,5,5> <Click:L,32,0> <Right> WEB <Alt-S>';
  await web.playScript(page, script);
  const saved = web.reference(['country.trk'], script).files['CWEBTRY.TRK'];
  await page.waitForFunction(() => window.folderFiles.has('CWEBTRY.TRK') && window.folderFiles.get('CWEBTRY.TRK').length);
  const written = await page.evaluate(() => Array.from(window.folderFiles.get('CWEBTRY.TRK')));
  assert.ok(Buffer.from(written).equals(saved));
  // Only tracks come in from the folder: the editor's directory holds no notes.txt.
  assert.deepEqual(Object.keys((await web.pageFiles(page)).files).sort(), ['CWEBTRY.TRK', 'country.trk']);
  await context.close();
});

test('an Alt + left drag marks a block, shown on the canvas; Alt-F fills it as placing on each cell would', async () => {
  const page = await web.openPage(browser, server);
  await web.addTracks(page, ['country.trk']);
  await web.playScript(page, '<Alt-D> <LF> <Click:R,33,10>');
  const before = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    return Array.from(canvas.getContext('2d').getImageData(5 * 16, 4 * 11, 1, 1).data);
  });
  const from = await web.cellPoint(page, 4, 4);
  const to = await web.cellPoint(page, 6, 5);
  await page.keyboard.down('Alt');
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(to.x, to.y, { steps: 4 });
  await page.mouse.up();
  await page.keyboard.up('Alt');
  await web.settled(page);
  // The block's cells are shown inverted; the editor placed nothing along the drag.
  const marked = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    return Array.from(canvas.getContext('2d').getImageData(5 * 16, 4 * 11, 1, 1).data);
  });
  assert.deepEqual(marked.slice(0, 3), before.slice(0, 3).map(c => 255 - c));
  const untouched = web.reference(['country.trk'], '<Alt-D> <LF> <Click:R,33,10>');
  assert.ok((await web.pageFiles(page)).track.equals(untouched.track));
  await web.playScript(page, '<Alt-F>');
  const placed = web.reference(['country.trk'], '<Alt-D> <LF> <Click:R,33,10> <Click:L,4,4> <Idle> <Click:L,5,4> ' +
                               '<Idle> <Click:L,6,4> <Idle> <Click:L,4,5> <Idle> <Click:L,5,5> <Idle> <Click:L,6,5>');
  assert.ok((await web.pageFiles(page)).track.equals(placed.track));
  await page.context().close();
});

test('Alt-X with unsaved changes keeps the track in the browser, offered for download; a key starts the editor again', async () => {
  const page = await web.openPage(browser, server);
  await web.addTracks(page, ['country.trk']);
  const script = '<Alt-D> <LF> <Click:R,33,10> <Click:L,5,5>';
  await web.playScript(page, script);
  await page.keyboard.press('Alt+KeyX');
  await page.waitForFunction(() => document.getElementById('notice').textContent.includes('has ended'));
  assert.match(await page.textContent('#notice'), /kept in the browser as country.*\.trk/i);
  const link = await page.getAttribute('#notice a', 'download');
  const kept = await page.evaluate(name => {
    const folder = '/state/trkedit/unsaved';
    const found = FS.readdir(folder).find(file => file === name);
    return found ? Array.from(FS.readFile(folder + '/' + found)) : null;
  }, link);
  assert.ok(Buffer.from(kept).equals(web.reference(['country.trk'], script).track));
  await page.keyboard.press('Space');
  await web.settled(page);
  assert.match(await web.guideText(page), /Ctrl-Enter or right click loads the name/);
  await page.reload();
  await web.settled(page);
  const after = await page.evaluate(() => FS.readdir('/state/trkedit/unsaved'));
  assert.ok(after.includes(link), 'the kept track lasts a reload');
  await page.context().close();
});

test('a zarvel.evf added beside the tracks is the page\'s font, as trkedit-render draws with it', async () => {
  const dir = fs.mkdtempSync(path.join(require('node:os').tmpdir(), 'trkedit-web-font-'));
  const font = path.join(dir, 'zarvel.evf');
  // 256 glyphs of 16 lines, each line a pattern of its own.
  fs.writeFileSync(font, Buffer.from(Array.from({ length: 4096 }, (_, i) => (i * 37 + (i >> 4) * 11) & 0xFF)));
  const page = await web.openPage(browser, server);
  await page.setInputFiles('#add-tracks', [path.join(web.examples, 'tropical.trk'), font]);
  await page.waitForFunction(() => document.getElementById('notice').textContent.startsWith('Added'));
  // The editor reads its font as it starts: Alt-X, then a key starts it again.
  await web.playScript(page, '<Alt-X>');
  await page.keyboard.press('Space');
  await web.settled(page);
  await web.playScript(page, '<LF>');
  const pointerCell = { column: 20, row: 15 };
  const point = await web.cellPoint(page, pointerCell.column, pointerCell.row);
  await page.mouse.move(point.x, point.y);
  await web.settled(page);
  const differing = await web.cellsUnlikeRender(page, 'tropical.trk', pointerCell, font);
  assert.ok(differing.length <= 1 && differing.every(cell => /^\d+,\d+$/.test(cell)),
            'cells that differ: ' + differing.join(' '));
  fs.rmSync(dir, { recursive: true });
  await page.context().close();
});

test('Download gives the track on the page under its file\'s name', async () => {
  const page = await web.openPage(browser, server, { acceptDownloads: true });
  await web.addTracks(page, ['country.trk']);
  const script = '<Alt-D> <LF> <Click:R,33,10> <Click:L,5,5>';
  await web.playScript(page, script);
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
  assert.equal(download.suggestedFilename(), 'country.trk');
  const bytes = fs.readFileSync(await download.path());
  assert.ok(bytes.equals(web.reference(['country.trk'], script).track));
  assert.match(await page.textContent('#notice'), /with the changes not saved yet/);
  await page.context().close();
});

test('a second tab waits for the first, whose tracks it would otherwise drop, and starts once it is closed', async () => {
  const first = await web.openPage(browser, server);
  const context = first.context();
  const second = await context.newPage();
  await second.goto(`http://127.0.0.1:${server.address().port}/`);
  await second.waitForFunction(() => document.getElementById('notice').textContent.includes('open in another tab'));
  assert.equal(await second.evaluate(() => window.trkedit.ready), false);
  await web.addTracks(first, ['country.trk']);
  await first.close();
  await web.settled(second);
  assert.ok('country.trk' in (await web.pageFiles(second)).files);
  await context.close();
});
