// Firefox ESR for the page's tests, driven over WebDriver BiDi by puppeteer-core (which is told
// never to download a browser): one request a line as JSON on standard input, one answer a line
// on standard output, for browser.py's Firefox engine.
//
// Usage: node firefox_bridge.mjs /usr/bin/firefox-esr light|dark WIDTH HEIGHT
import puppeteer from 'puppeteer-core';
import readline from 'node:readline';

const [executablePath, scheme, width, height] = process.argv.slice(2);
const browser = await puppeteer.launch({
  browser: 'firefox',
  executablePath,
  headless: true,
  // 0 asks pages for the dark scheme, 1 for the light one, whatever the system says.
  extraPrefsFirefox: {'layout.css.prefers-color-scheme.content-override': scheme === 'dark' ? 0 : 1},
});
const page = await browser.newPage();
await page.setViewport({width: Number(width), height: Number(height)});
let requests = [];
page.on('request', (request) => requests.push(request.url()));
let context = page.mainFrame();

const keys = {Enter: 'Enter', Escape: 'Escape', Backspace: 'Backspace', Tab: 'Tab', Delete: 'Delete', PageUp: 'PageUp',
              F10: 'F10', End: 'End', ArrowUp: 'ArrowUp', ArrowDown: 'ArrowDown', ArrowLeft: 'ArrowLeft',
              ArrowRight: 'ArrowRight'};

// The body of a function that sees its arguments as `arguments`, as WebDriver runs scripts.
function call(body, args) {
  return `(function () {${body}\n}).apply(null, ${JSON.stringify(args)})`;
}

// Focuses the control as WebDriver's send-keys does: the caret at the end where it was elsewhere.
async function focus(id) {
  await context.evaluate(call(`
    var e = document.getElementById(arguments[0]);
    if (document.activeElement === e) return;
    e.focus();
    if (typeof e.setSelectionRange === 'function') e.setSelectionRange(e.value.length, e.value.length);`,
  [id]));
}

async function press(name) {
  if (name === 'SelectAll') {
    await page.keyboard.down('Control');
    await page.keyboard.press('a');
    await page.keyboard.up('Control');
  } else {
    await page.keyboard.press(keys[name]);
  }
}

const operations = {
  async goto({url}) {
    context = page.mainFrame();
    await page.goto(url, {waitUntil: 'load'});
  },
  run: ({body, args}) => context.evaluate(call(body, args)),
  runAsync: ({body, args}) => context.evaluate(
      `new Promise(function (done) { (function () {${body}\n}).apply(null, ${JSON.stringify(args)}.concat([done])); })`),
  async type({id, text}) {
    await focus(id);
    for (const c of text) {
      if (c === '\n') await page.keyboard.press('Enter');
      else await page.keyboard.sendCharacter(c);
    }
  },
  async key({id, name}) {
    if (id !== null) await focus(id);
    await press(name);
  },
  click: ({id}) => context.click('#' + id),
  // A shortcut as the menu table writes it: "Ctrl+S", "F1".
  async shortcut({keys}) {
    const parts = keys.split('+');
    const key = parts.pop();
    const modifiers = parts.map((m) => (m === 'Ctrl' ? 'Control' : m));
    for (const m of modifiers) await page.keyboard.down(m);
    await page.keyboard.press(key.length === 1 ? key.toLowerCase() : key);
    for (const m of modifiers.reverse()) await page.keyboard.up(m);
  },
  async wheel({id, dy}) {
    const box = await (await context.$('#' + id)).boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.wheel({deltaY: dy});
  },
  viewport: ({width, height}) => page.setViewport({width, height}),
  async screenshot({path}) { await page.screenshot({path}); },
  title: () => page.title(),
  requests() {
    const seen = requests;
    requests = [];
    return seen;
  },
  // Later requests go to the page's first frame, or back to the page itself.
  frame({inside}) {
    context = inside ? page.mainFrame().childFrames()[0] : page.mainFrame();
  },
};

const lines = readline.createInterface({input: process.stdin});
for await (const line of lines) {
  const request = JSON.parse(line);
  if (request.op === 'quit') break;
  let answer;
  try {
    const value = await operations[request.op](request);
    answer = {value: value === undefined ? null : value};
  } catch (e) {
    answer = {error: String(e && e.message || e)};
  }
  process.stdout.write(JSON.stringify(answer) + '\n');
}
await browser.close();
