// The page's timings for scripts/bench, measured in one headless Chromium
// run beside tijdweg-render on the same machine:
//   node meet.mjs --site DIR --render PROGRAM --groot LARGE.txt --regels TWOTHOUSAND.txt [--runs N]
// Prints "name value" lines: medians in ms (and the largest drag frame,
// release and hover lookup), the site's size in bytes, and of the releases
// those whose picture the whole reading had to draw again.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { open, startBrowser, startServer, wachtOpLezing } from './opstelling.mjs';

function argument(naam, standaard) {
  const i = process.argv.indexOf(naam);
  return i >= 0 ? process.argv[i + 1] : standaard;
}
const site = path.resolve(argument('--site'));
const render = path.resolve(argument('--render'));
const groot = path.resolve(argument('--groot'));
const regels = path.resolve(argument('--regels'));
const runs = Number(argument('--runs', '7'));

const mediaan = (lijst) => {
  const s = [...lijst].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

const werk = fs.mkdtempSync(path.join(os.tmpdir(), 'tijdweg-meet-'));
fs.copyFileSync(groot, path.join(werk, 'groot.txt'));
fs.copyFileSync(regels, path.join(werk, 'regels.txt'));
const server = await startServer({ '/': site, '/werk/': werk });
const browser = await startBrowser();
try {
  const pagina = await browser.newPage();

  // The native renderer as a whole process, taking turns with the page.
  const native = [];
  const lezen = [];
  const totBeeld = [];
  await open(pagina, server.adres, '?file=werk/groot.txt');
  let gezien = await pagina.evaluate(() => Number(document.body.dataset.gecontroleerd));
  for (let i = 0; i < runs; ++i) {
    const t0 = process.hrtime.bigint();
    const r = spawnSync(render, [path.join(werk, 'groot.txt'), path.join(werk, 'groot.bmp')]);
    native.push(Number(process.hrtime.bigint() - t0) / 1e6);
    if (r.status !== 0)
      throw new Error(`tijdweg-render failed: ${r.stderr}`);
    await pagina.evaluate(() => window.tijdweg.vraagLezing());
    gezien = await wachtOpLezing(pagina, gezien);
    const m = await pagina.evaluate(() => window.tijdweg.metingen.at(-1));
    lezen.push(m.leesMs);
    totBeeld.push(m.totDiagramMs);
  }

  // Typing at the end of a 2,000-line file: from the end of the pause to
  // the new picture on the canvas.
  await open(pagina, server.adres, '?file=werk/regels.txt');
  gezien = await pagina.evaluate(() => Number(document.body.dataset.gecontroleerd));
  await pagina.focus('#tekst');
  await pagina.evaluate(() => {
    const v = document.getElementById('tekst');
    v.setSelectionRange(v.value.length, v.value.length);
  });
  const typen = [];
  for (let i = 0; i < runs; ++i) {
    await pagina.keyboard.type(i % 2 ? '\n' : '#');
    gezien = await wachtOpLezing(pagina, gezien);
    typen.push(await pagina.evaluate(() => window.tijdweg.metingen.at(-1).totDiagramMs));
  }
  const pauze = await pagina.evaluate(() => window.tijdweg.pauze);

  // Editing in the picture on the large workload: a service dragged over
  // 60 frames, each frame's drawing of the moved service timed, then the
  // release: from letting go to the new picture on the canvas.
  await open(pagina, server.adres, '?file=werk/groot.txt');
  gezien = await pagina.evaluate(() => Number(document.body.dataset.gecontroleerd));
  const sleepFrames = [];
  const loslaten = [];
  const beeldsoorten = [];
  for (let i = 0; i < runs; ++i) {
    // A pixel of a red train in the part of the picture in view, away
    // from its edges.
    const punt = await pagina.evaluate((n) => {
      const c = document.getElementById('diagram');
      const vlak = document.getElementById('beeldvlak');
      const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      const hoogte = Math.min(c.height, vlak.clientHeight) - 20;
      const breedte = Math.min(c.width, vlak.clientWidth) - 80;
      let gevonden = 0;
      for (let y = 40; y < hoogte; y += 7)
        for (let x = 150; x < breedte; ++x) {
          const j = (y * c.width + x) * 4;
          if (d[j] === 255 && d[j + 1] === 0 && d[j + 2] === 0 && gevonden++ === n)
            return { x, y };
        }
      return null;
    }, i * 13);
    if (!punt)
      throw new Error('no red train found in the large workload');
    const plek = await pagina.$eval('#diagram', (c) => c.getBoundingClientRect().toJSON());
    const x = plek.left + punt.x + 0.5;
    const y = plek.top + punt.y + 0.5;
    const frames = await pagina.evaluate(() => window.tijdweg.sleepMetingen.length);
    const klaar = await pagina.evaluate(() => window.tijdweg.loslaatMetingen.length);
    await pagina.mouse.move(x, y);
    await pagina.mouse.down();
    await pagina.waitForFunction(() => document.getElementById('diagram').classList.contains('slepend'));
    for (let f = 1; f <= 60; ++f) {
      await pagina.mouse.move(x + f, y);
      await pagina.evaluate(() => new Promise((k) => requestAnimationFrame(() => k())));
    }
    await pagina.mouse.up();
    await pagina.waitForFunction((n) => window.tijdweg.loslaatMetingen.length > n, { timeout: 120000 }, klaar);
    sleepFrames.push(...await pagina.evaluate((n) => window.tijdweg.sleepMetingen.slice(n), frames));
    loslaten.push(await pagina.evaluate(() => window.tijdweg.loslaatMetingen.at(-1)));
    gezien = await wachtOpLezing(pagina, gezien);
    // The first picture after the release is drawn from the one before;
    // the whole reading after it draws again only where that one was not it.
    beeldsoorten.push(await pagina.evaluate(() => document.body.dataset.beeldsoort));
  }

  // Which train: the pointer over the large workload's picture, on train
  // lines and beside them. Per move, the lookup in the worker's core and the
  // time from the move to the tooltip; the first lookup after a reading
  // makes the map of the services first, and is told on its own.
  await open(pagina, server.adres, '?file=werk/groot.txt');
  const punten = await pagina.evaluate(() => {
    const c = document.getElementById('diagram');
    const vlak = document.getElementById('beeldvlak');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const hoogte = Math.min(c.height, vlak.clientHeight) - 10;
    const breedte = Math.min(c.width, vlak.clientWidth) - 10;
    const uit = [];
    for (let y = 40; y < hoogte; y += 5)
      for (let x = 150 + (y % 11); x < breedte; x += 23) {
        const j = (y * c.width + x) * 4;
        if (d[j] === 255 && d[j + 1] === 0 && d[j + 2] === 0)
          uit.push({ x, y }, { x: x + 4, y: y + 3 });
      }
    return uit.slice(0, 400);
  });
  if (punten.length < 20)
    throw new Error('too few train pixels found in the large workload');
  const plekGroot = await pagina.$eval('#diagram', (c) => c.getBoundingClientRect().toJSON());
  const eerderGewezen = await pagina.evaluate(() => window.markeringen.metingen.length);
  const getoond = [];
  for (const p of punten) {
    const n = await pagina.$eval('#beeldvlak', (v) => Number(v.dataset.gewezen || 0));
    await pagina.mouse.move(plekGroot.left + p.x + 0.5, plekGroot.top + p.y + 0.5);
    await pagina.waitForFunction((n) => Number(document.getElementById('beeldvlak').dataset.gewezen || 0) > n,
      { timeout: 120000 }, n);
    getoond.push(await pagina.$eval('#beeldtip', (t) => !t.hidden));
  }
  const gewezen = await pagina.evaluate((n) => window.markeringen.metingen.slice(n), eerderGewezen);
  const eersteWijzen = gewezen.shift();
  getoond.shift();
  const wijsKern = gewezen.map((m) => m.wijsMs);
  const wijsTip = gewezen.map((m) => m.totTipMs);

  // Finding one's way in the large workload, in a window of 1600 x 900:
  // the first frame after the first zoom (the map made while the user
  // looks), zoom steps about the middle between 1.25x and 2.4x, and pan
  // steps of 40 pixels at 1:1 and at 2x, each from the change to the view
  // drawn on the canvas.
  await pagina.setViewport({ width: 1600, height: 900 });
  const eersteZoom = [];
  const zoomStappen = [];
  const pan1 = [];
  const pan2 = [];
  // Runs `doe` in the page and resolves to the ms until the view it asked
  // for is on the canvas: for a pan from the scroll event, which the
  // browser sends with its next frame, for a zoom from the call.
  const tijdTotBeeld = (doe, pan = false) => pagina.evaluate((doe, pan) => new Promise((klaar) => {
    const b = window.beeld;
    const n = b.zichtMetingen.length;
    const m = b.margeMetingen.length;
    const t0 = performance.now();
    (0, eval)(doe)();
    const kijk = () => {
      if (b.schaal === 1 && b.margeMetingen.length > m)
        klaar(b.margeMetingen.at(-1));
      else if (b.schaal !== 1 && b.zichtMetingen.length > n && !b.wachtOpZicht)
        klaar(pan ? b.zichtMetingen.at(-1).ms : performance.now() - t0);
      else
        setTimeout(kijk, 0);
    };
    kijk();
  }), doe, pan);
  for (let i = 0; i < Math.max(3, Math.ceil(runs / 3)); ++i) {
    await open(pagina, server.adres, '?file=werk/groot.txt');
    // A moment to look at the picture, in which the page makes its map.
    await pagina.waitForFunction(() => window.beeld.kaartKlaar, { timeout: 120000 });
    await pagina.evaluate(() => {
      const v = document.getElementById('beeldvlak');
      v.scrollLeft = Math.floor((v.scrollWidth - v.clientWidth) / 3);
      v.scrollTop = Math.floor((v.scrollHeight - v.clientHeight) / 3);
    });
    await pagina.evaluate(() => new Promise((k) => requestAnimationFrame(() => requestAnimationFrame(k))));
    for (let j = 0; j < 20; ++j)
      pan1.push(await tijdTotBeeld(`() => { const v = document.getElementById('beeldvlak');
        v.scrollLeft += ${j % 2 ? -40 : 40}; v.scrollTop += ${j % 3 === 0 ? 40 : 0}; }`, true));
    const midden = `const r = document.getElementById('beeldvlak').getBoundingClientRect();`;
    eersteZoom.push(await tijdTotBeeld(`() => { ${midden} window.beeld.zoomNaar(1.25, r.left + r.width / 2, r.top + r.height / 2); }`));
    let schaal = 1.25;
    for (let j = 0; j < 6; ++j) {
      schaal = j < 3 ? schaal * 1.25 : schaal / 1.25;
      zoomStappen.push(await tijdTotBeeld(`() => { ${midden} window.beeld.zoomNaar(${schaal}, r.left + r.width / 2, r.top + r.height / 2); }`));
    }
    await tijdTotBeeld(`() => { ${midden} window.beeld.zoomNaar(2, r.left + r.width / 2, r.top + r.height / 2); }`);
    for (let j = 0; j < 20; ++j)
      pan2.push(await tijdTotBeeld(`() => { const v = document.getElementById('beeldvlak');
        v.scrollLeft += ${j % 2 ? -40 : 40}; v.scrollTop += ${j % 3 === 0 ? 40 : 0}; }`, true));
  }
  const zichtmaat = await pagina.evaluate(() => `${document.getElementById('beeldvlak').clientWidth}x${document.getElementById('beeldvlak').clientHeight}`);

  const grootte = fs.readdirSync(site).filter((n) => /\.(wasm|js|html|css)$/.test(n))
    .reduce((n, b) => n + fs.statSync(path.join(site, b)).size, 0);
  console.log(`native_render_ms ${mediaan(native).toFixed(1)}`);
  console.log(`page_core_read_draw_ms ${mediaan(lezen).toFixed(1)}`);
  console.log(`page_read_draw_ms ${mediaan(totBeeld).toFixed(1)}`);
  console.log(`typing_redraw_ms ${mediaan(typen).toFixed(1)}`);
  console.log(`typing_pause_ms ${pauze}`);
  console.log(`site_bytes ${grootte}`);
  console.log(`drag_frame_median_ms ${mediaan(sleepFrames).toFixed(2)}`);
  console.log(`drag_frame_max_ms ${Math.max(...sleepFrames).toFixed(2)}`);
  console.log(`drag_frame_p99_ms ${[...sleepFrames].sort((a, b) => a - b)[Math.floor(sleepFrames.length * 0.99)].toFixed(2)}`);
  console.log(`drag_frames ${sleepFrames.length}`);
  console.log(`release_picture_ms ${mediaan(loslaten).toFixed(1)}`);
  console.log(`release_picture_max_ms ${Math.max(...loslaten).toFixed(1)}`);
  console.log(`release_pictures_redrawn ${beeldsoorten.filter((b) => b !== 'snel').length}/${beeldsoorten.length}`);
  console.log(`hover_first_ms ${eersteWijzen.totTipMs.toFixed(1)}`);
  console.log(`hover_core_median_ms ${mediaan(wijsKern).toFixed(3)}`);
  console.log(`hover_core_max_ms ${Math.max(...wijsKern).toFixed(3)}`);
  console.log(`hover_tip_median_ms ${mediaan(wijsTip).toFixed(3)}`);
  console.log(`hover_tip_max_ms ${Math.max(...wijsTip).toFixed(3)}`);
  console.log(`hover_moves ${gewezen.length}`);
  console.log(`hover_tips_shown ${getoond.filter((t) => t).length}`);
  console.log(`nav_view ${zichtmaat}`);
  console.log(`nav_first_zoom_ms ${mediaan(eersteZoom).toFixed(1)}`);
  console.log(`nav_first_zoom_max_ms ${Math.max(...eersteZoom).toFixed(1)}`);
  console.log(`nav_zoom_step_ms ${mediaan(zoomStappen).toFixed(1)}`);
  console.log(`nav_zoom_step_max_ms ${Math.max(...zoomStappen).toFixed(1)}`);
  console.log(`nav_pan_1to1_ms ${mediaan(pan1).toFixed(2)}`);
  console.log(`nav_pan_1to1_max_ms ${Math.max(...pan1).toFixed(2)}`);
  console.log(`nav_pan_2x_ms ${mediaan(pan2).toFixed(1)}`);
  console.log(`nav_pan_2x_max_ms ${Math.max(...pan2).toFixed(1)}`);
} finally {
  await browser.close();
  await server.sluit();
  fs.rmSync(werk, { recursive: true, force: true });
}
