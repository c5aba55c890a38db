#include "qtglyph/Pdfbestand.h"

#include <QIODevice>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace tijdweg {

namespace {

constexpr std::size_t bufferGrootte = std::size_t{1} << 20;

void hex4(std::string& uit, std::uint32_t waarde)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    for (int schuif = 12; schuif >= 0; schuif -= 4)
        uit += hex[(waarde >> schuif) & 15];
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
    if (!std::isfinite(waarde))
        waarde = 0;
    char buffer[64];
    auto [eind, fout] = std::to_chars(buffer, buffer + sizeof buffer, waarde, std::chars_format::fixed, decimalen);
    if (fout != std::errc()) {
        uit += '0';
        return;
    }
    char* punt = std::find(buffer, eind, '.');
    if (punt != eind) {
        while (eind[-1] == '0')
            --eind;
        if (eind[-1] == '.')
            --eind;
    }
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
    for (char32_t c : tekst) {
        if ((c >= 0xD800 && c < 0xE000) || c > 0x10FFFF)
            c = 0xFFFD;
        if (c >= 0x10000) {
            hex4(uit, 0xD800 + ((c - 0x10000) >> 10));
            hex4(uit, 0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            hex4(uit, c);
        }
    }
    uit += '>';
}

Pdfbestand::Pdfbestand(QIODevice& uit) : uit_(uit)
{
    // The second line's bytes above 127 mark the file as binary.
    schrijf("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

Pdfbestand::~Pdfbestand()
{
    if (zlibOpen_)
        deflateEnd(&zlib_);
}

int Pdfbestand::reserveer()
{
    plekken_.push_back(0);
    return static_cast<int>(plekken_.size());
}

void Pdfbestand::begin(int nummer)
{
    plekken_[static_cast<std::size_t>(nummer) - 1] = geschreven_ + buffer_.size();
    std::string kop;
    pdfGetal(kop, std::int64_t{nummer});
    kop += " 0 obj\n";
    schrijf(kop);
}

void Pdfbestand::object(int nummer, std::string_view inhoud)
{
    begin(nummer);
    schrijf(inhoud);
    schrijf("\nendobj\n");
}

void Pdfbestand::beginStroom(int nummer, std::string_view woordenboek, int niveau)
{
    lengteObject_ = reserveer();
    begin(nummer);
    std::string kop = "<< /Length ";
    pdfGetal(kop, std::int64_t{lengteObject_});
    kop += " 0 R /Filter /FlateDecode";
    if (!woordenboek.empty()) {
        kop += ' ';
        kop += woordenboek;
    }
    kop += " >>\nstream\n";
    schrijf(kop);
    stroomBegin_ = geschreven_ + buffer_.size();
    zlib_ = z_stream{};
    zlibOpen_ = deflateInit(&zlib_, niveau) == Z_OK;
    if (!zlibOpen_)
        fout_ = true;
}

void Pdfbestand::pers(int stand)
{
    if (!zlibOpen_)
        return;
    gepakt_.resize(std::size_t{1} << 16);
    int uitkomst = Z_OK;
    do {
        zlib_.next_out = reinterpret_cast<Bytef*>(gepakt_.data());
        zlib_.avail_out = static_cast<uInt>(gepakt_.size());
        uitkomst = deflate(&zlib_, stand);
        schrijf(std::string_view(gepakt_.data(), gepakt_.size() - zlib_.avail_out));
    } while (zlib_.avail_out == 0 || (stand == Z_FINISH && uitkomst == Z_OK));
    if (uitkomst == Z_STREAM_ERROR)
        fout_ = true;
}

void Pdfbestand::stroom(std::string_view data)
{
    // zlib takes at most 4 GB at a time.
    while (!data.empty()) {
        const std::size_t deel = std::min<std::size_t>(data.size(), std::size_t{1} << 30);
        zlib_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        zlib_.avail_in = static_cast<uInt>(deel);
        pers(Z_NO_FLUSH);
        data.remove_prefix(deel);
    }
}

void Pdfbestand::eindStroom()
{
    zlib_.next_in = nullptr;
    zlib_.avail_in = 0;
    pers(Z_FINISH);
    if (zlibOpen_)
        deflateEnd(&zlib_);
    zlibOpen_ = false;
    std::string lengte;
    pdfGetal(lengte, static_cast<std::int64_t>(geschreven_ + buffer_.size() - stroomBegin_));
    schrijf("\nendstream\nendobj\n");
    object(lengteObject_, lengte);
}

void Pdfbestand::stroom(int nummer, std::string_view woordenboek, std::string_view data, int niveau)
{
    beginStroom(nummer, woordenboek, niveau);
    stroom(data);
    eindStroom();
}

void Pdfbestand::schrijf(std::string_view data)
{
    buffer_ += data;
    if (buffer_.size() >= bufferGrootte)
        leeg();
}

void Pdfbestand::leeg()
{
    if (!fout_ && !buffer_.empty() &&
        uit_.write(buffer_.data(), static_cast<qint64>(buffer_.size())) != static_cast<qint64>(buffer_.size()))
        fout_ = true;
    geschreven_ += buffer_.size();
    buffer_.clear();
}

bool Pdfbestand::sluit(int catalogus, int info)
{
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
