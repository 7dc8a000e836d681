// Debian's Chromium driven by playwright-core, which never downloads a browser of its own: the
// page opened from its folder (file://) as a user opens it, in Russian with the decimal comma.

import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

// The browser on PATH, or the one $OFFDESIGN_CHROMIUM names.
function chromiumPath() {
  if (process.env.OFFDESIGN_CHROMIUM) return process.env.OFFDESIGN_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH; set OFFDESIGN_CHROMIUM');
}

export const pageFile = resolve(process.env.OFFDESIGN_PAGE || 'build/page/index.html');
export const cli = resolve(process.env.OFFDESIGN_CLI || 'build/cli/offdesign-cli');
export const screenshots = resolve(process.env.OFFDESIGN_WEB_SHOTS || 'build/page-screenshots');
export const sourceDir = resolve(process.env.OFFDESIGN_SOURCE_DIR || '.');

export async function launch() {
  if (!existsSync(pageFile)) throw new Error(`no page at ${pageFile}: run scripts/build-web.sh`);
  mkdirSync(screenshots, { recursive: true });
  // Without these a headless Chromium keeps calling out to services this machine cannot reach.
  return chromium.launch({
    executablePath: chromiumPath(),
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--lang=ru-RU'],
  });
}

// A fresh page at `hash`, ready once the engine has started and the address has been followed.
export async function openPage(browser, hash = '', viewport = { width: 1400, height: 900 }) {
  const context = await browser.newContext({ locale: 'ru-RU', viewport, acceptDownloads: true });
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.goto(pathToFileURL(pageFile).href + hash);
  await page.waitForSelector('body[data-ready="true"]', { timeout: 60000 });
  return page;
}

export function screenshot(page, name) {
  return page.screenshot({ path: join(screenshots, `${name}.png`) });
}

// The engine's answer to a command, as the page's own code asks it.
export function engine(page, command, args = []) {
  return page.evaluate(([c, a]) => window.offdesign.app.engine.call(c, a), [command, args]);
}

// What `offdesign-cli` prints for `args`.
export function runCli(args) {
  return execFileSync(cli, args, { encoding: 'utf8', maxBuffer: 64 << 20 });
}

// The cells of a CSV as the program writes them: a byte order mark, every field quoted, ";"
// between fields, CR LF after each row.
export function csvCells(text) {
  const rows = [];
  let row = [];
  let field = '';
  let quoted = false;
  let i = text.startsWith('\ufeff') ? 1 : 0;
  for (; i < text.length; ++i) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') {
        field += '"';
        ++i;
      } else if (c === '"') quoted = false;
      else field += c;
    } else if (c === '"') quoted = true;
    else if (c === ';') {
      row.push(field);
      field = '';
    } else if (c === '\n') {
      row.push(field);
      rows.push(row);
      row = [];
      field = '';
    } else if (c !== '\r') field += c;
  }
  if (field !== '' || row.length) rows.push([...row, field]);
  return rows;
}

// A table's cells as the page shows them, the heading row first.
export function tableCells(page, id) {
  return page.evaluate((tableId) => {
    const table = document.getElementById(tableId);
    return [...table.rows].map((tr) => [...tr.cells].map((td) => td.textContent));
  }, id);
}
