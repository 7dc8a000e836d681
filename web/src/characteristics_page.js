// "Характеристики": the dialog's ranges and choices, the sweep run in the engine's worker a mode
// at a time with its progress and "Отмена", then its charts, its table of modes and the modes
// that failed.

import { SheetTable } from './sheet_table.js';
import { download } from './files.js';
import { setStatus } from './messages.js';

// A number as the user types it, with a comma or a point; NaN when it is none.
export function typedNumber(text) {
  const t = String(text).trim().replace(',', '.');
  return /^[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?$/.test(t) ? Number(t) : NaN;
}

export class CharacteristicsPage {
  constructor(app) {
    this.app = app;
    this.form = document.getElementById('sweep-form');
    this.table = new SheetTable(document.getElementById('modes-table'), { fixedColumns: 1 });
    this.chart = 'efficiency';
    this.shown = null;
    this.form.addEventListener('submit', (event) => {
      event.preventDefault();
      this.run();
    });
    document.getElementById('sweep-cancel').addEventListener('click', () => {
      app.engine.call('cancelSweep');
      setStatus('Отмена расчёта характеристик…');
    });
    for (const name of ['speedVaries', 'exitPressureVaries']) {
      this.form.elements[name].addEventListener('change', () => this.prefill(name));
    }
    for (const tab of document.querySelectorAll('#characteristic-tabs [data-chart]')) {
      tab.addEventListener('click', () => {
        this.chart = tab.dataset.chart;
        this.showChart();
      });
    }
    document.getElementById('save-sweep-csv').addEventListener('click', () =>
      app.downloadFile('sweepCsv', [], 'Характеристики'));
    document.getElementById('save-sweep-svg').addEventListener('click', () => this.saveSvg());
  }

  // A range of n or Pk ticked for the first time starts around the data set's own value.
  prefill(name) {
    const f = this.form.elements;
    const speed = name === 'speedVaries';
    const prefix = speed ? 'speed' : 'exitPressure';
    if (!f[name].checked || f[`${prefix}From`].value) return;
    const field = this.app.view.fields.find((x) => x.key === (speed ? 'n' : 'pk'));
    const base = typedNumber(field ? field.text : '');
    if (!Number.isFinite(base)) return;
    const text = (v) => String(Number(v.toPrecision(6))).replace('.', this.app.view.decimal);
    const [from, to, step] = speed ? [base * 0.9, base * 1.1, base * 0.1] : [base * 0.5, base * 1.5, base * 0.5];
    f[`${prefix}From`].value = text(from);
    f[`${prefix}To`].value = text(to);
    f[`${prefix}Step`].value = text(step);
  }

  // The dialog's choices, or the first number that does not read, named.
  request() {
    const f = this.form.elements;
    const range = (prefix, name) => {
      const values = ['From', 'To', 'Step'].map((part) => [f[prefix + part].value, typedNumber(f[prefix + part].value)]);
      const bad = values.find(([, v]) => !Number.isFinite(v));
      if (bad) throw new Error(`${name}: «${bad[0].trim()}» — не число`);
      return { from: values[0][1], to: values[1][1], step: values[2][1] };
    };
    const none = { from: 0, to: 0, step: 0 };
    return {
      flow: range('flow', 'G/G0'),
      speedVaries: f.speedVaries.checked,
      speed: f.speedVaries.checked ? range('speed', 'n') : none,
      exitPressureVaries: f.exitPressureVaries.checked,
      exitPressure: f.exitPressureVaries.checked ? range('exitPressure', 'Pk') : none,
      holdExit: f.hold.value === 'exit',
      exact: f.exact.checked,
    };
  }

  async run() {
    let request;
    try {
      request = this.request();
    } catch (error) {
      await this.app.say('Характеристики', error.message);
      return;
    }
    const progress = document.getElementById('sweep-progress');
    const status = document.getElementById('sweep-status');
    const cancel = document.getElementById('sweep-cancel');
    const start = document.getElementById('sweep');
    start.disabled = true;
    cancel.disabled = false;
    progress.hidden = false;
    progress.value = 0;
    status.textContent = 'Исходный режим…';
    let answer;
    try {
      answer = await this.app.engine.call('sweep', [request], (step) => {
        progress.max = step.total;
        progress.value = step.finished;
        status.textContent = `Режимов: ${step.finished} из ${step.total}`;
      });
    } finally {
      start.disabled = false;
      cancel.disabled = true;
      progress.hidden = true;
    }
    if (answer.started.refusal) {
      status.textContent = '';
      await this.app.say('Характеристики', answer.started.refusal);
      return;
    }
    status.textContent = `Режимов: ${answer.started.total}, ${(answer.milliseconds / 1000).toFixed(1).replace('.', this.app.view.decimal)} с`;
    await this.refresh();
    setStatus(answer.outcome.message || 'Характеристики рассчитаны');
    this.app.timings.lastSweep = { modes: answer.started.total, milliseconds: answer.milliseconds };
    if (answer.outcome.status !== 'done') await this.app.say('Характеристики', answer.outcome.message);
  }

  async refresh() {
    this.shown = await this.app.engine.call('characteristics');
    this.showChart();
  }

  show(view) {
    // The notice follows every change of the input.
    if (this.shown && this.shown.present && view.sweep.current !== this.shown.current) this.refresh();
  }

  showChart() {
    const shown = this.shown;
    for (const tab of document.querySelectorAll('#characteristic-tabs [data-chart]')) {
      tab.classList.toggle('current', tab.dataset.chart === this.chart);
    }
    const picture = document.getElementById('characteristic');
    const frame = document.getElementById('modes-frame');
    const failures = document.getElementById('sweep-failures');
    document.getElementById('sweep-notice').textContent = shown && shown.present ? shown.notice : '';
    const isTable = this.chart === 'table';
    picture.hidden = isTable;
    frame.hidden = !isTable;
    if (!shown || !shown.present) {
      picture.innerHTML = '<span class="placeholder">Задайте режимы и нажмите «Рассчитать»</span>';
      failures.hidden = true;
      return;
    }
    if (isTable) this.table.show(shown.table);
    else this.app.showPicture(picture, shown.pictures ? shown.pictures[this.chart] : null, !shown.current);
    failures.hidden = shown.failures.length === 0;
    failures.textContent = shown.failures.length ? `Не рассчитаны:\n${shown.failures.join('\n')}` : '';
  }

  saveSvg() {
    const svg = this.shown && this.shown.pictures && this.shown.pictures[this.chart];
    if (svg) download(`характеристики-${this.chart}.svg`, new TextEncoder().encode(svg), 'image/svg+xml');
  }
}
