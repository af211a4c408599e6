// The browser test: the web build in Debian's Chromium, headless, with WebGL 2 in software, at a
// phone's size and with touch. It plays level 1 by touch and checks that the first frame is drawn
// and not blank, that a stroke arms a soldier, that the battle ends, that touch play goes on through
// every stage and the castle to the level-complete card and its continue begins level 2, that the
// progress is there after a reload, that the page plays offline once loaded, and that the page logged no
// error; that the battle's link plays it again to the same end in a fresh page and that a broken
// link is refused. It prints the load time to the first frame, the frame times over the battle and the
// bytes transferred, and the link's length.
//   SF_NODE_MODULES=DIR node browser_test.mjs URL [--screenshot FILE]   (scripts/test-web)
import { createRequire } from 'node:module';

// puppeteer-core is installed under the build folder (SF_NODE_MODULES), not beside this file.
const puppeteer = createRequire(`${process.env.SF_NODE_MODULES || '.'}/`)('puppeteer-core');

const url = process.argv[2];
const screenshotAt = process.argv.indexOf('--screenshot');
const screenshotPath = screenshotAt > 0 ? process.argv[screenshotAt + 1] : null;
const PHONE = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const BATTLE_SECONDS = 150;
const LEVEL_SECONDS = 900;

let passed = 0, failed = 0;
let figures = null;
let linkLength = 0;
function check(ok, what, detail = '') {
  if (ok) passed++; else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
  return ok;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const percentile = (sorted, p) => sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))] : NaN;

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio',
         ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])],
});
const errors = [];
const page = await browser.newPage();
await page.emulate({ viewport: PHONE, userAgent: await browser.userAgent() });
page.on('pageerror', (e) => errors.push('page error: ' + e.message));
page.on('console', (m) => {
  const text = m.text();
  if (m.type() === 'error' || /^(error|fatal)\b/i.test(text)) errors.push('console: ' + text);
});

const drive = (command) => page.evaluate((c) => window.strokeforge.drive(c), command);
async function open(what) {
  await page.goto(url, { waitUntil: 'load' });
  const at = await page.evaluate(() => Promise.race([window.strokeforge.firstFrame,
                                                     new Promise((r) => setTimeout(() => r(-1), 30000))]));
  check(at >= 0, `${what}: the first frame is drawn`, at >= 0 ? `${at.toFixed(0)} ms after navigation` : 'none in 30 s');
  return at;
}

// How much of the picture differs from its most common colour: a blank canvas has none.
async function pictureSpread() {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const c = new OffscreenCanvas(image.width, image.height);
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    const pixels = g.getImageData(0, 0, image.width, image.height).data;
    const counts = new Map();
    for (let i = 0; i < pixels.length; i += 4 * 7) {
      const key = (pixels[i] >> 4) << 8 | (pixels[i + 1] >> 4) << 4 | (pixels[i + 2] >> 4);
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    const total = pixels.length / (4 * 7);
    return { colours: counts.size, otherThanCommonest: 1 - Math.max(...counts.values()) / total };
  }, png);
}

// A stroke by touch down the drawing area, in the page's pixels (the game's rectangle counts its
// pixels from the bottom of the drawing buffer).
async function strokeByTouch(rect, screenHeight, offset) {
  const scale = PHONE.deviceScaleFactor;
  const x0 = (rect.x + rect.w * (0.3 + offset)) / scale;
  const top = (screenHeight - (rect.y + rect.h * 0.9)) / scale, bottom = (screenHeight - (rect.y + rect.h * 0.2)) / scale;
  await page.touchscreen.touchStart(x0, top);
  for (let i = 1; i <= 20; i++) {
    await page.touchscreen.touchMove(x0 + 15 * Math.sin(i * 0.2), top + (bottom - top) * i / 20);
    await sleep(16);
  }
  await page.touchscreen.touchEnd();
  await sleep(200);
}

// A tap by touch at the middle of a control's rectangle (counted from the bottom, as the drawing area's).
async function tapByTouch(rect, screenHeight) {
  const scale = PHONE.deviceScaleFactor;
  await page.touchscreen.tap((rect.x + rect.w / 2) / scale, (screenHeight - (rect.y + rect.h / 2)) / scale);
  await sleep(500);
}

// Whether the test holds within a few seconds (the page's frames are slow in software GL).
async function waitFor(test, ms = 5000) {
  for (const end = Date.now() + ms; Date.now() < end; await sleep(100)) if (await test()) return true;
  return false;
}

// A fresh page of the same browser (the same stored saves), its errors collected.
async function freshPage(address) {
  const p = await browser.newPage();
  await p.emulate({ viewport: PHONE, userAgent: await browser.userAgent() });
  p.on('pageerror', (e) => errors.push('page error: ' + e.message));
  await p.goto(address, { waitUntil: 'load' });
  return p;
}
const firstFrameIn = (p) => p.evaluate(() => Promise.race([window.strokeforge.firstFrame,
                                                           new Promise((r) => setTimeout(() => r(-1), 30000))]));

// The battle just played, from its link: played headless in a fresh page, it ends as recorded
// (outcome and checksum); in a window it draws and plays again from the start on the page's
// control; a changed link, or one with a character no link has, is refused with the reason.
async function replayFromLink() {
  const link = await page.evaluate(() => window.strokeforge.lastBattleLink());
  if (!check(typeof link === 'string' && link.includes('#replay='), 'the last battle has a link', String(link).slice(0, 80))) return 0;
  const fragment = link.slice(link.indexOf('#'));
  const played = await freshPage('about:blank');
  const line = new Promise((resolve) => played.on('console', (m) => { if (m.text().startsWith('{"')) resolve(JSON.parse(m.text())); }));
  await played.goto(url + '?headless' + fragment, { waitUntil: 'load' });
  const summary = await Promise.race([line, sleep(60000).then(() => null)]);
  check(summary && summary.same_as_recorded && summary.checksum === summary.recorded.checksum,
        'the link plays the battle to the same end', summary ? `${summary.outcome} at frame ${summary.frames_played}, ` +
        `checksum ${summary.checksum} (recorded ${summary.recorded.outcome}, ${summary.recorded.checksum})` : 'no summary in 60 s');
  await played.close();

  const shown = await freshPage(url + fragment);
  const drawn = await firstFrameIn(shown);
  const again = await shown.$('button.page-control');
  const label = again ? await again.evaluate((b) => b.textContent) : '';
  let redrawn = -1, shownEnd = null;
  if (drawn >= 0 && /play again/i.test(label)) {
    await Promise.all([shown.waitForNavigation({ waitUntil: 'load' }), again.click()]);
    const ended = new Promise((resolve) => shown.on('console', (m) => { if (m.text().startsWith('{"')) resolve(JSON.parse(m.text())); }));
    redrawn = await firstFrameIn(shown);
    shownEnd = await Promise.race([ended, sleep(90000).then(() => null)]);
  }
  check(drawn >= 0 && redrawn >= 0, 'the link opens into the battle, and "play again" starts it anew',
        `drawn ${drawn.toFixed(0)} ms, control "${label}", drawn again ${redrawn.toFixed(0)} ms`);
  check(shownEnd && shownEnd.same_as_recorded, 'the battle shown in the page ends as recorded',
        shownEnd ? `${shownEnd.outcome}, checksum ${shownEnd.checksum}, in ${shownEnd.wall_seconds.toFixed(1)} s` : 'no end in 90 s');
  await shown.close();

  const cut = fragment.length >> 1;
  const changed = fragment.slice(0, cut) + (fragment[cut] === 'A' ? 'B' : 'A') + fragment.slice(cut + 1);
  for (const [what, broken] of [['a changed link', changed], ['a link with a stray character', fragment + '!']]) {
    const refused = await freshPage(url + broken);
    const said = await waitFor(async () => /refused/.test(await refused.$eval('#message', (m) => m.textContent)), 20000);
    check(said, `${what} is refused`, await refused.$eval('#message', (m) => m.textContent));
    await refused.close();
  }
  return link.length;
}

const armed = (state) => state.soldiers.filter((s) => s.team === 0 && s.weapon_weight !== undefined).length;
const waitingForWeapon = (state) => state.soldiers.some((s) => s.team === 0 && !s.has_weapon &&
                                                              (state.active_stage === null || s.stage === state.active_stage));
const readyControl = (state, name) => state.controls.find((c) => c.name === name && c.visible && c.interactable);

// The reward is counted in after a stage ends: the state once the coins hold still.
async function settled(state) {
  for (let last = -1, s = 0; s < 20 && state.coins !== last; s++) {
    last = state.coins;
    await sleep(1000);
    state = await drive({ cmd: 'state' });
  }
  return state;
}

// Plays on by touch as a player would until the level after `level` begins: every soldier waiting
// on a stage is armed by a stroke, and the level-complete card's continue (or a card that stands in
// the way: the offline earnings, a lost stage's restart, an open upgrade panel) is tapped.
async function playLevelByTouch(level) {
  let state = await drive({ cmd: 'state' }), card = false, strokes = 0;
  // The level counts on as the castle falls; the card comes after, and its continue begins the next.
  const begun = (s) => card && s.level > level && !s.controls.some((c) => c.name === 'LevelCompleteContinue' && c.visible);
  for (const end = Date.now() + LEVEL_SECONDS * 1000; Date.now() < end && !begun(state); state = await drive({ cmd: 'state' })) {
    const control = ['LevelCompleteContinue', 'OfflineEarningsContinue', 'GameOverRestart', 'StartGame']
      .map((name) => readyControl(state, name)).find((c) => c) ||
      (state.upgrade_panel_open ? readyControl(state, 'UpgradePanelClose') : undefined);
    if (control) {
      card ||= control.name === 'LevelCompleteContinue';
      await tapByTouch(control.rect, state.screen.h);
    } else if (!state.battle_started && state.drawing_shown && state.drawing_rect && waitingForWeapon(state)) {
      await strokeByTouch(state.drawing_rect, state.screen.h, 0.2 * (strokes++ % 3));
    } else {
      await sleep(300);
    }
  }
  return { state, card, strokes };
}

try {
  // The first visit, as a phone that has never seen the page: every byte comes over the network.
  const firstFrameMs = await open('first visit');
  const transfer = await page.evaluate(() => {
    const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
    return entries.reduce((sum, e) => sum + (e.transferSize || 0), 0);
  });
  const spread = await pictureSpread();
  check(spread.colours > 8 && spread.otherThanCommonest > 0.05, 'the first frame is not blank',
        `${spread.colours} colours, ${(100 * spread.otherThanCommonest).toFixed(0)}% away from the commonest`);
  if (screenshotPath) await page.screenshot({ path: screenshotPath });

  await sleep(500);
  let state = await drive({ cmd: 'state' });
  check(state.screen.w === PHONE.width * PHONE.deviceScaleFactor && state.screen.h === PHONE.height * PHONE.deviceScaleFactor,
        'the game draws the whole viewport at the pixel ratio', `${state.screen.w}x${state.screen.h}`);

  // Escape and the browser's back gesture are the back key: each closes the settings pop-up.
  for (const [how, back] of [['Escape', () => page.keyboard.press('Escape')],
                             ['the back gesture', () => page.evaluate(() => history.back())]]) {
    await drive({ cmd: 'press', control: 'SettingsButton' });
    const opened = await waitFor(async () => (await drive({ cmd: 'state' })).popups.includes('PopUpSettings'));
    await back();
    const closed = await waitFor(async () => !(await drive({ cmd: 'state' })).popups.includes('PopUpSettings'));
    check(opened && closed, `${how} is the back key`, opened ? (closed ? 'the settings closed' : 'the settings stayed open')
                                                              : 'the settings did not open');
  }

  // A rotation or a resized window: the drawing buffer follows, back and forth.
  const side = PHONE.deviceScaleFactor;
  await page.setViewport({ ...PHONE, width: PHONE.height, height: PHONE.width });
  await waitFor(async () => (await drive({ cmd: 'state' })).screen.h === PHONE.width * side);
  const turned = (await drive({ cmd: 'state' })).screen;
  await page.setViewport(PHONE);
  await waitFor(async () => (await drive({ cmd: 'state' })).screen.h === PHONE.height * side);
  state = await drive({ cmd: 'state' });
  // Turned, the game keeps its portrait layout in the middle of the wider buffer (as tall as it).
  check(turned.h === PHONE.width * side && turned.w <= PHONE.height * side &&
        state.screen.w === PHONE.width * side && state.screen.h === PHONE.height * side,
        'the drawing buffer follows a rotation', `${turned.w}x${turned.h}, then ${state.screen.w}x${state.screen.h}`);
  const before = { coins: state.coins, stage: state.stage, level: state.level };
  await strokeByTouch(state.drawing_rect, state.screen.h, 0);
  await waitFor(async () => armed(await drive({ cmd: 'state' })) >= 1);
  state = await drive({ cmd: 'state' });
  check(armed(state) >= 1, 'a stroke by touch arms a soldier', `${armed(state)} armed`);
  await strokeByTouch(state.drawing_rect, state.screen.h, 0.3);

  // The battle, timed frame by frame by the page's own animation frames.
  await page.evaluate(() => {
    window.sfFrames = [];
    let last = performance.now();
    const tick = (now) => { window.sfFrames.push(now - last); last = now; if (window.sfFrames) requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  });
  let ended = false;
  for (let s = 0; s < BATTLE_SECONDS && !ended; s++) {
    await sleep(1000);
    state = await drive({ cmd: 'state' });
    ended = state.stage !== before.stage || state.failed_in_a_row > 0;
  }
  const frames = (await page.evaluate(() => window.sfFrames.splice(0))).slice(1).sort((a, b) => a - b);
  if (ended) state = await settled(state);
  check(ended, 'the battle ends', ended ? (state.stage !== before.stage ? 'stage cleared' : 'stage lost')
                                          + `, coins ${before.coins} -> ${state.coins}` : `not within ${BATTLE_SECONDS} s`);
  linkLength = await replayFromLink();

  // On through the rest of level 1 and its castle by touch, into level 2.
  const levelStarted = Date.now();
  const touchPlay = await playLevelByTouch(before.level);
  const levelSeconds = (Date.now() - levelStarted) / 1000;
  check(touchPlay.card, 'touch play goes through level 1 to the level-complete card',
        `${touchPlay.strokes} more strokes, ${levelSeconds.toFixed(0)} s`);
  // Level 2 has begun when its first stage waits for a stroke.
  await waitFor(async () => (state = await drive({ cmd: 'state' })).drawing_shown && waitingForWeapon(state));
  check(state.level === before.level + 1 && state.stage === 0 && state.drawing_shown && waitingForWeapon(state),
        'its continue control begins level 2', `level ${state.level + 1}, stage ${state.stage + 1}, ` +
        (state.drawing_shown ? 'the drawing area shown' : 'no drawing area'));

  // The progress is saved in the browser: a reload starts where the page left it. Read just before
  // the reload: the game runs on between the checks (a late kill's coin, level 2's first steps).
  await sleep(1000);
  state = await drive({ cmd: 'state' });
  const after = { coins: state.coins, stage: state.stage, level: state.level };
  await open('reload');
  state = await drive({ cmd: 'state' });
  const kept = { coins: state.coins, stage: state.stage, level: state.level };
  check(JSON.stringify(kept) === JSON.stringify(after), 'the progress survives a reload',
        `${JSON.stringify(after)} before, ${JSON.stringify(kept)} after`);

  // Offline: the service worker serves the whole page from its cache.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.setOfflineMode(true);
  await open('offline');
  state = await drive({ cmd: 'state' });
  check(state.coins === kept.coins && state.level === kept.level, 'the page plays offline once loaded',
        `coins ${state.coins}, level ${state.level + 1}`);
  await page.setOfflineMode(false);

  // The benchmark battle inside the page (the desktop's --headless --bench), for its tick times;
  // played twice, as one seed gives one battle.
  const benchBattle = async () => {
    const bench = new Promise((resolve) => {
      const listen = (m) => {
        if (!m.text().startsWith('{"')) return;
        page.off('console', listen);
        resolve(JSON.parse(m.text()));
      };
      page.on('console', listen);
    });
    await page.goto(url + '?headless&bench', { waitUntil: 'load' });
    return Promise.race([bench, sleep(120000).then(() => null)]);
  };
  figures = await benchBattle();
  check(figures && figures.outcome !== 'unfinished', 'the benchmark battle plays to its end in the page',
        figures ? `${figures.outcome} in ${figures.frames} frames` : 'no figures in 120 s');
  const again = await benchBattle();
  const played = (f) => f && JSON.stringify([f.outcome, f.frames, f.friendlies, f.enemies, f.soldiers]);
  check(figures && played(again) === played(figures), 'the seed replays the same battle in the page',
        `${played(figures)} and ${played(again)}`);

  check(errors.length === 0, 'the page logged no error', errors.slice(0, 5).join(' | '));
  console.log(`web: first frame ${firstFrameMs.toFixed(0)} ms after navigation; ` +
              `transfer ${(transfer / 1e6).toFixed(2)} MB; ` +
              `battle frame time p50 ${percentile(frames, 0.5).toFixed(1)} ms, p99 ${percentile(frames, 0.99).toFixed(1)} ms ` +
              `over ${frames.length} frames; the first battle's link ${linkLength} characters; ` +
              `the rest of level 1 by touch ${levelSeconds.toFixed(0)} s`);
  if (figures) {
    console.log(`web: benchmark battle tick p50 ${figures.tick_ms.p50.toFixed(2)} ms, p99 ${figures.tick_ms.p99.toFixed(2)} ms, ` +
                `${figures.sim_speed_x.toFixed(1)}x real time, ${figures.frames} frames`);
  }
} catch (e) {
  check(false, 'the browser test ran to its end', e.stack || String(e));
} finally {
  await browser.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
