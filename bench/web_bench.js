// The web page's figures in Debian's chromium (headless): page load to the
// first frame, key to the next frame, the sizes of the page's files, memory
// after 1,000 edits, and the tab's CPU while idle. Run by bench/web_bench.sh;
// prints one JSON object. Not part of make test.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const web = require('../tests/web/support.js');

const idleSeconds = Number(process.env.IDLE_SECONDS || 10);

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}
function p99(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * 0.99))];
}

// Milliseconds from a key's press to the frame it caused, for `count` presses.
async function keyToFrame(page, keys, count) {
  const times = [];
  for (let i = 0; i < count; i++) {
    const before = await page.evaluate(() => window.trkedit.frames);
    await page.keyboard.press(keys[i % keys.length]);
    await page.waitForFunction(n => window.trkedit.frames > n && window.trkedit.idle(), before);
    times.push(await page.evaluate(() => window.trkedit.lastFrameAt - window.trkedit.keyAt));
  }
  return times;
}

// CPU time of the tab's threads over `seconds` with nothing happening.
async function idleCpu(page, seconds) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const metric = async name => (await cdp.send('Performance.getMetrics')).metrics.find(m => m.name === name).value;
  const task = await metric('TaskDuration');
  const script = await metric('ScriptDuration');
  const frames = await page.evaluate(() => window.trkedit.frames);
  await page.waitForTimeout(seconds * 1000);
  return {
    seconds,
    task_ms: ((await metric('TaskDuration')) - task) * 1000,
    script_ms: ((await metric('ScriptDuration')) - script) * 1000,
    frames: (await page.evaluate(() => window.trkedit.frames)) - frames,
  };
}

(async () => {
  const server = await web.serve();
  const browser = await web.launch();
  const result = { files: {} };
  for (const name of fs.readdirSync(process.env.TRKEDIT_WEB_DIR).sort()) {
    const bytes = fs.readFileSync(path.join(process.env.TRKEDIT_WEB_DIR, name));
    result.files[name] = { bytes: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length };
  }

  // Load to first frame, five fresh pages.
  const loads = [];
  for (let i = 0; i < 5; i++) {
    const page = await web.openPage(browser, server);
    loads.push(await page.evaluate(() => window.trkedit.firstFrameAt));
    await page.context().close();
  }
  result.load_to_first_frame_ms = { median: median(loads), all: loads };

  const page = await web.openPage(browser, server);
  await web.addTracks(page, ['desert.trk']);
  await web.playScript(page, '<Alt-D> <LF>');
  const moves = await keyToFrame(page, ['ArrowDown', 'ArrowUp'], 200);
  result.key_to_frame_ms = { cursor_move: { median: median(moves), p99: p99(moves) } };
  await web.playScript(page, '<Click:R,33,10> <Click:L,10,10>');
  const places = await keyToFrame(page, ['Enter'], 100);
  result.key_to_frame_ms.placement = { median: median(places), p99: p99(places) };

  // Live memory: the garbage collected first.
  const cdp = await page.context().newCDPSession(page);
  const memory = async () => {
    await cdp.send('HeapProfiler.collectGarbage');
    return page.evaluate(() => ({ wasm_bytes: Module.HEAPU8.length, js_heap_bytes: performance.memory.usedJSHeapSize }));
  };
  result.memory_before_edits = await memory();
  // 1,000 edits, each its own undo step: placements by click over the
  // whole grid, with another element picked for the second round.
  const box = await page.locator('#screen').boundingBox();
  const size = await page.evaluate(() => [document.getElementById('screen').width, document.getElementById('screen').height]);
  const at = (column, row) => [box.x + (column * 16 + 8) * box.width / size[0], box.y + (row * 11 + 5) * box.height / size[1]];
  for (let i = 0; i < 1000; i++) {
    if (i % 900 === 0) {
      const [x, y] = at(33 + i / 900, 11);
      await page.mouse.click(x, y, { button: 'right' });
    }
    const [x, y] = at(i % 30, Math.floor(i / 30) % 30);
    await page.mouse.click(x, y);
  }
  await web.settled(page);
  result.memory_after_1000_edits = await memory();

  result.idle = await idleCpu(page, idleSeconds);
  console.log(JSON.stringify(result, null, 2));
  await browser.close();
  server.close();
})();
