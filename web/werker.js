// The page's worker: holds the core and reads each text the page sends, so
// that a heavy file never blocks typing. Messages in:
//   {soort: 'lees', volgnummer, bytes, naam, controleer}
//   {soort: 'bmp'}
//   {soort: 'greep', x, y, marge}: what lies under a point of the picture
//   {soort: 'bewerk', bewerking}: an edit of the text last read
//   {soort: 'bezetting', x, y, marge}: the occupation chart of the station
//     whose label lies under a point of the picture; {soort: 'bezetting',
//     sluit: true} forgets it
//   {soort: 'verblijf', x, y}: the stay under a point of that chart
//   {soort: 'wijs', x, y, marge}: the service whose line passes near a point
//     of the picture, and what a pointer there is told
//   {soort: 'diensten', x, y, marge} or {soort: 'diensten', bevinding}: the
//     lines of the service near a point, or of the trains in the conflict
//     of a finding of the last check
//   {soort: 'kaart', volgnummer, bytes}: reads the text into the map the
//     zoomed views are drawn from (the page's second worker does only this
//     and the views)
//   {soort: 'zicht', nummer, schaal, x, y, breedte, hoogte}: the view of
//     that map's picture zoomed to `schaal` whose top-left lies at (x, y)
// Messages out: 'klaar' once the core is loaded, then per reading 'beeld'
// (the picture as RGBA, the failure's message; after an edit in the picture
// first with `snel`, drawn from the picture before, and again with
// `verbeterd` should the whole reading draw another) and 'bevindingen', and
// 'bmp' with the file's bytes, 'greep' with the service under the point
// (or null), 'bewerkt' with the new text's bytes or the reason there are none,
// 'bezetting' with the chart (as RGBA) and its stays, after each reading
// again while a chart is open, 'verblijf' with the stay's index (or -1),
// 'wijs' with the service and its text (or null) and 'diensten' with
// the services' lines, both naming the reading they answer for, 'kaart'
// once the map is read, and 'zicht' with the view (as RGBA, or null
// without a picture).
'use strict';

importScripts('kern.js');

let kern = null;
const geladen = maakKern().then((k) => {
  kern = k;
  postMessage({ soort: 'klaar' });
});

// Copies `bytes` into the core's memory; the caller frees the pointer.
function naarKern(bytes) {
  const p = kern._malloc(Math.max(1, bytes.length));
  kern.HEAPU8.set(bytes, p);
  return p;
}

let bezettingOpen = false;
let gelezen = 0;  // the reading the core holds

function stuurBezetting(json) {
  const bezetting = JSON.parse(kern.UTF8ToString(json));
  if (bezetting === null) {
    postMessage({ soort: 'bezetting', bezetting });
    return;
  }
  bezettingOpen = true;
  const breedte = kern._tw_bezettingBreedte();
  const hoogte = kern._tw_bezettingHoogte();
  let rgba = null;
  if (bezetting && breedte > 0 && hoogte > 0) {
    const p = kern._tw_bezettingRgba();
    rgba = new Uint8ClampedArray(kern.HEAPU8.slice(p, p + breedte * hoogte * 4).buffer);
  }
  postMessage({ soort: 'bezetting', bezetting, breedte, hoogte, rgba }, rgba ? [rgba.buffer] : []);
}

// The picture at `p` (or the reading's own) to the page.
function stuurBeeld(bericht, afloop, leesMs, t0, p, extra) {
  const breedte = kern._tw_breedte();
  const hoogte = kern._tw_hoogte();
  let rgba = null;
  if (breedte > 0 && hoogte > 0) {
    p = p || kern._tw_rgba();
    rgba = new Uint8ClampedArray(kern.HEAPU8.slice(p, p + breedte * hoogte * 4).buffer);
  }
  const melding = kern.UTF8ToString(kern._tw_melding());
  const kopieMs = performance.now() - t0 - leesMs;
  postMessage(
    { soort: 'beeld', volgnummer: bericht.volgnummer, afloop, breedte, hoogte, rgba, melding, leesMs, kopieMs,
      margeLinks: kern._tw_margeLinks(), margeBoven: kern._tw_margeBoven(), halveTijdlabel: kern._tw_halveTijdlabel(),
      ...extra },
    rgba ? [rgba.buffer] : []);
}

function lees(bericht) {
  const bytes = bericht.bytes;
  const tekst = naarKern(bytes);
  gelezen = bericht.volgnummer;
  const t0 = performance.now();
  // The text of an edit in the picture: its picture comes first, drawn from
  // the last one where the edit changed it; the whole reading follows, and
  // its picture only when that differs.
  if (kern._tw_leesBewerking(tekst, bytes.length)) {
    stuurBeeld(bericht, 0, performance.now() - t0, t0, kern._tw_rgbaBuffer(), { snel: true });
    const t1 = performance.now();
    const afloop = kern._tw_lees(tekst, bytes.length);
    if (kern._tw_bevestigBeeld())
      stuurBeeld(bericht, afloop, performance.now() - t1, t1, 0, { verbeterd: true });
  } else {
    const afloop = kern._tw_lees(tekst, bytes.length);
    stuurBeeld(bericht, afloop, performance.now() - t0, t0, 0, {});
  }
  if (bericht.controleer) {
    const naam = naarKern(new TextEncoder().encode(bericht.naam + '\0'));
    const t1 = performance.now();
    const json = kern.UTF8ToString(kern._tw_controleer(tekst, bytes.length, naam));
    const controleMs = performance.now() - t1;
    kern._free(naam);
    const uitkomst = JSON.parse(json);
    postMessage({ soort: 'bevindingen', volgnummer: bericht.volgnummer, bevindingen: uitkomst && uitkomst.bevindingen,
      foutmelding: uitkomst ? uitkomst.foutmelding : '', controleMs });
  }
  kern._free(tekst);
  // An open chart follows the text as the picture does.
  if (bezettingOpen)
    stuurBezetting(kern._tw_bezettingOpnieuw());
}

// The page's second worker draws the zoomed views, so that neither waits
// for the other: it reads each text into a map only.
function leesKaart(bericht) {
  const tekst = naarKern(bericht.bytes);
  const t0 = performance.now();
  const kaart = kern._tw_kaart(tekst, bericht.bytes.length);
  kern._free(tekst);
  postMessage({ soort: 'kaart', volgnummer: bericht.volgnummer, kaart: Boolean(kaart), ms: performance.now() - t0 });
}

function zicht(bericht) {
  const { schaal, x, y, breedte, hoogte } = bericht;
  const t0 = performance.now();
  const p = kern._tw_zicht(schaal, x, y, breedte, hoogte);
  const rgba = p ? new Uint8ClampedArray(kern.HEAPU8.slice(p, p + breedte * hoogte * 4).buffer) : null;
  postMessage({ soort: 'zicht', nummer: bericht.nummer, schaal, x, y, breedte, hoogte, rgba, ms: performance.now() - t0 },
    rgba ? [rgba.buffer] : []);
}

onmessage = async (e) => {
  await geladen;
  const bericht = e.data;
  if (bericht.soort === 'lees') {
    lees(bericht);
  } else if (bericht.soort === 'greep') {
    const treffer = JSON.parse(kern.UTF8ToString(kern._tw_greep(bericht.x, bericht.y, bericht.marge)));
    postMessage({ soort: 'greep', treffer, volgnummer: bericht.volgnummer, van: bericht.van });
  } else if (bericht.soort === 'bewerk') {
    const b = bericht.bewerking;
    const soorten = { dienst: 0, tijd: 1, kopie: 2, herhaal: 3 };
    const t0 = performance.now();
    const gelukt = kern._tw_bewerk(soorten[b.soort], b.kopRegel, b.kolom, b.treinRegel || 0, b.minuten, b.aantal || 0);
    const bewerkMs = performance.now() - t0;
    if (gelukt) {
      const p = kern._tw_bewerkTekst();
      const bytes = kern.HEAPU8.slice(p, p + kern._tw_bewerkLengte());
      postMessage({ soort: 'bewerkt', gelukt: true, bytes, bewerkMs, volgnummer: bericht.volgnummer }, [bytes.buffer]);
    } else {
      postMessage({ soort: 'bewerkt', gelukt: false, melding: kern.UTF8ToString(kern._tw_bewerkMelding()), bewerkMs,
        volgnummer: bericht.volgnummer });
    }
  } else if (bericht.soort === 'bezetting') {
    if (bericht.sluit) {
      kern._tw_bezettingSluit();
      bezettingOpen = false;
    } else {
      stuurBezetting(kern._tw_bezettingBij(bericht.x, bericht.y, bericht.marge));
    }
  } else if (bericht.soort === 'verblijf') {
    postMessage({ soort: 'verblijf', index: kern._tw_verblijfBij(bericht.x, bericht.y) });
  } else if (bericht.soort === 'wijs') {
    const t0 = performance.now();
    const treffer = JSON.parse(kern.UTF8ToString(kern._tw_wijs(bericht.x, bericht.y, bericht.marge)));
    const wijsMs = performance.now() - t0;
    postMessage({ soort: 'wijs', treffer, wijsMs, lezing: gelezen, volgnummer: bericht.volgnummer });
  } else if (bericht.soort === 'diensten') {
    let diensten = [];
    if (bericht.bevinding !== undefined) {
      diensten = JSON.parse(kern.UTF8ToString(kern._tw_conflictdiensten(bericht.bevinding)));
    } else {
      const treffer = JSON.parse(kern.UTF8ToString(kern._tw_wijs(bericht.x, bericht.y, bericht.marge)));
      if (treffer)
        diensten = [treffer.dienst];
    }
    const lijnen = diensten.map((d) => JSON.parse(kern.UTF8ToString(kern._tw_dienstlijnen(d))));
    postMessage({ soort: 'diensten', diensten, lijnen, lezing: gelezen, volgnummer: bericht.volgnummer });
  } else if (bericht.soort === 'kaart') {
    leesKaart(bericht);
  } else if (bericht.soort === 'zicht') {
    zicht(bericht);
  } else if (bericht.soort === 'bmp') {
    const p = kern._tw_bmp();
    const bytes = p ? kern.HEAPU8.slice(p, p + kern._tw_bmpLengte()) : null;
    postMessage({ soort: 'bmp', bytes }, bytes ? [bytes.buffer] : []);
  }
};
