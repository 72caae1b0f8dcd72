// What the web page's tests share: the page served on 127.0.0.1 at a port of
// the system's choosing, Debian's chromium, the key scripts of
// trkedit-headless played into the page, and the same script run by
// trkedit-headless as the reference.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { chromium } = require('playwright-core');

const pageDir = process.env.TRKEDIT_WEB_DIR;
const headless = process.env.TRKEDIT_HEADLESS;
const render = process.env.TRKEDIT_RENDER;
const examples = process.env.TRKEDIT_EXAMPLES;

const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm' };

// The page's folder, and nothing outside it.
function serve() {
  const server = http.createServer((request, response) => {
    const wanted = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(pageDir, path.normalize(wanted === '/' ? '/index.html' : wanted));
    if (!file.startsWith(pageDir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    response.end(fs.readFileSync(file));
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function launch() {
  return chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: ['--no-sandbox'] });
}

// A page of its own (its own browser storage) with the editor started.
async function openPage(browser, server, options = {}) {
  const context = await browser.newContext({ viewport: { width: 1400, height: 900 }, ...options });
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', error => page.errors.push(error.message));
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await settled(page);
  return page;
}

// The editor asleep again, waiting for input.
async function settled(page) {
  await page.waitForFunction(() => window.trkedit && window.trkedit.ready && window.trkedit.frames > 0 &&
                                   window.trkedit.idle());
}

async function addTracks(page, names) {
  await page.setInputFiles('#add-tracks', names.map(name => path.join(examples, name)));
  await page.waitForFunction(count => document.getElementById('notice').textContent.startsWith('Added') ||
                                      document.getElementById('notice').textContent.startsWith('Not added'),
                             names.length);
  await settled(page);
}

// Where the centre of a cell is on the page, in CSS pixels.
async function cellPoint(page, column, row) {
  const box = await page.locator('#screen').boundingBox();
  const size = await page.evaluate(() => [document.getElementById('screen').width, document.getElementById('screen').height]);
  const cellW = size[0] / 40;
  const cellH = size[1] / 30 | 0;
  return { x: box.x + (column * cellW + cellW / 2) * box.width / size[0],
           y: box.y + (row * cellH + cellH / 2) * box.height / size[1] };
}

const namedKeys = {
  Enter: 'Enter', LF: 'Control+Enter', Esc: 'Escape', Tab: 'Tab', Backspace: 'Backspace', Up: 'ArrowUp',
  Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight', Home: 'Home', End: 'End', PgUp: 'PageUp',
  PgDn: 'PageDown', Ins: 'Insert', Del: 'Delete',
};

// One token of a trkedit-headless script, as a person does it in the page.
async function play(page, token) {
  const special = /^<(.*)>$/.exec(token);
  if (!special) {
    await page.keyboard.type(token);
  } else if (special[1] === 'Idle') {
    // A person is never quicker than the page: it is idle between any two inputs.
  } else if (namedKeys[special[1]]) {
    await page.keyboard.press(namedKeys[special[1]]);
  } else if (/^F\d+$/.test(special[1])) {
    await page.keyboard.press(special[1]);
  } else if (/^Alt-[A-Z]$/.test(special[1])) {
    await page.keyboard.press('Alt+Key' + special[1][4]);
  } else if (/^Ctrl-[A-Z]$/.test(special[1])) {
    await page.keyboard.press('Control+Key' + special[1][5]);
  } else {
    const click = /^Click:([LR]),(\d+),(\d+)$/.exec(special[1]);
    if (!click) throw new Error('no way to play ' + token + ' in the page');
    const point = await cellPoint(page, Number(click[2]), Number(click[3]));
    await page.mouse.click(point.x, point.y, { button: click[1] === 'L' ? 'left' : 'right' });
  }
  await settled(page);
}

async function playScript(page, script) {
  for (const token of script.trim().split(/\s+/)) await play(page, token);
}

// The same script run by trkedit-headless over the same tracks: the files
// it leaves and the track in memory.
function reference(trackNames, script) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'trkedit-web-'));
  for (const name of trackNames) fs.copyFileSync(path.join(examples, name), path.join(dir, name));
  const trackOut = path.join(dir, '..', path.basename(dir) + '.track');
  execFileSync(headless, ['--keys', script, '--track-out', trackOut], { cwd: dir });
  const files = {};
  for (const name of fs.readdirSync(dir)) files[name] = fs.readFileSync(path.join(dir, name));
  const track = fs.readFileSync(trackOut);
  fs.rmSync(dir, { recursive: true });
  fs.rmSync(trackOut);
  return { files, track };
}

// The files of the editor's directory in the page, and the track in memory.
async function pageFiles(page) {
  const listed = await page.evaluate(() => {
    const dir = Module.UTF8ToString(Module._trkedit_directory());
    const files = {};
    for (const name of FS.readdir(dir)) {
      if (name !== '.' && name !== '..') files[name] = Array.from(FS.readFile(dir + '/' + name));
    }
    const at = Module._trkedit_track();
    return { files, track: Array.from(Module.HEAPU8.slice(at, at + 1802)) };
  });
  const files = {};
  for (const [name, bytes] of Object.entries(listed.files)) files[name] = Buffer.from(bytes);
  return { files, track: Buffer.from(listed.track) };
}

async function guideText(page) {
  return page.evaluate(() => document.getElementById('guide').innerText);
}

// The cells where the canvas differs from trkedit-render's picture of a
// track (decoded by the browser; with `font`, in that font), the pointer's
// cell compared inverted, as "column,row" names; or why they cannot be
// compared.
async function cellsUnlikeRender(page, trackName, pointerCell, font) {
  const out = path.join(os.tmpdir(), `trkedit-web-${process.pid}.png`);
  execFileSync(render, [path.join(examples, trackName), '-o', out, ...(font ? ['--font', font] : [])]);
  const png = fs.readFileSync(out).toString('base64');
  fs.rmSync(out);
  return page.evaluate(async ({ data, pointer }) => {
    const bytes = Uint8Array.from(atob(data), c => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const screen = document.getElementById('screen');
    if (bitmap.width !== screen.width || bitmap.height !== screen.height) {
      return [`sizes ${bitmap.width}x${bitmap.height} and ${screen.width}x${screen.height}`];
    }
    const picture = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    picture.drawImage(bitmap, 0, 0);
    const drawn = picture.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const shown = screen.getContext('2d').getImageData(0, 0, screen.width, screen.height).data;
    const cellW = screen.width / 40;
    const cellH = Math.floor(screen.height / 30);
    const differing = new Set();
    for (let y = 0; y < screen.height; y++) {
      for (let x = 0; x < screen.width; x++) {
        const cell = `${Math.floor(x / cellW)},${Math.floor(y / cellH)}`;
        const inverted = cell === pointer;
        const i = 4 * (y * screen.width + x);
        for (let c = 0; c < 3; c++) {
          if (shown[i + c] !== (inverted ? 255 - drawn[i + c] : drawn[i + c])) differing.add(cell);
        }
      }
    }
    return [...differing];
  }, { data: png, pointer: `${pointerCell.column},${pointerCell.row}` });
}

module.exports = {
  serve, launch, openPage, settled, addTracks, cellPoint, play, playScript, reference, pageFiles, guideText,
  cellsUnlikeRender, examples,
};
