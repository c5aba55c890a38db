// The page: an editor with the timetable on the left, the diagram the core
// draws on the right, redrawn by a worker after every pause in typing, and
// the checker's findings under it.
'use strict';

const regelHoogte = 17;          // px, as in stijl.css
const pauze = 60;                // ms of quiet after typing before a reading
const leesgrens = 10000;         // ms a reading may take before the worker is stopped
const bewerkgrens = 16 << 20;    // bytes: larger files are drawn but not put in the editor
const bewaarsleutel = 'tijdweg.tekst';

const $ = (id) => document.getElementById(id);
const veld = $('tekst');
const canvas = $('diagram');

// The file being shown: its name, its bytes as they were opened (kept until
// the first edit, so that what is drawn and saved is exactly the file), and
// the encoding its text is written back in.
// `voorbeeld`: the example shown, as the example list names it, or ''.
const bron = { naam: 'naamloos.txt', bytes: new Uint8Array(0), codering: 'utf-8', bewerkt: false, voorbeeld: '' };

function huidigeBytes() {
  if (bron.bewerkt) {
    bron.bytes = codeer(veld.value, bron.codering);
    if (!bron.bytes) {
      bron.codering = 'utf-8';
      bron.bytes = codeer(veld.value, bron.codering);
      toestandNaLezing = 'Een teken past niet in Windows-1252: de tekst wordt voortaan in UTF-8 bewaard.';
    }
    bron.bewerkt = false;
  }
  return bron.bytes;
}

// ------------------------------------------------------------------ editor

let regelBegin = [0];

function telRegels() {
  const tekst = veld.value;
  regelBegin = [0];
  for (let i = tekst.indexOf('\n'); i >= 0; i = tekst.indexOf('\n', i + 1))
    regelBegin.push(i + 1);
}

const tabsInhoud = document.createElement('div');
$('tabs').appendChild(tabsInhoud);
const nummersInhoud = document.createElement('div');
$('regelnummers').appendChild(nummersInhoud);

// Line numbers and tab marks for the lines in view only, so that a long
// file costs no more than a short one.
function toonZichtbareRegels() {
  const eerste = Math.max(0, Math.floor(veld.scrollTop / regelHoogte) - 1);
  const laatste = Math.min(regelBegin.length, eerste + Math.ceil(veld.clientHeight / regelHoogte) + 3);
  const verschuiving = eerste * regelHoogte - veld.scrollTop;
  const nummers = [];
  for (let r = eerste; r < laatste; ++r)
    nummers.push(r + 1);
  nummersInhoud.textContent = nummers.join('\n');
  nummersInhoud.style.transform = `translateY(${verschuiving}px)`;

  const tekst = veld.value;
  const begin = regelBegin[eerste] ?? tekst.length;
  const eind = laatste < regelBegin.length ? regelBegin[laatste] : tekst.length;
  const stuk = tekst.slice(begin, eind);
  tabsInhoud.textContent = '';
  if (stuk.includes('\t')) {
    const delen = stuk.split('\t');
    delen.forEach((deel, i) => {
      if (i > 0) {
        const tab = document.createElement('span');
        tab.className = 'tab';
        tab.textContent = '\t';
        tabsInhoud.appendChild(tab);
      }
      tabsInhoud.appendChild(document.createTextNode(deel));
    });
  }
  tabsInhoud.style.transform = `translate(${-veld.scrollLeft}px, ${verschuiving}px)`;
}

let beeldAanvraag = 0;
function werkBewerkerBij(regelsVeranderd) {
  if (regelsVeranderd)
    telRegels();
  if (!beeldAanvraag)
    beeldAanvraag = requestAnimationFrame(() => {
      beeldAanvraag = 0;
      toonZichtbareRegels();
    });
}

let pauzeKlok = 0;
veld.addEventListener('input', () => {
  if (tekstVervangen)
    return;
  bron.bewerkt = true;
  werkBewerkerBij(true);
  clearTimeout(pauzeKlok);
  pauzeKlok = setTimeout(() => {
    vraagLezing();
    bewaarLokaal();
  }, pauze);
});
veld.addEventListener('scroll', () => werkBewerkerBij(false));
window.addEventListener('resize', () => werkBewerkerBij(false));
veld.addEventListener('keydown', (e) => {
  // Tab types a tab, as in any text editor; Escape then Tab leaves the field.
  if (e.key === 'Tab' && !e.shiftKey && !e.ctrlKey && !e.altKey && !e.metaKey && !veld.readOnly && !tabVerlaat &&
      !bewerkerWacht) {
    e.preventDefault();
    document.execCommand('insertText', false, '\t');
  }
  tabVerlaat = e.key === 'Escape';
});
let tabVerlaat = false;

// Selects `woord` on a line of the file, the occurrence nearest to a column
// (characters or bytes, as the file counts them: the nearest either way).
function selecteer(regel, kolom, woord) {
  const r = Math.min(Math.max(regel, 1), regelBegin.length) - 1;
  const begin = regelBegin[r];
  const eind = r + 1 < regelBegin.length ? regelBegin[r + 1] - 1 : veld.value.length;
  const tekst = veld.value.slice(begin, eind);
  let beste = -1;
  for (let i = tekst.indexOf(woord); woord && i >= 0; i = tekst.indexOf(woord, i + 1))
    if (beste < 0 || Math.abs(i - (kolom - 1)) < Math.abs(beste - (kolom - 1)))
      beste = i;
  gaNaar(regel, 1, true);
  if (beste >= 0)
    veld.setSelectionRange(begin + beste, begin + beste + woord.length);
}

// Puts the cursor at a line and column of the file: a column counts the
// characters of a UTF-8 file when `tekens`, its bytes otherwise.
function gaNaar(regel, kolom, tekens) {
  const r = Math.min(Math.max(regel, 1), regelBegin.length) - 1;
  const begin = regelBegin[r];
  const eind = r + 1 < regelBegin.length ? regelBegin[r + 1] - 1 : veld.value.length;
  let plek = begin;
  let stappen = 0;
  while (plek < eind && stappen < kolom - 1) {
    const c = veld.value.codePointAt(plek);
    stappen += tekens || bron.codering !== 'utf-8' ? 1 : c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    plek += c > 0xffff ? 2 : 1;
  }
  veld.focus();
  veld.setSelectionRange(plek, plek);
  veld.scrollTop = Math.max(0, r * regelHoogte - veld.clientHeight / 2);
  werkBewerkerBij(false);
}

function zetTekst(naam, bytes, voorbeeld = '') {
  ++laadNummer;
  bron.naam = naam;
  bron.bytes = bytes;
  bron.bewerkt = false;
  bron.voorbeeld = voorbeeld;
  // The name and the example choice follow what is shown.
  $('bestandsnaam').textContent = naam;
  $('voorbeelden').value = voorbeeld;
  if (bytes.length > bewerkgrens) {
    // A text this long would make the editor itself slow; it is drawn, and
    // its beginning shown.
    const begin = decodeer(bytes.subarray(0, 1 << 20));
    bron.codering = begin.codering;
    veld.value = begin.tekst;
    veld.readOnly = true;
    zetToestand(`Te groot om te bewerken (${(bytes.length / (1 << 20)).toFixed(0)} MB); alleen het begin staat hier.`);
  } else {
    const { tekst, codering } = decodeer(bytes);
    bron.codering = codering;
    veld.value = tekst;
    veld.readOnly = false;
  }
  veld.scrollTop = 0;
  veld.setSelectionRange(0, 0);
  werkBewerkerBij(true);
  vraagLezing();
}

function bewaarLokaal() {
  try {
    if (veld.value.length < (2 << 20) && !veld.readOnly)
      localStorage.setItem(bewaarsleutel, JSON.stringify({ naam: bron.naam, tekst: veld.value, codering: bron.codering, voorbeeld: bron.voorbeeld }));
  } catch (e) {
    // Storage full or refused: the text stays in the editor all the same.
  }
}

// ------------------------------------------------------------------ worker

let werker = null;
let volgnummer = 0;
let bezig = null;     // the reading the worker is doing
let wachtend = null;  // the newest text that came in meanwhile
let waakhond = 0;
let tekeningen = 0;
const metingen = [];

function startWerker() {
  werker = new Worker('werker.js');
  werker.onmessage = (e) => ontvang(e.data);
  werker.onerror = (e) => {
    e.preventDefault();
    herstartWerker(`De tekening is mislukt: ${e.message || 'onbekende fout'}.`);
  };
}

function herstartWerker(melding) {
  clearTimeout(waakhond);
  werker.terminate();
  bezig = null;
  toonFout(melding, null);
  zetToestand('');
  startWerker();
  if (wachtend) {
    const volgende = wachtend;
    wachtend = null;
    stuur(volgende);
  }
}

function vraagLezing() {
  const bericht = { soort: 'lees', volgnummer: ++volgnummer, bytes: huidigeBytes(), naam: bron.naam, controleer: true };
  if (bezig)
    wachtend = bericht;
  else
    stuur(bericht);
  return bericht.volgnummer;
}

function stuur(bericht) {
  bezig = bericht;
  bericht.verstuurd = performance.now();
  zetToestand('Bezig met tekenen…');
  werker.postMessage(bericht);
  zetWaakhond();
}

function zetWaakhond() {
  clearTimeout(waakhond);
  waakhond = setTimeout(() => {
    document.body.dataset.afgebroken = String(Number(document.body.dataset.afgebroken || 0) + 1);
    herstartWerker(`Het lezen duurde langer dan ${leesgrens / 1000} seconden en is afgebroken.`);
  }, leesgrens);
}

// A note that outlasts the drawing it came with, shown once it is done.
let toestandNaLezing = '';

function klaarMet(bericht) {
  clearTimeout(waakhond);
  bezig = null;
  zetToestand(toestandNaLezing);
  toestandNaLezing = '';
  if (wachtend) {
    const volgende = wachtend;
    wachtend = null;
    stuur(volgende);
  }
}

let bmpAanvraag = null;
let laatsteFout = null;

function ontvang(b) {
  if (b.soort === 'greep' && b.van === 'beeld') {
    window.beeld?.bijWerker(b);
    return;
  }
  if (b.soort === 'greep' || b.soort === 'bewerkt') {
    window.tijdweg.bijBewerking?.(b);
    return;
  }
  if (b.soort === 'wijs' || b.soort === 'diensten') {
    window.tijdweg.bijWijzen?.(b);
    return;
  }
  if (b.soort === 'bezetting' || b.soort === 'verblijf') {
    window.tijdweg.bijBezetting?.(b);
    return;
  }
  if (b.soort === 'bmp') {
    if (bmpAanvraag)
      bmpAanvraag(b.bytes);
    bmpAanvraag = null;
    return;
  }
  if (!bezig || b.volgnummer !== bezig.volgnummer)
    return;
  if (b.soort === 'beeld') {
    // The check that follows gets a time limit of its own.
    if (bezig.controleer)
      zetWaakhond();
    tekenBeeld(b);
    const getekend = performance.now();
    metingen.push({ volgnummer: b.volgnummer, bytes: bezig.bytes.length, leesMs: b.leesMs, kopieMs: b.kopieMs,
      totDiagramMs: getekend - bezig.verstuurd });
    if (!bezig.controleer)
      klaarMet(bezig);
  } else if (b.soort === 'bevindingen') {
    toonBevindingen(b.bevindingen, b.foutmelding);
    metingen[metingen.length - 1].controleMs = b.controleMs;
    klaarMet(bezig);
    document.body.dataset.gecontroleerd = String(b.volgnummer);
  }
}

function tekenBeeld(b) {
  const ctx = canvas.getContext('2d');
  if (b.rgba) {
    canvas.width = b.breedte;
    canvas.height = b.hoogte;
    ctx.putImageData(new ImageData(b.rgba, b.breedte, b.hoogte), 0, 0);
  } else {
    canvas.width = 0;
    canvas.height = 0;
  }
  window.beeld?.nieuwBeeld(b, bezig.bytes);
  $('bewaarBmp').disabled = !b.rgba;
  $('bewaarPng').disabled = !b.rgba;
  if (b.afloop === 1)
    laatsteFout = b.melding;
  else
    laatsteFout = null;
  if (b.afloop === 1)
    toonFout(b.melding, null);
  else if (b.afloop === 3)
    toonFout('Er is niets getekend: geen lege regel sluit het stationsdeel af.', null);
  else
    toonFout(null, null);
  tekeningen += 1;
  window.tijdweg.bijBeeld?.(b);
  document.body.dataset.getekend = String(b.volgnummer);
  // After an edit in the picture, its picture is drawn from the one before
  // ('snel'), and again should the whole reading draw another ('verbeterd').
  document.body.dataset.beeldsoort = b.verbeterd ? 'verbeterd' : b.snel ? 'snel' : 'gelezen';
  for (const w of beeldWachters.filter((w) => b.volgnummer >= w.nummer)) {
    beeldWachters.splice(beeldWachters.indexOf(w), 1);
    w.klaar();
  }
  document.body.dataset.afloop = String(b.afloop);
}

// The message above the picture; with a place, a click on it puts the
// cursor there.
function toonFout(melding, plaats) {
  const vak = $('fout');
  vak.textContent = melding || '';
  vak.hidden = !melding;
  foutplaats = plaats;
  vak.classList.toggle('klikbaar', Boolean(plaats));
  vak.title = plaats ? `Naar regel ${plaats.regel}, kolom ${plaats.kolom}` : '';
}
let foutplaats = null;
$('fout').addEventListener('click', () => {
  if (foutplaats)
    gaNaar(foutplaats.regel, foutplaats.kolom, foutplaats.tekenkolommen);
});

function toonBevindingen(lijst, foutmelding) {
  const ul = $('bevindingen');
  ul.textContent = '';
  if (lijst === null) {
    $('aantal').textContent = '(te weinig geheugen om te controleren)';
    return;
  }
  $('aantal').textContent = lijst.length ? `(${lijst.length})` : '(geen)';
  // A very long list is shown in part; the first ones matter most.
  const toon = lijst.slice(0, 5000);
  const stukken = document.createDocumentFragment();
  for (const [index, f] of toon.entries()) {
    const li = document.createElement('li');
    li.dataset.index = index;
    li.className = f.fout ? 'fout' : 'waarschuwing';
    li.textContent = bytesAlsTekst(f.melding, bron.codering).replace(/\n$/, '');
    li.dataset.regel = f.regel;
    li.dataset.kolom = f.kolom;
    li.dataset.tekenkolommen = f.tekenkolommen;
    li.addEventListener('click', () => gaNaar(f.regel, f.kolom, f.tekenkolommen));
    stukken.appendChild(li);
  }
  if (lijst.length > toon.length) {
    const li = document.createElement('li');
    li.textContent = `… en nog ${lijst.length - toon.length}`;
    stukken.appendChild(li);
  }
  ul.appendChild(stukken);
  window.tijdweg.bijBevindingen?.(lijst);
  // The failure as the renderer tells it: where it stands, the line, a caret.
  const fout = lijst.find((f) => f.fout);
  if (laatsteFout && foutmelding)
    toonFout(bytesAlsTekst(foutmelding, bron.codering).replace(/\n$/, ''), fout);
}

// A file that could not be loaded: the editor and the picture stay as they were.
function toonLaadfout(melding) {
  // The text shown stays, and so does the choice that names it.
  $('voorbeelden').value = bron.voorbeeld;
  toonFout(melding, null);
  document.body.dataset.laadfout = melding;
}

function zetToestand(tekst) {
  $('toestand').textContent = tekst;
}

// ---------------------------------------------------------------- files

// Reading, writing and loading the files themselves is in bestanden.js.

$('openen').addEventListener('click', () => $('bestandskeuze').click());
$('bestandskeuze').addEventListener('change', (e) => {
  if (e.target.files[0])
    openBestand(e.target.files[0]);
  e.target.value = '';
});
document.addEventListener('dragover', (e) => {
  e.preventDefault();
  document.body.classList.add('slepen');
});
document.addEventListener('dragleave', (e) => {
  if (!e.relatedTarget)
    document.body.classList.remove('slepen');
});
document.addEventListener('drop', (e) => {
  e.preventDefault();
  document.body.classList.remove('slepen');
  const bestand = e.dataTransfer.files[0];
  if (bestand)
    openBestand(bestand);
});
$('voorbeelden').addEventListener('change', (e) => {
  if (e.target.value)
    laadAdres('voorbeelden/' + e.target.value, e.target.value);
});
$('bewaren').addEventListener('click', () => biedAan(new Blob([huidigeBytes()], { type: 'text/plain' }),
  /\.txt$/i.test(bron.naam) ? bron.naam : basisnaam(bron.naam) + '.txt'));
$('bewaarBmp').addEventListener('click', () => {
  bmpAanvraag = (bytes) => {
    if (bytes)
      biedAan(new Blob([bytes], { type: 'image/bmp' }), basisnaam(bron.naam) + '.bmp');
  };
  werker.postMessage({ soort: 'bmp' });
});
$('bewaarPng').addEventListener('click', () => canvas.toBlob((blob) => biedAan(blob, basisnaam(bron.naam) + '.png'),
  'image/png'));

// ------------------------------------------------------------ edits in the picture

const beeldWachters = [];  // {nummer, klaar}: called once the reading `nummer` is drawn
const wachtOpBeeld = (nummer) => new Promise((klaar) => beeldWachters.push({ nummer, klaar }));

// Why the picture cannot be edited now, or null: the edit is made in the
// text the picture was drawn from.
function bewerkbaar() {
  if (veld.readOnly)
    return 'Dit bestand is te groot om hier te bewerken.';
  if (bron.bewerkt || bezig || wachtend || !tekeningen || bewerkerWacht)
    return 'Wacht tot de tekening bij de tekst is.';
  return null;
}

// Below this size the editor's own undo takes an edit of the picture back;
// in a longer text the browser's editing takes seconds for it, so such an
// edit is put in directly and its undo kept here.
const undoGrens = 256 << 10;
let tekstVervangen = false;
let eigenUndo = null;  // {voor, na}: the last edit in the picture of a long text

// The edited text's bytes: drawn at once, and put in the editor as one step
// that Ctrl+Z takes back, replacing only what changed.
function vervangBytes(bytes) {
  bron.bytes = bytes;
  bron.bewerkt = false;
  clearTimeout(pauzeKlok);
  const lezing = vraagLezing();
  const oud = veld.value;
  const nieuw = decodeerAls(bytes, bron.codering);
  if (oud.length < undoGrens) {
    zetInBewerker(nieuw);
    eigenUndo = null;
    return lezing;
  }
  // A long text costs the browser a second or more of laying out once it
  // changes: the new picture comes first, then the editor, which waits
  // unchanged and takes no typing meanwhile. (Made read-only, it would be
  // laid out again before the picture.)
  bewerkerWacht = true;
  wachtOpBeeld(lezing).then(() => setTimeout(() => {
    bewerkerWacht = false;
    zetInBewerker(nieuw);
    eigenUndo = { voor: oud, na: nieuw };
  }));
  return lezing;
}
let bewerkerWacht = false;
veld.addEventListener('beforeinput', (e) => {
  if (bewerkerWacht)
    e.preventDefault();
});

function zetInBewerker(nieuw) {
  const oud = veld.value;
  const n = Math.min(oud.length, nieuw.length);
  let begin = 0;
  while (begin < n && oud.charCodeAt(begin) === nieuw.charCodeAt(begin))
    ++begin;
  let eind = 0;
  while (eind < n - begin && oud.charCodeAt(oud.length - 1 - eind) === nieuw.charCodeAt(nieuw.length - 1 - eind))
    ++eind;
  const klein = oud.length < undoGrens;
  const scroll = klein ? veld.scrollTop : 0;
  tekstVervangen = true;
  try {
    // The editor has the focus afterwards, so that Ctrl+Z there takes the edit back.
    veld.focus({ preventScroll: true });
    if (oud.length < undoGrens) {
      veld.setSelectionRange(begin, oud.length - eind);
      document.execCommand('insertText', false, nieuw.slice(begin, nieuw.length - eind));
    }
    if (veld.value !== nieuw)
      veld.setRangeText(nieuw.slice(begin, nieuw.length - eind), begin, oud.length - eind, 'end');
  } finally {
    tekstVervangen = false;
  }
  // Reading the scroll position of a long text forces its whole layout at once.
  if (klein)
    veld.scrollTop = scroll;
  werkBewerkerBij(true);
  bewaarLokaal();
}

veld.addEventListener('keydown', (e) => {
  if (eigenUndo && (e.ctrlKey || e.metaKey) && !e.shiftKey && e.key.toLowerCase() === 'z') {
    const { voor, na } = eigenUndo;
    eigenUndo = null;
    if (veld.value !== na)
      return;
    e.preventDefault();
    zetInBewerker(voor);
    bron.bewerkt = true;
    vraagLezing();
  }
});

// ---------------------------------------------------------------- start

// Questions to the worker whose answers come back as the worker's own
// messages: each carries a number, and its answer the same. `vraag` sends
// one and gives a promise of its answer; `antwoord` takes every answer.
function vraagpost() {
  let volgnummer = 0;
  const wachtend = new Map();
  return {
    vraag(bericht) {
      bericht.volgnummer = ++volgnummer;
      return new Promise((klaar) => {
        wachtend.set(bericht.volgnummer, klaar);
        werker.postMessage(bericht);
      });
    },
    antwoord(b) {
      const klaar = wachtend.get(b.volgnummer);
      wachtend.delete(b.volgnummer);
      if (klaar)
        klaar(b);
    },
  };
}

window.tijdweg = { metingen, laadAdres, gaNaar, selecteer, vraagLezing,
  alsTekst: (s) => bytesAlsTekst(s, bron.codering), pauze, bewerkbaar, vervangBytes, zetToestand,
  stuurNaarWerker: (bericht) => werker.postMessage(bericht), vraagpost,
  wachtOpBeeld };

async function begin() {
  startWerker();
  // Offline after the first visit, where the browser allows it (not from a
  // file:// address).
  if ('serviceWorker' in navigator && location.protocol.startsWith('http'))
    navigator.serviceWorker.register('offline.js').catch(() => {});
  let lijst = [];
  try {
    lijst = await (await fetch('voorbeelden/lijst.json')).json();
  } catch (e) {
    // The examples are missing from this copy of the site; nothing else is.
  }
  for (const naam of lijst) {
    const optie = document.createElement('option');
    optie.value = optie.textContent = naam;
    $('voorbeelden').appendChild(optie);
  }
  document.body.dataset.stand = 'klaar';
  const adres = new URLSearchParams(location.search).get('file');
  if (adres) {
    await laadAdres(adres);
    return;
  }
  let bewaard = null;
  try {
    bewaard = JSON.parse(localStorage.getItem(bewaarsleutel));
  } catch (e) {
    bewaard = null;
  }
  if (bewaard && typeof bewaard.tekst === 'string') {
    zetTekst(bewaard.naam, codeer(bewaard.tekst, bewaard.codering) ?? codeer(bewaard.tekst, 'utf-8'),
      bewaard.voorbeeld || '');
  } else if (lijst.length) {
    const eerste = lijst.includes('voorbeeld.txt') ? 'voorbeeld.txt' : lijst[0];
    $('voorbeelden').value = eerste;
    laadAdres('voorbeelden/' + eerste, eerste);
  }
}

begin();
