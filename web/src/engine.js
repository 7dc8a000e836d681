// The page's side of the engine's worker: each command a promise of its answer, the view that
// came with it handed to whoever listens, progress to the caller's callback.

export class Engine {
  constructor(workerSource, decimalSeparator) {
    const url = URL.createObjectURL(new Blob([workerSource], { type: 'text/javascript' }));
    this.worker = new Worker(url);
    this.pending = new Map();
    this.nextId = 1;
    this.viewListeners = [];
    this.worker.onmessage = (event) => this.received(event.data);
    this.worker.onerror = (event) => {
      for (const { reject } of this.pending.values()) reject(new Error(event.message));
      this.pending.clear();
    };
    this.started = this.call('start', [decimalSeparator]);
  }

  onView(listener) {
    this.viewListeners.push(listener);
  }

  call(command, args = [], progress = null) {
    const id = this.nextId++;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, progress });
      this.worker.postMessage({ id, command, args });
    });
  }

  received(message) {
    const request = this.pending.get(message.id);
    if (!request) return;
    if (message.progress) {
      if (request.progress) request.progress(message.progress);
      return;
    }
    this.pending.delete(message.id);
    if (message.error) {
      request.reject(new Error(message.error));
      return;
    }
    if (message.view) for (const listener of this.viewListeners) listener(message.view);
    request.resolve(message.result);
  }
}
