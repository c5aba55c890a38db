#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QIODevice;

namespace tijdweg {

// Numbers as a PDF writes them: whole numbers as they are, others with at
// most `decimalen` decimals and no trailing zeros.
void pdfGetal(std::string& uit, std::int64_t waarde);
void pdfGetal(std::string& uit, double waarde, int decimalen = 4);

// Four hexadecimal digits (upper case) of the low 16 bits of `waarde`.
void pdfHex4(std::string& uit, std::uint32_t waarde);

// Whether UTF-16 can hold a character: no surrogate, at most U+10FFFF.
constexpr bool inUtf16(char32_t c)
{
    return !(c >= 0xD800 && c < 0xE000) && c <= 0x10FFFF;
}

// The characters as UTF-16BE in hex, a character beyond U+FFFF as its
// surrogate pair; every character must be one UTF-16 can hold.
void pdfUtf16Hex(std::string& uit, std::u32string_view tekens);

// Text as a PDF string: a literal one with ( ) \ escaped when it is
// printable ASCII, otherwise UTF-16BE with a byte order mark in hex.
// Characters UTF-16 cannot hold become U+FFFD.
void pdfTekst(std::string& uit, std::u32string_view tekst);

// The objects of a PDF file, written to `uit` as they come, then the cross
// reference table that finds them. Streams are compressed with zlib; a
// page's content, the bulk of the file, in pieces compressed side by side
// on the machine's cores while the next piece is made.
class Pdfbestand {
public:
    // Content is compressed at this level: the fastest, whose files stay
    // well under 8 bytes per line drawn.
    static constexpr int compressie = 1;

    explicit Pdfbestand(QIODevice& uit);
    ~Pdfbestand();
    Pdfbestand(const Pdfbestand&) = delete;
    Pdfbestand& operator=(const Pdfbestand&) = delete;

    // A number for an object written later.
    int reserveer();

    // An object that is not a stream: its number and what it holds.
    void object(int nummer, std::string_view inhoud);

    // A stream: `woordenboek` holds the entries of its dictionary beside
    // /Length and /Filter; `niveau` is zlib's level.
    void stroom(int nummer, std::string_view woordenboek, std::string_view data, int niveau = compressie);

    // The next piece of a page's content, which ends between two
    // operators; each becomes a stream of its own, whose number it gives.
    int inhoud(std::string stuk);
    // Streams of content given before, the page's content going on with
    // them: what several pages draw alike is written once.
    void hergebruik(std::span<const int> stromen);
    // The streams of the content so far, in order: the page's /Contents.
    // The next page is made while they are still being compressed; any
    // other object is written after every one of them, so that the file
    // is the same however fast they are.
    std::vector<int> eindInhoud();

    // The cross reference table and the trailer. False when anything could
    // not be written, or an object reserved was never written.
    bool sluit(int catalogus, int info);

private:
    struct Stuk;

    void schrijf(std::string_view data);
    void leeg();
    void begin(int nummer);
    void schrijfStroom(int nummer, std::string_view woordenboek, const std::string& gepakt);
    void schrijfKlaar(bool alles);

    QIODevice& uit_;
    bool fout_ = false;
    std::string buffer_;
    std::uint64_t geschreven_ = 0;  // bytes before the buffer's
    std::vector<std::uint64_t> plekken_;  // by object number - 1; 0 not yet written
    std::vector<std::unique_ptr<Stuk>> wachtend_;  // pieces being compressed, in order
    std::vector<int> inhoudStromen_;  // the page's, in order, written or not
};

} // namespace tijdweg
