// The objects of a PDF file as Pdfbestand writes them: the streams of a
// page's content in the order they were given, a stream given before named
// again where a page draws the same, and each written once.

#include "qtglyph/Pdfbestand.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <zlib.h>

#include <string>
#include <vector>

namespace tijdweg {
namespace {

// The file with each stream's data inflated and its length left out, up
// to its cross reference table.
std::string leesbaar(const std::string& pdf)
{
    const std::string kop = "<< /Length ";
    std::string uit;
    std::size_t plek = 0;
    for (std::size_t lengte = pdf.find(kop); lengte != std::string::npos; lengte = pdf.find(kop, plek)) {
        const std::size_t cijfers = lengte + kop.size();
        std::size_t eind = cijfers;
        const std::size_t n = std::stoull(pdf.substr(cijfers), &eind);
        const std::size_t data = pdf.find("stream\n", cijfers) + 7;
        uit += pdf.substr(plek, lengte - plek) + "<<" + pdf.substr(cijfers + eind, data - cijfers - eind);
        std::string ontpakt(1 << 16, '\0');
        uLongf grootte = static_cast<uLongf>(ontpakt.size());
        if (uncompress(reinterpret_cast<Bytef*>(ontpakt.data()), &grootte,
                       reinterpret_cast<const Bytef*>(pdf.data() + data), static_cast<uLong>(n)) != Z_OK)
            return uit + "(not zlib)";
        uit += ontpakt.substr(0, grootte);
        plek = data + n;
    }
    return uit + pdf.substr(plek, pdf.find("xref\n", plek) - plek);
}

TEST(Pdfbestand, InhoudInVolgordeEnGedeeldeStromenEenmaal)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Pdfbestand bestand(buffer);
    const int catalogus = bestand.reserveer();
    const int info = bestand.reserveer();

    // The first page: its margin a stream of its own, then the rest.
    const int voor = bestand.inhoud("q\n");
    const int marge = bestand.inhoud("0 0 m\n10 0 l\nS\n");
    const int rest = bestand.inhoud("Q\n");
    EXPECT_EQ(bestand.eindInhoud(), (std::vector<int>{voor, marge, rest}));

    // The second page names the margin again, between streams that may
    // still be being compressed; many pieces before it, so that they are.
    std::vector<int> verwacht;
    std::string groot;
    for (int i = 0; i < 2000; ++i)
        groot += std::to_string(i) + " 0 m\n" + std::to_string(i) + " 9 l\nS\n";
    for (int i = 0; i < 20; ++i)
        verwacht.push_back(bestand.inhoud(groot));
    const std::vector<int> gedeeld{marge};
    bestand.hergebruik(gedeeld);
    verwacht.push_back(marge);
    verwacht.push_back(bestand.inhoud("1 0 0 RG\n"));
    EXPECT_EQ(bestand.eindInhoud(), verwacht);

    bestand.object(catalogus, "<< /Type /Catalog >>");
    bestand.object(info, "<< >>");
    ASSERT_TRUE(bestand.sluit(catalogus, info));

    std::string streams;
    for (int i = 0; i < 20; ++i)
        streams += std::to_string(6 + i) + " 0 obj\n<< /Filter /FlateDecode >>\nstream\n" + groot + "\nendstream\nendobj\n";
    EXPECT_EQ(leesbaar(buffer.data().toStdString()),
              "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"
              "3 0 obj\n<< /Filter /FlateDecode >>\nstream\nq\n\nendstream\nendobj\n"
              "4 0 obj\n<< /Filter /FlateDecode >>\nstream\n0 0 m\n10 0 l\nS\n\nendstream\nendobj\n"
              "5 0 obj\n<< /Filter /FlateDecode >>\nstream\nQ\n\nendstream\nendobj\n" +
                  streams +
                  "26 0 obj\n<< /Filter /FlateDecode >>\nstream\n1 0 0 RG\n\nendstream\nendobj\n"
                  "1 0 obj\n<< /Type /Catalog >>\nendobj\n"
                  "2 0 obj\n<< >>\nendobj\n");
}

} // namespace
} // namespace tijdweg
