#include "diagram/Paginering.h"

#include <algorithm>

namespace tijdweg {

namespace {

// A time label's box reaches this far either side of its line.
constexpr std::int64_t labelHalf = 25;
// More pages than anyone prints: the split is refused, one page shows all.
constexpr std::int64_t meestePaginas = 1000;

Venster snij(Venster v, Afmeting maat)
{
    v.links = std::clamp<std::int64_t>(v.links, 0, maat.breedte);
    v.rechts = std::clamp<std::int64_t>(v.rechts, v.links, maat.breedte);
    v.boven = std::clamp<std::int64_t>(v.boven, 0, maat.hoogte);
    v.onder = std::clamp<std::int64_t>(v.onder, v.boven, maat.hoogte);
    return v;
}

Pagina heelBeeld(Afmeting maat, const Instellingen& s)
{
    return Pagina{maat.breedte, maat.hoogte, s.beginMinuut, s.eindMinuut, {Stuk{Venster{0, 0, maat.breedte, maat.hoogte}, 0, 0}}};
}

} // namespace

std::vector<Pagina> verdeelOverPaginas(Afmeting maat, const Instellingen& s, std::int32_t urenPerPagina)
{
    const std::int64_t ppm = s.pixelsPerMinuut;
    const std::int64_t minuten = std::int64_t{s.eindMinuut} - s.beginMinuut;
    const std::int64_t perPagina = std::int64_t{urenPerPagina} * 60;
    const std::int64_t ml = s.margeLinks;
    const std::int64_t mb = s.margeBoven;
    if (urenPerPagina <= 0 || ppm <= 0 || minuten <= perPagina || ml < labelHalf || ml >= maat.breedte || mb < 0 ||
        mb >= maat.hoogte || (minuten + perPagina - 1) / perPagina > meestePaginas)
        return {heelBeeld(maat, s)};

    std::vector<Pagina> paginas;
    for (std::int64_t begin = 0; begin < minuten; begin += perPagina) {
        const std::int64_t eind = std::min(begin + perPagina, minuten);
        // The columns of the page's hours, its last hour line included: the
        // next page starts with that same line.
        const std::int64_t a = ml + begin * ppm;
        const std::int64_t b = std::min<std::int64_t>(ml + eind * ppm + 1, maat.breedte);
        if (a >= maat.breedte)
            break;
        // Beside the last line, the time labels' band reaches as far as its label.
        const std::int64_t bLabels = std::min<std::int64_t>(b + (b < maat.breedte ? labelHalf : 0), maat.breedte);
        Pagina p;
        p.beginMinuut = static_cast<std::int32_t>(s.beginMinuut + begin);
        p.eindMinuut = static_cast<std::int32_t>(s.beginMinuut + eind);
        p.breedte = ml + (bLabels - a);
        p.hoogte = maat.hoogte;
        // The station labels, left of the first time label's box; below the
        // time labels' band, up to the diagram.
        p.stukken.push_back(Stuk{snij(Venster{0, 0, ml - labelHalf, maat.hoogte}, maat), 0, 0});
        p.stukken.push_back(Stuk{snij(Venster{ml - labelHalf, mb, ml, maat.hoogte}, maat), ml - labelHalf, mb});
        // The page's hours: the time labels' band with the whole box of the
        // first label, and the diagram itself.
        p.stukken.push_back(Stuk{snij(Venster{a - labelHalf, 0, bLabels, mb}, maat), ml - labelHalf, 0});
        p.stukken.push_back(Stuk{snij(Venster{a, mb, b, maat.hoogte}, maat), ml, mb});
        paginas.push_back(std::move(p));
    }
    if (paginas.empty())
        return {heelBeeld(maat, s)};
    return paginas;
}

std::string tijdTekst(std::int32_t minuut)
{
    const std::int64_t m = minuut;
    const std::int64_t uren = (m >= 0 ? m : m - 59) / 60;
    const std::int64_t rest = m - uren * 60;
    std::string tekst = std::to_string(uren) + ':';
    if (rest < 10)
        tekst += '0';
    return tekst + std::to_string(rest);
}

std::string titelVan(std::string_view inhoud)
{
    while (!inhoud.empty()) {
        const std::size_t einde = inhoud.find('\n');
        const std::string_view regel = inhoud.substr(0, einde);
        inhoud.remove_prefix(einde == std::string_view::npos ? inhoud.size() : einde + 1);
        // Blanks and control characters at both ends do not count; a line
        // left empty ends the header.
        const auto teken = [](char c) { return static_cast<unsigned char>(c) > ' '; };
        const auto begin = std::find_if(regel.begin(), regel.end(), teken);
        const auto eind = std::find_if(regel.rbegin(), regel.rend(), teken).base();
        if (begin >= eind)
            return {};
        std::string kern(begin, eind);
        if (kern.starts_with("\xEF\xBB\xBF"))
            kern.erase(0, 3);
        if (!kern.empty() && kern[0] != '#')
            return kern;
    }
    return {};
}

std::string paginaBereik(const Pagina& pagina)
{
    return tijdTekst(pagina.beginMinuut) + "\xE2\x80\x93" + tijdTekst(pagina.eindMinuut);
}

std::optional<Papier> papierVanNaam(std::string_view naam)
{
    static constexpr std::pair<std::string_view, Papier> namen[] = {
        {"A4", Papier::A4}, {"A3", Papier::A3}, {"A2", Papier::A2}, {"A1", Papier::A1}, {"A0", Papier::A0}};
    for (const auto& [n, p] : namen)
        if (n == naam)
            return p;
    return std::nullopt;
}

} // namespace tijdweg
