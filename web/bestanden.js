// The files of the page: a text's bytes read and written in its encoding,
// a file opened or loaded from an address of the page's own site, and a
// picture or text offered for saving. Loaded before pagina.js, whose editor
// and messages these call.
'use strict';

// cp1252, the table of the bytes 0x80 to 0x9F, comes from tekens1252.js.

function decodeer(bytes) {
  try {
    return { tekst: new TextDecoder('utf-8', { fatal: true, ignoreBOM: true }).decode(bytes), codering: 'utf-8' };
  } catch (e) {
    // Not UTF-8: the single-byte code page the labels use too.
    return { tekst: decodeerAls(bytes, 'windows-1252'), codering: 'windows-1252' };
  }
}

// A string whose characters are bytes (0 to 255), read in the file's encoding.
function bytesAlsTekst(s, codering) {
  return decodeerAls(Uint8Array.from(s, (c) => c.charCodeAt(0)), codering);
}

function decodeerAls(bytes, codering) {
  if (codering === 'utf-8')
    return new TextDecoder('utf-8', { ignoreBOM: true }).decode(bytes);
  let tekst = '';
  for (let i = 0; i < bytes.length; i += 8192) {
    const stuk = bytes.subarray(i, i + 8192);
    tekst += String.fromCharCode(...Array.from(stuk, (b) => (b >= 0x80 && b < 0xa0 ? cp1252[b - 0x80] : b)));
  }
  return tekst;
}

// The text's bytes in its encoding, or null where the code page lacks one
// of its characters: such a text is written in UTF-8, which holds them all
// and reads the same.
function codeer(tekst, codering) {
  if (codering === 'utf-8')
    return new TextEncoder().encode(tekst);
  const uit = new Uint8Array(tekst.length);
  for (let i = 0; i < tekst.length; ++i) {
    const c = tekst.charCodeAt(i);
    const j = cp1252.indexOf(c);
    if (j < 0 && c >= 256)
      return null;
    uit[i] = j >= 0 ? 0x80 + j : c;
  }
  return uit;
}

function basisnaam(naam) {
  return naam.replace(/\.[^.\/]*$/, '') || 'diagram';
}

function biedAan(blob, naam) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = naam;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 10000);
}

async function openBestand(bestand) {
  zetTekst(bestand.name, new Uint8Array(await bestand.arrayBuffer()));
}

// Counts the texts put in the editor: a load that ends after another text
// was put there is dropped, not shown over it.
let laadNummer = 0;

async function laadAdres(adres, naam) {
  const nummer = ++laadNummer;
  let url;
  try {
    url = new URL(adres, location.href);
  } catch (e) {
    toonLaadfout(`Ongeldig adres: ${adres}`);
    return;
  }
  // Only the page's own site: a link cannot make the page fetch elsewhere.
  if (url.origin !== location.origin) {
    toonLaadfout(`Alleen bestanden van deze site kunnen worden geladen, niet ${url.href}.`);
    return;
  }
  try {
    const antwoord = await fetch(url);
    if (!antwoord.ok)
      throw new Error(`${antwoord.status} ${antwoord.statusText}`);
    const bytes = new Uint8Array(await antwoord.arrayBuffer());
    if (nummer !== laadNummer)
      return;
    const voorbeelden = new URL('voorbeelden/', location.href).pathname;
    const bestand = decodeURIComponent(url.pathname.split('/').pop());
    zetTekst(naam || bestand || 'naamloos.txt', bytes,
      url.pathname.startsWith(voorbeelden) && [...$('voorbeelden').options].some((o) => o.value === bestand) ? bestand : '');
  } catch (e) {
    if (nummer === laadNummer)
      toonLaadfout(`Kan ${url.pathname} niet laden: ${e.message}`);
  }
}
