// The studio page in a real browser against a running `nql serve` (run.sh starts one):
// a designer's whole session, step by step. Pictures are compared by the SVG text the server
// answers, exactly; each step starts from where the one before it left the session.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { chromium } from 'playwright-core';

const url = process.env.NQL_STUDIO_URL;
const executablePath = process.env.NQL_CHROMIUM || 'chromium';
const screenshotPath = process.env.NQL_STUDIO_SCREENSHOT;
const step = { timeout: 60_000 };

let browser;
let page;
const pageErrors = [];

before(async () => {
  assert.ok(url, 'NQL_STUDIO_URL names the studio to test (tests/browser/run.sh sets it)');
  browser = await chromium.launch({ executablePath });
  const context = await browser.newContext({ viewport: { width: 1440, height: 900 }, acceptDownloads: true });
  page = await context.newPage();
  page.on('pageerror', (fault) => pageErrors.push(fault.message));
});

after(async () => {
  if (browser) await browser.close();
});

const idle = () => page.evaluate(() => window.studio.idle());
const fetchText = (path) => page.evaluate(async (p) => (await fetch(p)).text(), path);
const documentSvg = () => fetchText('/api/document.svg');
const serverState = async () => JSON.parse(await fetchText('/api/state'));
const artCount = (svg) => (svg.match(/id="art-\d+"/g) || []).length;

async function menu(title, entry) {
  await page.locator('.menu-title', { hasText: title }).click();
  await page.locator(entry).click();
  await idle();
}

// Every step ends with the page showing what the server has, and nothing gone wrong.
async function settled() {
  await idle();
  const errors = await page.locator('.toast-error .toast-text').allTextContents();
  assert.deepEqual(errors, [], 'no error was shown');
  assert.deepEqual(pageErrors, [], 'no script failed');
  const state = await serverState();
  assert.equal(await page.locator('#canvas').getAttribute('data-revision'), String(state.revision),
    'the canvas shows the latest revision');
  // The page is told only the items that changed: what it holds is the whole dialog all the same.
  const held = await page.evaluate(() => window.studio.state().dialog);
  assert.deepEqual(held && held.items, state.dialog && state.dialog.items, 'the page holds the dialog the server describes');
  return state;
}

// Counts the distinct colours of a PNG, decoded by the browser itself.
async function distinctColours(png) {
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = new Uint32Array(context.getImageData(0, 0, image.width, image.height).data.buffer);
    return new Set(pixels).size;
  }, png.toString('base64'));
}

let start;        // the picture before any filter ran
let beforeTumble; // the preview after Lines changed
let afterOk;      // the document after OK

test('the page opens with its token, which becomes a cookie and leaves the address bar', step, async () => {
  await page.goto(url);
  await settled();
  assert.equal(new URL(page.url()).search, '', 'the token is not left in the address bar');
  assert.equal(await page.evaluate(() => document.cookie), '', 'the token cookie is HttpOnly');
  await page.reload();
  const state = await settled();
  assert.equal(state.dialog, null);
  start = await documentSvg();
  assert.ok(artCount(start) > 0, 'the document is drawn');
  assert.equal(await page.locator('#canvas svg [id^="art-"]').count(), artCount(start));
  for (const name of ['weftblend', 'rampcraft']) {
    assert.equal(await page.locator(`[data-filter="${name}"]`).count(), 1, `the Filter menu offers ${name}`);
  }
});

test('Weftblend runs from the Filter menu and shows its dialog as the plug-in built it', step, async () => {
  await menu('Filter', '[data-filter="weftblend"]');
  const state = await settled();
  assert.equal(state.dialog.filter, 'weftblend');
  const lines = page.locator('[data-item="8"]');
  await assert.doesNotReject(lines.waitFor({ state: 'visible' }));
  const item = state.dialog.items.find((i) => i.id === 8);
  assert.equal(await lines.inputValue(), item.value);
  assert.equal(Number(await lines.getAttribute('min')), item.range[0]);
  assert.equal(Number(await lines.getAttribute('max')), item.range[1]);
  const shown = await page.locator('#dialog-surface [data-index]').evaluateAll((nodes) =>
    Object.fromEntries(nodes.map((n) => [n.dataset.index, n.checkVisibility()])));
  state.dialog.items.forEach((i, index) => {
    if (!i.kind.includes('Static') || !i.visible) assert.equal(shown[index], i.visible, `item ${i.id} shown as the plug-in says`);
  });
  assert.equal(await page.locator('#dialog-surface [data-item="1"]').isEnabled(), true, 'OK is always usable');

  const dialogShot = await page.locator('#dialog-surface').screenshot();
  assert.ok(await distinctColours(dialogShot) > 20, 'the dialog is drawn');
});

test('changing Lines previews at once, and the history shows the change', step, async () => {
  const before = await documentSvg();
  const lines = page.locator('[data-item="8"]');
  const value = Number(await lines.inputValue()) === 12 ? '14' : '12';
  await lines.fill(value);
  await lines.press('Enter');
  const state = await settled();
  beforeTumble = await documentSvg();
  assert.notEqual(beforeTumble, before, 'the preview changed');
  assert.deepEqual(state.history.map((h) => h.action), [{ set: { id: 8, value } }]);
  assert.equal(await page.locator('.history-entry').count(), 2, 'the start and one action');

  // The arrow keys step the number and send it; so does leaving the field.
  await lines.focus();
  await lines.press('ArrowUp');
  let after = await settled();
  assert.deepEqual(after.history.at(-1).action, { set: { id: 8, value: String(Number(value) + 1) } });
  await lines.fill(value);
  await page.locator('#canvas').focus();
  after = await settled();
  assert.deepEqual(after.history.at(-1).action, { set: { id: 8, value } });
  assert.equal(await documentSvg(), beforeTumble, 'the same settings give the same preview');

  // The open dialog with its history, as the README shows it.
  await page.mouse.move(0, 0);
  await page.evaluate(() => document.activeElement && document.activeElement.blur());
  const shot = await page.screenshot();
  assert.ok(await distinctColours(shot) > 500, 'the page with its dialog is drawn');
  if (screenshotPath) {
    mkdirSync(dirname(screenshotPath), { recursive: true });
    writeFileSync(screenshotPath, shot);
  }
});

test('Tumble changes the preview, and Back returns exactly to the picture before it', step, async () => {
  const count = (await serverState()).history.length;
  await page.locator('#dialog-surface button', { hasText: /^Tumble$/ }).click();
  let state = await settled();
  assert.equal(state.history.length, count + 1);
  assert.deepEqual(state.history.at(-1).action, { click: 71 }); // Tumble's own id
  assert.notEqual(await documentSvg(), beforeTumble, 'Tumble changed the preview');

  await page.locator('#back-button').click();
  state = await settled();
  assert.equal(state.history.length, count);
  assert.equal(await documentSvg(), beforeTumble, 'Back brought the earlier preview back');

  const [download] = await Promise.all([
    page.waitForEvent('download'),
    page.locator('.history [data-command="recipe"]').click(),
  ]);
  const recipe = JSON.parse(readFileSync(await download.path(), 'utf8'));
  assert.equal(recipe.seed, state.dialog.seed);
  assert.deepEqual(recipe.actions, state.history.map((h) => h.action), 'Save recipe: the call so far');
  await settled();
});

test('a click on a history thumbnail goes back to that point, several actions at once', step, async () => {
  const count = (await serverState()).history.length;
  for (let i = 0; i < 2; ++i) {
    await page.locator('#dialog-surface button', { hasText: /^Tumble$/ }).click();
    await settled();
  }
  assert.notEqual(await documentSvg(), beforeTumble, 'Tumble changed the preview');
  const thumbnail = page.locator(`.history-entry [data-entry="${count - 1}"]`);
  await thumbnail.click();
  const state = await settled();
  assert.equal(state.history.length, count, 'both Tumbles were taken back');
  assert.equal(await documentSvg(), beforeTumble, 'the picture of that point, exactly');
  assert.ok(await thumbnail.isDisabled(), 'that entry is the current one now');
  assert.equal(await page.locator('.history-entry').count(), count + 1, 'the start and the actions kept');

  // The actions' pictures came with their answers: the strip does not ask for them again.
  const sources = await page.locator('.history-entry img').evaluateAll((images) => images.map((i) => i.getAttribute('src')));
  assert.ok(sources.slice(1).every((src) => src.startsWith('blob:')), sources.join(' '));
  const width = await page.locator('.history-entry.current img').evaluate(async (image) => { await image.decode(); return image.naturalWidth; });
  assert.ok(width > 0, 'the current entry\u2019s picture is drawn');
});

test('OK keeps the texture; Undo takes it away; Redo brings it back', step, async () => {
  await page.locator('#dialog-surface [data-item="1"]').click();
  let state = await settled();
  assert.equal(state.dialog, null);
  assert.ok(state.undo.canUndo);
  afterOk = await documentSvg();
  assert.ok(artCount(afterOk) > artCount(start), 'the texture was added');
  assert.equal(await page.locator('#dialog-surface [data-item]').count(), 0, 'the dialog is gone');

  await menu('Edit', '[data-command="undo"]');
  state = await settled();
  assert.equal(await documentSvg(), start, 'Undo: the document is as it was before the filter');
  assert.ok(state.undo.canRedo);

  await page.keyboard.press('Control+Shift+Z');
  state = await settled();
  assert.equal(await documentSvg(), afterOk, 'Redo: the texture is back');
});

test('File, Save as SVG downloads the document', step, async () => {
  const [download] = await Promise.all([
    page.waitForEvent('download'),
    menu('File', '[data-command="save"][data-format="svg"]'),
  ]);
  assert.match(download.suggestedFilename(), /\.svg$/);
  const saved = readFileSync(await download.path(), 'utf8');
  assert.equal(saved, await fetchText('/api/document?format=svg'));
  assert.equal(artCount(saved), artCount(afterOk));
  await settled();
});

test('Rampcraft on a clicked shape: a pick button armed, then a click on the canvas picks there', step, async () => {
  // The first shape's left edge and the third's right edge lie outside the texture in the middle.
  const art = page.locator('#canvas #art-1');
  const box = await art.boundingBox();
  await art.click({ position: { x: 6, y: box.height / 2 } });
  let state = await settled();
  assert.deepEqual(state.selection, [1]);
  assert.equal(await page.locator('#canvas .nql-selection rect').count(), 2, 'the selection is outlined');

  const third = page.locator('#canvas #art-3');
  const thirdBox = await third.boundingBox();
  await third.click({ position: { x: thirdBox.width - 6, y: thirdBox.height / 2 }, modifiers: ['Shift'] });
  state = await settled();
  assert.deepEqual([...state.selection].sort(), [1, 3], 'Shift adds to the selection');
  await art.click({ position: { x: 6, y: box.height / 2 } });
  state = await settled();
  assert.deepEqual(state.selection, [1]);

  await menu('Filter', '[data-filter="rampcraft"]');
  state = await settled();
  assert.equal(state.dialog.filter, 'rampcraft');
  const pick = state.dialog.items.find((i) => i.visible && i.enabled && (i.pick === true || (i.pick === undefined
    && i.kind === 'ADM Picture Push Button Type' && !state.dialog.items.some((o) => (o.pages || []).includes(i.id)))));
  assert.ok(pick, 'the dialog has a pick button');
  const button = page.locator(`#dialog-surface [data-item="${pick.id}"]`);
  await button.click();
  assert.equal(await button.getAttribute('aria-pressed'), 'true', 'the pick button is armed');
  assert.equal(await page.locator('#canvas').evaluate((c) => getComputedStyle(c).cursor), 'crosshair');

  // Pick at the centre of the first shape; the page converts the point with the state's map.
  const centre = await page.evaluate(() => {
    const svg = document.querySelector('#canvas svg');
    const shape = svg.getElementById('art-1');
    const b = shape.getBBox();
    const p = new DOMPoint(b.x + b.width / 2, b.y + b.height / 2)
      .matrixTransform(svg.getScreenCTM().inverse().multiply(shape.getScreenCTM()));
    const onScreen = p.matrixTransform(svg.getScreenCTM());
    return { x: p.x, y: p.y, clientX: onScreen.x, clientY: onScreen.y };
  });
  const [a, b, c, d, e, f] = state.canvas.svgToView;
  await page.mouse.click(centre.clientX, centre.clientY);
  state = await settled();
  const picked = state.history.at(-1).action.pick;
  assert.equal(picked.id, pick.id);
  assert.ok(Math.abs(picked.x - (a * centre.x + c * centre.y + e)) < 1.5, `x ${picked.x}`);
  assert.ok(Math.abs(picked.y - (b * centre.x + d * centre.y + f)) < 1.5, `y ${picked.y}`);
  assert.equal(await button.getAttribute('aria-pressed'), 'false', 'one click, one pick');

  await page.locator('#dialog-surface [data-item="1"]').click();
  state = await settled();
  assert.equal(state.dialog, null);
});

test('File, Open: a document saved as JSON opens again; a broken file is refused in plain words', step, async () => {
  const shown = await documentSvg();
  const [download] = await Promise.all([
    page.waitForEvent('download'),
    menu('File', '[data-command="save"][data-format="json"]'),
  ]);
  const saved = join(mkdtempSync(join(tmpdir(), 'nql-studio-')), 'saved.json');
  await download.saveAs(saved);
  await settled();

  const open = async (files) => {
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), menu('File', '[data-command="open-document"]')]);
    await chooser.setFiles(files);
    await idle();
  };
  await open(saved);
  const state = await settled();
  assert.equal(await documentSvg(), shown, 'the saved document draws as it did');
  assert.equal(state.history.length, 0);

  await open({ name: 'broken.json', mimeType: 'application/json', buffer: Buffer.from('not a document') });
  const error = page.locator('.toast-error .toast-text');
  await error.waitFor();
  assert.match(await error.textContent(), /JSON/, 'the reason is shown');
  assert.equal(await documentSvg(), shown, 'nothing changed');
  await page.locator('.toast-error .toast-close').click();
  await settled();
});

test('a colour list becomes the current fill', step, async () => {
  await page.locator('#colour-list').fill('#ff0000, #0000ff');
  await page.locator('#colour-form button[type="submit"]').click();
  const state = await settled();
  const fill = state.gradients.find((g) => g.index === state.currentFill.gradient);
  assert.deepEqual(fill.stops.map((s) => s.color), ['#ff0000', '#0000ff']);
  const bar = await page.locator('#fill-bar').evaluate((node) => getComputedStyle(node).backgroundImage);
  assert.match(bar, /rgb\(255, 0, 0\).*rgb\(0, 0, 255\)/);
});

test('the wheel zooms about the pointer, Space and a drag pan, Fit shows the whole picture', step, async () => {
  const board = page.locator('#artboard');
  const width = await page.locator('#canvas svg').evaluate((svg) => svg.viewBox.baseVal.width);
  // The picture's point under a screen point, from the artboard's place and size alone.
  const under = async (x, y) => {
    const b = await board.boundingBox();
    return [(x - b.x) * (width / b.width), (y - b.y) * (width / b.width)];
  };
  const start = await board.boundingBox();
  const [x, y] = [start.x + start.width * 0.3, start.y + start.height * 0.6];
  const before = await under(x, y);
  await page.mouse.move(x, y);
  await page.mouse.wheel(0, -300);
  await page.waitForFunction((w) => document.querySelector('#artboard').getBoundingClientRect().width > w, start.width);
  const after = await under(x, y);
  assert.ok(Math.abs(after[0] - before[0]) < 1 && Math.abs(after[1] - before[1]) < 1, 'the point under the pointer stays');
  assert.notEqual(await page.locator('#zoom-level').textContent(), `${Math.round((start.width / width) * 100)}%`);

  const zoomed = await board.boundingBox();
  const selected = (await serverState()).selection;
  await page.locator('#canvas').focus();
  await page.keyboard.down('Space');
  await page.mouse.down();
  await page.mouse.move(x + 60, y + 40, { steps: 4 });
  await page.mouse.up();
  await page.keyboard.up('Space');
  const panned = await board.boundingBox();
  assert.deepEqual([Math.round(panned.x - zoomed.x), Math.round(panned.y - zoomed.y)], [60, 40]);
  assert.deepEqual((await serverState()).selection, selected, 'a pan changes no selection');

  await page.locator('.zoom [data-command="zoom-fit"]').click();
  const fitted = await board.boundingBox();
  const canvas = await page.locator('#canvas').boundingBox();
  assert.ok(fitted.x >= canvas.x && fitted.y >= canvas.y && fitted.x + fitted.width <= canvas.x + canvas.width
    && fitted.y + fitted.height <= canvas.y + canvas.height, 'the whole picture is in view');
  await settled();
});

test('the menus work from the keyboard: arrows open and walk them, Esc closes', step, async () => {
  const file = page.locator('.menu-title', { hasText: 'File' });
  await file.focus();
  await page.keyboard.press('ArrowDown');
  assert.equal(await file.getAttribute('aria-expanded'), 'true');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.command), 'open-document');
  await page.keyboard.press('ArrowRight');
  assert.equal(await page.locator('.menu-title', { hasText: 'Edit' }).getAttribute('aria-expanded'), 'true');
  await page.keyboard.press('Escape');
  assert.equal(await page.locator('.menu-title[aria-expanded="true"]').count(), 0);
  await page.locator('.menu-title', { hasText: 'Filter' }).focus();
  await page.keyboard.press('ArrowDown');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.filter), (await serverState()).filters[0].name,
    'the first filter of the menu has the focus');
  await page.keyboard.press('Escape');
  await settled();
});
