// Finding one's way in the page's picture, through its DOM and what the
// browser shows: scrolled at 1:1 the pinned margins are the bitmap's own
// pixels at that offset, Ctrl+0 gives the bitmap back, zoomed the view is
// the core's drawing of that part of the recording, Fit shows the whole
// diagram, the wheel and the drags scroll as they should, and the divider
// between editor and diagram moves and is kept.
//
//   node beeld_test.mjs --site DIR --render PROGRAM --files DIR
// Exits 77 (skipped) when the site or Chromium is missing.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { bmpPunten, canvasPunten, chromium, open, pngPunten, startBrowser, startServer } from './opstelling.mjs';

function argument(naam) {
  const i = process.argv.indexOf(naam);
  return i >= 0 ? process.argv[i + 1] : undefined;
}
const site = path.resolve(argument('--site'));
const render = path.resolve(argument('--render'));
const voorbeelden = path.resolve(argument('--files'));

for (const [wat, pad] of [['the web site (scripts/web --build-only)', path.join(site, 'kern.wasm')], ['Chromium', chromium]]) {
  if (!fs.existsSync(pad)) {
    console.log(`SKIPPED: ${wat} is missing: ${pad}`);
    process.exit(77);
  }
}

// The example drawn larger than the view either way, and one only wider.
const werk = fs.mkdtempSync(path.join(os.tmpdir(), 'tijdweg-beeld-'));
const voorbeeld = fs.readFileSync(path.join(voorbeelden, 'voorbeeld.txt'), 'utf8');
fs.writeFileSync(path.join(werk, 'groot.txt'), voorbeeld.replace('#dpkm=20', '#dpkm=70').replace('#dphr=180', '#dphr=900'));
fs.writeFileSync(path.join(werk, 'breed.txt'), voorbeeld.replace('#dpkm=20', '#dpkm=10').replace('#dphr=180', '#dphr=1200'));

function bitmapVan(naam) {
  const bmp = path.join(werk, naam + '.bmp');
  const r = spawnSync(render, [path.join(werk, naam), bmp]);
  assert.equal(r.status, 0, `tijdweg-render ${naam}: ${r.stderr}`);
  return bmpPunten(fs.readFileSync(bmp));
}

let server;
let browser;
let pagina;

before(async () => {
  server = await startServer({ '/': site, '/werk/': werk });
  browser = await startBrowser();
  pagina = await browser.newPage();
  await pagina.setViewport({ width: 1200, height: 800 });
});

after(async () => {
  await browser?.close();
  await server?.sluit();
  fs.rmSync(werk, { recursive: true, force: true });
});

const wachtFrame = () => pagina.evaluate(() => new Promise((k) => requestAnimationFrame(() => requestAnimationFrame(k))));

// Waits until the view on the canvas is the one the page asked for.
async function wachtOpZicht() {
  await wachtFrame();
  await pagina.waitForFunction(() => !window.beeld.wachtOpZicht, { timeout: 30000 });
  await wachtFrame();
}

async function stand() {
  return pagina.evaluate(() => {
    const v = document.getElementById('beeldvlak');
    const r = v.getBoundingClientRect();
    return { schaal: window.beeld.schaal, x: v.scrollLeft, y: v.scrollTop, breedte: v.clientWidth, hoogte: v.clientHeight,
      links: r.left + v.clientLeft, boven: r.top + v.clientTop, scrollBreedte: v.scrollWidth, scrollHoogte: v.scrollHeight,
      marges: window.beeld.marges };
  });
}

async function scrollNaar(x, y) {
  await pagina.evaluate((x, y) => {
    const v = document.getElementById('beeldvlak');
    v.scrollLeft = x;
    v.scrollTop = y;
  }, x, y);
  await wachtOpZicht();
}

// What the browser shows of the view (its scroll bars left out).
async function zichtbaar() {
  const s = await stand();
  const png = await pagina.screenshot({ clip: { x: s.links, y: s.boven, width: s.breedte, height: s.hoogte } });
  return { stand: s, beeld: pngPunten(Buffer.from(png)) };
}

function vergelijk(gekregen, verwacht, wat) {
  assert.equal(`${gekregen.breedte}x${gekregen.hoogte}`, `${verwacht.breedte}x${verwacht.hoogte}`, `${wat}: size`);
  let eerste = -1;
  let aantal = 0;
  for (let i = 0; i < verwacht.rgba.length; i += 4)
    if (gekregen.rgba.readUInt32BE(i) !== verwacht.rgba.readUInt32BE(i)) {
      if (eerste < 0)
        eerste = i / 4;
      ++aantal;
    }
  if (aantal)
    assert.fail(`${wat}: ${aantal} pixels differ, the first at x=${eerste % verwacht.breedte}, ` +
      `y=${Math.floor(eerste / verwacht.breedte)}`);
}

// What a view at 1:1 scrolled to (sx, sy) shows: the bitmap there, with its
// time axis (rows above mb) along the top once scrolled down, its station
// labels (columns left of ml) along the left once scrolled sideways, and
// where they meet its own corner, without the first time label's left half.
function verwachtEenOpEen(bitmap, s) {
  const { links: ml, boven: mb, halveTijdlabel } = s.marges;
  const rgba = Buffer.alloc(s.breedte * s.hoogte * 4);
  for (let y = 0; y < s.hoogte; ++y)
    for (let x = 0; x < s.breedte; ++x) {
      let bx = s.x + x;
      let by = s.y + y;
      let wit = false;
      if (s.x > 0 && x < ml && y < mb) {
        bx = x;
        by = y;
        wit = x >= ml - halveTijdlabel;
      } else if (s.y > 0 && y < mb) {
        by = y;
      } else if (s.x > 0 && x < ml) {
        bx = x;
      }
      const d = (y * s.breedte + x) * 4;
      if (wit || bx >= bitmap.breedte || by >= bitmap.hoogte) {
        rgba.fill(255, d, d + 4);
      } else {
        bitmap.rgba.copy(rgba, d, (by * bitmap.breedte + bx) * 4, (by * bitmap.breedte + bx) * 4 + 4);
      }
    }
  return { breedte: s.breedte, hoogte: s.hoogte, rgba };
}

// The core's own drawing of the view the page shows now.
async function kernZicht(s) {
  const b = await pagina.evaluate(async (s) => {
    const z = await window.beeld.tekenZicht(s.schaal, s.x, s.y, s.breedte, s.hoogte);
    let tekst = '';
    for (let i = 0; i < z.rgba.length; i += 0x8000)
      tekst += String.fromCharCode.apply(null, z.rgba.subarray(i, i + 0x8000));
    return btoa(tekst);
  }, s);
  return { breedte: s.breedte, hoogte: s.hoogte, rgba: Buffer.from(b, 'base64') };
}

describe('the picture\'s view', () => {
  let bitmap;
  before(async () => {
    bitmap = bitmapVan('groot.txt');
    await open(pagina, server.adres, '?file=werk/groot.txt');
    await wachtOpZicht();
  });

  test('scrolled at 1:1, the pinned margins are the bitmap\'s own at that offset', async () => {
    const s0 = await stand();
    assert.ok(s0.scrollBreedte > s0.breedte + 300 && s0.scrollHoogte > s0.hoogte + 200, 'the picture is larger than the view');
    const verst = { x: s0.scrollBreedte - s0.breedte, y: s0.scrollHoogte - s0.hoogte };
    for (const [x, y] of [[0, 0], [237, 0], [0, 151], [237, 151], [verst.x, verst.y], [1, 1]]) {
      await scrollNaar(x, y);
      const { stand: s, beeld } = await zichtbaar();
      assert.deepEqual([s.x, s.y], [x, y]);
      vergelijk(beeld, verwachtEenOpEen(bitmap, s), `scrolled to ${x},${y}`);
    }
    // The canvas itself is the bitmap all along.
    vergelijk(await canvasPunten(pagina), bitmap, 'the canvas');
  });

  test('zoomed, the view is the core\'s drawing of that part, and Ctrl+0 gives the bitmap back', async () => {
    await scrollNaar(300, 200);
    const s0 = await stand();
    const wijzer = { x: s0.links + 400, y: s0.boven + 260 };
    const onder = await pagina.evaluate((p) => window.beeld.naarPlaatje(p.x, p.y), wijzer);
    await pagina.mouse.move(wijzer.x, wijzer.y);
    await pagina.keyboard.down('Control');
    await pagina.mouse.wheel({ deltaY: -200 });
    await pagina.keyboard.up('Control');
    await wachtOpZicht();
    let s = await stand();
    assert.equal(s.schaal, 1.25 ** 2);
    // The picture's point under the pointer stays under it.
    const nu = await pagina.evaluate((p) => window.beeld.naarPlaatje(p.x, p.y), wijzer);
    assert.ok(Math.abs(nu.x - onder.x) <= 1 && Math.abs(nu.y - onder.y) <= 1,
      `under the pointer ${JSON.stringify(onder)} before, ${JSON.stringify(nu)} after`);
    // Through 1:1, which is the bitmap again, and beyond.
    const schalen = [];
    for (const toets of ['Equal', 'Minus', 'Minus', 'Minus', 'Minus']) {
      await pagina.keyboard.down('Control');
      await pagina.keyboard.press(toets);
      await pagina.keyboard.up('Control');
      await wachtOpZicht();
      const { stand: z, beeld } = await zichtbaar();
      schalen.push(z.schaal);
      vergelijk(beeld, z.schaal === 1 ? verwachtEenOpEen(bitmap, z) : await kernZicht(z),
        `at ${z.schaal} scrolled to ${z.x},${z.y}`);
    }
    assert.deepEqual(schalen, [1.25 ** 3, 1.25 ** 2, 1.25, 1, 0.8]);
    s = await stand();
    // Panned while zoomed, the view follows.
    await scrollNaar(s.x + 57, s.y + 31);
    const { stand: z, beeld } = await zichtbaar();
    vergelijk(beeld, await kernZicht(z), `zoomed, scrolled to ${z.x},${z.y}`);

    await pagina.keyboard.down('Control');
    await pagina.keyboard.press('Digit0');
    await pagina.keyboard.up('Control');
    await wachtOpZicht();
    s = await stand();
    assert.equal(s.schaal, 1);
    vergelijk(await canvasPunten(pagina), bitmap, 'the canvas after Ctrl+0');
    const terug = await zichtbaar();
    vergelijk(terug.beeld, verwachtEenOpEen(bitmap, terug.stand), `after Ctrl+0, scrolled to ${s.x},${s.y}`);
  });

  test('a part of the picture is brought to the middle of the view, at any zoom', async () => {
    for (const schaal of [1, 2.5]) {
      await pagina.evaluate((s) => window.beeld.zoomNaar(s), schaal);
      await pagina.evaluate(() => window.beeld.toon(900, 500, 940, 520));
      await wachtOpZicht();
      const s = await stand();
      const { links: ml, boven: mb } = s.marges;
      const { midden, terug } = await pagina.evaluate(() => {
        const a = window.beeld.naarScherm(900, 500);
        const b = window.beeld.naarScherm(940, 520);
        const midden = { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 };
        return { midden, terug: window.beeld.naarPlaatje(midden.x, midden.y) };
      });
      // The middle of the diagram's part of the view, right of and below the pinned margins.
      assert.ok(Math.abs(midden.x - (s.links + ml + (s.breedte - ml) / 2)) <= 1 &&
        Math.abs(midden.y - (s.boven + mb + (s.hoogte - mb) / 2)) <= 1, `at ${schaal}: ${JSON.stringify(midden)}`);
      assert.ok(Math.abs(terug.x - 920) < 1e-6 && Math.abs(terug.y - 510) < 1e-6, `at ${schaal}: ${JSON.stringify(terug)}`);
    }
    await pagina.evaluate(() => window.beeld.eenOpEen());
    await wachtOpZicht();
  });

  test('Fit shows the whole diagram in the view, as the core draws it', async () => {
    await pagina.click('#zoomknoppen [data-werk=passend]');
    await wachtOpZicht();
    const s = await stand();
    assert.ok(s.schaal < 1, `fit at ${s.schaal}`);
    assert.ok(s.scrollBreedte <= s.breedte && s.scrollHoogte <= s.hoogte,
      `the diagram (${s.scrollBreedte}x${s.scrollHoogte}) fits the view (${s.breedte}x${s.hoogte})`);
    const { stand: z, beeld } = await zichtbaar();
    vergelijk(beeld, await kernZicht(z), 'fitted');
    // No further out than the whole diagram, as far in as 8 times.
    await pagina.click('#zoomknoppen [data-werk=zoomUit]');
    await wachtOpZicht();
    assert.equal((await stand()).schaal, s.schaal);
    await pagina.evaluate(() => window.beeld.zoomNaar(100));
    await wachtOpZicht();
    assert.equal((await stand()).schaal, 8);
    await pagina.click('#zoomknoppen [data-werk=eenOpEen]');
    await wachtOpZicht();
    assert.equal((await stand()).schaal, 1);
  });

  test('the wheel scrolls down, Shift+wheel sideways', async () => {
    await scrollNaar(100, 100);
    const s = await stand();
    await pagina.mouse.move(s.links + 300, s.boven + 200);
    await pagina.keyboard.down('Shift');
    await pagina.mouse.wheel({ deltaY: 120 });
    await pagina.keyboard.up('Shift');
    await wachtOpZicht();
    const opzij = await stand();
    assert.deepEqual([opzij.x, opzij.y], [220, 100], 'Shift+wheel');
    await pagina.mouse.wheel({ deltaY: 120 });
    await pagina.waitForFunction(() => document.getElementById('beeldvlak').scrollTop > 100);
    assert.equal((await stand()).x, 220, 'the plain wheel scrolls down only');
  });

  test('dragging with the middle button, or the left one away from a train, pans', async () => {
    await scrollNaar(200, 150);
    const s = await stand();
    // A white pixel of the diagram, far from every line, and a train's pixel.
    const { wit, trein } = await pagina.evaluate((s) => {
      const c = document.getElementById('diagram');
      const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      const kleur = (x, y) => d.subarray((y * c.width + x) * 4, (y * c.width + x) * 4 + 3).join(',');
      let wit = null;
      let trein = null;
      for (let y = s.y + 60; y < s.y + s.hoogte - 60 && !(wit && trein); y += 3)
        for (let x = s.x + 160; x < s.x + s.breedte - 60; ++x) {
          let leeg = true;
          for (let dy = -6; dy <= 6 && leeg; ++dy)
            for (let dx = -6; dx <= 6 && leeg; ++dx)
              leeg = kleur(x + dx, y + dy) === '255,255,255';
          if (leeg && !wit)
            wit = { x, y };
          if (!trein && kleur(x, y) === '255,0,0')
            trein = { x, y };
        }
      return { wit, trein };
    }, s);
    assert.ok(wit && trein, 'a blank spot and a red train in view');
    const scherm = (p) => ({ x: s.links + p.x - s.x + 0.5, y: s.boven + p.y - s.y + 0.5 });
    const sleep = async (van, knop, dx, dy) => {
      await pagina.mouse.move(van.x, van.y);
      await pagina.mouse.down({ button: knop });
      await new Promise((k) => setTimeout(k, 100));
      for (let i = 1; i <= 5; ++i)
        await pagina.mouse.move(van.x + (dx * i) / 5, van.y + (dy * i) / 5);
      await pagina.mouse.up({ button: knop });
      await wachtOpZicht();
      return stand();
    };
    let na = await sleep(scherm(wit), 'middle', -60, -40);
    assert.deepEqual([na.x, na.y], [260, 190], 'middle drag');
    await scrollNaar(200, 150);
    na = await sleep(scherm(wit), 'left', 50, 30);
    assert.deepEqual([na.x, na.y], [150, 120], 'left drag away from a train');
    // On a train the left button is editing's: the picture stays where it was.
    await scrollNaar(200, 150);
    await pagina.mouse.move(scherm(trein).x, scherm(trein).y);
    await pagina.mouse.down();
    await pagina.waitForFunction(() => document.getElementById('diagram').classList.contains('slepend'));
    await pagina.mouse.move(scherm(trein).x + 30, scherm(trein).y + 20);
    await pagina.keyboard.press('Escape');
    await pagina.mouse.up();
    na = await stand();
    assert.deepEqual([na.x, na.y], [200, 150], 'left drag on a train');
  });
});

test('a picture that is only too wide scrolls sideways with the plain wheel', async () => {
  await open(pagina, server.adres, '?file=werk/breed.txt');
  const s = await stand();
  assert.ok(s.scrollBreedte > s.breedte && s.scrollHoogte <= s.hoogte, `${s.scrollBreedte}x${s.scrollHoogte} in ${s.breedte}x${s.hoogte}`);
  await pagina.mouse.move(s.links + 300, s.boven + 100);
  await pagina.mouse.wheel({ deltaY: 150 });
  await wachtOpZicht();
  const na = await stand();
  assert.deepEqual([na.x, na.y], [150, 0]);
});

test('the divider between editor and diagram moves with the keys and the pointer, and is kept', async () => {
  await open(pagina, server.adres, '?file=werk/groot.txt');
  const breedte = () => pagina.$eval('#bewerker', (e) => e.getBoundingClientRect().width);
  const geheel = await pagina.$eval('main', (e) => e.getBoundingClientRect().width);
  const voor = await breedte();
  await pagina.focus('#scheiding');
  await pagina.keyboard.press('ArrowRight');
  await pagina.keyboard.down('Shift');
  await pagina.keyboard.press('ArrowRight');
  await pagina.keyboard.up('Shift');
  assert.ok(Math.abs((await breedte()) - (voor + 0.12 * geheel)) < 2, 'two steps to the right');
  const r = await pagina.$eval('#scheiding', (e) => e.getBoundingClientRect().toJSON());
  await pagina.mouse.move(r.left + r.width / 2, r.top + 100);
  await pagina.mouse.down();
  await pagina.mouse.move(geheel * 0.3, r.top + 150);
  await pagina.mouse.up();
  assert.ok(Math.abs((await breedte()) - 0.3 * geheel) < 3, 'dragged to 30%');
  assert.equal(await pagina.$eval('#scheiding', (e) => e.getAttribute('aria-valuenow')), '30');
  await pagina.reload({ waitUntil: 'load' });
  assert.ok(Math.abs((await breedte()) - 0.3 * geheel) < 3, 'kept across a reload');
  await pagina.focus('#scheiding');
  await pagina.keyboard.press('Home');
  assert.ok(Math.abs((await breedte()) - 0.15 * geheel) < 2, 'Home');
  await pagina.evaluate(() => localStorage.removeItem('tijdweg.scheiding'));
});
