// The page in a real browser against the native command-line tool: the same sheets cell for
// cell, the same numbers bit for bit, the same files byte for byte, the sweeps within 1e-12, the
// diagnosis of the shipped measurements; the messages and markings a user sees; screenshots to
// look at. The figures measured in the page are printed and written to figures.json beside the
// screenshots.

import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
  launch, openPage, screenshot, engine, runCli, csvCells, tableCells, screenshots, sourceDir,
} from './browser.mjs';

let browser;
const figures = {};
const scratch = mkdtempSync(join(tmpdir(), 'offdesign-page-'));

before(async () => {
  browser = await launch();
});
after(async () => {
  await browser.close();
  writeFileSync(join(screenshots, 'figures.json'), `${JSON.stringify(figures, null, 2)}\n`);
  console.log('figures measured in the page:', JSON.stringify(figures, null, 2));
});

const trimmed = (rows) => rows.map((row) => row.map((cell) => cell.trim()));

// Two long texts equal, or where they first part.
function assertSameText(actual, expected, what) {
  if (actual === expected) return;
  let i = 0;
  while (i < actual.length && actual[i] === expected[i]) ++i;
  assert.fail(`${what}: differs at ${i}: page «${actual.slice(Math.max(0, i - 40), i + 40)}», native «${expected.slice(Math.max(0, i - 40), i + 40)}»`);
}

// A file given to the page through its file dialog, as a user picks it.
async function chooseFile(page, button, path) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click(button)]);
  await chooser.setFiles(path);
}

// The page's answer to a download it is asked for: the file's name and bytes.
async function downloaded(page, click) {
  const [download] = await Promise.all([page.waitForEvent('download'), click()]);
  const path = join(scratch, `${Date.now()}-${download.suggestedFilename()}`);
  await download.saveAs(path);
  return { name: download.suggestedFilename(), bytes: readFileSync(path) };
}

// The relative difference of two CSV tables' numbers, the texts otherwise equal.
function largestDifference(pageRows, nativeRows) {
  assert.equal(pageRows.length, nativeRows.length, 'rows');
  let largest = 0;
  pageRows.forEach((row, r) => {
    assert.equal(row.length, nativeRows[r].length, `columns of row ${r}`);
    row.forEach((cell, c) => {
      const other = nativeRows[r][c];
      const a = Number(cell.replace(',', '.'));
      const b = Number(other.replace(',', '.'));
      if (cell !== '' && other !== '' && Number.isFinite(a) && Number.isFinite(b)) {
        const scale = Math.max(Math.abs(a), Math.abs(b));
        if (scale > 0) largest = Math.max(largest, Math.abs(a - b) / scale);
      } else {
        assert.equal(cell, other, `row ${r}, column ${c}`);
      }
    });
  });
  return largest;
}

test('the address #example=1 loads example 1 and calculates: both sheets cell for cell as offdesign-cli', async () => {
  for (const number of [1, 2]) {
    const page = await openPage(browser, `#example=${number}`);
    assert.equal(await page.evaluate(() => location.hash), `#example=${number}&page=main`);
    for (const sheet of ['main', 'additional']) {
      const native = csvCells(runCli(['calc', '--example', String(number), '--format', 'csv', '--sheet', sheet, '--decimal-comma']));
      const shown = trimmed(await tableCells(page, `${sheet}-results`));
      assert.deepEqual(shown, native, `example ${number}, sheet ${sheet}`);
    }
    const headings = (await tableCells(page, 'main-results'))[0].slice(4);
    assert.deepEqual(headings, ['6', '5', '4', '3', '2', '1'], 'stage columns in the window\'s order');
    if (number === 1) {
      const timings = await page.evaluate(() => window.offdesign.timings);
      figures.firstCalculationMs = timings.firstCalculation;
      figures.firstCalculationInEngineMs = timings.firstCalculationInEngine;
      figures.coldCalculationMs = timings.coldCalculation;
      figures.engineStartMs = timings.engineStart;
      await screenshot(page, 'main-results');
      await page.click('#tabs [data-page="additional"]');
      await screenshot(page, 'additional-results');
      await page.click('#tabs [data-page="input"]');
      await screenshot(page, 'input-example1');
    }
    assert.deepEqual(page.errors, []);
    await page.context().close();
  }
});

// Each case as an input data file from the page, calculated by the tool from that file. The
// examples are the project's fixtures (tests/fixtures): bit for bit. The other modes may part in
// the last bit where the browser's maths library rounds an arc cosine otherwise than the
// machine's C library; how many do and by how much is measured.
const kCases = [
  { name: 'example 1', example: 1, fields: {}, exact: true },
  { name: 'example 2', example: 2, fields: {}, exact: true },
  { name: 'example 1 at G/G0 0,3', example: 1, fields: { flow_ratio: '0,3' } },
  { name: 'example 1 at G/G0 1,1 and n 48', example: 1, fields: { flow_ratio: '1,1', n: '48' } },
  { name: 'example 2 at Pk 2 bar', example: 2, fields: { pk: '2' } },
  { name: 'example 2 at G/G0 0,45', example: 2, fields: { flow_ratio: '0,45' } },
  { name: 'example 1 with its last four stages', example: 1, fields: { z: '4' } },
  { name: 'example 1 beyond what can be calculated', example: 1, fields: { flow_ratio: '2,5' } },
];

// The largest relative difference of two calculation JSONs' numbers, their texts and shape the
// same.
function jsonDifference(a, b, path = '') {
  if (typeof a === 'number' && typeof b === 'number') {
    const scale = Math.max(Math.abs(a), Math.abs(b));
    return scale === 0 ? 0 : Math.abs(a - b) / scale;
  }
  if (Array.isArray(a) || (a && typeof a === 'object')) {
    assert.equal(typeof b, 'object', path);
    assert.deepEqual(Object.keys(a), Object.keys(b || {}), path);
    return Math.max(0, ...Object.keys(a).map((k) => jsonDifference(a[k], b[k], `${path}.${k}`)));
  }
  assert.equal(a, b, path);
  return 0;
}

test('single runs bit for bit the native ones: the calculation JSON byte for byte', async () => {
  const page = await openPage(browser);
  let identical = 0;
  let largest = 0;
  for (const [k, c] of kCases.entries()) {
    await engine(page, 'loadExample', [c.example]);
    for (const [key, text] of Object.entries(c.fields)) await engine(page, 'setField', [key, text]);
    await engine(page, 'calculate');
    const json = await engine(page, 'calculationJson');
    const file = await engine(page, 'saveInputFile');
    const path = join(scratch, `case-${k}.iqx`);
    writeFileSync(path, Buffer.from(Object.values(file.bytes)));
    let native;
    try {
      native = runCli(['calc', path, '--format', 'json', '--decimal-comma']);
    } catch (failed) {
      native = failed.stdout; // a run that stops still writes its JSON
    }
    if (c.exact) assertSameText(json, native, c.name);
    if (json === native) ++identical;
    largest = Math.max(largest, jsonDifference(JSON.parse(json), JSON.parse(native)));
  }
  figures.singleRunsBitIdentical = `${identical} of ${kCases.length}`;
  figures.singleRunsLargestRelativeDifference = largest;
  assert.ok(largest <= 1e-13);
  await page.context().close();
});

test('«абв» typed into a cell: the message names it, the cell is marked, the columns of the run are told apart', async () => {
  const page = await openPage(browser, '#example=1');
  await page.click('#tabs [data-page="input"]');
  // Stage 4, row 1 (G0): the sheet's columns run 6 … 1, so stage 4 is the third.
  const cell = page.locator('#input-sheet tbody tr').nth(0).locator('td').nth(4 + 2);
  await cell.click();
  await page.keyboard.press('Enter');
  await page.keyboard.type('абв');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.offdesign.app.view.results.state === 'stale');
  assert.match(await page.locator('#page-main .notice').textContent(), /Результаты не соответствуют исходным данным/);
  await page.click('#calculate');
  const box = page.locator('#message-box');
  await box.waitFor({ state: 'visible' });
  const message = await page.locator('#message-text').textContent();
  assert.match(message, /«абв» — не число: ступень 4/);
  await screenshot(page, 'failed-run-message');
  await page.click('#message-box button');
  await page.waitForSelector('#input-sheet td.marked');
  assert.equal((await page.locator('#input-sheet td.marked').textContent()).trim(), 'абв');
  await screenshot(page, 'failed-run-input');
  await page.click('#tabs [data-page="main"]');
  const looks = await page.evaluate(() =>
    [...document.querySelectorAll('#main-results tbody tr:first-child td')].slice(4).map((td) => td.className));
  assert.match(looks[0], /look-this_run/, 'stage 6 from this run');
  assert.match(looks[1], /look-this_run/, 'stage 5 from this run');
  for (const k of [2, 3, 4, 5]) assert.match(looks[k], /look-earlier_run/, `stage ${6 - k} from the run before`);
  assert.match(await page.locator('#page-main .notice').textContent(), /Расчёт прерван.*на жёлтом фоне/s);
  await screenshot(page, 'failed-run-results');
  await page.context().close();
});

test('an input data file opened and saved through the browser\'s dialogs comes back byte for byte', async () => {
  const page = await openPage(browser);
  for (const number of [1, 2]) {
    const path = join(scratch, `example-${number}.iqx`);
    runCli(['example', String(number), '--decimal-comma', '-o', path]);
    await chooseFile(page, '#open', path);
    await page.waitForFunction((n) => window.offdesign.app.view.title === `example-${n}.iqx`, number);
    const saved = await downloaded(page, () => page.click('#save'));
    assert.equal(saved.name, `example-${number}.iqx`);
    assert.ok(saved.bytes.equals(readFileSync(path)), `example ${number}`);
  }
  const rpd = join(sourceDir, 'fuzz/corpus/detailed_import/two_stages.rpd');
  await chooseFile(page, '#import', rpd);
  await page.waitForFunction(() => window.offdesign.app.view.stage_count === 2);
  assert.equal(await page.locator('#file-title').textContent(), '*Без имени');
  await page.context().close();
});

// A block pasted as a spreadsheet puts it on the clipboard, then Delete over part of it.
test('the stage table takes a pasted block, Delete empties a selection, Ctrl+Z takes each back', async () => {
  const page = await openPage(browser, '#example=2&calc=0');
  await page.click('#tabs [data-page="input"]');
  await page.locator('#input-sheet tbody tr').nth(0).locator('td').nth(4).click();
  await page.evaluate(() => {
    const data = new DataTransfer();
    data.setData('text/plain', '70\t71\r\n0,95\t0,96\r\n');
    document.getElementById('input-sheet').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));
  });
  await page.waitForFunction(() => window.offdesign.app.view.input.rows[2][5] === '0,96');
  const rows = await tableCells(page, 'input-sheet');
  assert.deepEqual([rows[1][4], rows[1][5], rows[2][4], rows[2][5]], ['70', '71', '0,95', '0,96']);
  await page.keyboard.press('Shift+ArrowRight');
  await page.keyboard.press('Delete');
  await page.waitForFunction(() => window.offdesign.app.view.input.rows[1][5] === '');
  assert.equal(await page.evaluate(() => window.offdesign.app.view.input.rows[1][4]), '');
  // Each a step that Ctrl+Z takes back whole.
  await page.keyboard.press('Control+z');
  await page.waitForFunction(() => window.offdesign.app.view.input.rows[1][5] === '71');
  await page.keyboard.press('Control+z');
  await page.waitForFunction(() => window.offdesign.app.view.input.rows[2][5] !== '0,96');
  await page.keyboard.press('Control+Shift+z');
  await page.waitForFunction(() => window.offdesign.app.view.input.rows[2][5] === '0,96');
  await page.context().close();
});

test('the address keeps an edited input and its calculation', async () => {
  const page = await openPage(browser, '#example=1&page=input');
  await page.fill('#field-flow_ratio', '0,8');
  await page.locator('#field-flow_ratio').press('Enter');
  await page.waitForFunction(() => location.hash.includes('input='));
  await page.click('#calculate');
  await page.waitForFunction(() => location.hash.includes('calc=1'));
  const url = page.url();
  const before = await tableCells(page, 'main-results');
  const again = await page.context().newPage();
  await again.goto(url);
  await again.waitForSelector('body[data-ready="true"]');
  assert.equal(await again.inputValue('#field-flow_ratio'), '0,8');
  assert.deepEqual(await tableCells(again, 'main-results'), before);
  await page.context().close();
});

async function sweep(page, { from, to, step, exact = false }) {
  await page.click('#tabs [data-page="characteristics"]');
  await page.fill('#sweep-form [name="flowFrom"]', from);
  await page.fill('#sweep-form [name="flowTo"]', to);
  await page.fill('#sweep-form [name="flowStep"]', step);
  await page.setChecked('#sweep-form [name="exact"]', exact);
  await page.click('#sweep');
}

test('a sweep of 20 modes as the tool sweeps them, its pictures and table', async () => {
  const page = await openPage(browser, '#example=1');
  await sweep(page, { from: '0,2', to: '1,15', step: '0,05' });
  await page.waitForFunction(() => window.offdesign.timings.lastSweep);
  const csv = await downloaded(page, () => page.click('#save-sweep-csv'));
  const native = csvCells(runCli(['sweep', '--example', '1', '--flow', '0.2:1.15:0.05', '--format', 'csv', '--decimal-comma']));
  const rows = csvCells(csv.bytes.toString('utf8'));
  // A heading, the base mode and the 20 modes, one of them the base mode itself.
  assert.equal(rows.length, 21);
  figures.sweep20LargestRelativeDifference = largestDifference(rows, native);
  assert.ok(figures.sweep20LargestRelativeDifference <= 1e-12);
  await screenshot(page, 'characteristics-efficiency');
  await page.click('#characteristic-tabs [data-chart="swallowing"]');
  await screenshot(page, 'characteristics-swallowing');
  await page.click('#characteristic-tabs [data-chart="table"]');
  await screenshot(page, 'characteristics-table');
  await page.context().close();
});

test('a sweep of 100 modes within 1e-12 of the native one, the page answering while it runs', async () => {
  const page = await openPage(browser, '#example=1');
  // The page's main thread ticks every 10 ms; the longest pause between ticks is what a user
  // would feel as a freeze.
  await page.evaluate(() => {
    window.longestPause = 0;
    let last = performance.now();
    window.heartbeat = setInterval(() => {
      const now = performance.now();
      window.longestPause = Math.max(window.longestPause, now - last);
      last = now;
    }, 10);
  });
  await sweep(page, { from: '0,2', to: '1,19', step: '0,01' });
  // While it runs the page switches pages.
  await page.waitForFunction(() => Number(document.getElementById('sweep-progress').value) > 5);
  await page.click('#tabs [data-page="input"]');
  const switchedWhileRunning = await page.evaluate(() =>
    document.getElementById('page-input').classList.contains('current') &&
    !document.getElementById('sweep-progress').hidden);
  assert.ok(switchedWhileRunning, 'the page answered during the sweep');
  await page.waitForFunction(() => window.offdesign.timings.lastSweep);
  figures.sweep100Ms = await page.evaluate(() => window.offdesign.timings.lastSweep.milliseconds);
  figures.sweep100LongestPauseMs = await page.evaluate(() => window.longestPause);
  await page.click('#tabs [data-page="characteristics"]');
  const csv = await downloaded(page, () => page.click('#save-sweep-csv'));
  const native = csvCells(runCli(['sweep', '--example', '1', '--flow', '0.2:1.19:0.01', '--format', 'csv', '--decimal-comma']));
  const rows = csvCells(csv.bytes.toString('utf8'));
  assert.equal(rows.length, 101);
  figures.sweep100LargestRelativeDifference = largestDifference(rows, native);
  assert.ok(figures.sweep100LargestRelativeDifference <= 1e-12);
  await page.context().close();
});

test('a sweep cancelled keeps the modes it ran', async () => {
  const page = await openPage(browser, '#example=1');
  await sweep(page, { from: '0,2', to: '1,19', step: '0,01', exact: true });
  await page.waitForFunction(() => Number(document.getElementById('sweep-progress').value) > 3);
  await page.click('#sweep-cancel');
  await page.waitForFunction(() => window.offdesign.timings.lastSweep);
  assert.match(await page.locator('#status').textContent(), /Не рассчитано режимов: \d+ из 100 \(расчёт отменён\)/);
  await page.context().close();
});

test('the diagnosis of the shipped measurements finds stage 3, as the tool does', async () => {
  const page = await openPage(browser, '#example=1&page=diagnosis');
  await page.click('#example-measurements');
  await page.waitForFunction(() => document.querySelectorAll('#measurement-grid tbody tr').length > 5);
  await page.click('#diagnose');
  await page.waitForFunction(() => window.offdesign.timings.lastDiagnosis);
  figures.diagnosisMs = await page.evaluate(() => window.offdesign.timings.lastDiagnosis);
  await screenshot(page, 'diagnosis-areas');
  await page.click('#diagnosis-tabs [data-answer="pressures"]');
  await screenshot(page, 'diagnosis-pressures');
  await page.click('#diagnosis-tabs [data-answer="stages"]');
  assert.match(await page.locator('#diagnosis-summary').textContent(), /Ступень 3: площадь [-−]2,97 %/);
  await screenshot(page, 'diagnosis-table');
  const measurements = join(sourceDir, 'dist/examples/example-1-measurements.csv');
  const native = csvCells(runCli(['diagnose', '--example', '1', '--measurements', measurements, '--format', 'csv', '--decimal-comma']));
  // The stage table ends at the CSV's empty line; the page leaves out the columns of what was
  // not estimated, as the window does.
  const stages = native.slice(0, native.findIndex((row) => row.length === 1 && row[0] === ''));
  const kept = stages[0].map((_, c) => c).filter((c) => stages.slice(1).some((row) => row[c] !== ''));
  const shown = trimmed(await tableCells(page, 'diagnosis-table'));
  assert.deepEqual(shown, stages.map((row) => kept.map((c) => row[c])), 'the table of the stages');
  await page.context().close();
});

test('the diagrams of a calculation, washed out once the input changes', async () => {
  const page = await openPage(browser, '#example=1&page=diagrams');
  await page.waitForSelector('#diagram svg');
  await screenshot(page, 'diagram-hs');
  await page.click('#diagram-tabs [data-picture="stages"]');
  await screenshot(page, 'diagram-stages');
  await page.click('#diagram-tabs [data-picture="triangles"]');
  await page.selectOption('#triangle-stage', '6');
  await screenshot(page, 'diagram-triangles');
  await engine(page, 'setField', ['flow_ratio', '0,7']);
  await page.waitForFunction(() => document.getElementById('diagram').classList.contains('faded'));
  assert.match(await page.locator('#diagrams-notice').textContent(), /не соответствуют/);
  await page.context().close();
});
