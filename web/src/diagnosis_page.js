// "Диагностика проточной части": the measurement grid (a row per measured quantity, a column per
// load and one more to type the next into), the measurement file opened and saved, the fit run in
// the engine's worker with its progress, and the answer's pages: the area changes, the pressures
// along the flow path, the table of the stages and that of every measured value.

import { SheetTable, emptyBlock } from './sheet_table.js';
import { chooseFile } from './files.js';
import { typedNumber } from './characteristics_page.js';
import { setStatus } from './messages.js';

export class DiagnosisPage {
  constructor(app) {
    this.app = app;
    this.measurements = null;
    this.answer = null;
    this.page = 'areas';
    this.grid = new SheetTable(document.getElementById('measurement-grid'), {
      fixedColumns: 1,
      editable: (row, column) => column >= 1 && row >= 1,
      edit: (row, column, text) =>
        this.changed(app.command('setMeasurementCell', [this.measurements.headings[row - 1], column - 1, text])),
      paste: (row, column, text) =>
        column >= 1 && this.changed(app.command('pasteMeasurementBlock', [row - 1, column - 1, text])),
      clear: (b) => this.changed(app.command('pasteMeasurementBlock', [b.top - 1, b.left - 1, emptyBlock(b)])),
    });
    this.table = new SheetTable(document.getElementById('diagnosis-table'), {
      fixedColumns: 1,
      hideEmptyColumns: true,
    });
    const on = (id, handler) => document.getElementById(id).addEventListener('click', handler);
    on('open-measurements', () => this.open());
    on('save-measurements', () => app.downloadFile('saveMeasurementFile', [], 'Измерения'));
    on('example-measurements', () => this.openExample());
    on('diagnose', () => this.run());
    on('save-diagnosis-csv', () => app.downloadFile('diagnosisCsv', [], 'Диагностика'));
    for (const tab of document.querySelectorAll('#diagnosis-tabs [data-answer]')) {
      tab.addEventListener('click', () => {
        this.page = tab.dataset.answer;
        this.showAnswer();
      });
    }
  }

  async changed(request) {
    await request;
    await this.refresh();
  }

  async open() {
    const file = await chooseFile(document.getElementById('measurements-file'));
    if (!file) return;
    const outcome = await this.app.engine.call('openMeasurementFile', [file.bytes, file.name]);
    await this.app.report('Измерения', outcome);
    await this.refresh();
  }

  // The measurements the package installs beside the examples: example 1's machine.
  async openExample() {
    const text = document.getElementById('example-measurements-csv').textContent;
    const bytes = new TextEncoder().encode(text);
    const outcome = await this.app.engine.call('openMeasurementFile', [bytes, 'example-1-measurements.csv']);
    await this.app.report('Измерения', outcome);
    await this.refresh();
  }

  async run() {
    const sigma = (id, name) => {
      const value = typedNumber(document.getElementById(id).value);
      if (!(value > 0)) throw new Error(`${name}: «${document.getElementById(id).value.trim()}» — не положительное число`);
      return value;
    };
    let pressureSigma;
    let enthalpySigma;
    try {
      pressureSigma = sigma('pressure-sigma', 'σ давлений');
      enthalpySigma = sigma('enthalpy-sigma', 'σ i0');
    } catch (error) {
      await this.app.say('Диагностика проточной части', error.message);
      return;
    }
    const status = document.getElementById('diagnosis-status');
    const button = document.getElementById('diagnose');
    button.disabled = true;
    status.textContent = 'Подбор площадей…';
    const begun = performance.now();
    let outcome;
    try {
      outcome = await this.app.engine.call(
        'diagnose',
        [pressureSigma, enthalpySigma, document.getElementById('exact-diagnosis').checked],
        (p) => { status.textContent = `Подбор площадей: шаг ${p.step}, расчётов ${p.runs}`; }
      );
    } finally {
      button.disabled = false;
    }
    const elapsed = performance.now() - begun;
    status.textContent = '';
    await this.refresh();
    setStatus(`Диагностика: ${elapsed.toFixed(0)} мс`);
    this.app.timings.lastDiagnosis = elapsed;
    await this.app.report('Диагностика проточной части', outcome);
  }

  async refresh() {
    this.stale = false;
    [this.measurements, this.answer] = await Promise.all([
      this.app.engine.call('measurements'),
      this.app.engine.call('diagnosis'),
    ]);
    this.showMeasurements();
    this.showAnswer();
  }

  // The grid's headings follow the stage count, the answer's notice the input: both are asked
  // again while the page is shown, and when it is shown next.
  show() {
    this.stale = true;
    if (this.app.page === 'diagnosis') this.refresh();
  }

  showMeasurements() {
    const m = this.measurements;
    const loads = m.loads + 1; // one more to type the next into
    const heading = ['Величина', ...Array.from({ length: loads }, (_, k) => `Нагрузка ${k + 1}`)];
    const rows = m.headings.map((h, i) => [m.units[i] ? `${h}, ${m.units[i]}` : h, ...m.cells[i], '']);
    this.grid.show({ columns: loads + 1, rows: [heading, ...rows] });
    document.getElementById('measurement-title').textContent =
      `Измерения${m.file ? `: ${m.file}` : ''}${m.modified ? ' (изменены)' : ''} (столбец — нагрузка; пустая ячейка — не измерено)`;
  }

  showAnswer() {
    const a = this.answer;
    for (const tab of document.querySelectorAll('#diagnosis-tabs [data-answer]')) {
      tab.classList.toggle('current', tab.dataset.answer === this.page);
    }
    const picture = document.getElementById('diagnosis-picture');
    const frame = document.getElementById('diagnosis-table-frame');
    const summary = document.getElementById('diagnosis-summary');
    const warnings = document.getElementById('diagnosis-warnings');
    const answered = a && a.present && !a.error;
    document.getElementById('diagnosis-notice').textContent = a && a.present ? a.notice : '';
    const isTable = this.page === 'stages' || this.page === 'loads';
    picture.hidden = isTable;
    frame.hidden = !isTable;
    summary.textContent = answered && this.page === 'stages' ? `${a.overview}\n${a.summary}` : '';
    if (!answered) {
      picture.innerHTML = '<span class="placeholder">Задайте измерения и нажмите «Рассчитать»</span>';
      this.table.show({ columns: 0, rows: [] });
    } else if (isTable) {
      this.table.show(a[this.page]);
    } else {
      this.app.showPicture(picture, a.pictures ? a.pictures[this.page] : null, !a.current);
    }
    const list = a && a.present ? a.warnings : [];
    warnings.hidden = list.length === 0;
    warnings.textContent = list.length ? `Предупреждения:\n${list.join('\n')}` : '';
  }
}
