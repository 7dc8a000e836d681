// The page's message box and status line: what the window says in its message boxes, said in
// the page's own dialog; the status line keeps the last word.

const box = () => document.getElementById('message-box');

// Shows `text` (and a list of `items`) under `title`; resolves when the user closes it.
export function showMessage(title, text, items = []) {
  const dialog = box();
  document.getElementById('message-title').textContent = title;
  document.getElementById('message-text').textContent = text;
  const list = document.getElementById('message-list');
  list.replaceChildren(
    ...items.map((item) => {
      const li = document.createElement('li');
      li.textContent = item;
      return li;
    })
  );
  return new Promise((resolve) => {
    dialog.addEventListener('close', () => resolve(), { once: true });
    dialog.showModal();
  });
}

export function setStatus(text) {
  document.getElementById('status').textContent = text;
}

// "Сохранить изменения?" about the input named `title`: "save", "discard" or "cancel" (Escape
// too), as the window asks before its input is replaced.
export function askSave(title) {
  const dialog = document.getElementById('save-question');
  document.getElementById('save-question-text').textContent =
    `Исходные данные «${title}» изменены. Сохранить их перед тем, как заменить?`;
  return new Promise((resolve) => {
    dialog.returnValue = 'cancel';
    dialog.addEventListener('close', () => resolve(dialog.returnValue || 'cancel'), { once: true });
    dialog.showModal();
  });
}
