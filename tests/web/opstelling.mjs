// What the page's test and its benchmark share: a static server on
// 127.0.0.1 for the site and for test files, headless Chromium driven by
// puppeteer-core, and the BMP file read back into pixels.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

import puppeteer from 'puppeteer-core';

export const chromium = process.env.CHROMIUM || '/usr/bin/chromium';

const soorten = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.css': 'text/css', '.wasm': 'application/wasm', '.json': 'application/json', '.txt': 'text/plain',
  '.bmp': 'image/bmp',
};

// Serves `wortels` ({'/': dir, '/toetsen/': dir, ...}) on 127.0.0.1 at a free
// port. Resolves to {adres, sluit}.
export function startServer(wortels) {
  const server = http.createServer((vraag, antwoord) => {
    const pad = decodeURIComponent(new URL(vraag.url, 'http://x').pathname);
    const voorvoegsel = Object.keys(wortels).filter((v) => pad.startsWith(v)).sort((a, b) => b.length - a.length)[0];
    const wortel = path.resolve(wortels[voorvoegsel]);
    let bestand = path.resolve(wortel, '.' + path.posix.join('/', pad.slice(voorvoegsel.length)));
    if (bestand !== wortel && !bestand.startsWith(wortel + path.sep)) {
      antwoord.writeHead(403).end();
      return;
    }
    if (fs.existsSync(bestand) && fs.statSync(bestand).isDirectory())
      bestand = path.join(bestand, 'index.html');
    fs.stat(bestand, (fout, stat) => {
      if (fout || !stat.isFile()) {
        antwoord.writeHead(404).end('not found');
        return;
      }
      antwoord.writeHead(200, { 'Content-Type': soorten[path.extname(bestand)] || 'application/octet-stream',
        'Content-Length': stat.size, 'Cache-Control': 'no-store' });
      fs.createReadStream(bestand).pipe(antwoord);
    });
  });
  return new Promise((klaar) => server.listen(0, '127.0.0.1', () => klaar({
    adres: `http://127.0.0.1:${server.address().port}`,
    sluit: () => new Promise((k) => { server.closeAllConnections(); server.close(k); }),
  })));
}

export function startBrowser() {
  return puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage', '--js-flags=--max-old-space-size=4096'],
  });
}

// Opens the page (with `zoek` as its query) and waits until the reading the
// page starts with is drawn and checked.
export async function open(pagina, adres, zoek = '') {
  await pagina.goto(`${adres}/${zoek}`, { waitUntil: 'load' });
  await pagina.waitForFunction(() => document.body.dataset.gecontroleerd !== undefined || document.body.dataset.laadfout !== undefined,
    { timeout: 120000 });
}

// Waits until the reading after `vorige` is drawn and checked.
// A reading the page stopped after its time limit is an error.
export async function wachtOpLezing(pagina, vorige) {
  const afgebroken = await pagina.evaluate(() => document.body.dataset.afgebroken);
  await pagina.waitForFunction((v, a) => Number(document.body.dataset.gecontroleerd || 0) > v ||
    document.body.dataset.afgebroken !== a, { timeout: 120000 }, vorige, afgebroken);
  const uitkomst = await pagina.evaluate(() => ({ gezien: Number(document.body.dataset.gecontroleerd),
    fout: document.getElementById('fout').textContent }));
  if (!(uitkomst.gezien > vorige))
    throw new Error(`the page stopped the reading: ${uitkomst.fout}`);
  return uitkomst.gezien;
}

// A canvas's pixels (the diagram's unless told) as {breedte, hoogte, rgba: Buffer}.
export async function canvasPunten(pagina, id = 'diagram') {
  const { breedte, hoogte, base64 } = await pagina.evaluate((id) => {
    const c = document.getElementById(id);
    if (!c.width || !c.height)
      return { breedte: c.width, hoogte: c.height, base64: '' };
    const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let tekst = '';
    for (let i = 0; i < data.length; i += 0x8000)
      tekst += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return { breedte: c.width, hoogte: c.height, base64: btoa(tekst) };
  }, id);
  return { breedte, hoogte, rgba: Buffer.from(base64, 'base64') };
}

// A 24-bit BMP file's pixels as {breedte, hoogte, rgba}, top row first.
export function bmpPunten(bytes) {
  if (bytes.toString('latin1', 0, 2) !== 'BM' || bytes.readUInt16LE(28) !== 24)
    throw new Error('not a 24-bit BMP file');
  const begin = bytes.readUInt32LE(10);
  const breedte = bytes.readInt32LE(18);
  const ruweHoogte = bytes.readInt32LE(22);
  const hoogte = Math.abs(ruweHoogte);
  const rij = Math.ceil((breedte * 3) / 4) * 4;
  const rgba = Buffer.alloc(breedte * hoogte * 4);
  for (let y = 0; y < hoogte; ++y) {
    const bronRij = begin + (ruweHoogte > 0 ? hoogte - 1 - y : y) * rij;
    for (let x = 0; x < breedte; ++x) {
      const b = bronRij + x * 3;
      const d = (y * breedte + x) * 4;
      rgba[d] = bytes[b + 2];
      rgba[d + 1] = bytes[b + 1];
      rgba[d + 2] = bytes[b];
      rgba[d + 3] = 255;
    }
  }
  return { breedte, hoogte, rgba };
}

// A PNG file's pixels (8-bit RGB or RGBA, not interlaced, as Chromium's
// screenshots are) as {breedte, hoogte, rgba}.
export function pngPunten(bytes) {
  if (bytes.readUInt32BE(0) !== 0x89504e47)
    throw new Error('not a PNG file');
  let plek = 8;
  let breedte = 0;
  let hoogte = 0;
  let soort = 0;
  const delen = [];
  while (plek < bytes.length) {
    const lengte = bytes.readUInt32BE(plek);
    const naam = bytes.toString('latin1', plek + 4, plek + 8);
    const inhoud = bytes.subarray(plek + 8, plek + 8 + lengte);
    if (naam === 'IHDR') {
      breedte = inhoud.readUInt32BE(0);
      hoogte = inhoud.readUInt32BE(4);
      soort = inhoud[9];
      if (inhoud[8] !== 8 || (soort !== 2 && soort !== 6) || inhoud[12] !== 0)
        throw new Error('only 8-bit RGB or RGBA PNG files without interlacing are read here');
    } else if (naam === 'IDAT') {
      delen.push(inhoud);
    }
    plek += 12 + lengte;
  }
  const ruw = zlib.inflateSync(Buffer.concat(delen));
  const bpp = soort === 6 ? 4 : 3;
  const rij = breedte * bpp;
  const punten = Buffer.alloc(rij * hoogte);
  for (let y = 0; y < hoogte; ++y) {
    const filter = ruw[y * (rij + 1)];
    const bron = ruw.subarray(y * (rij + 1) + 1, (y + 1) * (rij + 1));
    const doel = punten.subarray(y * rij, (y + 1) * rij);
    const boven = y > 0 ? punten.subarray((y - 1) * rij, y * rij) : Buffer.alloc(rij);
    for (let i = 0; i < rij; ++i) {
      const a = i >= bpp ? doel[i - bpp] : 0;
      const b = boven[i];
      const c = i >= bpp ? boven[i - bpp] : 0;
      let v = bron[i];
      if (filter === 1)
        v += a;
      else if (filter === 2)
        v += b;
      else if (filter === 3)
        v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a);
        const pb = Math.abs(p - b);
        const pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      doel[i] = v & 255;
    }
  }
  const rgba = Buffer.alloc(breedte * hoogte * 4);
  for (let i = 0, j = 0; i < punten.length; i += bpp, j += 4) {
    rgba[j] = punten[i];
    rgba[j + 1] = punten[i + 1];
    rgba[j + 2] = punten[i + 2];
    rgba[j + 3] = 255;
  }
  return { breedte, hoogte, rgba };
}
