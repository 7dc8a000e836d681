// "Исходные данные": the header texts, the flow data and the stage table, each text edited here
// and handed to the engine as typed.

import { SheetTable } from './sheet_table.js';
import { kFixedColumns, stageOfColumn, columnOfStage } from './sheet_columns.js';

export class InputPage {
  constructor(app) {
    this.app = app;
    this.inputs = new Map(); // field key -> <input>
    this.sheet = new SheetTable(document.getElementById('input-sheet'), {
      fixedColumns: kFixedColumns,
      editable: (row, column) => column >= kFixedColumns && row >= 1,
      edit: (row, column, text) =>
        app.command('setStageCell', [stageOfColumn(this.grid, column), row, text]),
      clear: (b) =>
        app.command('clearStageCells', [
          stageOfColumn(this.grid, b.left), stageOfColumn(this.grid, b.right), b.top, b.bottom,
        ]),
      paste: (row, column, text) =>
        column >= kFixedColumns && app.command('pasteStageBlock', [stageOfColumn(this.grid, column), row, text]),
      copy: (b) => app.engine.call('copyBlock', ['input', b.left, b.right, b.top, b.bottom]),
    });
    this.marked = null; // the text a message named: {field} or {stage, row}
  }

  build(fields) {
    const boxes = { header: document.querySelector('#header-box .fields'), flow: document.querySelector('#flow-box .fields') };
    for (const field of fields) {
      const input = document.createElement('input');
      input.id = `field-${field.key}`;
      input.name = field.key;
      if (field.hint) input.title = field.hint;
      input.addEventListener('change', () => this.fieldChanged(field.key, input));
      input.addEventListener('keydown', (event) => {
        if (event.key === 'Enter') input.blur();
        // The stage count steps with the arrow keys, as its spin box does in the window.
        if (field.key === 'z' && (event.key === 'ArrowUp' || event.key === 'ArrowDown')) {
          const z = Number.parseInt(input.value, 10);
          if (Number.isInteger(z)) {
            input.value = String(Math.max(0, z + (event.key === 'ArrowUp' ? 1 : -1)));
            this.fieldChanged('z', input);
          }
          event.preventDefault();
        }
      });
      this.inputs.set(field.key, input);
      const label = document.createElement('label');
      label.htmlFor = input.id;
      if (field.box === 'header') {
        // Layout columns: a caption before every field, 1 and 3 the fields.
        label.textContent = field.labelled ? field.caption : '';
        label.style.gridRow = input.style.gridRow = String(field.row + 1);
        label.style.gridColumn = String(field.column);
        input.style.gridColumn = `${field.column + 1} / span ${field.span}`;
        boxes.header.append(label, input);
      } else {
        const side = field.column * 4;
        const symbol = document.createElement('span');
        symbol.className = 'symbol';
        symbol.textContent = field.symbol;
        const unit = document.createElement('span');
        unit.textContent = field.unit;
        label.textContent = field.caption;
        for (const [k, element] of [label, symbol, input, unit].entries()) {
          element.style.gridRow = String(field.row + 1);
          element.style.gridColumn = String(side + k + 1);
        }
        boxes.flow.append(label, symbol, input, unit);
      }
    }
  }

  async fieldChanged(key, input) {
    const edit = await this.app.command('setField', [key, input.value]);
    input.classList.toggle('refused', Boolean(edit && edit.refusal));
    if (edit && edit.refusal) {
      input.value = edit.text;
      await this.app.say('Исходные данные', edit.refusal);
      input.focus();
    }
  }

  show(view) {
    if (this.inputs.size === 0) this.build(view.fields);
    for (const field of view.fields) {
      const input = this.inputs.get(field.key);
      if (document.activeElement !== input) input.value = field.text;
      input.classList.toggle('marked', Boolean(this.marked && this.marked.field === field.key));
    }
    this.grid = view.input;
    const marked = this.marked && this.marked.stage
      ? { row: this.marked.row, column: columnOfStage(view.input, this.marked.stage) }
      : null;
    this.sheet.show(view.input, { marked });
  }

  // Marks and selects the text a message named, as the window selects it after its box.
  select(place) {
    this.marked = place;
    if (!place) return;
    if (place.field) {
      const input = this.inputs.get(place.field);
      if (input) {
        input.classList.add('marked');
        input.focus();
        input.select();
      }
    } else if (place.stage) {
      const cell = { row: place.row, column: columnOfStage(this.grid, place.stage) };
      this.sheet.show(this.grid, { marked: cell });
      this.sheet.select(cell);
      this.sheet.table.focus({ preventScroll: true });
    }
  }
}
