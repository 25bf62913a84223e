// Plays the phone build in a real browser: a phone-sized touch screen, one
// finger. Run through tests/browser/run (CTest's `browser` label).
//   node play.test.js <web build folder> <screenshot file>
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');
const { serve } = require('../../app/web/serve.js');

const [buildDir, screenshotFile] = process.argv.slice(2);
const phone = { viewport: { width: 360, height: 740 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
// Game seconds the page may take to reach a trace event; a software-drawn
// page runs slowly, so waits are generous and end as soon as the event shows.
const patience = 90000;

// The page's console, read as the trace it writes with ?trace.
class Trace {
  constructor(page) {
    this.events = [];
    this.problems = [];
    page.on('console', (message) => {
      const text = message.text();
      if (text.startsWith('{"f":')) this.events.push(JSON.parse(text));
      else if (message.type() === 'error' || /^volley:/.test(text)) this.problems.push(text);
    });
    page.on('pageerror', (error) => this.problems.push(String(error)));
  }
  named(ev) {
    return this.events.filter((e) => e.ev === ev);
  }
  // Waits for an event, doing `poke` now and then (a tap that may come
  // before the game listens for it).
  async waitFor(page, ev, poke) {
    const end = Date.now() + patience;
    while (Date.now() < end) {
      if (this.named(ev).length > 0) return this.named(ev)[0];
      assert.deepStrictEqual(this.problems, [], 'the page reported problems');
      if (poke) await poke();
      await page.waitForTimeout(poke ? 700 : 100);
    }
    const seen = [...new Set(this.events.map((e) => e.ev))].join(', ');
    throw new Error(`no ${ev} in the trace after ${patience / 1000} s; seen: ${seen || 'nothing'}`);
  }
}

async function open(context, query) {
  const page = await context.newPage();
  const trace = new Trace(page);
  await page.addInitScript(() => {
    window.vibrations = [];
    navigator.vibrate = (ms) => {
      window.vibrations.push(ms);
      return true;
    };
  });
  await page.goto(query);
  return { page, trace };
}

// The centre of the canvas, where the start area and the input panel are.
async function centre(page) {
  const box = await page.locator('#canvas').boundingBox();
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

async function playsByTouch(browser, base) {
  const context = await browser.newContext(phone);
  const { page, trace } = await open(context, base + '?trace');

  const layout = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return { css: [canvas.clientWidth, canvas.clientHeight], pixels: [canvas.width, canvas.height],
             scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
             touchAction: getComputedStyle(canvas).touchAction };
  });
  assert.deepStrictEqual(layout.css, [360, 740], 'the canvas fills the phone screen');
  assert.deepStrictEqual(layout.scroll, [360, 740], 'the page does not scroll');
  assert.strictEqual(layout.touchAction, 'none');

  await trace.waitFor(page, 'PlayerShowAnimation.ShowAnimationComplete');
  const pixels = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  assert.deepStrictEqual(pixels, [720, 1480], 'the canvas is drawn at the device pixel ratio');
  assert.ok(await page.isHidden('#status'), 'the loading line is gone once the game runs');

  const c = await centre(page);
  const started = await trace.waitFor(page, 'GameStarter.GameStarted', () => page.touchscreen.tap(c.x, c.y));
  // The sound taken away, as a phone does for a call (or before the first
  // touch): the next finger lift brings it back.
  const audioState = () => page.evaluate(() => Object.values(AL.contexts).map((x) => x.audioCtx.state));
  await page.evaluate(() => Promise.all(Object.values(AL.contexts).map((x) => x.audioCtx.suspend())));
  assert.deepStrictEqual(await audioState(), ['suspended']);
  const shot = await trace.waitFor(page, 'Shooter.Shoot', () => page.touchscreen.tap(c.x, c.y + 120));
  assert.ok(shot.f > started.f, 'the shot comes after the start');
  assert.ok(trace.named('UIInputPanel.PointerDown').length >= 1, 'the tap reached the input panel');
  const vibrations = await page.evaluate(() => window.vibrations);
  assert.ok(vibrations.includes(12), `a shot gives a light pulse (vibrations: ${JSON.stringify(vibrations)})`);
  assert.ok(trace.named('Audio.Fire').some((e) => e.f === shot.f), 'the shot sounds in its own frame');
  assert.deepStrictEqual(await audioState(), ['running'], 'the sound runs again once a finger has lifted');

  // The arrows in flight.
  await page.waitForTimeout(600);
  fs.mkdirSync(path.dirname(screenshotFile), { recursive: true });
  await page.screenshot({ path: screenshotFile });
  assert.deepStrictEqual(trace.problems, [], 'the page reported problems');
  await context.close();
}

async function reloadKeepsProgress(browser, base) {
  const context = await browser.newContext(phone);
  const first = await open(context, base + '?trace&pref=Score=137&pref=Level_For_Player=3');
  await first.trace.waitFor(first.page, 'Analytics.LevelStarted');
  const stored = first.trace.named('Prefs.Set').map((e) => e.args);
  assert.deepStrictEqual(stored.slice(0, 2), [['Score', 137], ['Level_For_Player', 3]]);
  await first.page.waitForFunction(() => Module.volleyStorage.idle() && Module.volleyStorage.copies > 0,
                                   null, { timeout: patience });
  await first.page.close();

  const again = await open(context, base + '?trace');
  const level = await again.trace.waitFor(again.page, 'Analytics.LevelStarted');
  assert.deepStrictEqual(level.args, ['Level_3'], 'the level reached comes back after a reload');
  const saved = await again.page.evaluate(() => Module.volleyStorage.saved());
  assert.ok(saved, 'the reloaded page has a preference file');
  assert.strictEqual(saved.Score, 137, 'the coins come back after a reload');
  assert.strictEqual(saved.Level_For_Player, 3);
  assert.deepStrictEqual(again.trace.problems, [], 'the page reported problems');
  await context.close();
}

// A desktop browser held landscape: the hidden power-up cards stay off the
// canvas, so a click near either side edge reaches the input panel and fires.
async function landscapeEdgesFire(browser, base) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const { page, trace } = await open(context, base + '?trace');
  await trace.waitFor(page, 'PlayerShowAnimation.ShowAnimationComplete');
  const c = await centre(page);
  await trace.waitFor(page, 'GameStarter.GameStarted', () => page.mouse.click(c.x, c.y));
  const box = await page.locator('#canvas').boundingBox();
  for (const x of [box.x + 8, box.x + box.width - 8]) {
    const before = trace.named('Shooter.Shoot').length;
    const end = Date.now() + patience;
    // A click during the reload fires nothing; try again until one fires.
    while (trace.named('Shooter.Shoot').length === before) {
      assert.ok(Date.now() < end, `no shot from a click at x = ${x - box.x} of the ${box.width}-wide canvas`);
      await page.mouse.click(x, box.y + box.height * 0.5);
      await page.waitForTimeout(700);
    }
  }
  assert.deepStrictEqual(trace.problems, [], 'the page reported problems');
  await context.close();
}

async function main() {
  const server = await serve(buildDir, '127.0.0.1', 0);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const args = ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--no-first-run', '--disable-quic'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  // Each launch has a fresh profile of its own, so no saved progress leaks in.
  const browser = await chromium.launch({
    executablePath: process.env.VOLLEY_CHROMIUM || 'chromium', headless: true, args,
  });
  let failed = false;
  for (const [name, check] of [['plays by touch', playsByTouch], ['a reload keeps the progress', reloadKeepsProgress],
                               ['the side edges fire in a landscape browser', landscapeEdgesFire]]) {
    try {
      await check(browser, base);
      console.log(`ok: ${name}`);
    } catch (error) {
      failed = true;
      console.error(`FAILED: ${name}: ${error.stack || error}`);
    }
  }
  await browser.close();
  server.close();
  process.exit(failed ? 1 : 0);
}

main().catch((error) => {
  console.error(`FAILED: ${error.stack || error}`);
  process.exit(1);
});
