// A sheet of texts shown as an HTML table, as the window's grids show theirs: the heading row
// and the fixed columns stay in view while the rest scrolls; the current cell and a selected
// block; cells edited from the keyboard (type or F2 to edit, Enter down, Tab right, Escape to
// drop the edit, arrows to move, Delete to empty the selection, Ctrl+C and Ctrl+V for a block).
// The table only shows: every edit goes to its owner, whose next view shows it.

export class SheetTable {
  // options: fixedColumns, editable(row, column), edit(row, column, text), paste(row, column,
  // text), clear(block), copy(block) -> text or promise of it; a block is {top, bottom, left,
  // right}, grid positions.
  constructor(table, options = {}) {
    this.table = table;
    this.options = { fixedColumns: 0, editable: () => false, ...options };
    this.grid = { columns: 0, rows: [] };
    this.current = null; // {row, column}
    this.anchor = null;
    this.editor = null;
    table.tabIndex = 0;
    table.addEventListener('mousedown', (event) => this.mouseDown(event));
    table.addEventListener('dblclick', (event) => {
      const cell = this.cellOf(event.target);
      if (cell && this.isEditable(cell)) this.beginEdit(null);
    });
    table.addEventListener('keydown', (event) => this.keyDown(event));
    table.addEventListener('copy', (event) => this.copyBlock(event));
    table.addEventListener('paste', (event) => this.pasteBlock(event));
  }

  // grid: {columns, rows}; looks: grid column -> class; notes: "column,row" -> text. With the
  // option hideEmptyColumns, a column empty in every row below its heading is left out, as the
  // window's table of the diagnosis leaves out what was not estimated.
  show(grid, { looks = {}, notes = {}, marked = null } = {}) {
    if (this.editor) return; // the view after the edit will come
    if (this.options.hideEmptyColumns) grid = withoutEmptyColumns(grid);
    this.grid = grid;
    this.looks = looks;
    this.notes = notes;
    const fixed = this.options.fixedColumns;
    const parts = [];
    const heading = grid.rows[0] || [];
    parts.push('<thead><tr>');
    for (let c = 0; c < grid.columns; ++c) {
      parts.push(`<th class="${c < fixed ? 'fixed' : 'stage'}" data-column="${c}">${escape(heading[c])}</th>`);
    }
    parts.push('</tr></thead><tbody>');
    for (let r = 1; r < grid.rows.length; ++r) {
      parts.push(`<tr data-row="${r}">`);
      const row = grid.rows[r];
      for (let c = 0; c < grid.columns; ++c) {
        const classes = [c < fixed ? 'fixed' : 'stage'];
        if (c >= fixed && looks[c]) classes.push(`look-${looks[c]}`);
        const note = notes[`${c},${r}`];
        if (note) classes.push('doubtful');
        if (this.options.editable(r, c)) classes.push('editable');
        if (marked && marked.row === r && marked.column === c) classes.push('marked');
        const title = note ? ` title="${escape(note)}"` : '';
        parts.push(`<td class="${classes.join(' ')}" data-column="${c}"${title}>${escape(row[c])}</td>`);
      }
      parts.push('</tr>');
    }
    parts.push('</tbody>');
    this.table.innerHTML = parts.join('');
    this.fixLeftEdges();
    if (this.current && !this.inside(this.current)) this.current = this.anchor = null;
    this.paintSelection();
  }

  // The fixed columns stick at their own left edges.
  fixLeftEdges() {
    const fixed = this.options.fixedColumns;
    const first = this.table.querySelector('thead tr');
    if (!first || fixed === 0) return;
    let left = 0;
    const lefts = [];
    for (let c = 0; c < fixed && c < first.children.length; ++c) {
      lefts.push(left);
      left += first.children[c].getBoundingClientRect().width;
    }
    for (const tr of this.table.rows) {
      for (let c = 0; c < lefts.length && c < tr.children.length; ++c) {
        tr.children[c].style.left = `${lefts[c]}px`;
      }
    }
  }

  inside({ row, column }) {
    return row >= 1 && row < this.grid.rows.length && column >= 0 && column < this.grid.columns;
  }

  isEditable({ row, column }) {
    return this.options.editable(row, column);
  }

  td({ row, column }) {
    const tr = this.table.tBodies[0] && this.table.tBodies[0].rows[row - 1];
    return tr ? tr.children[column] : null;
  }

  cellOf(target) {
    const td = target.closest && target.closest('td');
    if (!td || !this.table.contains(td)) return null;
    return { row: Number(td.parentElement.dataset.row), column: Number(td.dataset.column) };
  }

  // Selects a cell (and scrolls it into view); with `extend`, the block from the anchor to it.
  select(cell, extend = false) {
    if (!this.inside(cell)) return;
    this.current = cell;
    if (!extend || !this.anchor) this.anchor = cell;
    this.paintSelection();
    const td = this.td(cell);
    if (td) td.scrollIntoView({ block: 'nearest', inline: 'nearest' });
  }

  block() {
    if (!this.current) return null;
    const a = this.anchor || this.current;
    return {
      top: Math.min(a.row, this.current.row),
      bottom: Math.max(a.row, this.current.row),
      left: Math.min(a.column, this.current.column),
      right: Math.max(a.column, this.current.column),
    };
  }

  paintSelection() {
    for (const td of this.table.querySelectorAll('td.selected, td.current')) {
      td.classList.remove('selected', 'current');
    }
    const b = this.block();
    if (!b) return;
    for (let r = b.top; r <= b.bottom; ++r) {
      for (let c = b.left; c <= b.right; ++c) {
        const td = this.td({ row: r, column: c });
        if (td) td.classList.add('selected');
      }
    }
    const td = this.td(this.current);
    if (td) td.classList.add('current');
  }

  mouseDown(event) {
    const cell = this.cellOf(event.target);
    if (!cell || (this.editor && this.editor.td === this.td(cell))) return;
    if (this.editor) this.commitEdit();
    this.select(cell, event.shiftKey);
    const move = (e) => {
      const over = this.cellOf(e.target);
      if (over) this.select(over, true);
    };
    const up = () => {
      this.table.removeEventListener('mouseover', move);
      window.removeEventListener('mouseup', up);
    };
    this.table.addEventListener('mouseover', move);
    window.addEventListener('mouseup', up);
    this.table.focus({ preventScroll: true });
    event.preventDefault();
  }

  keyDown(event) {
    if (this.editor) return; // the editor's own handler
    if (!this.current) {
      if (event.key.startsWith('Arrow')) this.select({ row: 1, column: this.options.fixedColumns });
      return;
    }
    const { row, column } = this.current;
    const moves = {
      ArrowUp: [-1, 0], ArrowDown: [1, 0], ArrowLeft: [0, -1], ArrowRight: [0, 1],
    };
    if (moves[event.key]) {
      const [dr, dc] = moves[event.key];
      this.select({ row: row + dr, column: column + dc }, event.shiftKey);
      event.preventDefault();
    } else if (event.key === 'Tab') {
      this.select({ row, column: column + (event.shiftKey ? -1 : 1) });
      event.preventDefault();
    } else if (event.key === 'Enter' || event.key === 'F2') {
      if (this.isEditable(this.current)) this.beginEdit(null);
      event.preventDefault();
    } else if (event.key === 'Delete' || event.key === 'Backspace') {
      this.clearSelection();
      event.preventDefault();
    } else if ((event.ctrlKey || event.metaKey) && event.key.toLowerCase() === 'a') {
      this.anchor = { row: 1, column: this.options.fixedColumns };
      this.current = { row: this.grid.rows.length - 1, column: this.grid.columns - 1 };
      this.paintSelection();
      event.preventDefault();
    } else if (event.key.length === 1 && !event.ctrlKey && !event.metaKey && !event.altKey) {
      if (this.isEditable(this.current)) {
        this.beginEdit(event.key);
        event.preventDefault();
      }
    }
  }

  // Empties the editable part of the selected block: the owner gets it as a block.
  clearSelection() {
    const b = this.block();
    if (!b || !this.options.clear) return;
    while (b.left <= b.right && !this.isEditable({ row: b.top, column: b.left })) ++b.left;
    if (b.left <= b.right) this.options.clear(b);
  }

  // Starts editing the current cell with its text, or with `typed` in place of it.
  beginEdit(typed) {
    const cell = this.current;
    const td = this.td(cell);
    if (!td) return;
    const original = this.grid.rows[cell.row][cell.column] || '';
    const input = document.createElement('input');
    input.value = typed === null ? original.trim() : typed;
    td.textContent = '';
    td.classList.add('editing');
    td.appendChild(input);
    this.editor = { td, input, cell, original };
    input.focus();
    if (typed === null) input.select();
    input.addEventListener('keydown', (event) => {
      const moves = { Enter: [1, 0], ArrowDown: [1, 0], ArrowUp: [-1, 0], Tab: [0, event.shiftKey ? -1 : 1] };
      if (event.key === 'Escape') {
        this.cancelEdit();
        event.preventDefault();
      } else if (moves[event.key]) {
        const [dr, dc] = moves[event.key];
        this.commitEdit({ row: cell.row + dr, column: cell.column + dc });
        event.preventDefault();
      }
    });
    input.addEventListener('blur', () => {
      if (this.editor && this.editor.input === input) this.commitEdit(null, false);
    });
  }

  // Hands the edited text to the owner; `next` is the cell to go to, as the key asked.
  commitEdit(next = null, refocus = true) {
    const { td, input, cell, original } = this.editor;
    this.editor = null;
    const text = input.value;
    td.classList.remove('editing');
    td.textContent = text;
    if (next && this.inside(next)) this.select(next);
    if (refocus) this.table.focus({ preventScroll: true });
    if (text !== original.trim() && this.options.edit) this.options.edit(cell.row, cell.column, text);
  }

  cancelEdit() {
    const { td, original } = this.editor;
    this.editor = null;
    td.classList.remove('editing');
    td.textContent = original;
    this.table.focus({ preventScroll: true });
  }

  copyBlock(event) {
    const b = this.block();
    if (!b || this.editor || !this.options.copy) return;
    event.preventDefault();
    const text = this.options.copy(b);
    const put = (t) => navigator.clipboard && navigator.clipboard.writeText(t).catch(() => {});
    if (typeof text === 'string') event.clipboardData.setData('text/plain', text);
    else Promise.resolve(text).then(put);
  }

  pasteBlock(event) {
    if (this.editor || !this.current || !this.options.paste) return;
    const text = event.clipboardData.getData('text/plain');
    if (!text) return;
    event.preventDefault();
    this.options.paste(this.current.row, this.current.column, text);
  }
}

// A block of empty cells the size of `b`, as a spreadsheet would paste it.
export function emptyBlock(b) {
  const row = '\t'.repeat(b.right - b.left);
  return Array.from({ length: b.bottom - b.top + 1 }, () => row).join('\n');
}

function withoutEmptyColumns(grid) {
  const kept = [];
  for (let c = 0; c < grid.columns; ++c) {
    if (grid.rows.slice(1).some((row) => (row[c] ?? '') !== '')) kept.push(c);
  }
  return { columns: kept.length, rows: grid.rows.map((row) => kept.map((c) => row[c])) };
}

export function escape(text) {
  return String(text ?? '')
    .replace(/&/g, '&amp;')
    .replace(/</g, '&lt;')
    .replace(/>/g, '&gt;')
    .replace(/"/g, '&quot;');
}
