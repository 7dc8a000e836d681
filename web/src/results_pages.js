// "Основные результаты" and "Дополнительные результаты": the sheets as the engine wrote them,
// each stage column marked as the window marks it (greyed when the input changed since, yellow
// for the columns a stopped run wrote, pink cells where a result cannot describe a working stage,
// the warning as their tool tip), the line above saying why.

import { SheetTable } from './sheet_table.js';
import { kFixedColumns, columnOfStage } from './sheet_columns.js';

export class ResultsPages {
  constructor(app) {
    const sheet = (id, name) =>
      new SheetTable(document.getElementById(id), {
        fixedColumns: kFixedColumns,
        copy: (b) => app.engine.call('copyBlock', [name, b.left, b.right, b.top, b.bottom]),
      });
    this.main = sheet('main-results', 'main');
    this.additional = sheet('additional-results', 'additional');
  }

  show(view) {
    const results = view.results;
    const looks = {};
    results.looks.forEach((look, k) => {
      if (look !== 'plain') looks[columnOfStage(view.main, k + 1)] = look;
    });
    const notes = (list, grid) =>
      Object.fromEntries(list.map((n) => [`${columnOfStage(grid, n.stage)},${n.row}`, n.note]));
    this.main.show(view.main, { looks, notes: notes(results.main_notes, view.main) });
    this.additional.show(view.additional, { looks, notes: notes(results.additional_notes, view.additional) });
    for (const line of document.querySelectorAll('[data-notice="results"]')) {
      line.textContent = results.notice;
    }
  }
}
