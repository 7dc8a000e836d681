// The page's state in its address, so that a link opens the page as it was: "#example=1" loads
// example 1 and calculates ("calc=0": only loads); once the input is edited or read from a file
// the address holds the input's texts themselves ("input=..."), "calc=1" when they were
// calculated; "page=main" opens a page.

import { kFixedColumns, columnOfStage } from './sheet_columns.js';

export function readHash(hash = location.hash) {
  const params = new URLSearchParams(hash.replace(/^#/, ''));
  const state = { page: params.get('page'), example: null, input: null, calculate: false };
  const example = Number.parseInt(params.get('example') ?? '', 10);
  if (example === 1 || example === 2) {
    state.example = example;
    state.calculate = true;
  }
  const input = params.get('input');
  if (input) {
    try {
      state.input = JSON.parse(fromBase64Url(input));
    } catch {
      state.input = null;
    }
  }
  if (params.get('calc') === '1') state.calculate = true;
  if (params.get('calc') === '0') state.calculate = false;
  return state;
}

// The address for the view: the example loaded as it came, or the input's texts.
export function hashOf(view, { example, page }) {
  const params = new URLSearchParams();
  if (example) {
    params.set('example', String(example));
    if (view && view.results.state !== 'current') params.set('calc', '0');
  } else if (view) {
    params.set('input', toBase64Url(JSON.stringify(inputTexts(view))));
    if (view.results.state === 'current') params.set('calc', '1');
  }
  if (page) params.set('page', page);
  return `#${params.toString()}`;
}

// The texts of every field and of every stage shown: {f: {key: text}, c: [[rows of stage 1],
// [stage 2], ...]}.
function inputTexts(view) {
  const f = Object.fromEntries(view.fields.map((field) => [field.key, field.text]));
  const grid = view.input;
  const c = [];
  for (let stage = 1; stage <= grid.columns - kFixedColumns; ++stage) {
    const column = columnOfStage(grid, stage);
    c.push(grid.rows.slice(1).map((row) => row[column] ?? ''));
  }
  return { f, c };
}

// The calls that bring a fresh engine to the texts of inputTexts, in the order an input data
// file applies them: the fields (the stage count sizing the sheets), then the cells.
export function replayCalls(input, fieldKeys) {
  const calls = [];
  for (const key of fieldKeys) {
    if (typeof input.f?.[key] === 'string') calls.push(['setField', [key, input.f[key]]]);
  }
  (input.c || []).forEach((rows, k) => {
    rows.forEach((text, r) => {
      if (typeof text === 'string' && text !== '') calls.push(['setStageCell', [k + 1, r + 1, text]]);
    });
  });
  return calls;
}

function toBase64Url(text) {
  const bytes = new TextEncoder().encode(text);
  let binary = '';
  for (const b of bytes) binary += String.fromCharCode(b);
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64Url(text) {
  const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  return new TextDecoder().decode(Uint8Array.from(binary, (c) => c.charCodeAt(0)));
}
