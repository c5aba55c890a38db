// The web page against tijdweg-render: for every example and test file the
// canvas holds the renderer's picture pixel for pixel, the BMP the page
// offers for download is the renderer's file byte for byte, the findings are
// the ones --check prints, and a failure shows the renderer's message.
//
//   node pagina_test.mjs --site DIR --render PROGRAM --files DIR...
// Exits 77 (skipped) when the site or Chromium is missing.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { bmpPunten, canvasPunten, chromium, open, startBrowser, startServer, wachtOpLezing } from './opstelling.mjs';

function argument(naam) {
  const i = process.argv.indexOf(naam);
  return i >= 0 ? process.argv[i + 1] : undefined;
}
const site = path.resolve(argument('--site'));
const render = path.resolve(argument('--render'));
const mappen = process.argv.slice(process.argv.indexOf('--files') + 1);

for (const [wat, pad] of [['the web site (scripts/web --build-only)', path.join(site, 'kern.wasm')], ['Chromium', chromium]]) {
  if (!fs.existsSync(pad)) {
    console.log(`SKIPPED: ${wat} is missing: ${pad}`);
    process.exit(77);
  }
}

// Every test file, copied into one folder the server shows as /toetsen/.
const werk = fs.mkdtempSync(path.join(os.tmpdir(), 'tijdweg-web-'));
const toetsen = path.join(werk, 'toetsen');
const downloads = path.join(werk, 'downloads');
fs.mkdirSync(toetsen);
fs.mkdirSync(downloads);
const bestanden = [];
for (const map of mappen)
  for (const naam of fs.readdirSync(map).filter((n) => n.endsWith('.txt')).sort()) {
    fs.copyFileSync(path.join(map, naam), path.join(toetsen, naam));
    bestanden.push(naam);
  }

// What tijdweg-render makes of a file in the test folder.
function renderer(naam) {
  const bmp = path.join(werk, naam + '.bmp');
  fs.rmSync(bmp, { force: true });
  const r = spawnSync(render, [naam, bmp], { cwd: toetsen });
  const c = spawnSync(render, ['--check', naam], { cwd: toetsen });
  // The page shows a file's text in UTF-8 when it is that, otherwise in the
  // Windows code page.
  const bytes = fs.readFileSync(path.join(toetsen, naam));
  let codering = 'utf-8';
  try {
    new TextDecoder('utf-8', { fatal: true }).decode(bytes);
  } catch (e) {
    codering = 'windows-1252';
  }
  return {
    afloop: r.status,
    melding: new TextDecoder(codering, { ignoreBOM: true }).decode(r.stderr),
    bmp: fs.existsSync(bmp) ? fs.readFileSync(bmp) : null,
    bevindingen: new TextDecoder(codering, { ignoreBOM: true }).decode(c.stdout),
  };
}

// What the page shows above the picture for the renderer's outcome: its
// failure message as the renderer writes it, a note that nothing was drawn,
// or nothing.
function verwachteMelding(verwacht) {
  if (verwacht.afloop === 1)
    return verwacht.melding.replace(/\n$/, '');
  if (verwacht.afloop === 3)
    return 'Er is niets getekend: geen lege regel sluit het stationsdeel af.';
  return null;
}

function vergelijkPunten(gekregen, verwacht, naam) {
  assert.equal(`${gekregen.breedte}x${gekregen.hoogte}`, `${verwacht.breedte}x${verwacht.hoogte}`, `${naam}: size`);
  if (!gekregen.rgba.equals(verwacht.rgba)) {
    let eerste = -1;
    let aantal = 0;
    for (let i = 0; i < verwacht.rgba.length; i += 4)
      if (gekregen.rgba.readUInt32BE(i) !== verwacht.rgba.readUInt32BE(i)) {
        if (eerste < 0)
          eerste = i / 4;
        ++aantal;
      }
    assert.fail(`${naam}: ${aantal} pixels differ, the first at x=${eerste % verwacht.breedte}, ` +
      `y=${Math.floor(eerste / verwacht.breedte)}`);
  }
}

async function bevindingenVan(pagina) {
  return pagina.$$eval('#bevindingen li', (lijst) => lijst.map((li) => li.textContent + '\n').join(''));
}

async function download(pagina, knop) {
  for (const n of fs.readdirSync(downloads))
    fs.rmSync(path.join(downloads, n));
  await pagina.click(knop);
  for (let i = 0; i < 600; ++i) {
    const klaar = fs.readdirSync(downloads).filter((n) => !n.endsWith('.crdownload'));
    if (klaar.length)
      return { naam: klaar[0], bytes: fs.readFileSync(path.join(downloads, klaar[0])) };
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`no download after clicking ${knop}`);
}

let server;
let browser;
let pagina;

before(async () => {
  server = await startServer({ '/': site, '/toetsen/': toetsen });
  browser = await startBrowser();
  pagina = await browser.newPage();
  const cdp = await pagina.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
});

after(async () => {
  await browser?.close();
  await server?.sluit();
  fs.rmSync(werk, { recursive: true, force: true });
});

describe('every file through ?file= draws what tijdweg-render draws', () => {
  for (const naam of bestanden)
    test(naam, async () => {
      const verwacht = renderer(naam);
      await open(pagina, server.adres, `?file=toetsen/${encodeURIComponent(naam)}`);
      const fout = await pagina.$eval('#fout', (e) => (e.hidden ? null : e.textContent));
      if (verwacht.bmp) {
        vergelijkPunten(await canvasPunten(pagina), bmpPunten(verwacht.bmp), naam);
        const bmp = await download(pagina, '#bewaarBmp');
        assert.equal(bmp.naam, naam.replace(/\.txt$/, '.bmp'));
        assert.ok(bmp.bytes.equals(verwacht.bmp), `${naam}: the downloaded BMP differs from the renderer's file`);
      } else {
        const leeg = await canvasPunten(pagina);
        assert.equal(`${leeg.breedte}x${leeg.hoogte}`, '0x0', `${naam}: the renderer drew nothing`);
      }
      assert.equal(fout, verwachteMelding(verwacht), `${naam}: the message above the picture`);
      if (verwacht.afloop === 1) {
        // A click on the failure puts the cursor where its finding does.
        const cursor = () => pagina.$eval('#tekst', (e) => e.selectionStart);
        await pagina.click('#bevindingen li.fout');
        const bijBevinding = await cursor();
        await pagina.evaluate(() => document.getElementById('tekst').setSelectionRange(0, 0));
        await pagina.click('#fout');
        assert.equal(await cursor(), bijBevinding, `${naam}: the failure's place`);
      }
      assert.equal(await bevindingenVan(pagina), verwacht.bevindingen, `${naam}: findings`);
    });
});

test('clicking a finding puts the cursor at its line and column', async () => {
  // The example with 200 lines of unknown stations after its last block: a
  // finding far down makes the editor scroll. The file is UTF-8 with an
  // accented code, so the columns after it count characters, not bytes.
  const naam = 'lang.txt';
  const regels = fs.readFileSync(path.join(toetsen, 'voorbeeld.txt'), 'utf8').trimEnd().split('\n');
  for (let i = 0; i < 200; ++i)
    regels.push(`Qé${i}      6:${String(i % 60).padStart(2, '0')}  zz`);
  fs.writeFileSync(path.join(toetsen, naam), regels.join('\n') + '\n', 'utf8');
  await open(pagina, server.adres, `?file=toetsen/${naam}`);
  const items = await pagina.$$('#bevindingen li');
  assert.ok(items.length > 100, `only ${items.length} findings`);
  const tekst = regels.join('\n');
  let naKolomEen = 0;
  for (const li of [...items.slice(-3), ...items.slice(0, 2), items[100]]) {
    await li.click();
    const { regel, kolom, cursor } = await li.evaluate((e) => ({
      regel: Number(e.dataset.regel), kolom: Number(e.dataset.kolom),
      cursor: document.getElementById('tekst').selectionStart }));
    const regelBegin = tekst.split('\n').slice(0, regel - 1).reduce((n, r) => n + r.length + 1, 0);
    assert.equal(cursor, regelBegin + kolom - 1, `finding at ${regel}:${kolom}`);
    if (kolom > 1 && regel > 30)
      ++naKolomEen;
    // The line's number stands beside the line, also after scrolling to it.
    const { nummerBoven, regelBoven, halveRegel } = await pagina.evaluate(async (r) => {
      // The numbers follow on the next frame.
      await new Promise((k) => requestAnimationFrame(() => requestAnimationFrame(k)));
      const veld = document.getElementById('tekst');
      const tekstknoop = document.querySelector('#regelnummers div').firstChild;
      const nummers = tekstknoop.data.split('\n');
      const i = nummers.indexOf(String(r));
      const bereik = document.createRange();
      const begin = nummers.slice(0, i).reduce((n, t) => n + t.length + 1, 0);
      bereik.setStart(tekstknoop, begin);
      bereik.setEnd(tekstknoop, begin + nummers[i].length);
      const stijl = getComputedStyle(veld);
      return {
        nummerBoven: i < 0 ? null : bereik.getBoundingClientRect().top,
        regelBoven: veld.getBoundingClientRect().top + parseFloat(stijl.paddingTop) +
          (r - 1) * parseFloat(stijl.lineHeight) - veld.scrollTop,
        halveRegel: parseFloat(stijl.lineHeight) / 2,
      };
    }, regel);
    // The number's glyphs sit within its line box, not a line away.
    assert.ok(nummerBoven !== null && Math.abs(nummerBoven - regelBoven) < halveRegel,
      `line number ${regel} at y=${nummerBoven}, its line at y=${regelBoven}`);
  }
  assert.ok(naKolomEen > 0, 'no finding after the accented code was clicked');
});

test('typing redraws the diagram as the renderer draws the edited text', async () => {
  await open(pagina, server.adres, '?file=toetsen/voorbeeld.txt');
  let gezien = await pagina.evaluate(() => Number(document.body.dataset.gecontroleerd));
  // A new station halfway and a unknown code: the picture and the findings
  // change.
  const bewerkingen = [
    async () => { await pagina.click('#tekst'); await pagina.keyboard.down('Control'); await pagina.keyboard.press('End'); await pagina.keyboard.up('Control'); await pagina.keyboard.type('\nXx      7:77\n'); },
    async () => { await pagina.keyboard.press('Backspace'); await pagina.keyboard.press('Backspace'); await pagina.keyboard.type('05\n'); },
  ];
  for (const bewerk of bewerkingen) {
    await bewerk();
    gezien = await wachtOpLezing(pagina, gezien);
    const tekst = await pagina.$eval('#tekst', (e) => e.value);
    fs.writeFileSync(path.join(toetsen, 'bewerkt.txt'), tekst);
    const verwacht = renderer('bewerkt.txt');
    vergelijkPunten(await canvasPunten(pagina), bmpPunten(verwacht.bmp), 'edited text');
    assert.equal(await bevindingenVan(pagina),
      verwacht.bevindingen.replaceAll('bewerkt.txt:', 'voorbeeld.txt:'), 'edited text: findings');
  }
});

// Editing in the picture. Each case opens a file, drags in the picture (at
// surface pixels of the renderer's picture), and gives the editor's whole
// text afterwards; the canvas must then hold the renderer's picture of that
// text. In voorbeeld.txt the red service leaves Ks (y 24) at x 115 and stops
// at Lw (y 114) from x 133 to 136; 3 pixels are a minute.
const voorbeeldTekst = () => fs.readFileSync(path.join(toetsen, 'voorbeeld.txt'), 'utf8');
const breder = '#begintijd=9:00\n#eindtijd=11:00\n\nA 0\nB 5\n\n@  0x0kR 0x0kG\nA  9:50 9:58\nB  9:55  10:03\n';
const middernacht = '#begintijd=0:00\n#eindtijd=1:00\n\nA 0\nB 5\n\n@  0x0kR\nA  0:05\nB  0:12\n';
const sleepGevallen = [
  { naam: 'the whole service, 10 minutes later', bestand: 'voorbeeld.txt', x: 124, y: 69, dx: 30,
    tekst: () => voorbeeldTekst().replace('Ks       6:05', 'Ks       6:15').replace('Lw       6:12', 'Lw       6:22')
      .replace('Mb       6:20', 'Mb       6:30').replace('Nz       A6:25', 'Nz       A6:35') },
  { naam: 'one time with Shift, at its stop', bestand: 'voorbeeld.txt', x: 134, y: 114, dx: -6, toets: 'Shift',
    tekst: () => voorbeeldTekst().replace('Lw       6:12', 'Lw       6:10') },
  { naam: 'a copy with Alt, half an hour later', bestand: 'voorbeeld.txt', x: 226, y: 169, dx: 90, toets: 'Alt',
    tekst: () => voorbeeldTekst().replace('@        0x0kR    1x60kG\nKs       6:05     A6:30\nLw       6:12     6:38\n' +
      'Mb       6:20     6:47\nNz       A6:25    7:00\n', '@        0x0kR    1x60kG    1x60kG\n' +
      'Ks       6:05     A6:30     A7:00\nLw       6:12     6:38      7:08\nMb       6:20     6:47      7:17\n' +
      'Nz       A6:25    7:00      7:30\n') },
  { naam: 'an hourly pattern, within the hour', bestand: 'voorbeeld.txt', x: 167, y: 124, dx: 150,
    tekst: () => voorbeeldTekst().replace('Ks       :15', 'Ks       :05').replace('Mb       :31', 'Mb       :21') },
  { naam: 'a time that gets wider moves the columns to its right', bestand: 'breder.txt', inhoud: breder,
    x: 256, y: 49, dx: 30, tekst: () => '#begintijd=9:00\n#eindtijd=11:00\n\nA 0\nB 5\n\n@  0x0kR  0x0kG\nA  10:00 9:58\n' +
      'B  10:05  10:03\n' },
  { naam: 'a drag before midnight is refused', bestand: 'middernacht.txt', inhoud: middernacht, x: 124, y: 49, dx: -30,
    tekst: () => middernacht, toestand: 'Een tijd van deze dienst zou buiten 0:00–99:59 komen; er is niets veranderd.' },
  { naam: 'Escape cancels the drag', bestand: 'voorbeeld.txt', x: 124, y: 69, dx: 30, escape: true,
    tekst: voorbeeldTekst, toestand: 'Slepen afgebroken; er is niets veranderd.' },
];

async function canvasPlek(pagina) {
  return pagina.$eval('#diagram', (c) => {
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top };
  });
}

async function vergelijkMetRenderer(pagina, naam) {
  const tekst = await pagina.$eval('#tekst', (e) => e.value);
  fs.writeFileSync(path.join(toetsen, 'bewerkt.txt'), tekst);
  const verwacht = renderer('bewerkt.txt');
  vergelijkPunten(await canvasPunten(pagina), bmpPunten(verwacht.bmp), naam);
  return tekst;
}

describe('editing in the picture writes the edit into the text', () => {
  for (const g of sleepGevallen)
    test(g.naam, async () => {
      if (g.inhoud)
        fs.writeFileSync(path.join(toetsen, g.bestand), g.inhoud);
      await open(pagina, server.adres, `?file=toetsen/${g.bestand}`);
      const gezien = await pagina.evaluate(() => Number(document.body.dataset.gecontroleerd));
      const plek = await canvasPlek(pagina);
      const x = plek.left + g.x + 0.5;
      const y = plek.top + g.y + 0.5;
      if (g.toets)
        await pagina.keyboard.down(g.toets);
      await pagina.mouse.move(x, y);
      await pagina.mouse.down();
      for (let i = 1; i <= 10; ++i)
        await pagina.mouse.move(x + (g.dx * i) / 10, y + i);
      // The moved service is drawn over the picture, which stays as it was.
      await pagina.waitForFunction(() => !document.getElementById('sleeplaag').hidden);
      if (g.escape)
        await pagina.keyboard.press('Escape');
      await pagina.mouse.up();
      if (g.toets)
        await pagina.keyboard.up(g.toets);
      if (g.toestand)
        await pagina.waitForFunction((t) => document.getElementById('toestand').textContent === t, {}, g.toestand);
      else
        await wachtOpLezing(pagina, gezien);
      assert.equal(await pagina.$eval('#sleeplaag', (e) => e.hidden), true, 'the drag layer is gone');
      assert.equal(await vergelijkMetRenderer(pagina, g.naam), g.tekst());
      // An edit's picture is drawn from the one before, and needs no redrawing.
      assert.equal(await pagina.evaluate(() => document.body.dataset.beeldsoort), g.toestand ? 'gelezen' : 'snel');
    });

  // A long text (its first line 300 KB of title) takes the other way into
  // the editor; its undo must work all the same.
  for (const [naam, inhoud] of [['voorbeeld.txt', null], ['lang-voorbeeld.txt', () => 'T'.repeat(300 << 10) + voorbeeldTekst()]])
    test(`the editor's undo takes the whole edit back in one step (${naam})`, async () => {
      if (inhoud)
        fs.writeFileSync(path.join(toetsen, naam), inhoud());
      const voor = fs.readFileSync(path.join(toetsen, naam), 'utf8');
      await open(pagina, server.adres, `?file=toetsen/${naam}`);
      let gezien = await pagina.evaluate(() => Number(document.body.dataset.gecontroleerd));
      const plek = await canvasPlek(pagina);
      await pagina.mouse.move(plek.left + 124.5, plek.top + 69.5);
      await pagina.mouse.down();
      await pagina.mouse.move(plek.left + 154.5, plek.top + 69.5, { steps: 5 });
      await pagina.mouse.up();
      gezien = await wachtOpLezing(pagina, gezien);
      assert.equal(await pagina.$eval('#tekst', (e) => e.value), voor.replace('Ks       6:05', 'Ks       6:15')
        .replace('Lw       6:12', 'Lw       6:22').replace('Mb       6:20', 'Mb       6:30')
        .replace('Nz       A6:25', 'Nz       A6:35'));
      assert.equal(await pagina.evaluate(() => document.body.dataset.beeldsoort), 'snel');
      await pagina.keyboard.down('Control');
      await pagina.keyboard.press('z');
      await pagina.keyboard.up('Control');
      gezien = await wachtOpLezing(pagina, gezien);
      assert.equal(await vergelijkMetRenderer(pagina, 'undone'), voor);
    });

  test('the context menu repeats a service in its header token', async () => {
    await open(pagina, server.adres, '?file=toetsen/voorbeeld.txt');
    const gezien = await pagina.evaluate(() => Number(document.body.dataset.gecontroleerd));
    const plek = await canvasPlek(pagina);
    await pagina.mouse.click(plek.left + 124.5, plek.top + 69.5, { button: 'right' });
    await pagina.waitForFunction(() => !document.getElementById('dienstmenu').hidden);
    assert.equal(await pagina.$eval('#dienstmenu', (e) => e.textContent), 'Repeat every … minutes, … times');
    await pagina.click('#dienstmenu button');
    await pagina.$eval('#herhaalMinuten', (e) => { e.value = '30'; });
    await pagina.$eval('#herhaalKeer', (e) => { e.value = '2'; });
    await pagina.click('#herhaalOk');
    await wachtOpLezing(pagina, gezien);
    assert.equal(await vergelijkMetRenderer(pagina, 'repeated'),
      voorbeeldTekst().replace('@        0x0kR    1x60kG', '@        2x30kR   1x60kG'));
    assert.equal(await pagina.evaluate(() => document.body.dataset.beeldsoort), 'snel');
  });
});

// Editing with the picture zoomed or scrolled: the press is found through the
// view and the minutes are the pointer's movement at the zoom, in screen
// pixels. `laatTekst` runs to 12:00 with one more red service, which leaves Ks
// (y 24) at 11:05 and passes y 69 at x 1025; 3 bitmap pixels a minute.
const laatTekst = () => voorbeeldTekst().replace('#eindtijd=8:00', '#eindtijd=12:00') +
  '\n@  0x0kR\nKs  11:05\nLw  11:12\n';
const tienLater = () => voorbeeldTekst().replace('Ks       6:05', 'Ks       6:15').replace('Lw       6:12', 'Lw       6:22')
  .replace('Mb       6:20', 'Mb       6:30').replace('Nz       A6:25', 'Nz       A6:35');
const verschovenGevallen = [
  { naam: 'the whole service at zoom 1.5625, 47 screen pixels are 10 minutes', bestand: 'voorbeeld.txt',
    zoom: ['Equal', 'Equal'], schaal: 1.5625, x: 124.5, y: 69.5, dx: 47, tekst: tienLater },
  { naam: 'one time with Shift at zoom 1.5625, 9 screen pixels back are 2 minutes', bestand: 'voorbeeld.txt',
    zoom: ['Equal', 'Equal'], schaal: 1.5625, x: 134.5, y: 114.5, dx: -9, toets: 'Shift',
    tekst: () => voorbeeldTekst().replace('Lw       6:12', 'Lw       6:10') },
  { naam: 'the whole service zoomed out and scrolled, 24 screen pixels are 10 minutes', bestand: 'laat.txt', inhoud: laatTekst,
    scroll: 700, zoom: ['Minus'], schaal: 0.8, x: 1025.5, y: 69.5, dx: 24,
    tekst: () => laatTekst().replace('Ks  11:05', 'Ks  11:15').replace('Lw  11:12', 'Lw  11:22') },
  { naam: 'the whole service at 1:1 with the picture scrolled right', bestand: 'laat.txt', inhoud: laatTekst,
    scroll: 700, schaal: 1, x: 1025.5, y: 69.5, dx: 30,
    tekst: () => laatTekst().replace('Ks  11:05', 'Ks  11:15').replace('Lw  11:12', 'Lw  11:22') },
];

describe('editing in the picture when it is zoomed or scrolled', () => {
  for (const g of verschovenGevallen)
    test(g.naam, async () => {
      if (g.inhoud)
        fs.writeFileSync(path.join(toetsen, g.bestand), g.inhoud());
      await open(pagina, server.adres, `?file=toetsen/${g.bestand}`);
      const gezien = await pagina.evaluate(() => Number(document.body.dataset.gecontroleerd));
      if (g.scroll)
        await pagina.$eval('#beeldvlak', (v, x) => { v.scrollLeft = x; }, g.scroll);
      const greep = () => pagina.evaluate((x, y) => window.beeld.naarScherm(x, y), g.x, g.y);
      if (g.zoom) {
        // Zoomed about the pointer, which stays on the train.
        const p = await greep();
        await pagina.mouse.move(p.x, p.y);
        await pagina.keyboard.down('Control');
        for (const toets of g.zoom)
          await pagina.keyboard.press(toets);
        await pagina.keyboard.up('Control');
      }
      await pagina.evaluate(() => new Promise((k) => requestAnimationFrame(() => requestAnimationFrame(k))));
      await pagina.waitForFunction(() => !window.beeld.wachtOpZicht, { timeout: 30000 });
      assert.equal(await pagina.evaluate(() => window.beeld.schaal), g.schaal);
      const { x, y } = await greep();
      // The press lies on the picture in view, right of the station labels.
      const vlak = await pagina.$eval('#beeldvlak', (v) => {
        const r = v.getBoundingClientRect();
        return { links: r.left + v.clientLeft, breedte: v.clientWidth, scroll: v.scrollLeft };
      });
      const marge = await pagina.evaluate(() => window.beeld.marges.links);
      assert.ok(x - vlak.links > marge + 10 && x - vlak.links < vlak.breedte,
        `the train at ${x - vlak.links} lies in view right of the margin ${marge}`);
      if (g.scroll && !g.zoom)
        assert.equal(vlak.scroll, g.scroll);
      if (g.toets)
        await pagina.keyboard.down(g.toets);
      await pagina.mouse.move(x, y);
      await pagina.mouse.down();
      for (let i = 1; i <= 10; ++i)
        await pagina.mouse.move(x + (g.dx * i) / 10, y + i / 5);
      await pagina.waitForFunction(() => !document.getElementById('sleeplaag').hidden);
      // The view does not pan under the drag.
      assert.equal(await pagina.$eval('#beeldvlak', (v) => v.scrollLeft), vlak.scroll);
      await pagina.mouse.up();
      if (g.toets)
        await pagina.keyboard.up(g.toets);
      await wachtOpLezing(pagina, gezien);
      assert.equal(await pagina.$eval('#sleeplaag', (e) => e.hidden), true, 'the drag layer is gone');
      assert.equal(await pagina.$eval('#tekst', (e) => e.value), g.tekst());
      if (g.zoom) {
        await pagina.keyboard.down('Control');
        await pagina.keyboard.press('Digit0');
        await pagina.keyboard.up('Control');
        await pagina.waitForFunction(() => window.beeld.schaal === 1);
      }
      assert.equal(await vergelijkMetRenderer(pagina, g.naam), g.tekst());
      if (g.inhoud)
        fs.rmSync(path.join(toetsen, g.bestand));
    });

  test('the context menu repeats the service under the pointer at zoom 1.5625', async () => {
    await open(pagina, server.adres, '?file=toetsen/voorbeeld.txt');
    const gezien = await pagina.evaluate(() => Number(document.body.dataset.gecontroleerd));
    const greep = () => pagina.evaluate(() => window.beeld.naarScherm(124.5, 69.5));
    let p = await greep();
    await pagina.mouse.move(p.x, p.y);
    await pagina.keyboard.down('Control');
    await pagina.keyboard.press('Equal');
    await pagina.keyboard.press('Equal');
    await pagina.keyboard.up('Control');
    await pagina.waitForFunction(() => window.beeld.schaal === 1.5625 && !window.beeld.wachtOpZicht, { timeout: 30000 });
    p = await greep();
    await pagina.mouse.click(p.x, p.y, { button: 'right' });
    await pagina.waitForFunction(() => !document.getElementById('dienstmenu').hidden);
    await pagina.click('#dienstmenu button');
    await pagina.$eval('#herhaalMinuten', (e) => { e.value = '30'; });
    await pagina.$eval('#herhaalKeer', (e) => { e.value = '2'; });
    await pagina.click('#herhaalOk');
    await wachtOpLezing(pagina, gezien);
    await pagina.keyboard.down('Control');
    await pagina.keyboard.press('Digit0');
    await pagina.keyboard.up('Control');
    await pagina.waitForFunction(() => window.beeld.schaal === 1);
    assert.equal(await vergelijkMetRenderer(pagina, 'repeated at zoom'),
      voorbeeldTekst().replace('@        0x0kR    1x60kG', '@        2x30kR   1x60kG'));
  });
});

// The occupation chart: a click on a station's label opens the renderer's
// chart below the picture, a click on a stay selects its service's token in
// the editor, and the chart follows the text. Ten pixels a minute from 6:00
// after the chart's margin of 100; Ks's row lies at y 24, Lw's at 64.
const bezettingTekst = '#begintijd=6:00\n#eindtijd=6:30\n#dpkm=10\n#dphr=600\n\nKs 0\nLw 4 1\n\n' +
  '@  0x0kR  0x0kB\nKs 6:05\nLw 6:12  6:08\nKs       6:14\n';

function stationRenderer(naam, code) {
  const bmp = path.join(werk, naam + '.' + code + '.bmp');
  fs.rmSync(bmp, { force: true });
  const r = spawnSync(render, ['--station', code, naam, bmp], { cwd: toetsen });
  assert.equal(r.status, 0, `tijdweg-render --station ${code} ${naam}: ${r.stderr}`);
  return bmpPunten(fs.readFileSync(bmp));
}

test('a station\'s label opens its occupation chart, a stay selects its service', async () => {
  fs.writeFileSync(path.join(toetsen, 'bezetting.txt'), bezettingTekst);
  await open(pagina, server.adres, '?file=toetsen/bezetting.txt');
  assert.equal(await pagina.$eval('#bezetting', (e) => e.hidden), true, 'no chart before a click');
  const klik = async (id, x, y) => {
    const r = await pagina.$eval('#' + id, (c) => {
      const b = c.getBoundingClientRect();
      return { left: b.left, top: b.top };
    });
    await pagina.mouse.click(r.left + x + 0.5, r.top + y + 0.5);
  };
  const getoond = async (n) => pagina.waitForFunction((n) => Number(document.body.dataset.bezetting || 0) >= n, {}, n);
  const selectie = () => pagina.$eval('#tekst', (e) => ({
    regel: e.value.slice(0, e.selectionStart).split('\n').length,
    tekst: e.value.slice(e.selectionStart, e.selectionEnd),
  }));

  // A click in the picture away from the labels opens nothing.
  await klik('diagram', 200, 64);
  await klik('diagram', 20, 63);
  await getoond(1);
  assert.equal(await pagina.$eval('#bezetting', (e) => e.hidden), false);
  assert.equal(await pagina.$eval('#bezetting h2 span', (e) => e.textContent), 'Bezetting Lw');
  vergelijkPunten(await canvasPunten(pagina, 'bezettingsbeeld'), stationRenderer('bezetting.txt', 'Lw'), 'chart of Lw');

  // The red train stands at Lw from 6:11 to 6:12, the teal one passes at 6:08.
  for (const { x, verwacht } of [{ x: 215, verwacht: { regel: 9, tekst: '0x0kR' } },
    { x: 180, verwacht: { regel: 9, tekst: '0x0kB' } }]) {
    await klik('bezettingsbeeld', x, 30);
    await pagina.waitForFunction((t) => {
      const e = document.getElementById('tekst');
      return e.value.slice(e.selectionStart, e.selectionEnd) === t;
    }, {}, verwacht.tekst);
    assert.deepEqual(await selectie(), verwacht, `stay at x ${x}`);
  }

  // Edited, the text is drawn again, and so is the chart.
  const gezien = await pagina.evaluate(() => Number(document.body.dataset.gecontroleerd));
  const bewerkt = bezettingTekst.replace('Lw 6:12  6:08', 'Lw 6:12  6:04').replace('Ks 6:05\n', 'Ks 6:00\n');
  await pagina.$eval('#tekst', (e, t) => {
    e.value = t;
    e.dispatchEvent(new Event('input'));
  }, bewerkt);
  await wachtOpLezing(pagina, gezien);
  await getoond(2);
  fs.writeFileSync(path.join(toetsen, 'bezetting2.txt'), bewerkt);
  const nieuw = stationRenderer('bezetting2.txt', 'Lw');
  assert.notDeepEqual(nieuw.rgba, stationRenderer('bezetting.txt', 'Lw').rgba, 'the edit changes the chart');
  vergelijkPunten(await canvasPunten(pagina, 'bezettingsbeeld'), nieuw, 'chart of Lw after the edit');

  // Another label, another station; closed, the chart is gone.
  await klik('diagram', 20, 25);
  await getoond(3);
  assert.equal(await pagina.$eval('#bezetting h2 span', (e) => e.textContent), 'Bezetting Ks');
  vergelijkPunten(await canvasPunten(pagina, 'bezettingsbeeld'), stationRenderer('bezetting2.txt', 'Ks'), 'chart of Ks');
  await pagina.click('#bezetting h2 button');
  assert.equal(await pagina.$eval('#bezetting', (e) => e.hidden), true, 'closed');
});

// Which train, and where the plan breaks. In bezetting.txt two trains meet
// on the single track Ks-Lw (row y 24 and 64, ten pixels a minute from 6:00
// after a margin of 100): the red one runs from (150, 24) to (210, 64), the
// teal one from (180, 64) to (230, 24), each then stops a minute; they
// conflict from 6:08 to 6:11.
const planTekst = '#begintijd=6:00\n#eindtijd=6:30\n#dpkm=10\n#dphr=600\n#opvolgtijd=3\n#sporen=Lw:1\n\n' +
  'Ks 0\nLw 4\nMb 10\n\n#naam IC1   IC2\n@     0x0kR  0x0kG\nKs    A6:00  A6:02\nLw    A6:10  A6:11\nMb           A6:20\n';
// The same meet at 8:38, far right in a picture wider than the pane.
const breedTekst = bezettingTekst.replace('#eindtijd=6:30', '#eindtijd=9:00').replace('Ks 6:05', 'Ks 8:35')
  .replace('Lw 6:12  6:08', 'Lw 8:42  8:38').replace('Ks       6:14', 'Ks       8:44');

// The layer over the picture: its pixels, and where the picture's pixel
// (0, 0) lies on it.
async function laagPunten(pagina) {
  const { breedte, hoogte, base64, dx, dy } = await pagina.evaluate(() => {
    const c = window.beeld.laag;
    const r = c.getBoundingClientRect();
    const nul = window.beeld.naarScherm(0, 0);
    const uit = { breedte: c.width, hoogte: c.height, dx: (nul.x - r.left) * (c.width / r.width),
      dy: (nul.y - r.top) * (c.height / r.height), base64: '' };
    if (!c.width || !c.height)
      return uit;
    const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let tekst = '';
    for (let i = 0; i < data.length; i += 0x8000)
      tekst += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    uit.base64 = btoa(tekst);
    return uit;
  });
  return { breedte, hoogte, dx, dy, rgba: Buffer.from(base64, 'base64') };
}

const leeg = (laag) => laag.rgba.every((b) => b === 0);

// Moves the pointer to a pixel of the picture and gives the tooltip then
// shown, or null.
async function tipBij(pagina, x, y) {
  const gewezen = await pagina.$eval('#beeldvlak', (v) => Number(v.dataset.gewezen || 0));
  const p = await pagina.evaluate((x, y) => window.beeld.naarScherm(x, y), x + 0.5, y + 0.5);
  // From outside the picture, so that the pointer moves also to where it was.
  await pagina.mouse.move(1, 1);
  await pagina.mouse.move(p.x, p.y);
  await pagina.waitForFunction((n) => Number(document.getElementById('beeldvlak').dataset.gewezen || 0) > n, {}, gewezen);
  return pagina.$eval('#beeldtip', (t) => (t.hidden ? null : t.textContent));
}

async function klikOp(pagina, x, y, wacht = true) {
  const gekozen = await pagina.$eval('#beeldvlak', (v) => Number(v.dataset.gekozen || 0));
  const p = await pagina.evaluate((x, y) => window.beeld.naarScherm(x, y), x + 0.5, y + 0.5);
  await pagina.mouse.click(p.x, p.y);
  if (wacht)
    await pagina.waitForFunction((n) => Number(document.getElementById('beeldvlak').dataset.gekozen || 0) > n, {}, gekozen);
}

// The highlight lies on the picture's pixels of `kleuren` and nowhere
// else: every pixel of those colours in view has a strong highlight within
// a pixel of it, and every highlighted pixel lies within two pixels of one.
// Pixels within two of the rectangle `buiten` ([left, top, right, bottom)
// in the picture's pixels) are not looked at.
function vergelijkOplichting(laag, plaatje, kleuren, naam, buiten = null) {
  const kleurBij = (x, y) => {
    if (x < 0 || y < 0 || x >= plaatje.breedte || y >= plaatje.hoogte)
      return -1;
    return plaatje.rgba.readUInt32BE((y * plaatje.breedte + x) * 4) >>> 8;
  };
  const alfa = (i, j) => (i < 0 || j < 0 || i >= laag.breedte || j >= laag.hoogte ? 0 : laag.rgba[(j * laag.breedte + i) * 4 + 3]);
  const dichtbij = (x, y, afstand, wat) => {
    for (let v = -afstand; v <= afstand; ++v)
      for (let u = -afstand; u <= afstand; ++u)
        if (wat(x + u, y + v))
          return true;
    return false;
  };
  let gezien = 0;
  for (let j = 0; j < laag.hoogte; ++j)
    for (let i = 0; i < laag.breedte; ++i) {
      const x = Math.round(i - laag.dx);
      const y = Math.round(j - laag.dy);
      if (buiten && x >= buiten[0] - 2 && x < buiten[2] + 2 && y >= buiten[1] - 2 && y < buiten[3] + 2)
        continue;
      if (kleuren.includes(kleurBij(x, y))) {
        ++gezien;
        assert.ok(dichtbij(i, j, 1, (u, v) => alfa(u, v) >= 120), `${naam}: no highlight at the train's pixel ${x},${y}`);
      }
      if (alfa(i, j) > 0)
        assert.ok(dichtbij(x, y, 2, (u, v) => kleuren.includes(kleurBij(u, v))),
          `${naam}: highlight at ${x},${y}, away from the trains`);
    }
  assert.ok(gezien > 0, `${naam}: none of the trains' pixels in view`);
}

// What the layer holds with the conflicts in `vakken` marked ([left, top,
// right, bottom) in the picture's pixels): outlined two pixels wide inside
// in opaque red over a faint red, an outline over another mark's inside;
// transparent elsewhere.
function gemarkeerdeLaag(laag, vakken) {
  const rgba = Buffer.alloc(laag.breedte * laag.hoogte * 4);
  for (const rand of [false, true])
    for (const [l, t, r, o] of vakken)
      for (let y = t; y < o; ++y)
        for (let x = l; x < r; ++x) {
          const i = Math.round(x + laag.dx);
          const j = Math.round(y + laag.dy);
          if (i < 0 || j < 0 || i >= laag.breedte || j >= laag.hoogte)
            continue;
          if (rand === (x < l + 2 || x >= r - 2 || y < t + 2 || y >= o - 2))
            rgba.writeUInt32BE(rand ? 0xff0000ff : 0xff000028, (j * laag.breedte + i) * 4);
        }
  return { ...laag, rgba };
}

const rood = 0xff0000;
const groenblauw = 0x008080;

describe('which train, and where the plan breaks', () => {
  test('the tooltip names the service under the pointer, or the conflict under a mark', async () => {
    const gevallen = [
      { bestand: 'bezetting.txt', inhoud: bezettingTekst, x: 180, y: 44, tekst: '\'0x0kR\' (line 9, column 4)\nKs 6:05 to Lw 6:11' },
      // Within three pixels of the line (2.2 away), and not (3.9 away).
      { bestand: 'bezetting.txt', inhoud: bezettingTekst, x: 184, y: 44, tekst: '\'0x0kR\' (line 9, column 4)\nKs 6:05 to Lw 6:11' },
      { bestand: 'bezetting.txt', inhoud: bezettingTekst, x: 187, y: 44, tekst: null },
      { bestand: 'bezetting.txt', inhoud: bezettingTekst, x: 205, y: 44, tekst: '\'0x0kB\' (line 9, column 11)\nLw 6:08 to Ks 6:13' },
      { bestand: 'bezetting.txt', inhoud: bezettingTekst, x: 215, y: 64, tekst: '\'0x0kR\' (line 9, column 4)\nLw 6:11 to Lw 6:12' },
      { bestand: 'bezetting.txt', inhoud: bezettingTekst, x: 192, y: 44, tekst: null },
      // The station labels, not a train.
      { bestand: 'bezetting.txt', inhoud: bezettingTekst, x: 50, y: 30, tekst: null },
      { bestand: 'bezetting.txt', inhoud: bezettingTekst, x: 180, y: 30, f6: true,
        tekst: 'trains meet on single track Ks-Lw: \'0x0kB\' (line 9, column 11) runs Lw 6:08 to Ks 6:14 and ' +
          '\'0x0kR\' (line 9, column 4) runs Ks 6:05 to Lw 6:12' },
      // The name from "#naam"; with the marks shown, two marks at one point.
      { bestand: 'plan.txt', inhoud: planTekst, x: 150, y: 44, tekst: 'IC1\n\'0x0kR\' (line 13, column 7)\nKs 6:00 to Lw 6:10' },
      { bestand: 'plan.txt', inhoud: planTekst, x: 150, y: 44, f6: true,
        tekst: '\'IC2\' follows \'IC1\' 1 minute apart on Ks-Lw, under the headway of 3: \'IC2\' (\'0x0kG\', line 13, ' +
          'column 14) runs Ks 6:02 to Lw 6:11 and \'IC1\' (\'0x0kR\', line 13, column 7) runs Ks 6:00 to Lw 6:10' },
      { bestand: 'plan.txt', inhoud: planTekst, x: 225, y: 64, f6: true,
        tekst: '2 trains at Lw from 6:11 to 6:13, which has 1 track: \'IC1\' (\'0x0kR\', line 13, column 7) at 6:10, ' +
          '\'IC2\' (\'0x0kG\', line 13, column 14) at 6:11' },
      { bestand: 'voorbeeld.txt', x: 124, y: 69, tekst: '\'0x0kR\' (line 12, column 10)\nKs 6:05 to Lw 6:11' },
      // A name read as the file is written: UTF-8, or the Windows code page.
      { bestand: 'naam-utf8.txt', inhoud: planTekst.replace('IC1 ', 'Zü1 '), x: 150, y: 44,
        tekst: 'Zü1\n\'0x0kR\' (line 13, column 7)\nKs 6:00 to Lw 6:10' },
      { bestand: 'naam-1252.txt', inhoud: planTekst.replace('IC1 ', 'Gè1 '), codering: 'latin1', x: 150, y: 44,
        tekst: 'Gè1\n\'0x0kR\' (line 13, column 7)\nKs 6:00 to Lw 6:10' },
    ];
    let open_ = '';
    for (const g of gevallen) {
      if (g.bestand !== open_) {
        if (g.inhoud)
          fs.writeFileSync(path.join(toetsen, g.bestand), g.inhoud, g.codering || 'utf8');
        await open(pagina, server.adres, `?file=toetsen/${g.bestand}`);
        open_ = g.bestand;
      }
      if (Boolean(g.f6) !== (await pagina.evaluate(() => window.markeringen.getoond)))
        await pagina.keyboard.press('F6');
      assert.equal(await tipBij(pagina, g.x, g.y), g.tekst, `${g.bestand} at ${g.x},${g.y}${g.f6 ? ' with F6' : ''}`);
    }
  });

  test('a click highlights the whole service over the picture, Esc lets it go', async () => {
    fs.writeFileSync(path.join(toetsen, 'bezetting.txt'), bezettingTekst);
    await open(pagina, server.adres, '?file=toetsen/bezetting.txt');
    const plaatje = bmpPunten(renderer('bezetting.txt').bmp);
    assert.ok(leeg(await laagPunten(pagina)), 'the layer is empty at rest');
    await klikOp(pagina, 205, 44);
    vergelijkOplichting(await laagPunten(pagina), plaatje, [groenblauw], 'the teal service');
    // The picture itself stays the renderer's.
    vergelijkPunten(await canvasPunten(pagina), plaatje, 'the picture under the highlight');
    // Another service, then Esc.
    await klikOp(pagina, 180, 44);
    const rodeLaag = await laagPunten(pagina);
    vergelijkOplichting(rodeLaag, plaatje, [rood], 'the red service');
    // Esc while dragging a service cancels the drag, and leaves the highlight.
    const greep = await pagina.evaluate(() => window.beeld.naarScherm(205.5, 44.5));
    await pagina.mouse.move(greep.x, greep.y);
    await pagina.mouse.down();
    await pagina.mouse.move(greep.x + 30, greep.y, { steps: 5 });
    await pagina.waitForFunction(() => !document.getElementById('sleeplaag').hidden);
    await pagina.keyboard.press('Escape');
    await pagina.mouse.up();
    assert.equal(await pagina.$eval('#toestand', (e) => e.textContent), 'Slepen afgebroken; er is niets veranderd.');
    assert.ok((await laagPunten(pagina)).rgba.equals(rodeLaag.rgba), 'the highlight after a cancelled drag');
    await pagina.keyboard.press('Escape');
    assert.ok(leeg(await laagPunten(pagina)), 'Esc clears the highlight');
    // A click where no train is lets the service go too; a drag that
    // ends on a train is no click.
    await klikOp(pagina, 205, 44);
    await klikOp(pagina, 192, 44);
    assert.ok(leeg(await laagPunten(pagina)), 'a click beside the trains');
    const van = await pagina.evaluate(() => window.beeld.naarScherm(192.5, 30.5));
    await pagina.mouse.move(van.x, van.y);
    await pagina.mouse.down();
    await pagina.mouse.move(van.x + 13, van.y + 14, { steps: 4 });
    await pagina.mouse.up();
    await tipBij(pagina, 250, 30);
    assert.ok(leeg(await laagPunten(pagina)), 'a drag');

    // Every pass of a repeated service; a new text lets it go.
    const herhaald = bezettingTekst.replace('0x0kR', '2x10kR');
    fs.writeFileSync(path.join(toetsen, 'herhaald.txt'), herhaald);
    await open(pagina, server.adres, '?file=toetsen/herhaald.txt');
    await klikOp(pagina, 180, 44);
    vergelijkOplichting(await laagPunten(pagina), bmpPunten(renderer('herhaald.txt').bmp), [rood], 'every pass');
    const gezien = await pagina.evaluate(() => Number(document.body.dataset.gecontroleerd));
    await pagina.$eval('#tekst', (e, t) => {
      e.value = t;
      e.dispatchEvent(new Event('input'));
    }, herhaald.replace('Lw 6:12', 'Lw 6:13'));
    await wachtOpLezing(pagina, gezien);
    assert.ok(leeg(await laagPunten(pagina)), 'after the text changed');
  });

  test('F6 outlines every conflict --conflicts draws, over the picture', async () => {
    for (const { bestand, inhoud, vakken } of [
      // 6:08 to 6:11 from Ks to Lw.
      { bestand: 'bezetting.txt', inhoud: bezettingTekst, vakken: [[180, 24, 211, 65]] },
      // The headway on Ks-Lw from 6:00 to 6:11; Lw's one track from 6:11
      // to 6:13.
      { bestand: 'plan.txt', inhoud: planTekst, vakken: [[100, 24, 211, 65], [210, 62, 231, 68]] },
      { bestand: 'enkelspoor-kruisfout.txt' },
    ]) {
      if (inhoud)
        fs.writeFileSync(path.join(toetsen, bestand), inhoud);
      await open(pagina, server.adres, `?file=toetsen/${bestand}`);
      const plaatje = bmpPunten(renderer(bestand).bmp);
      if (await pagina.evaluate(() => window.markeringen.getoond))
        await pagina.keyboard.press('F6');
      assert.ok(leeg(await laagPunten(pagina)), `${bestand}: the layer is empty at rest`);
      await pagina.keyboard.press('F6');
      const laag = await laagPunten(pagina);
      // The renderer's marks: where --conflicts differs from the picture
      // the layer is opaque red, and where the layer's outline is opaque,
      // --conflicts is red.
      const r = spawnSync(render, ['--conflicts', bestand, bestand + '.conflicten.bmp'], { cwd: toetsen });
      assert.equal(r.status, 0, String(r.stderr));
      const gemarkeerd = bmpPunten(fs.readFileSync(path.join(toetsen, bestand + '.conflicten.bmp')));
      let verschillen = 0;
      for (let j = 0; j < laag.hoogte; ++j)
        for (let i = 0; i < laag.breedte; ++i) {
          const x = Math.round(i - laag.dx);
          const y = Math.round(j - laag.dy);
          if (x < 0 || y < 0 || x >= plaatje.breedte || y >= plaatje.hoogte)
            continue;
          const k = (y * plaatje.breedte + x) * 4;
          const opLaag = laag.rgba.readUInt32BE((j * laag.breedte + i) * 4);
          if (gemarkeerd.rgba.readUInt32BE(k) !== plaatje.rgba.readUInt32BE(k)) {
            ++verschillen;
            assert.equal(opLaag, 0xff0000ff, `${bestand}: --conflicts marks ${x},${y}, the layer does not`);
          }
          if (opLaag === 0xff0000ff)
            assert.equal(gemarkeerd.rgba.readUInt32BE(k) >>> 8, rood, `${bestand}: the layer marks ${x},${y}, --conflicts does not`);
        }
      assert.ok(verschillen > 0, `${bestand}: no mark of --conflicts in view`);
      if (vakken)
        assert.ok(laag.rgba.equals(gemarkeerdeLaag(laag, vakken).rgba), `${bestand}: the layer's marks`);
      vergelijkPunten(await canvasPunten(pagina), plaatje, `${bestand}: the picture under the marks`);
      await pagina.keyboard.press('F6');
      assert.ok(leeg(await laagPunten(pagina)), `${bestand}: F6 again takes the marks away`);
    }
  });

  test('a finding leads to its mark and its trains, a mark to its finding and its line', async () => {
    fs.writeFileSync(path.join(toetsen, 'breed.txt'), breedTekst);
    await open(pagina, server.adres, '?file=toetsen/breed.txt');
    const plaatje = bmpPunten(renderer('breed.txt').bmp);
    // 8:38 to 8:41 from Ks to Lw, beyond the pane's right edge.
    const vak = [100 + 158 * 10, 24, 100 + 161 * 10 + 1, 65];
    const inZicht = () => pagina.evaluate((vak) => {
      const a = window.beeld.naarScherm(vak[0], vak[1]);
      const b = window.beeld.naarScherm(vak[2], vak[3]);
      const r = window.beeld.laag.getBoundingClientRect();
      return a.x >= r.left && b.x <= r.right && a.y >= r.top && b.y <= r.bottom;
    }, vak);
    assert.equal(await inZicht(), false, 'the mark is out of view at first');
    const gekozen = await pagina.$eval('#beeldvlak', (v) => Number(v.dataset.gekozen || 0));
    await pagina.click('#bevindingen li');
    await pagina.waitForFunction((n) => Number(document.getElementById('beeldvlak').dataset.gekozen || 0) > n, {}, gekozen);
    await pagina.evaluate(() => new Promise((k) => requestAnimationFrame(() => requestAnimationFrame(k))));
    assert.equal(await inZicht(), true, 'the picture scrolled to the mark');
    assert.equal(await pagina.$eval('#bevindingen li', (li) => li.classList.contains('gekozen')), true, 'the finding is selected');
    // The mark and both trains over the picture.
    const laag = await laagPunten(pagina);
    const alleenRood = gemarkeerdeLaag(laag, [vak]);
    for (let i = 0; i < laag.rgba.length; i += 4)
      if (laag.rgba.readUInt32BE(i) === 0xff0000ff || alleenRood.rgba.readUInt32BE(i) === 0xff0000ff)
        assert.equal(laag.rgba.readUInt32BE(i), alleenRood.rgba.readUInt32BE(i),
          `the mark's outline at ${(i / 4) % laag.breedte},${Math.floor(i / 4 / laag.breedte)}`);
    vergelijkOplichting(laag, plaatje, [rood, groenblauw], 'the trains of the finding', vak);
    // Esc lets it go, mark and trains.
    await pagina.keyboard.press('Escape');
    assert.ok(leeg(await laagPunten(pagina)), 'after Esc');

    // With the marks shown, a click on one selects its finding and puts
    // the editor at its line: the finding at line 11, column 10.
    await pagina.keyboard.press('F6');
    await pagina.$eval('#tekst', (e) => e.setSelectionRange(0, 0));
    await pagina.evaluate(() => document.querySelector('#bevindingen li').classList.remove('gekozen'));
    await klikOp(pagina, 1695, 30);
    const stand = await pagina.evaluate(() => {
      const e = document.getElementById('tekst');
      return { cursor: e.selectionStart, voor: e.value.slice(0, e.selectionStart).split('\n').length,
        gekozen: [...document.querySelectorAll('#bevindingen li.gekozen')].map((li) => li.textContent.split('\n')[0]),
        focus: document.activeElement.id };
    });
    assert.deepEqual(stand, { cursor: breedTekst.split('\n').slice(0, 10).join('\n').length + 1 + 9, voor: 11,
      gekozen: ['breed.txt:11:10: warning: trains meet on single track Ks-Lw: \'0x0kB\' (line 9, column 11) runs ' +
        'Lw 8:38 to Ks 8:44 and \'0x0kR\' (line 9, column 4) runs Ks 8:35 to Lw 8:42'], focus: 'tekst' });
    vergelijkPunten(await canvasPunten(pagina), plaatje, 'the picture under it all');
  });
});

// Labels beyond Windows-1252. A line through the stations `codes`, a
// service each way, as UTF-8.
function lijnLangs(codes) {
  const tijd = (m) => `${Math.floor(m / 60)}:${String(m % 60).padStart(2, '0')}`;
  let tekst = 'Lijn\n#begintijd=6:00\n#eindtijd=8:00\n\n';
  codes.forEach((c, i) => { tekst += `${c} ${i * 7}\n`; });
  tekst += `\n${'@'.padEnd(20)}${'0x0kR'.padEnd(7)}0x0kB\n`;
  codes.forEach((c, i) => { tekst += `${c.padEnd(20)}${tijd(365 + i * 6).padEnd(7)}${tijd(445 - i * 6)}\n`; });
  return tekst;
}

describe('labels in other scripts', () => {
  // `zoals`: the text whose picture the renderer draws as the page draws
  // `codes`; a character the label face lacks is "?" on the page.
  const gevallen = [
    { naam: 'Greek, Cyrillic and the Latin extensions are drawn as the renderer draws them',
      codes: ['Αθήνα', 'Θεσσαλονίκη',
        'Москва', 'Київ', 'Јајинци',
        'Łódź', 'Přerov', 'Ústí', 'České-Budějovice', 'İzmir',
        'Eskişehir', 'Şığlı', 'Győr', 'Kaunas-Šančiai', 'Tārgu-Mureş'] },
    { naam: 'a pair the face draws as one character is drawn as the renderer draws it',
      codes: ['TM', 'UTMS', 'TTMM', '\u0391TM\u0416', 'Ks-TMx'] },
    { naam: 'a character the label face lacks is "?"',
      codes: ['北京', 'Kyiv-Київ', 'თბილისი'],
      zoals: ['??', 'Kyiv-Київ', '???????'] },
  ];
  for (const g of gevallen)
    test(g.naam, async () => {
      const naam = 'schriften.txt';
      fs.writeFileSync(path.join(toetsen, naam), lijnLangs(g.codes), 'utf8');
      const echt = renderer(naam);
      if (g.zoals) {
        fs.writeFileSync(path.join(toetsen, 'zoals.txt'), lijnLangs(g.zoals), 'utf8');
        const zoals = renderer('zoals.txt');
        // The renderer itself asks the font, which draws those characters.
        assert.ok(!zoals.bmp.equals(echt.bmp), 'the renderer drew the missing characters as "?"');
        fs.rmSync(path.join(toetsen, 'zoals.txt'));
        await open(pagina, server.adres, `?file=toetsen/${naam}`);
        vergelijkPunten(await canvasPunten(pagina), bmpPunten(zoals.bmp), g.naam);
      } else {
        await open(pagina, server.adres, `?file=toetsen/${naam}`);
        vergelijkPunten(await canvasPunten(pagina), bmpPunten(echt.bmp), g.naam);
      }
      assert.equal(await pagina.$eval('#fout', (e) => (e.hidden ? null : e.textContent)), null);
      assert.equal(await bevindingenVan(pagina), echt.bevindingen, `${g.naam}: findings`);
      fs.rmSync(path.join(toetsen, naam));
    });
});

test('a pinned label opens its station\'s chart with the picture scrolled or zoomed', async () => {
  fs.writeFileSync(path.join(toetsen, 'bezetting-breed.txt'), bezettingTekst.replace('#eindtijd=6:30', '#eindtijd=9:00'));
  await open(pagina, server.adres, '?file=toetsen/bezetting-breed.txt');
  const klikOp = async (x, y) => {
    await pagina.evaluate(() => new Promise((k) => requestAnimationFrame(() => requestAnimationFrame(k))));
    await pagina.waitForFunction(() => !window.beeld.wachtOpZicht, { timeout: 30000 });
    const n = Number(await pagina.evaluate(() => document.body.dataset.bezetting || 0));
    const p = await pagina.evaluate((x, y) => window.beeld.naarScherm(x, y), x, y);
    const links = await pagina.$eval('#beeldvlak', (v) => v.getBoundingClientRect().left + v.clientLeft);
    // The label's column in the view: the pinned margin at the left.
    await pagina.mouse.click(links + x + 0.5, p.y + 0.5);
    await pagina.waitForFunction((n) => Number(document.body.dataset.bezetting || 0) > n, {}, n);
    return pagina.$eval('#bezetting h2 span', (e) => e.textContent);
  };
  await pagina.$eval('#beeldvlak', (v) => { v.scrollLeft = 600; });
  assert.ok(await pagina.$eval('#beeldvlak', (v) => v.scrollLeft) > 0, 'the picture is wider than the pane');
  assert.equal(await klikOp(20, 64), 'Bezetting Lw');
  await pagina.mouse.move(...Object.values(await pagina.evaluate(() => window.beeld.naarScherm(400, 40))));
  await pagina.keyboard.down('Control');
  await pagina.keyboard.press('Equal');
  await pagina.keyboard.press('Equal');
  await pagina.keyboard.up('Control');
  await pagina.waitForFunction(() => window.beeld.schaal > 1.5);
  assert.equal(await klikOp(20, 24), 'Bezetting Ks');
  assert.equal(await klikOp(20, 64), 'Bezetting Lw');
  await pagina.keyboard.down('Control');
  await pagina.keyboard.press('Digit0');
  await pagina.keyboard.up('Control');
  fs.rmSync(path.join(toetsen, 'bezetting-breed.txt'));
});

test('a file from another site is refused', async () => {
  await open(pagina, server.adres, '?file=' + encodeURIComponent('http://localhost:1/x.txt'));
  assert.equal(await pagina.$eval('#fout', (e) => e.textContent),
    'Alleen bestanden van deze site kunnen worden geladen, niet http://localhost:1/x.txt.');
});

test('a 100 MB line ends with the renderer\'s picture or message, and the page goes on', async () => {
  const naam = 'lange-regel.txt';
  // The line stands in the description above the settings, then the
  // whole example follows.
  fs.writeFileSync(path.join(toetsen, naam),
    'x'.repeat(100 << 20) + '\n' + fs.readFileSync(path.join(toetsen, 'voorbeeld.txt'), 'latin1'), 'latin1');
  const verwacht = renderer(naam);
  await open(pagina, server.adres, `?file=toetsen/${naam}`);
  const fout = await pagina.$eval('#fout', (e) => (e.hidden ? null : e.textContent));
  assert.equal(fout, verwachteMelding(verwacht));
  if (verwacht.bmp)
    vergelijkPunten(await canvasPunten(pagina), bmpPunten(verwacht.bmp), naam);
  assert.equal(await bevindingenVan(pagina), verwacht.bevindingen, `${naam}: findings`);
  assert.equal(await pagina.$eval('#tekst', (e) => e.readOnly), true);
  fs.rmSync(path.join(toetsen, naam));
});

test('the name and the example choice follow what is shown', async () => {
  await open(pagina, server.adres, '?file=voorbeelden/nacht.txt');
  const stand = () => pagina.evaluate(() => [document.getElementById('bestandsnaam').textContent,
    document.getElementById('voorbeelden').value]);
  assert.deepEqual(await stand(), ['nacht.txt', 'nacht.txt']);
  // Another file: no example is chosen.
  let vorige = Number(await pagina.evaluate(() => document.body.dataset.gecontroleerd));
  await pagina.evaluate(() => window.tijdweg.laadAdres('toetsen/voorbeeld.txt'));
  vorige = await wachtOpLezing(pagina, vorige);
  assert.deepEqual(await stand(), ['voorbeeld.txt', '']);
  await pagina.select('#voorbeelden', 'dubbelspoor.txt');
  vorige = await wachtOpLezing(pagina, vorige);
  assert.deepEqual(await stand(), ['dubbelspoor.txt', 'dubbelspoor.txt']);
  // A file that cannot be loaded leaves the text shown, and its choice.
  await pagina.evaluate(() => { delete document.body.dataset.laadfout; });
  await pagina.select('#voorbeelden', 'enkelspoor.txt');
  await pagina.evaluate(() => window.tijdweg.laadAdres('toetsen/bestaat-niet.txt'));
  await pagina.waitForFunction(() => document.body.dataset.laadfout !== undefined, { timeout: 120000 });
  // The example asked for just before came after the failing load: dropped.
  assert.deepEqual(await stand(), ['dubbelspoor.txt', 'dubbelspoor.txt']);
});

test('a character Windows-1252 lacks, typed into a file in it, is kept: the text goes on in UTF-8', async () => {
  const naam = 'codepagina.txt';
  const tekst = (kop) => `${kop}\n#begintijd=6:00\n#eindtijd=8:00\n\nKs 0\nL\u00e9 4\n\n@ 0x0kR\nKs 6:05\nL\u00e9 6:12\n`;
  fs.writeFileSync(path.join(toetsen, naam), Buffer.from(tekst('Lijn'), 'latin1'));
  await open(pagina, server.adres, `?file=toetsen/${naam}`);
  let gezien = await pagina.evaluate(() => Number(document.body.dataset.gecontroleerd));
  await pagina.click('#tekst');
  await pagina.keyboard.down('Control');
  await pagina.keyboard.press('Home');
  await pagina.keyboard.up('Control');
  await pagina.keyboard.press('End');
  await pagina.keyboard.type(' \u03a9');
  gezien = await wachtOpLezing(pagina, gezien);
  const verwacht = Buffer.from(tekst('Lijn \u03a9'), 'utf8');
  assert.equal(await pagina.$eval('#toestand', (e) => e.textContent),
    'Een teken past niet in Windows-1252: de tekst wordt voortaan in UTF-8 bewaard.');
  const bewaard = await download(pagina, '#bewaren');
  assert.ok(bewaard.bytes.equals(verwacht), `saved: ${bewaard.bytes.toString('latin1')}`);
  fs.writeFileSync(path.join(toetsen, 'codepagina-utf8.txt'), verwacht);
  vergelijkPunten(await canvasPunten(pagina), bmpPunten(renderer('codepagina-utf8.txt').bmp), 'the text in UTF-8');
  fs.rmSync(path.join(toetsen, naam));
  fs.rmSync(path.join(toetsen, 'codepagina-utf8.txt'));
});

test('a long finding wraps within the pane', async () => {
  const naam = 'lange-bevinding.txt';
  fs.writeFileSync(path.join(toetsen, naam),
    'Lijn\n#begintijd=6:00\n#eindtijd=8:00\n\nKs 0\nLw 4\n\n@ 0x0kR\nKs 6:05 ' + 'opmerking'.repeat(40) + '\nLw 6:12\n');
  const verwacht = renderer(naam);
  await open(pagina, server.adres, `?file=toetsen/${naam}`);
  assert.equal(await bevindingenVan(pagina), verwacht.bevindingen);
  const maten = await pagina.$$eval('#bevindingen li', (lijst) => lijst.map((li) => [li.scrollWidth, li.clientWidth,
    li.getBoundingClientRect().right, document.getElementById('uitkomst').getBoundingClientRect().right]));
  assert.equal(maten.length, 1);
  for (const [breed, zichtbaar, rechts, paneel] of maten) {
    assert.ok(breed <= zichtbaar, `${breed} > ${zichtbaar}`);
    assert.ok(rechts <= paneel, `${rechts} > ${paneel}`);
  }
  fs.rmSync(path.join(toetsen, naam));
});

// Last, as it stops the server: after a visit the page opens and draws
// without it.
test('the page opens and draws an example with the server gone', async () => {
  await open(pagina, server.adres, '?file=voorbeelden/voorbeeld.txt');
  await pagina.evaluate(() => navigator.serviceWorker.ready);
  // The page's files as the service worker keeps them, fetched once under its control.
  await pagina.reload({ waitUntil: 'load' });
  await pagina.waitForFunction(() => document.body.dataset.gecontroleerd !== undefined, { timeout: 120000 });
  const verwacht = await canvasPunten(pagina);
  await server.sluit();
  server = null;
  await pagina.reload({ waitUntil: 'load' });
  await pagina.waitForFunction(() => document.body.dataset.gecontroleerd !== undefined, { timeout: 120000 });
  vergelijkPunten(await canvasPunten(pagina), verwacht, 'offline');
  // Every example opens, also those never opened before.
  const voorbeelden = await pagina.$$eval('#voorbeelden option', (opties) => opties.map((o) => o.value).filter((v) => v));
  assert.ok(voorbeelden.length > 1, voorbeelden.join());
  for (const naam of voorbeelden) {
    if (naam === 'voorbeeld.txt')
      continue;
    const vorige = Number(await pagina.evaluate(() => document.body.dataset.gecontroleerd));
    await pagina.select('#voorbeelden', naam);
    await wachtOpLezing(pagina, vorige);
    assert.equal(await pagina.$eval('#fout', (e) => (e.hidden ? null : e.textContent)), null, `${naam} offline`);
    vergelijkPunten(await canvasPunten(pagina), bmpPunten(renderer(naam).bmp), `${naam} offline`);
  }
});
