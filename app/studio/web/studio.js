// The studio page: draws what `nql serve` answers (docs/web.md) and sends a person's actions back.
// The server owns every decision; the page keeps only the view (zoom, pan, an armed pick button).
'use strict';

const $ = (selector, root = document) => root.querySelector(selector);
const el = (tag, props = {}, ...children) => {
  const node = document.createElement(tag);
  for (const [key, value] of Object.entries(props)) {
    if (key === 'dataset') Object.assign(node.dataset, value);
    else if (key === 'style') Object.assign(node.style, value);
    else if (key in node && !key.startsWith('aria')) node[key] = value;
    else node.setAttribute(key, value);
  }
  node.append(...children);
  return node;
};

// ---------------------------------------------------------------------------------------------
// Talking to the server: one request at a time, in order, as the session performs them.

class ApiError extends Error {}

async function request(path, options = {}) {
  let answer;
  try {
    answer = await fetch(path, { credentials: 'same-origin', ...options });
  } catch (fault) {
    throw new ApiError(`The studio's server cannot be reached (${fault.message}). Is nql serve still running?`);
  }
  if (!answer.ok) {
    let message = `${answer.status} ${answer.statusText}`;
    try {
      const body = await answer.json();
      if (body && body.error) message = body.error;
    } catch (_) { /* the answer was not JSON: keep the status line */ }
    throw new ApiError(message);
  }
  return answer;
}

const post = (path, body, type = 'application/json') => request(path, {
  method: 'POST',
  headers: { 'Content-Type': type },
  body: body === undefined ? '' : (type === 'application/json' ? JSON.stringify(body) : body),
});

let queue = Promise.resolve();
let busy = 0;

function setBusy(delta) {
  busy += delta;
  document.body.dataset.busy = String(busy);
  document.body.classList.toggle('is-busy', busy > 0);
}

// Runs task after every earlier one; a failure is shown and ends only that task.
function enqueue(task) {
  setBusy(+1);
  const run = queue.then(task).catch(showError).finally(() => setBusy(-1));
  queue = run;
  return run;
}

// The state answers carry the picture too, so each change costs one request; with a dialog
// open, only its items changed since the ones the page holds.
const withPicture = (path) => {
  const held = state && state.dialog ? `&items=${state.dialog.itemsVersion}` : '';
  return `${path}${path.includes('?') ? '&' : '?'}with=svg${held}`;
};

// A POST that answers the new state.
const command = (path, body, type) => enqueue(async () => {
  const answer = await post(withPicture(path), body, type);
  applyState(await answer.json());
});

function refreshState() {
  return enqueue(async () => applyState(await (await request(withPicture('/api/state'))).json()));
}

// ---------------------------------------------------------------------------------------------
// Messages

function toast(message, kind = 'error') {
  const box = el('div', { className: `toast toast-${kind}`, role: kind === 'error' ? 'alert' : 'status' },
    el('span', { className: 'toast-text', textContent: message }),
    el('button', { type: 'button', className: 'toast-close', textContent: '×', 'aria-label': 'Dismiss' }));
  box.querySelector('button').addEventListener('click', () => box.remove());
  $('#toasts').append(box);
  setTimeout(() => box.remove(), kind === 'error' ? 9000 : 3500);
}

function showError(fault) {
  console.error(fault);
  toast(fault instanceof ApiError ? fault.message : `The page failed: ${fault.message}`);
}

// ---------------------------------------------------------------------------------------------
// State

let state = null;

// An answer that lists the dialog's changed items is brought up to the whole dialog from the
// items the page held.
function withAllItems(next, previous) {
  if (!next.dialog || !next.dialog.changed) return next;
  const items = previous.dialog.items.slice();
  for (const { index, item } of next.dialog.changed) items[index] = item;
  next.dialog.items = items;
  delete next.dialog.changed;
  return next;
}

function applyState(answer) {
  const previous = state;
  const next = withAllItems(answer, previous);
  state = next;
  if (typeof next.svg === 'string') keepThumbnail(next);
  document.body.dataset.revision = String(next.revision);
  renderMenus(previous);
  renderFill();
  renderDialog();
  renderHistory();
  renderStatus();
  if (typeof next.svg === 'string') {
    showPicture(next.svg, next.revision, next.canvas);
    delete next.svg;
  } else if (!picture.shown || picture.revision !== next.revision) refreshPicture();
  else drawSelection();
}

function renderStatus() {
  const parts = [`Revision ${state.revision}`];
  if (state.selection) parts.push(`${state.selection.length} selected`);
  $('#status').textContent = parts.join(' · ');
}

// ---------------------------------------------------------------------------------------------
// Menus

function renderMenus(previous) {
  const filters = state.filters || [];
  const key = JSON.stringify(filters);
  if (!previous || JSON.stringify(previous.filters || []) !== key) {
    const menu = $('#filter-menu');
    const quick = $('#quick-filters');
    const about = $('#about-filters');
    menu.replaceChildren();
    quick.replaceChildren();
    about.replaceChildren();
    const byCategory = new Map();
    for (const filter of filters) {
      if (!byCategory.has(filter.category)) byCategory.set(filter.category, []);
      byCategory.get(filter.category).push(filter);
    }
    for (const [category, members] of byCategory) {
      menu.append(el('div', { className: 'menu-heading', textContent: category, role: 'presentation' }));
      for (const filter of members) {
        const title = displayTitle(filter.title);
        menu.append(el('button', { type: 'button', role: 'menuitem', dataset: { filter: filter.name }, textContent: title }));
        quick.append(el('button', { type: 'button', className: 'text-button', dataset: { open: filter.name }, textContent: title }));
        about.append(el('p', { className: 'about-filter' },
          el('strong', { textContent: title }), ` ${category} · ${filter.internal || filter.name}`));
      }
    }
    if (!filters.length) menu.append(el('div', { className: 'menu-heading', textContent: 'No filters were found' }));
  }
  const open = Boolean(state.dialog);
  for (const button of document.querySelectorAll('[data-filter], [data-open]')) {
    button.disabled = open;
    button.title = open ? 'Close the open dialog first (OK or Cancel)' : '';
  }
  const undo = state.undo || {};
  for (const button of document.querySelectorAll('[data-command="undo"]')) button.disabled = open || !undo.canUndo;
  for (const button of document.querySelectorAll('[data-command="redo"]')) button.disabled = open || !undo.canRedo;
  for (const button of document.querySelectorAll('[data-command="open-document"], [data-command="open-gradient"]')) {
    button.disabled = open;
  }
}

const displayTitle = (title) => String(title || '').replace(/\.\.\.$/, '…');

function closeMenus() {
  for (const title of document.querySelectorAll('.menu-title[aria-expanded="true"]')) {
    title.setAttribute('aria-expanded', 'false');
  }
}

function openMenu(title, focusFirst) {
  closeMenus();
  title.setAttribute('aria-expanded', 'true');
  if (focusFirst) {
    const first = title.nextElementSibling.querySelector('button:not(:disabled)');
    if (first) first.focus();
  }
}

function setUpMenus() {
  const bar = $('#menubar');
  bar.addEventListener('click', (event) => {
    const title = event.target.closest('.menu-title');
    if (title) {
      if (title.getAttribute('aria-expanded') === 'true') closeMenus();
      else openMenu(title, event.detail === 0);
      return;
    }
    if (event.target.closest('.menu-list button')) closeMenus();
  });
  bar.addEventListener('pointerover', (event) => {
    const title = event.target.closest('.menu-title');
    if (title && bar.querySelector('.menu-title[aria-expanded="true"]') && title.getAttribute('aria-expanded') !== 'true') {
      openMenu(title, false);
    }
  });
  bar.addEventListener('keydown', (event) => {
    const menu = event.target.closest('.menu');
    if (!menu) return;
    const title = menu.querySelector('.menu-title');
    const entries = [...menu.querySelectorAll('.menu-list button:not(:disabled)')];
    const at = entries.indexOf(event.target);
    const titles = [...bar.querySelectorAll('.menu-title')];
    if (event.key === 'ArrowDown') {
      event.preventDefault();
      if (title.getAttribute('aria-expanded') !== 'true') openMenu(title, true);
      else if (entries.length) entries[(at + 1) % entries.length].focus();
    } else if (event.key === 'ArrowUp' && at >= 0) {
      event.preventDefault();
      entries[(at - 1 + entries.length) % entries.length].focus();
    } else if (event.key === 'ArrowRight' || event.key === 'ArrowLeft') {
      const next = titles[(titles.indexOf(title) + (event.key === 'ArrowRight' ? 1 : titles.length - 1)) % titles.length];
      event.preventDefault();
      if (title.getAttribute('aria-expanded') === 'true') openMenu(next, true);
      else next.focus();
    } else if (event.key === 'Escape') {
      closeMenus();
      title.focus();
    }
  });
  document.addEventListener('pointerdown', (event) => {
    if (!event.target.closest('#menubar')) closeMenus();
  });
}

// ---------------------------------------------------------------------------------------------
// Commands (menus, buttons and keys)

const commands = {
  'open-document': () => $('#open-document').click(),
  'open-gradient': () => $('#open-gradient').click(),
  save: (button) => download(`/api/document?format=${button.dataset.format}`, `document.${button.dataset.format}`),
  recipe: () => download('/api/recipe', 'recipe.json'),
  undo: () => command('/api/undo'),
  redo: () => command('/api/redo'),
  back: () => command('/api/dialog/back'),
  'back-to': (button) => command('/api/dialog/back', { to: button.dataset.entry === 'start' ? 'start' : Number(button.dataset.entry) }),
  'select-all': () => select(artNumbers()),
  'select-none': () => select([]),
  'zoom-in': () => zoomBy(1.25),
  'zoom-out': () => zoomBy(1 / 1.25),
  'zoom-actual': () => zoomTo(1),
  'zoom-fit': () => fitView(),
  about: () => $('#about').showModal(),
};

function setUpCommands() {
  document.addEventListener('click', (event) => {
    const button = event.target.closest('[data-command]');
    if (button && !button.disabled) commands[button.dataset.command](button);
    const filter = event.target.closest('[data-filter], [data-open]');
    if (filter && !filter.disabled) openFilter(filter.dataset.filter || filter.dataset.open);
  });
  for (const [input, kinds] of [['#open-document', { json: 'json', svg: 'svg' }], ['#open-gradient', { ggr: 'ggr', svg: 'svggradient' }]]) {
    $(input).addEventListener('change', (event) => {
      const file = event.target.files[0];
      event.target.value = '';
      if (file) openFile(file, kinds);
    });
  }
  $('#colour-form').addEventListener('submit', (event) => {
    event.preventDefault();
    // People type blanks after the commas; the host takes the bare list.
    const colours = $('#colour-list').value.split(/[\s,]+/).filter(Boolean).join(',');
    if (colours) command('/api/fill', { colors: colours });
  });
  $('#colour-list').addEventListener('input', () => {
    const colours = $('#colour-list').value.split(/[\s,]+/).filter(Boolean);
    $('#colour-preview').style.background = colours.length > 1 ? `linear-gradient(90deg, ${colours.join(', ')})` : (colours[0] || '');
  });
  document.addEventListener('keydown', onShortcut);
}

const typing = (target) => target.closest && target.closest('input, select, textarea, [contenteditable]');

function onShortcut(event) {
  const mod = event.ctrlKey || event.metaKey;
  const key = event.key.toLowerCase();
  if (mod && (key === 'z' || key === 'y') && typing(event.target)) return;
  if (mod && key === 'z') { event.preventDefault(); commands[event.shiftKey ? 'redo' : 'undo'](); return; }
  if (mod && key === 'y') { event.preventDefault(); commands.redo(); return; }
  if (mod && key === 'o') { event.preventDefault(); commands['open-document'](); return; }
  if (mod && key === 's') { event.preventDefault(); download('/api/document?format=json', 'document.json'); return; }
  if (mod && key === 'backspace' && state && state.dialog) { event.preventDefault(); commands.back(); return; }
  if (typing(event.target) || mod || event.altKey) return;
  if (key === '+' || key === '=') zoomBy(1.25);
  else if (key === '-' || key === '_') zoomBy(1 / 1.25);
  else if (key === '0') fitView();
  else if (key === '1') zoomTo(1);
  else if (key === 'escape') disarm();
}

function openFilter(name) {
  return command(`/api/filters/${encodeURIComponent(name)}/open`, {});
}

function openFile(file, kinds) {
  const extension = file.name.split('.').pop().toLowerCase();
  const kind = kinds[extension];
  if (!kind) {
    toast(`${file.name}: choose a ${Object.keys(kinds).map((k) => `.${k}`).join(' or ')} file`);
    return;
  }
  enqueue(async () => {
    const bytes = await file.arrayBuffer();
    const answer = await post(withPicture(`/api/open?kind=${kind}`), bytes, 'application/octet-stream');
    if (kind === 'json' || kind === 'svg') picture.fitNext = true;
    applyState(await answer.json());
    toast(`Opened ${file.name}`, 'info');
  });
}

// Downloads through fetch, so a refusal is shown rather than saved as a file.
function download(path, fallbackName) {
  return enqueue(async () => {
    const answer = await request(path);
    const disposition = answer.headers.get('Content-Disposition') || '';
    const named = /filename\*?=(?:UTF-8'')?"?([^";]+)"?/i.exec(disposition);
    const name = named ? decodeURIComponent(named[1]) : fallbackName;
    const url = URL.createObjectURL(await answer.blob());
    const link = el('a', { href: url, download: name, hidden: true });
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
    toast(`Saved ${name}`, 'info');
  });
}

// ---------------------------------------------------------------------------------------------
// Fill panel: the document's gradients and swatches, the current fill

// Stops lie at 0 to 100 (per cent) along the gradient.
const gradientCss = (stops) => {
  if (!stops || !stops.length) return 'transparent';
  if (stops.length === 1) return stops[0].color;
  return `linear-gradient(90deg, ${stops.map((s) => `${s.color} ${Number(s.at).toFixed(2)}%`).join(', ')})`;
};

function renderFill() {
  const gradients = state.gradients || [];
  const swatches = state.swatches || [];
  const fill = state.currentFill || {};
  const list = $('#gradient-list');
  list.replaceChildren(...gradients.map((g) => el('button', {
    type: 'button', className: 'gradient-entry', title: `Make "${g.name}" the current fill`,
    'aria-pressed': String(fill.kind === 'gradient' && fill.gradient === g.index),
    onclick: () => command('/api/fill', { gradient: g.index }),
  }, el('span', { className: 'gradient-chip', style: { background: gradientCss(g.stops) } }),
  el('span', { className: 'gradient-name', textContent: g.name }))));
  if (!gradients.length) list.append(el('p', { className: 'muted', textContent: 'The document has no gradients.' }));

  const grid = $('#swatch-grid');
  grid.replaceChildren(...swatches.map((s) => {
    // A gradient swatch names its gradient by index, or else by the gradient's name.
    const gradient = s.gradient !== null && s.gradient !== undefined ? gradients.find((g) => g.index === s.gradient)
      : (s.color ? null : gradients.find((g) => g.name === s.name));
    return el('button', {
      type: 'button', className: 'swatch', title: s.name, 'aria-label': `Swatch ${s.name}`,
      'aria-pressed': String((fill.kind === 'swatch' && fill.swatch === s.index) || (fill.kind === 'color' && fill.color === s.color && !gradient)),
      style: { background: gradient ? gradientCss(gradient.stops) : (s.color || 'transparent') },
      onclick: () => command('/api/fill', { swatch: s.index }),
    });
  }));
  if (!swatches.length) grid.append(el('p', { className: 'muted', textContent: 'No swatches.' }));

  let stops = fill.stops;
  let name = fill.name;
  if (!stops && fill.kind === 'gradient') {
    const g = gradients.find((x) => x.index === fill.gradient);
    if (g) { stops = g.stops; name = name || g.name; }
  }
  if (!stops && fill.kind === 'swatch') {
    const s = swatches.find((x) => x.index === fill.swatch);
    if (s) { name = name || s.name; stops = s.color ? [{ at: 0, color: s.color }] : (gradients.find((g) => g.index === s.gradient) || {}).stops; }
  }
  if (!stops && fill.color) stops = [{ at: 0, color: fill.color }];
  if (!stops && fill.colors) stops = String(fill.colors).split(/[\s,]+/).filter(Boolean).map((color, i, all) => ({ at: all.length > 1 ? (100 * i) / (all.length - 1) : 0, color }));
  // The fill is the filter's source: it stays as the call found it while a dialog is open.
  const locked = Boolean(state.dialog);
  for (const button of document.querySelectorAll('.gradient-entry, .swatch, #colour-form button')) {
    button.disabled = locked;
    if (locked) button.title = 'The fill stays as it is while a dialog is open';
    else if (button.closest('#colour-form')) button.removeAttribute('title');
  }
  $('#colour-list').disabled = locked;
  $('.fill-panel').classList.toggle('locked', locked);
  $('#fill-bar').style.background = stops ? gradientCss(stops) : '';
  $('#fill-bar').classList.toggle('empty', !stops);
  $('#fill-name').textContent = name || (fill.kind === 'color' ? fill.color : fill.kind || 'None');
}

// ---------------------------------------------------------------------------------------------
// The dialog, as the plug-in built it

const KIND = {
  spin: 'ADM Spin Edit Type', popup: 'ADM Popup List Type', check: 'ADM Text Check Box Type',
  radio: 'ADM Text Radio Button Type', push: 'ADM Text Push Button Type', picture: 'ADM Picture Push Button Type',
  text: 'ADM Text Static Type', frame: 'ADM Frame Type', image: 'ADM Picture Static Type',
  edit: 'ADM Text Edit Type', user: 'ADM User Type',
};
const OK_ID = 1;

const dialogView = { key: null, openedAt: 0, marksPicks: false, knowsPages: false, nodes: [], armed: null, captions: new Map(), pageButtons: new Set() };

function dialogKey(dialog) {
  return dialog ? JSON.stringify([dialog.filter, dialog.title, dialog.items.map((i) => [i.id, i.kind])]) : null;
}

function renderDialog() {
  const dialog = state.dialog;
  const panel = $('#dialog-panel');
  panel.classList.toggle('has-dialog', Boolean(dialog));
  document.body.classList.toggle('has-dialog', Boolean(dialog));
  $('#dialog-title').textContent = dialog ? dialog.title : 'No filter open';
  $('#dialog-meta').textContent = dialog && dialog.seed !== undefined ? `Seed ${dialog.seed}` : '';
  const key = dialogKey(dialog);
  if (key !== dialogView.key) {
    dialogView.key = key;
    dialogView.openedAt = state.revision;
    disarm();
    buildDialog(dialog);
  }
  if (dialog) updateDialog(dialog);
}

function buildDialog(dialog) {
  const surface = $('#dialog-surface');
  surface.replaceChildren();
  dialogView.nodes = [];
  if (!dialog) return;
  const items = dialog.items;
  // Pick buttons are marked by the server; page buttons are the items the others name as
  // their pages, or else the other picture buttons that have a caption.
  dialogView.marksPicks = items.some((i) => 'pick' in i);
  dialogView.knowsPages = items.some((i) => Array.isArray(i.pages));
  dialogView.pageButtons = new Set(items.flatMap((i) => i.pages || []));
  dialogView.captions = findCaptions(items);
  if (!dialogView.knowsPages) {
    for (const index of dialogView.captions.keys()) dialogView.pageButtons.add(items[index].id);
  }
  const captionOf = new Set([...dialogView.captions.values()].map((c) => c.index));
  const idCount = new Map();
  for (const item of items) idCount.set(item.id, (idCount.get(item.id) || 0) + 1);

  // The items' extent, not the window's size: the panel has no title bar or border to make room for.
  let width = 0;
  let height = 0;
  for (const item of items) {
    width = Math.max(width, item.rect[2] + 10);
    height = Math.max(height, item.rect[3] + 10);
  }
  surface.style.width = `${width}px`;
  surface.style.height = `${height}px`;
  surface.dataset.width = width;
  surface.dataset.height = height;

  // Reading order (rows, then left to right) makes the tab order follow the picture.
  const order = items.map((item, index) => ({ item, index }))
    .sort((a, b) => (a.item.rect[1] - b.item.rect[1]) || (a.item.rect[0] - b.item.rect[0]));
  for (const { item, index } of order) {
    const node = makeItem(item, index, idCount.get(item.id) > 1, captionOf.has(index));
    dialogView.nodes[index] = node;
    surface.append(node);
  }
  fitDialog();
}

// The caption of each page button: the nearest static text (or its own text or label).
function findCaptions(items) {
  const captions = new Map();
  const used = new Set();
  const centre = (r) => [(r[0] + r[2]) / 2, (r[1] + r[3]) / 2];
  items.forEach((item, index) => {
    if (item.kind !== KIND.picture || isPick(item)) return;
    if (dialogView.knowsPages && !dialogView.pageButtons.has(item.id)) return;
    if (item.text || item.label) {
      captions.set(index, { text: item.text || item.label, index: -1 });
      return;
    }
    const [x, y] = centre(item.rect);
    let best = null;
    items.forEach((other, at) => {
      if (other.kind !== KIND.text || !other.text || used.has(at)) return;
      const [ox, oy] = centre(other.rect);
      const distance = Math.hypot(ox - x, oy - y);
      if (distance < 60 && (!best || distance < best.distance)) best = { distance, at, other };
    });
    if (best) {
      used.add(best.at);
      captions.set(index, { text: best.other.text, index: best.at, rect: best.other.rect });
    }
  });
  return captions;
}

function place(node, rect) {
  node.style.left = `${rect[0]}px`;
  node.style.top = `${rect[1]}px`;
  node.style.width = `${Math.max(0, rect[2] - rect[0])}px`;
  node.style.height = `${Math.max(0, rect[3] - rect[1])}px`;
}

const PICK_ICON = '<svg viewBox="0 0 16 16" aria-hidden="true"><circle cx="8" cy="8" r="4.5" fill="none" stroke="currentColor" stroke-width="1.4"/><path d="M8 0.5v4M8 11.5v4M0.5 8h4M11.5 8h4" stroke="currentColor" stroke-width="1.4"/></svg>';

function makeItem(item, index, sharedId, isCaption) {
  const data = { item: String(item.id), index: String(index) };
  const name = item.label || item.text || rowName(item) || `Item ${item.id}`;
  let node;
  switch (item.kind) {
    case KIND.spin: {
      node = el('input', { type: 'number', className: 'item spin', dataset: data, 'aria-label': name, title: name });
      const step = item.decimals ? 10 ** -item.decimals : 1;
      if (item.range) { node.min = item.range[0]; node.max = item.range[1]; }
      node.step = String(step);
      const commit = () => commitValue(index, node.value);
      node.addEventListener('keydown', (event) => {
        if (event.key === 'Enter') { event.preventDefault(); commit(); }
        if (event.key === 'Escape') { node.value = node.dataset.committed; node.blur(); }
      });
      node.addEventListener('keyup', (event) => { if (event.key === 'ArrowUp' || event.key === 'ArrowDown') commit(); });
      node.addEventListener('blur', commit);
      node.addEventListener('wheel', (event) => { if (document.activeElement === node) event.preventDefault(); }, { passive: false });
      node.addEventListener('mouseup', () => setTimeout(() => { if (node.value !== node.dataset.committed && document.activeElement === node) commit(); }, 0));
      break;
    }
    case KIND.edit: {
      node = el('input', { type: 'text', className: 'item textedit', dataset: data, 'aria-label': name, title: name });
      node.addEventListener('keydown', (event) => { if (event.key === 'Enter') { event.preventDefault(); commitValue(index, node.value); } });
      node.addEventListener('blur', () => commitValue(index, node.value));
      break;
    }
    case KIND.popup: {
      node = el('select', { className: 'item popup', dataset: data, 'aria-label': name, title: name });
      (item.entries || []).forEach((entry, at) => {
        node.append(el('option', { value: String(entry.id ?? at), textContent: String(entry.text).trim() }));
      });
      node.addEventListener('change', () => commitValue(index, node.value));
      break;
    }
    case KIND.check:
    case KIND.radio: {
      const box = el('input', { type: item.kind === KIND.check ? 'checkbox' : 'radio' });
      if (!item.text) box.setAttribute('aria-label', name);
      node = el('label', { className: `item toggle ${item.kind === KIND.check ? 'check' : 'radio'}`, dataset: data, title: name },
        box, el('span', { textContent: item.text || '' }));
      box.addEventListener('change', () => {
        if (item.kind === KIND.radio) commitValue(index, '1');
        else commitValue(index, box.checked ? '1' : '0');
      });
      break;
    }
    case KIND.push: {
      node = el('button', { type: 'button', className: 'item push', dataset: data, textContent: item.text || name });
      if (item.id === OK_ID) node.classList.add('primary');
      node.addEventListener('click', () => act({ click: sharedId && item.text ? item.text : item.id }));
      break;
    }
    case KIND.picture: {
      node = el('button', { type: 'button', className: 'item picture', dataset: data });
      if (dialogView.pageButtons.has(item.id)) {
        const caption = dialogView.captions.get(index);
        node.classList.add('page');
        node.textContent = caption ? caption.text : (item.text || `Page ${item.id}`);
        node.setAttribute('role', 'tab');
        node.addEventListener('click', () => act({ click: item.id }));
        if (caption && caption.rect) {  // span the caption's width too, so the tabs read as one row
          const r = item.rect;
          node.dataset.rect = JSON.stringify([Math.min(r[0], caption.rect[0]), r[1], Math.max(r[2], caption.rect[2]), r[3]]);
        }
      } else if (isPick(item)) {
        node.classList.add('pick');
        node.innerHTML = PICK_ICON;
        node.setAttribute('aria-pressed', 'false');
        node.title = `Pick ${rowName(item)} on the picture`.replace(/\s+/g, ' ');
        node.setAttribute('aria-label', node.title);
        node.addEventListener('click', () => (dialogView.armed === index ? disarm() : arm(index)));
      } else {
        node.textContent = item.text || '';
        node.setAttribute('aria-label', name);
        node.addEventListener('click', () => act({ click: item.id }));
      }
      break;
    }
    case KIND.text:
      node = el('div', { className: 'item static', dataset: data, textContent: item.text || '', title: item.text || '' });
      if (isCaption) node.classList.add('caption');
      break;
    case KIND.frame:
      node = el('div', { className: 'item frame', dataset: data });
      if (item.text) node.append(el('span', { className: 'frame-title', textContent: item.text }));
      break;
    default:
      node = el('div', { className: 'item other', dataset: data, textContent: item.text || '', title: item.kind });
  }
  place(node, node.dataset.rect ? JSON.parse(node.dataset.rect) : item.rect);
  return node;
}

const isPick = (item) => item.pick === true || (!dialogView.marksPicks && item.kind === KIND.picture
  && !dialogView.pageButtons.has(item.id) && !item.text);

function updateDialog(dialog) {
  const visiblePages = new Set();
  dialog.items.forEach((item, index) => {
    const node = dialogView.nodes[index];
    if (!node) return;
    node.hidden = !item.visible;
    const enabled = item.enabled || item.id === OK_ID;
    node.classList.toggle('disabled', !enabled);
    const control = node.matches('input, select, button') ? node : node.querySelector('input');
    if (control) control.disabled = !enabled;
    if (item.visible && item.pages && item.pages.length === 1) visiblePages.add(item.pages[0]);
    switch (item.kind) {
      case KIND.spin:
      case KIND.edit: {
        const value = item.kind === KIND.spin && typeof item.number === 'number' && !item.value ? String(item.number) : String(item.value ?? '');
        const editing = document.activeElement === node && node.value !== node.dataset.committed;
        node.dataset.committed = value;
        if (!editing) node.value = value;
        break;
      }
      case KIND.popup: {
        const at = (item.entries || []).findIndex((e) => e.selected);
        if (at >= 0) node.value = String(item.entries[at].id ?? at);
        break;
      }
      case KIND.check:
      case KIND.radio:
        node.querySelector('input').checked = item.state !== undefined ? Boolean(item.state) : item.value === 'on';
        break;
      case KIND.text:
        node.textContent = item.text || '';
        break;
      default:
    }
  });
  const current = currentPage(dialog, visiblePages);
  for (const node of dialogView.nodes) {
    if (node && node.classList.contains('page')) {
      const selected = Number(node.dataset.item) === current;
      node.classList.toggle('selected', selected);
      node.setAttribute('aria-selected', String(selected));
    }
  }
}

// The page shown: the one whose own items are visible, or else the last page button clicked in
// this call (the first page until then); Back takes a page switch back like any other action.
function currentPage(dialog, visiblePages) {
  if (dialogView.knowsPages) return visiblePages.size === 1 ? [...visiblePages][0] : null;
  const clicked = (dialog.history || state.history || []).map((h) => h.action.click)
    .filter((id) => dialogView.pageButtons.has(id));
  if (clicked.length) return clicked.at(-1);
  const first = dialog.items.filter((i) => dialogView.pageButtons.has(i.id))
    .sort((a, b) => (a.rect[1] - b.rect[1]) || (a.rect[0] - b.rect[0]))[0];
  return first ? first.id : null;
}

// The dialog is drawn at its own size, and scaled down when the panel is narrower.
function fitDialog() {
  const surface = $('#dialog-surface');
  const frame = $('#dialog-frame');
  const width = Number(surface.dataset.width || 0);
  if (!width) { frame.style.width = frame.style.height = ''; return; }
  const room = $('#dialog-panel').clientWidth - 2 * 20 - 2 * 12;
  const scale = Math.min(1, room / width);
  surface.style.transform = scale < 1 ? `scale(${scale})` : '';
  frame.style.width = `${width * scale}px`;
  frame.style.height = `${Number(surface.dataset.height) * scale}px`;
}

function commitValue(index, value) {
  const node = dialogView.nodes[index];
  const item = state.dialog && state.dialog.items[index];
  if (!item || !node) return;
  if (item.kind === KIND.spin) {
    if (value === '' || Number.isNaN(Number(value))) { node.value = node.dataset.committed; return; }
    if (value === node.dataset.committed || Number(value) === Number(node.dataset.committed)) return;
    node.dataset.committed = value;
  } else if (item.kind === KIND.edit) {
    if (value === node.dataset.committed) return;
    node.dataset.committed = value;
  }
  act({ set: { id: item.id, value: String(value) } });
}

function act(action) {
  return command('/api/dialog/actions', action).then(() => {
    // A refused action leaves the dialog as it was: show the server's values again.
    if (state && state.dialog) updateDialog(state.dialog);
  });
}

// ---------------------------------------------------------------------------------------------
// Pick buttons: armed by a press, then a click on the picture is the pointer's place.

function arm(index) {
  disarm();
  dialogView.armed = index;
  const node = dialogView.nodes[index];
  node.setAttribute('aria-pressed', 'true');
  node.classList.add('armed');
  const item = state.dialog.items[index];
  $('#canvas').classList.add('picking');
  const hint = $('#canvas-hint');
  const name = rowName(item);
  hint.textContent = `Click on the picture to pick ${name ? `“${name}”` : `item ${item.id}`}. Esc cancels.`;
  hint.hidden = false;
}

// What a person reads as an item's name: its own label, or the label or text that starts its row.
function rowName(item) {
  if (item.label) return item.label;
  const [, top, , bottom] = item.rect;
  const row = state.dialog.items.filter((o) => o.visible && o.rect[2] <= item.rect[0] + 1
    && Math.min(bottom, o.rect[3]) - Math.max(top, o.rect[1]) > (bottom - top) / 2);
  const named = row.filter((o) => o.label || (o.kind === KIND.text && o.text))
    .sort((a, b) => a.rect[0] - b.rect[0])[0];
  return named ? (named.label || named.text) : '';
}

function disarm() {
  const node = dialogView.armed !== null ? dialogView.nodes[dialogView.armed] : null;
  if (node) { node.setAttribute('aria-pressed', 'false'); node.classList.remove('armed'); }
  dialogView.armed = null;
  $('#canvas').classList.remove('picking');
  $('#canvas-hint').hidden = true;
  delete $('#canvas-hint').dataset.point;
  $('#crosshair').hidden = true;
}

// The view point under the pointer, as a pick takes it (rounded to hundredths).
function viewPointAt(event) {
  const [x, y] = clientToSvg(event.clientX, event.clientY);
  const m = (picture.canvas && picture.canvas.svgToView) || [1, 0, 0, 1, 0, 0];
  const round = (v) => Math.round(v * 100) / 100;
  return { x: round(m[0] * x + m[2] * y + m[4]), y: round(m[1] * x + m[3] * y + m[5]) };
}

// While a pick button is armed, the crosshair and the hint follow the pointer.
function trackPick(event) {
  const cross = $('#crosshair');
  if (dialogView.armed === null || !picture.shown) { cross.hidden = true; return; }
  const rect = $('#canvas').getBoundingClientRect();
  cross.hidden = false;
  cross.style.setProperty('--x', `${event.clientX - rect.left}px`);
  cross.style.setProperty('--y', `${event.clientY - rect.top}px`);
  const point = viewPointAt(event);
  $('#canvas-hint').dataset.point = `${point.x.toFixed(2)}, ${point.y.toFixed(2)}`;
}

function pickAt(event) {
  const item = state.dialog && state.dialog.items[dialogView.armed];
  const point = viewPointAt(event);
  disarm();
  if (item) act({ pick: { id: item.id, ...point } });
}

// ---------------------------------------------------------------------------------------------
// History strip

function describeAction(action) {
  const items = state.dialog ? state.dialog.items : [];
  const nameOf = (id) => {
    if (typeof id === 'string') return id;
    const item = items.find((i) => i.id === id);
    if (!item) return `item ${id}`;
    if (dialogView.pageButtons.has(id)) {
      const index = items.indexOf(item);
      const caption = dialogView.captions.get(index);
      return `Page ${caption ? caption.text : id}`;
    }
    return item.label || item.text || rowName(item) || `item ${id}`;
  };
  if (action.set) {
    const item = items.find((i) => i.id === action.set.id);
    let value = action.set.value;
    if (item && item.kind === KIND.popup) {
      const entry = (item.entries || []).find((e) => String(e.id) === String(value));
      if (entry) value = entry.text.trim();
    }
    if (item && (item.kind === KIND.check || item.kind === KIND.radio)) value = value === '1' ? 'on' : 'off';
    return `${nameOf(action.set.id)} = ${value}`;
  }
  if (action.click !== undefined) return nameOf(action.click);
  if (action.pick) return `Pick ${nameOf(action.pick.id)} at ${action.pick.x}, ${action.pick.y}`;
  return JSON.stringify(action);
}

// The pictures of the call's actions, by revision, as the answers brought them: the strip shows
// them without asking the server again.
const thumbnails = new Map();

function keepThumbnail(next) {
  const last = next.dialog && next.history && next.history.at(-1);
  if (!last || last.revision !== next.revision || thumbnails.has(last.revision)) return;
  thumbnails.set(last.revision, URL.createObjectURL(new Blob([next.svg], { type: 'image/svg+xml' })));
}

// Lets go of the pictures of actions no longer in the call.
function dropThumbnails(history) {
  const kept = new Set(history.map((h) => h.revision));
  for (const [revision, address] of thumbnails) {
    if (!kept.has(revision)) { URL.revokeObjectURL(address); thumbnails.delete(revision); }
  }
}

function renderHistory() {
  const strip = $('#history-strip');
  const history = state.history || [];
  $('#back-button').disabled = !state.dialog || !history.length;
  dropThumbnails(state.dialog ? history : []);
  if (!state.dialog) {
    strip.replaceChildren(el('li', { className: 'history-empty', textContent: 'Each change in a filter\u2019s dialog appears here with its preview.' }));
    return;
  }
  // A thumbnail other than the current one goes back to its point of the call.
  const entry = (which, src, caption, revision, current) => el('li', { className: `history-entry${current ? ' current' : ''}`, dataset: { revision: String(revision) } },
    el('button', { type: 'button', className: 'thumb', disabled: current, title: current ? caption : `Back to: ${caption}`, dataset: { command: 'back-to', entry: which } },
      el('img', { src, alt: '', loading: 'lazy', decoding: 'async' })),
    el('span', { className: 'history-caption', textContent: caption, title: caption }));
  const rows = [entry('start', `/api/history/start.svg?call=${dialogView.openedAt}`, 'Opened', dialogView.openedAt, !history.length)];
  history.forEach((h, k) => rows.push(entry(String(k), thumbnails.get(h.revision) || `/api/history/${k}.svg?rev=${h.revision}`, `${k + 1}. ${describeAction(h.action)}`, h.revision, k === history.length - 1)));
  // Entries already shown keep their images, so the strip does not flicker.
  const shown = new Map([...strip.children].map((li) => [li.querySelector('img') && li.querySelector('img').getAttribute('src'), li]));
  strip.replaceChildren(...rows.map((row) => {
    const old = shown.get(row.querySelector('img').getAttribute('src'));
    if (!old) return row;
    old.className = row.className;
    old.querySelector('.history-caption').textContent = row.querySelector('.history-caption').textContent;
    const [was, now] = [old.querySelector('.thumb'), row.querySelector('.thumb')];
    was.disabled = now.disabled;
    was.title = now.title;
    return old;
  }));
  const current = strip.querySelector('.current');
  if (current) current.scrollIntoView({ block: 'nearest', inline: 'nearest' });
}

// ---------------------------------------------------------------------------------------------
// The picture: inline SVG, zoom and pan, selection

const picture = { shown: false, revision: -1, loading: false, again: false, canvas: null, width: 0, height: 0, fitNext: true };
const view = { zoom: 1, x: 0, y: 0 };

async function refreshPicture() {
  if (picture.loading) { picture.again = true; return; }
  picture.loading = true;
  setBusy(+1);
  try {
    do {
      picture.again = false;
      const revision = state.revision;
      const canvas = state.canvas;
      const text = await (await request(`/api/document.svg?rev=${revision}`)).text();
      // Newer than the one shown, even if not the newest; an answer with its picture may
      // have shown a newer one meanwhile.
      if (!picture.shown || revision >= picture.revision) showPicture(text, revision, canvas);
    } while (picture.again);
  } catch (fault) {
    showError(fault);
  } finally {
    picture.loading = false;
    setBusy(-1);
  }
}

function showPicture(text, revision, canvas) {
  const parsed = new DOMParser().parseFromString(text, 'image/svg+xml');
  const root = parsed.documentElement;
  if (root.nodeName !== 'svg') throw new ApiError('The server\u2019s picture is not SVG');
  const svg = document.importNode(root, true);
  const box = svg.viewBox && svg.viewBox.baseVal && svg.viewBox.baseVal.width ? svg.viewBox.baseVal : null;
  const width = box ? box.width : parseFloat(svg.getAttribute('width')) || 100;
  const height = box ? box.height : parseFloat(svg.getAttribute('height')) || 100;
  svg.removeAttribute('width');
  svg.removeAttribute('height');
  svg.setAttribute('class', 'document');
  svg.setAttribute('preserveAspectRatio', 'none');

  // Keep the artwork where it was on screen when the picture's frame moves (a texture grows it).
  const before = picture.canvas && picture.canvas.svgToView;
  const after = canvas && canvas.svgToView;
  if (picture.shown && before && after && !picture.fitNext) {
    const [ox, oy] = viewToSvg(before, 0, 0);
    const [nx, ny] = viewToSvg(after, 0, 0);
    view.x += (ox - nx) * view.zoom;
    view.y += (oy - ny) * view.zoom;
  }
  picture.canvas = canvas;
  picture.width = width;
  picture.height = height;
  $('#artboard').replaceChildren(svg);
  picture.shown = true;
  picture.revision = revision;
  $('#canvas').dataset.revision = String(revision);
  if (picture.fitNext) { picture.fitNext = false; fitView(); } else applyView();
  drawSelection();
}

function viewToSvg(m, vx, vy) {
  const det = m[0] * m[3] - m[1] * m[2];
  if (!det) return [0, 0];
  const x = vx - m[4];
  const y = vy - m[5];
  return [(m[3] * x - m[2] * y) / det, (-m[1] * x + m[0] * y) / det];
}

function applyView() {
  const board = $('#artboard');
  board.style.width = `${picture.width * view.zoom}px`;
  board.style.height = `${picture.height * view.zoom}px`;
  board.style.transform = `translate(${Math.round(view.x)}px, ${Math.round(view.y)}px)`;
  $('#zoom-level').textContent = `${Math.round(view.zoom * 100)}%`;
}

function fitView() {
  const canvas = $('#canvas');
  if (!picture.width) return;
  const margin = 48;
  view.zoom = Math.max(0.05, Math.min(8, (canvas.clientWidth - 2 * margin) / picture.width, (canvas.clientHeight - 2 * margin) / picture.height));
  view.x = (canvas.clientWidth - picture.width * view.zoom) / 2;
  view.y = (canvas.clientHeight - picture.height * view.zoom) / 2;
  applyView();
}

function zoomTo(zoom, cx, cy) {
  const canvas = $('#canvas');
  const px = cx ?? canvas.clientWidth / 2;
  const py = cy ?? canvas.clientHeight / 2;
  const next = Math.max(0.05, Math.min(32, zoom));
  view.x = px - (px - view.x) * (next / view.zoom);
  view.y = py - (py - view.y) * (next / view.zoom);
  view.zoom = next;
  applyView();
}

const zoomBy = (factor, cx, cy) => zoomTo(view.zoom * factor, cx, cy);

function clientToSvg(clientX, clientY) {
  const rect = $('#artboard').getBoundingClientRect();
  return [(clientX - rect.left) / view.zoom, (clientY - rect.top) / view.zoom];
}

function artNumbers() {
  return [...document.querySelectorAll('#artboard [id^="art-"]')].map((node) => Number(node.id.slice(4))).filter(Number.isFinite);
}

function select(ids) {
  return command('/api/select', { ids });
}

function drawSelection() {
  const svg = $('#artboard svg');
  if (!svg) return;
  const old = svg.querySelector('.nql-selection');
  if (old) old.remove();
  const group = document.createElementNS('http://www.w3.org/2000/svg', 'g');
  group.setAttribute('class', 'nql-selection');
  const rootInverse = svg.getScreenCTM() && svg.getScreenCTM().inverse();
  for (const id of (state && state.selection) || []) {
    const art = svg.getElementById(`art-${id}`);
    if (!art || !rootInverse) continue;
    const box = art.getBBox();
    const m = rootInverse.multiply(art.getScreenCTM());
    const corners = [[box.x, box.y], [box.x + box.width, box.y], [box.x, box.y + box.height], [box.x + box.width, box.y + box.height]]
      .map(([x, y]) => new DOMPoint(x, y).matrixTransform(m));
    const xs = corners.map((p) => p.x);
    const ys = corners.map((p) => p.y);
    for (const cls of ['halo', 'line']) {
      const rect = document.createElementNS('http://www.w3.org/2000/svg', 'rect');
      rect.setAttribute('x', Math.min(...xs));
      rect.setAttribute('y', Math.min(...ys));
      rect.setAttribute('width', Math.max(...xs) - Math.min(...xs));
      rect.setAttribute('height', Math.max(...ys) - Math.min(...ys));
      rect.setAttribute('class', cls);
      rect.setAttribute('vector-effect', 'non-scaling-stroke');
      group.append(rect);
    }
  }
  svg.append(group);
}

function setUpCanvas() {
  const canvas = $('#canvas');
  let space = false;
  let pan = null;
  let pressed = null;
  document.addEventListener('keydown', (event) => {
    if (event.code === 'Space' && !typing(event.target) && !event.target.closest('button')) {
      event.preventDefault();
      if (!space) { space = true; canvas.classList.add('grab'); }
    }
  });
  document.addEventListener('keyup', (event) => {
    if (event.code === 'Space') { space = false; canvas.classList.remove('grab'); }
  });
  canvas.addEventListener('mousedown', (event) => { if (event.button === 1) event.preventDefault(); });
  canvas.addEventListener('pointerdown', (event) => {
    if (event.button === 1 || (event.button === 0 && space)) {
      pan = { id: event.pointerId, x: event.clientX, y: event.clientY, vx: view.x, vy: view.y };
      canvas.setPointerCapture(event.pointerId);
      canvas.classList.add('panning');
      event.preventDefault();
    } else if (event.button === 0) {
      pressed = { x: event.clientX, y: event.clientY };
    }
  });
  canvas.addEventListener('pointerleave', () => { $('#crosshair').hidden = true; });
  canvas.addEventListener('pointermove', (event) => {
    trackPick(event);
    if (!pan || event.pointerId !== pan.id) return;
    view.x = pan.vx + event.clientX - pan.x;
    view.y = pan.vy + event.clientY - pan.y;
    applyView();
  });
  const endPan = (event) => {
    if (pan && event.pointerId === pan.id) { pan = null; canvas.classList.remove('panning'); }
  };
  canvas.addEventListener('pointerup', (event) => {
    if (pan) { endPan(event); return; }
    if (event.button !== 0 || !pressed) return;
    const moved = Math.hypot(event.clientX - pressed.x, event.clientY - pressed.y) > 4;
    pressed = null;
    if (moved || !picture.shown) return;
    if (dialogView.armed !== null) { pickAt(event); return; }
    if (state && state.dialog) return;  // the selection is the call's while its dialog is open
    const art = event.target.closest && event.target.closest('[id^="art-"]');
    const id = art ? Number(art.id.slice(4)) : null;
    const current = (state && state.selection) || [];
    if (event.shiftKey) {
      if (id !== null) select(current.includes(id) ? current.filter((x) => x !== id) : [...current, id]);
    } else {
      select(id !== null ? [id] : []);
    }
  });
  canvas.addEventListener('pointercancel', endPan);
  canvas.addEventListener('wheel', (event) => {
    event.preventDefault();
    const rect = canvas.getBoundingClientRect();
    const delta = event.deltaMode === 1 ? event.deltaY * 16 : event.deltaY;
    zoomBy(Math.exp(-delta / 400), event.clientX - rect.left, event.clientY - rect.top);
  }, { passive: false });
  new ResizeObserver(() => { fitDialog(); if (picture.shown) applyView(); }).observe(document.body);
}

// ---------------------------------------------------------------------------------------------
// For tests and scripts: resolves when every request is answered and the picture is current.
window.studio = {
  idle: async () => {
    for (;;) {
      await queue;
      if (busy === 0 && state && picture.revision === state.revision && !picture.loading) return state;
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
  },
  state: () => state,
};

// The token has done its work once the cookie is set: keep it out of the address bar and bookmarks.
if (new URLSearchParams(location.search).has('token')) history.replaceState(null, '', location.pathname);

setUpMenus();
setUpCommands();
setUpCanvas();
refreshState();
document.addEventListener('visibilitychange', () => { if (!document.hidden && busy === 0) refreshState(); });
