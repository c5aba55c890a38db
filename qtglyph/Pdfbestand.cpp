/*
 * Writes a PDF's objects one after another through a buffer to the device, noting the byte offset
 * where each begins, and ends with the table of those offsets. Page content takes a longer way: a
 * piece gets its number at once, is compressed in the background and waits in a queue that is
 * written strictly from the front. Other objects drain that queue first, so their place does not
 * depend on how fast the threads run. Failures set one flag that stays set, and the caller learns
 * of them from the closing call, which must come last.
 */
#include "qtglyph/Pdfbestand.h"

#include <QIODevice>

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <future>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace tijdweg {

namespace {

constexpr std::size_t bufferGrootte = std::size_t{1} << 20;

// The data compressed by zlib at `niveau`, or nothing when zlib fails.
std::optional<std::string> pers(std::string_view data, int niveau)
{
    z_stream zlib{};
    // zlib counts in 32 bits.
    if (data.size() > std::size_t{1} << 30 || deflateInit(&zlib, niveau) != Z_OK)
        return std::nullopt;
    // deflateBound gives the worst-case size, so a single call with Z_FINISH has room for the
    // whole stream; any outcome but Z_STREAM_END counts as a failure.
    std::string uit(deflateBound(&zlib, static_cast<uLong>(data.size())), '\0');
    zlib.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zlib.avail_in = static_cast<uInt>(data.size());
    zlib.next_out = reinterpret_cast<Bytef*>(uit.data());
    zlib.avail_out = static_cast<uInt>(uit.size());
    const int uitkomst = deflate(&zlib, Z_FINISH);
    // avail_out is what was left unused: of 1013 bytes with 900 left over, 113 are kept.
    uit.resize(uit.size() - zlib.avail_out);
    deflateEnd(&zlib);
    if (uitkomst != Z_STREAM_END)
        return std::nullopt;
    return uit;
}

} // namespace

void pdfGetal(std::string& uit, std::int64_t waarde)
{
    char buffer[24];
    const auto [eind, fout] = std::to_chars(buffer, buffer + sizeof buffer, waarde);
    uit.append(buffer, eind);
}

void pdfGetal(std::string& uit, double waarde, int decimalen)
{
    // A PDF has no notation for infinity or NaN.
    if (!std::isfinite(waarde))
        waarde = 0;
    char buffer[64];
    auto [eind, fout] = std::to_chars(buffer, buffer + sizeof buffer, waarde, std::chars_format::fixed, decimalen);
    // In fixed notation a value such as 1e100 does not fit the 64 characters; it too becomes 0.
    if (fout != std::errc()) {
        uit += '0';
        return;
    }
    char* punt = std::find(buffer, eind, '.');
    if (punt != eind) {
        // Zeros are cut only behind a point, so 100 written without decimals stays 100. With four
        // decimals, 12.5000 becomes 12.5, and 3.0000 loses its zeros and then its point.
        while (eind[-1] == '0')
            --eind;
        if (eind[-1] == '.')
            --eind;
    }
    // With four decimals -0.00001 comes out as -0.0000, which the trimming above turns into -0.
    if (std::string_view(buffer, eind) == "-0")
        uit += '0';
    else
        uit.append(buffer, eind);
}

void pdfTekst(std::string& uit, std::u32string_view tekst)
{
    bool ascii = true;
    for (const char32_t c : tekst)
        ascii = ascii && c >= 0x20 && c < 0x7F;
    if (ascii) {
        uit += '(';
        for (const char32_t c : tekst) {
            if (c == '(' || c == ')' || c == '\\')
                uit += '\\';
            uit += static_cast<char>(c);
        }
        uit += ')';
        return;
    }
    uit += "<FEFF";
    std::u32string schoon(tekst);
    for (char32_t& c : schoon)
        if (!inUtf16(c))
            c = 0xFFFD;
    pdfUtf16Hex(uit, schoon);
    uit += '>';
}

void pdfHex4(std::string& uit, std::uint32_t waarde)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    for (int schuif = 12; schuif >= 0; schuif -= 4)
        uit += hex[(waarde >> schuif) & 15];
}

void pdfUtf16Hex(std::string& uit, std::u32string_view tekens)
{
    for (const char32_t c : tekens) {
        // For U+1F600 the remainder is F600: its upper bits, 3D, give D83D and its lower ten, 200,
        // give DE00.
        if (c >= 0x10000) {
            pdfHex4(uit, 0xD800 + ((c - 0x10000) >> 10));
            pdfHex4(uit, 0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            pdfHex4(uit, c);
        }
    }
}

// A piece of content being compressed on a thread of its own.
struct Pdfbestand::Stuk {
    int nummer = 0;
    std::future<std::optional<std::string>> gepakt;
};

Pdfbestand::Pdfbestand(QIODevice& uit) : uit_(uit)
{
    // The second line's bytes above 127 mark the file as binary.
    schrijf("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

// A piece still being compressed is waited for by its future.
Pdfbestand::~Pdfbestand() = default;

int Pdfbestand::reserveer()
{
    // Object numbers count from 1. An offset of 0 can stand for an object not yet written, because
    // the header already takes up the start of the file.
    plekken_.push_back(0);
    return static_cast<int>(plekken_.size());
}

void Pdfbestand::begin(int nummer)
{
    // The offset counts the bytes handed to the device and those still in the buffer, so it must
    // be taken before the object's first byte is added.
    plekken_[static_cast<std::size_t>(nummer) - 1] = geschreven_ + buffer_.size();
    std::string kop;
    pdfGetal(kop, std::int64_t{nummer});
    kop += " 0 obj\n";
    schrijf(kop);
}

void Pdfbestand::object(int nummer, std::string_view inhoud)
{
    schrijfKlaar(true);
    begin(nummer);
    schrijf(inhoud);
    schrijf("\nendobj\n");
}

void Pdfbestand::schrijfStroom(int nummer, std::string_view woordenboek, const std::string& gepakt)
{
    begin(nummer);
    std::string kop = "<< /Length ";
    // The length is that of the compressed bytes; the newline before endstream is not part of it.
    pdfGetal(kop, static_cast<std::int64_t>(gepakt.size()));
    kop += " /Filter /FlateDecode";
    if (!woordenboek.empty()) {
        kop += ' ';
        kop += woordenboek;
    }
    kop += " >>\nstream\n";
    schrijf(kop);
    schrijf(gepakt);
    schrijf("\nendstream\nendobj\n");
}

void Pdfbestand::stroom(int nummer, std::string_view woordenboek, std::string_view data, int niveau)
{
    schrijfKlaar(true);
    const std::optional<std::string> gepakt = pers(data, niveau);
    if (!gepakt) {
        fout_ = true;
        return;
    }
    schrijfStroom(nummer, woordenboek, *gepakt);
}

int Pdfbestand::inhoud(std::string stuk)
{
    auto nieuw = std::make_unique<Stuk>();
    // The number and the place in the page's list are settled here, on the caller's side, before
    // any compressing, so they follow the order of the calls.
    nieuw->nummer = reserveer();
    const int nummer = nieuw->nummer;
    inhoudStromen_.push_back(nummer);
    // The task holds the text through a shared pointer, so copying the task does not copy the
    // text, and the second attempt below still has it when no thread could be started.
    const auto data = std::make_shared<const std::string>(std::move(stuk));
    const auto werk = [data] { return pers(*data, compressie); };
    try {
        nieuw->gepakt = std::async(std::launch::async, werk);
    } catch (const std::system_error&) {
        // No thread to be had: compressed when it is written.
        nieuw->gepakt = std::async(std::launch::deferred, werk);
    }
    wachtend_.push_back(std::move(nieuw));
    schrijfKlaar(false);
    return nummer;
}

void Pdfbestand::hergebruik(std::span<const int> stromen)
{
    inhoudStromen_.insert(inhoudStromen_.end(), stromen.begin(), stromen.end());
}

// Writes the pieces that are compressed, in order; with `alles` waits for
// every one. While more pieces are being compressed than there are cores,
// the maker of the next waits for the first.
void Pdfbestand::schrijfKlaar(bool alles)
{
    // Asked once: the answer is read from the system's files each time.
    static const std::size_t kernen = std::max(1u, std::thread::hardware_concurrency());
    std::size_t klaar = 0;
    for (; klaar < wachtend_.size(); ++klaar) {
        Stuk& stuk = *wachtend_[klaar];
        // With 4 cores and 6 pieces waiting, the first two are waited for; from the third on, 4
        // are left and a piece is written only if it is ready.
        const bool moet = alles || wachtend_.size() - klaar > kernen;
        // Stopping at the first unfinished piece keeps the order, even if later ones are done. A
        // deferred piece never reports ready here: it stays until it must be written, and get()
        // then compresses it on this thread.
        if (!moet && stuk.gepakt.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            break;
        const std::optional<std::string> gepakt = stuk.gepakt.get();
        if (gepakt)
            schrijfStroom(stuk.nummer, {}, *gepakt);
        else
            fout_ = true;
    }
    wachtend_.erase(wachtend_.begin(), wachtend_.begin() + static_cast<std::ptrdiff_t>(klaar));
}

std::vector<int> Pdfbestand::eindInhoud()
{
    // The list is left empty, ready for the next page.
    return std::exchange(inhoudStromen_, {});
}

void Pdfbestand::schrijf(std::string_view data)
{
    buffer_ += data;
    if (buffer_.size() >= bufferGrootte)
        leeg();
}

void Pdfbestand::leeg()
{
    // A short write counts as a failure too, and after a failure nothing more goes to the device.
    // The count below goes on regardless, so the buffer can be emptied as usual.
    if (!fout_ && !buffer_.empty() &&
        uit_.write(buffer_.data(), static_cast<qint64>(buffer_.size())) != static_cast<qint64>(buffer_.size()))
        fout_ = true;
    geschreven_ += buffer_.size();
    buffer_.clear();
}

bool Pdfbestand::sluit(int catalogus, int info)
{
    schrijfKlaar(true);
    // Taken once the waiting pieces are out and before the table is added: this is where startxref
    // must point.
    const std::uint64_t xref = geschreven_ + buffer_.size();
    std::string tabel = "xref\n0 ";
    pdfGetal(tabel, static_cast<std::int64_t>(plekken_.size() + 1));
    tabel += "\n0000000000 65535 f \n";
    for (const std::uint64_t plek : plekken_) {
        if (plek == 0)
            fout_ = true;
        char regel[32];
        // Each entry is 20 bytes: ten digits, the generation, its kind and an end of line of two.
        std::snprintf(regel, sizeof regel, "%010llu 00000 n \n", static_cast<unsigned long long>(plek));
        tabel += regel;
    }
    tabel += "trailer\n<< /Size ";
    pdfGetal(tabel, static_cast<std::int64_t>(plekken_.size() + 1));
    tabel += " /Root ";
    pdfGetal(tabel, std::int64_t{catalogus});
    tabel += " 0 R /Info ";
    pdfGetal(tabel, std::int64_t{info});
    tabel += " 0 R >>\nstartxref\n";
    pdfGetal(tabel, static_cast<std::int64_t>(xref));
    tabel += "\n%%EOF\n";
    schrijf(tabel);
    leeg();
    return !fout_;
}

} // namespace tijdweg
