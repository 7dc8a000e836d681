// "Диаграммы": the h-s diagram, the stages' losses and efficiencies and the velocity triangles of
// the last calculation, as the window's diagrams window draws them (the same painting, as SVG),
// washed out under the results' notice when they no longer belong to the input.

import { download } from './files.js';

export class DiagramsPage {
  constructor(app) {
    this.app = app;
    this.picture = 'hs';
    this.diagrams = null;
    for (const tab of document.querySelectorAll('#diagram-tabs [data-picture]')) {
      tab.addEventListener('click', () => {
        this.picture = tab.dataset.picture;
        this.showPicture();
      });
    }
    document.getElementById('triangle-stage').addEventListener('change', () => this.showPicture());
    document.getElementById('save-diagram-svg').addEventListener('click', () => this.saveSvg());
  }

  show(view) {
    this.stale = true;
    if (this.app.page === 'diagrams') this.refresh();
  }

  async refresh() {
    if (!this.stale) return;
    this.stale = false;
    this.diagrams = await this.app.engine.call('diagrams');
    const select = document.getElementById('triangle-stage');
    const count = this.diagrams ? this.diagrams.charts.triangles.length : 0;
    if (select.options.length !== count) {
      select.replaceChildren(
        ...Array.from({ length: count }, (_, k) => new Option(String(k + 1), String(k + 1)))
      );
    }
    this.showPicture();
  }

  svg() {
    if (!this.diagrams || !this.diagrams.pictures) return null;
    if (this.picture === 'triangles') {
      return this.diagrams.pictures.triangles[Number(document.getElementById('triangle-stage').value) - 1];
    }
    return this.diagrams.pictures[this.picture];
  }

  showPicture() {
    for (const tab of document.querySelectorAll('#diagram-tabs [data-picture]')) {
      tab.classList.toggle('current', tab.dataset.picture === this.picture);
    }
    document.getElementById('triangle-stage-box').hidden = this.picture !== 'triangles';
    const element = document.getElementById('diagram');
    document.getElementById('diagrams-notice').textContent = this.diagrams ? this.diagrams.notice : '';
    if (!this.diagrams) {
      element.innerHTML = '<span class="placeholder">Выполните расчёт — диаграммы строятся по его результатам</span>';
      return;
    }
    this.app.showPicture(element, this.svg(), Boolean(this.diagrams.notice));
  }

  saveSvg() {
    const svg = this.svg();
    if (svg) download(`диаграмма-${this.picture}.svg`, new TextEncoder().encode(svg), 'image/svg+xml');
  }
}
