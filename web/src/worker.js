// The engine's worker: one Session of the WebAssembly engine (createEngine, defined by the
// engine's script before this one), so that the page never waits on a calculation. Every request
// names a command and its arguments; the answer carries what the command returned (parsed JSON)
// and the page's view after it. A sweep runs a mode at a time and yields between modes, so that
// a cancel, or any other request, is heard while it runs.

/* global createEngine */
let session = null;
let cancelRequested = false;
let ready = null;
// The first request says which decimal separator the page's user writes.
// A calculation of example 1 on a session of its own brings the engine's code up to speed (the
// browser compiles WebAssembly as it is first called), so that the user's first calculation
// runs as fast as every later one; how long it took is what a first calculation would take.
function start(decimalSeparator) {
  ready = createEngine().then((engine) => {
    const scratch = new engine.Session(decimalSeparator);
    scratch.loadExample(1);
    const begun = performance.now();
    scratch.calculate();
    coldCalculation = performance.now() - begun;
    scratch.delete();
    session = new engine.Session(decimalSeparator);
  });
  return ready;
}
let coldCalculation = null;

const parsed = (text) => JSON.parse(text);
const file = (f) => ({ outcome: parsed(f.outcome), name: f.name, bytes: f.bytes });
const nextTurn = () => new Promise((resolve) => setTimeout(resolve, 0));

const commands = {
  view: () => null,
  setField: (key, text) => parsed(session.setField(key, text)),
  setStageCell: (stage, row, text) => session.setStageCell(stage, row, text),
  pasteStageBlock: (stage, row, block) => session.pasteStageBlock(stage, row, block),
  clearStageCells: (from, to, top, bottom) => session.clearStageCells(from, to, top, bottom),
  undo: () => session.undo(),
  redo: () => session.redo(),
  loadExample: (number) => parsed(session.loadExample(number)),
  openInputFile: (bytes, name) => parsed(session.openInputFile(bytes, name)),
  importDetailedFile: (bytes, name) => parsed(session.importDetailedFile(bytes, name)),
  saveInputFile: () => file(session.saveInputFile()),
  calculate: () => {
    const start = performance.now();
    const outcome = parsed(session.calculate());
    outcome.milliseconds = performance.now() - start;
    return outcome;
  },
  calculationJson: () => session.calculationJson(),
  resultsFile: () => file(session.resultsFile()),
  sheetCsv: (sheet) => file(session.sheetCsv(sheet)),
  copyBlock: (sheet, c0, c1, r0, r1) => session.copyBlock(sheet, c0, c1, r0, r1),
  diagrams: () => parsed(session.diagrams()),
  characteristics: () => parsed(session.characteristics()),
  sweepCsv: () => file(session.sweepCsv()),
  measurements: () => parsed(session.measurements()),
  setMeasurementCell: (heading, load, text) => session.setMeasurementCell(heading, load, text),
  pasteMeasurementBlock: (heading, load, block) =>
    session.pasteMeasurementBlock(heading, load, block),
  openMeasurementFile: (bytes, name) => parsed(session.openMeasurementFile(bytes, name)),
  saveMeasurementFile: () => file(session.saveMeasurementFile()),
  diagnose: (id, pressureSigma, enthalpySigma, exact) =>
    parsed(
      session.diagnose(pressureSigma, enthalpySigma, exact, (step, runs) =>
        postMessage({ id, progress: { step, runs } })
      )
    ),
  diagnosis: () => parsed(session.diagnosis()),
  diagnosisCsv: () => file(session.diagnosisCsv()),
  // Several commands in one request, one view after them all (the page restoring its address).
  batch: (calls) => calls.map(([command, args]) => commands[command](...args)),
  cancelSweep: () => {
    cancelRequested = true;
    return null;
  },
  // Starts the sweep and runs its modes, reporting each; a cancel ends it after the mode under
  // way, with the modes run so far kept as the window keeps them.
  sweep: async (id, request) => {
    const start = performance.now();
    const started = parsed(session.startSweep(request));
    if (started.refusal) return { started };
    cancelRequested = false;
    for (;;) {
      const step = parsed(session.stepSweep());
      postMessage({ id, progress: step });
      if (step.done || cancelRequested) break;
      await nextTurn();
    }
    const outcome = parsed(session.finishSweep());
    return { started, outcome, milliseconds: performance.now() - start };
  },
};

// Commands that report progress take the request's id first.
const reporting = new Set(['sweep', 'diagnose']);
// Commands that only read: no view comes after them, so that showing their answer asks nothing
// that would come back as a view to show again.
const queries = new Set([
  'copyBlock', 'calculationJson', 'resultsFile', 'sheetCsv', 'diagrams', 'characteristics',
  'sweepCsv', 'measurements', 'diagnosis', 'diagnosisCsv', 'cancelSweep',
]);

self.onmessage = async (event) => {
  const { id, command, args } = event.data;
  try {
    if (command === 'start') {
      const begun = performance.now();
      await start(...args);
      const result = { milliseconds: performance.now() - begun, coldCalculation };
      postMessage({ id, result, view: parsed(session.view()) });
      return;
    }
    await ready;
    const run = commands[command];
    if (!run) throw new Error(`unknown command ${command}`);
    const result = await (reporting.has(command) ? run(id, ...args) : run(...args));
    postMessage({ id, result, view: queries.has(command) ? null : parsed(session.view()) });
  } catch (error) {
    postMessage({ id, error: String(error && error.stack ? error.stack : error) });
  }
};
