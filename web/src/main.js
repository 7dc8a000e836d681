// The page: the engine's worker, the pages that show its view, the commands of the toolbar, and
// the address that keeps the page's state.

import { Engine } from './engine.js';
import { InputPage } from './input_page.js';
import { ResultsPages } from './results_pages.js';
import { DiagramsPage } from './diagrams_page.js';
import { CharacteristicsPage } from './characteristics_page.js';
import { DiagnosisPage } from './diagnosis_page.js';
import { chooseFile, download } from './files.js';
import { showMessage, setStatus, askSave } from './messages.js';
import { readHash, hashOf, replayCalls } from './hash_state.js';

const kPages = ['input', 'main', 'additional', 'diagrams', 'characteristics', 'diagnosis'];
const kTitle = 'Переменный режим цилиндра паровой турбины';

// The decimal separator of the user's language, as the window follows the desktop's locale.
const decimalSeparator = (1.5).toLocaleString(navigator.language).includes(',') ? ',' : '.';

class App {
  constructor() {
    this.engine = new Engine(document.getElementById('engine-source').textContent, decimalSeparator);
    this.view = null;
    this.example = null; // the example the input is, untouched since it was loaded
    this.page = 'input';
    this.timings = { engineStarted: null, firstCalculation: null, firstCalculationInEngine: null };
    window.offdesign = { app: this, timings: this.timings };
    this.inputPage = new InputPage(this);
    this.resultsPages = new ResultsPages(this);
    this.diagramsPage = new DiagramsPage(this);
    this.characteristicsPage = new CharacteristicsPage(this);
    this.diagnosisPage = new DiagnosisPage(this);
    this.engine.onView((view) => this.show(view));
    this.bindToolbar();
    for (const tab of document.querySelectorAll('#tabs [data-page]')) {
      tab.addEventListener('click', () => this.showPage(tab.dataset.page));
    }
    window.addEventListener('hashchange', () => this.followHash());
    // Leaving the page with input not saved asks, as closing the window does.
    window.addEventListener('beforeunload', (event) => {
      if (this.view && this.view.modified && !this.example) {
        event.preventDefault();
        event.returnValue = '';
      }
    });
    document.addEventListener('keydown', (event) => this.shortcut(event));
  }

  // Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y undo and redo the input's steps, except in a text field,
  // where they are the field's own.
  shortcut(event) {
    if (!(event.ctrlKey || event.metaKey) || event.target.tagName === 'INPUT') return;
    const key = event.key.toLowerCase();
    if (key === 'z' || key === 'я' || key === 'y' || key === 'н') {
      event.preventDefault();
      this.command(key === 'y' || key === 'н' || event.shiftKey ? 'redo' : 'undo');
    }
  }

  async start() {
    const started = await this.engine.started;
    this.timings.engineStarted = performance.now();
    this.timings.engineStart = started.milliseconds;
    this.timings.coldCalculation = started.coldCalculation;
    setStatus('Готово');
    await this.followHash();
    document.body.dataset.ready = 'true';
  }

  // Brings the page to the state its address names.
  async followHash() {
    if (location.hash === this.writtenHash) return;
    const state = readHash();
    if (state.example) {
      await this.loadExample(state.example);
    } else if (state.input) {
      const keys = this.view.fields.map((f) => f.key);
      await this.engine.call('batch', [replayCalls(state.input, keys)]);
      this.example = null;
    }
    if (state.calculate) await this.calculate();
    this.followed = true;
    this.showPage(kPages.includes(state.page) ? state.page : state.calculate ? 'main' : 'input');
  }

  writeHash() {
    // Until the address has been followed it says what to do, not what was done.
    if (!this.view || !this.followed) return;
    this.writtenHash = hashOf(this.view, { example: this.example, page: this.page });
    if (location.hash !== this.writtenHash) history.replaceState(null, '', this.writtenHash);
  }

  // A command that changes the input: the input is no longer the example it was.
  async command(name, args = []) {
    this.example = null;
    return this.engine.call(name, args);
  }

  show(view) {
    this.view = view;
    document.getElementById('file-title').textContent = (view.modified ? '*' : '') + view.title;
    for (const [id, name, title] of [['undo', view.undo, 'Отменить'], ['redo', view.redo, 'Повторить']]) {
      const button = document.getElementById(id);
      button.disabled = !name;
      button.title = name ? `${title}: ${name}` : title;
    }
    document.title = `${view.title}${view.modified ? '*' : ''} — ${kTitle}`;
    this.inputPage.show(view);
    this.resultsPages.show(view);
    this.diagramsPage.show(view);
    this.characteristicsPage.show(view);
    this.diagnosisPage.show(view);
    this.writeHash();
  }

  showPage(page) {
    this.page = page;
    for (const tab of document.querySelectorAll('#tabs [data-page]')) {
      tab.setAttribute('aria-selected', String(tab.dataset.page === page));
    }
    for (const section of document.querySelectorAll('main > .page')) {
      section.classList.toggle('current', section.id === `page-${page}`);
    }
    if (page === 'diagrams') this.diagramsPage.refresh();
    if (page === 'diagnosis' && this.diagnosisPage.stale !== false) this.diagnosisPage.refresh();
    if (page === 'input') this.inputPage.sheet.fixLeftEdges();
    this.writeHash();
  }

  // An SVG picture from the engine into `element`, washed out when it no longer belongs to the
  // input.
  showPicture(element, svg, faded) {
    element.innerHTML = svg || '<span class="placeholder">Нет рисунка</span>';
    element.classList.toggle('faded', Boolean(faded));
  }

  say(title, text, items = []) {
    setStatus(text || title);
    return showMessage(title, text, items);
  }

  bindToolbar() {
    const on = (id, handler) => document.getElementById(id).addEventListener('click', handler);
    on('open', () => this.replaceInputFromFile('open-file', 'openInputFile', 'Открыть'));
    on('save', () => this.saveInputFile());
    on('import', () => this.replaceInputFromFile('import-file', 'importDetailedFile', 'Импорт'));
    on('undo', () => this.command('undo'));
    on('redo', () => this.command('redo'));
    on('example-1', async () => (await this.maybeSave()) && this.loadExample(1));
    on('example-2', async () => (await this.maybeSave()) && this.loadExample(2));
    on('calculate', () => this.calculate());
    on('results-file', () => this.downloadFile('resultsFile', [], 'Расчётные данные'));
    on('csv', () => this.downloadTables());
  }

  // The outcome of a command that failed or was refused, in its box; afterwards the text it
  // names is selected.
  async report(title, outcome) {
    if (!outcome || outcome.status === 'done') return false;
    await this.say(title, outcome.message, outcome.warnings);
    if (outcome.place) {
      this.showPage('input');
      this.inputPage.select(outcome.place);
    }
    return true;
  }

  async loadExample(number) {
    const outcome = await this.engine.call('loadExample', [number]);
    this.example = outcome.status === 'done' ? number : null;
    this.inputPage.select(null);
    this.writeHash();
    await this.report('Пример', outcome);
  }

  // Whether the input may be replaced: asked when it is not saved, saved first if the user says so.
  async maybeSave() {
    if (!this.view.modified || this.example) return true;
    const answer = await askSave(this.view.title);
    if (answer === 'cancel') return false;
    if (answer === 'save') return this.saveInputFile();
    return true;
  }

  // A file chosen with the dialog `chooserId` read by `command` in place of the input.
  async replaceInputFromFile(chooserId, command, title) {
    if (!(await this.maybeSave())) return;
    const file = await chooseFile(document.getElementById(chooserId));
    if (!file) return;
    const outcome = await this.command(command, [file.bytes, file.name]);
    this.inputPage.select(null);
    this.showPage('input');
    await this.report(title, outcome);
  }

  // Whether the input was saved (handed to the browser as a download).
  async saveInputFile() {
    const file = await this.engine.call('saveInputFile');
    if (await this.report('Сохранить', file.outcome)) return false;
    download(file.name, file.bytes);
    setStatus(`Исходные данные сохранены: ${file.name}`);
    return true;
  }

  async downloadFile(command, args, title) {
    const file = await this.engine.call(command, args);
    if (await this.report(title, file.outcome)) return;
    download(file.name, file.bytes, 'text/plain');
    setStatus(`Сохранено: ${file.name}`);
  }

  async downloadTables() {
    for (const sheet of ['input', 'main', 'additional']) {
      const file = await this.engine.call('sheetCsv', [sheet]);
      if (await this.report('Таблицы CSV', file.outcome)) return;
      download(file.name, file.bytes, 'text/csv');
    }
    setStatus('Сохранены три таблицы CSV');
  }

  async calculate() {
    const begun = performance.now();
    const outcome = await this.engine.call('calculate');
    const elapsed = performance.now() - begun;
    if (this.timings.firstCalculation === null) {
      this.timings.firstCalculation = elapsed;
      this.timings.firstCalculationInEngine = outcome.milliseconds;
    }
    this.inputPage.select(null);
    setStatus(`Расчёт: ${outcome.milliseconds.toFixed(1).replace('.', decimalSeparator)} мс`);
    if (outcome.status !== 'done') {
      await this.report('Расчёт', outcome);
    } else if (outcome.warnings.length > 0) {
      await this.say('Результат с предупреждениями', 'Расчёт выполнен, но его исходные данные или результаты вызывают сомнения:', outcome.warnings);
    }
    return outcome;
  }
}

const app = new App();
app.start().catch((error) => {
  setStatus(`Ошибка: ${error.message}`);
  throw error;
});
