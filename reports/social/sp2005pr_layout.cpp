// The annex form from 2005: section 1 with the employer's identification and the period
// at the head of every page, eight employee boxes of three lines (identification and
// days, sickness and old-age, invalidity, unemployment and accident), and section 3 with
// the signatures and the page number at the foot of every page.
#include "reports/social/social_blocks.h"
#include "reports/report_fonts.h"
#include "reports/social/sp2005pr.h"

namespace tarix::reports::SP2005PR {

using namespace Qt::Literals::StringLiterals;
using namespace tarix::reports::social;
using rpt::label;

namespace {

// The page's parts: the head, one employee's box and the foot. Eight boxes fit between
// head and foot, a ninth does not, so every page holds eight employees.
constexpr double kHeadHeight = 41;
// The box holds the 0.8 offset plus three cell lines of 7 (0.8 + 21 = 21.8). Head 41 + 8 × 23 +
// foot 44 gives 269, and a ninth box would raise it to 292.
constexpr double kBoxHeight = 23;
constexpr double kFootHeight = 44;
constexpr double kCellHeight = 7;   // one caption with its value

// One caption-and-value cell of a box line; cellRow places cells left to right by their widths.
struct Cell {
    const char16_t *caption;
    const char16_t *pole;     // a field of the employee's record, empty: the running number
    double width;
    bool isAmount;                // an amount, followed by "Sk"
};

// Caption over a framed value at (x, y).
void cell(std::vector<rpt::LayoutItem> &items, const Cell &b, double x, double y)
{
    // An empty pole names the controls "poradie" and shows the detail's running number instead of
    // a field. At most one cell of a box may leave pole empty, or the control names repeat.
    const QString pole = QString::fromUtf16(b.pole);
    const QString meno = pole.isEmpty() ? u"poradie"_s : pole;
    // The caption is 2.6 high at the top, and the frame runs from y+2.8 to y+7, so one cell fills
    // kCellHeight exactly.
    items.push_back(label(u"QRL_"_s + meno, {x + 0.5, y + 0.2, b.width - 1, 2.6}, QString::fromUtf16(b.caption), kNarrow6));
    items.push_back(rpt::rectangle(u"QRS_"_s + meno, {x, y + 2.8, b.width, 4.2}));
    // Amounts leave 6 for "Sk": at width 30 the value spans x+1 to x+25 and "Sk" x+25 to x+29.5.
    // Other values span x+1 to x+width-1.
    const double w = b.isAmount ? b.width - 6 : b.width - 2;
    // Amounts and the running number are right-aligned; texts are left-aligned.
    const Qt::Alignment a = b.isAmount || pole.isEmpty() ? Qt::AlignRight : Qt::AlignLeft;
    // Fields get a database text, and amounts also get the display pattern "0".
    if (pole.isEmpty())
        items.push_back(rpt::sysData(u"QRSysData_poradie"_s, {x + 1, y + 3.1, w, 3.6}, rpt::SysDataKind::DetailNumber,
                                     kArial8, {}, a));
    else
        items.push_back(rpt::dbText(u"QRDB_"_s + pole, {x + 1, y + 3.1, w, 3.6}, pole, kArial8, a,
                                    b.isAmount ? u"0"_s : QString()));
    // The "Sk" label is named after the field, so each amount field may appear only once per box.
    if (b.isAmount)
        items.push_back(label(u"QRL_Sk_"_s + pole, {x + b.width - 5, y + 3.4, 4.5, 3}, u"Sk"_s, kArial6));
}

// Lays cells from x = 0, each starting where the previous one ends. Each row below adds up to 190:
// 16 + 34 + 4 × 35, and 5 × 30 + 40 twice.
void cellRow(std::vector<rpt::LayoutItem> &items, std::initializer_list<Cell> bunky, double y)
{
    double x = 0;
    for (const Cell &b : bunky) {
        cell(items, b, x, y);
        x += b.width;
    }
}

} // namespace

// Builds the annex layout: a page header repeated on each page, a detail band printed once per
// employee record, and a page footer that carries the page number.
rpt::LayoutDesc layoutSP2005PR()
{
    rpt::LayoutDesc l;
    l.name = u"TReportSP2005PR"_s;
    l.title = u"Mesačný výkaz poistného a príspevkov - príloha"_s;
    l.previewZoom = 80;
    // Printed even with no employee rows, so a page with header and footer still appears.
    l.printIfEmpty = true;

    // The period and the two kind marks start with empty captions and tag 1, the same names and
    // tag the statement's form uses. They are built before the list so the tag can be set.
    rpt::ControlDesc obdobie = label(u"QR_OBDOBIE"_s, {146, 27.8, 42, 4.5}, {}, kArial9b);
    obdobie.tag = 1;
    rpt::ControlDesc riadny = label(u"QR_RIADNY"_s, {16, 27.8, 4, 4}, {}, kArial9b, Qt::AlignHCenter);
    riadny.tag = 1;
    rpt::ControlDesc opravny = label(u"QR_OPRAVNY"_s, {46, 27.8, 4, 4}, {}, kArial9b, Qt::AlignHCenter);
    opravny.tag = 1;

    // The firm's fields name their query ("Q1_."), while the detail cells below name the employee
    // record's fields bare.
    std::vector<rpt::LayoutItem> hlava{
        label(u"QRL_nadpis"_s, {0, 0, kPageWidth, 6}, u"MESAČNÝ VÝKAZ POISTNÉHO A PRÍSPEVKOV - príloha"_s, kArial12b,
              Qt::AlignHCenter),
        sectionRow(u"sekcia1"_s, u"*    1. Identifikácia zamestnávateľa"_s, 8),
        fieldBox(u"Názov zamestnávateľa"_s, u"Q1_.NAZOV"_s, 0, 14, 100),
        fieldBox(u"IČO"_s, u"Q1_.ICO"_s, 102, 14, 40),
        fieldBox(u"IČZ"_s, u"Q1_.ICZ"_s, 144, 14, 46),
        label(u"QRL_riadny"_s, {0, 27.8, 14, 4}, u"riadny"_s, kArial7),
        rpt::rectangle(u"QRS_riadny"_s, {15.5, 27.5, 5, 5}),
        riadny,
        label(u"QRL_opravny"_s, {28, 27.8, 16, 4}, u"opravný"_s, kArial7),
        rpt::rectangle(u"QRS_opravny"_s, {45.5, 27.5, 5, 5}),
        opravny,
        label(u"QRL_vyber"_s, {60, 27.8, 30, 4}, u"Výber poistného"_s, kArial7),
        rpt::rectangle(u"QRS_vyber"_s, {91.5, 27.5, 5, 5}),
        label(u"QRL_za_obdobie"_s, {122, 27.8, 21, 4}, u"za obdobie"_s, kArial7, Qt::AlignRight),
        rpt::rectangle(u"QRS_obdobie"_s, {144, 26.5, 46, 6}),
        obdobie,
        sectionRow(u"sekcia2"_s, u"*    2. Zoznam zamestnancov, vymeriavacie základy a odvedené poistné a príspevky"_s, 35),
    };

    // One frame around all three lines of the box, starting at 0.8 and 21 high.
    std::vector<rpt::LayoutItem> box{rpt::rectangle(u"QRS_zamestnanec"_s, {0, 0.8, kPageWidth, 3 * kCellHeight})};
    // First line, at y 0.8: running number, identification, children, days and the two "neplatí"
    // fields.
    cellRow(box,
           {{u"Por. číslo", u"", 16, false},
            {u"Rodné číslo", u"CALC_BORN_NUMB", 34, false},
            {u"Počet nezaopat. detí", u"poc_nezaop_deti", 35, false},
            {u"Počet kal. dní", u"v_dni", 35, false},
            {u"Poistné na IP neplatí", u"CALC_U_INVALID", 35, false},
            {u"Poistné na PvN neplatí", u"CALC_U_FONDZAM", 35, false}},
           0.8);
    // Second line, at y 7.8, all amounts: the sickness base and shares, then the shared base for
    // SP, SDS, IP and PvN, and the old-age shares.
    cellRow(box,
           {{u"Vym. základ pre NP", u"n_zaklad_np", 30, true},
            {u"NP zamestnávateľ", u"oz_nemoc", 30, true},
            {u"NP zamestnanec", u"o_nemoc", 30, true},
            {u"Vym. základ pre SP,SDS, IP a PvN", u"n_zaklad_dp", 40, true},
            {u"SP a SDS zamestnávateľ", u"oz_dochod", 30, true},
            {u"SP zamestnanec", u"o_dochod", 30, true}},
           0.8 + kCellHeight);
    // Third line, at y 14.8: the invalidity and unemployment shares, the accident base and the
    // employer's accident premium.
    cellRow(box,
           {{u"IP zamestnávateľ", u"oz_invalid", 30, true},
            {u"IP zamestnanec", u"o_invalid", 30, true},
            {u"PvN zamestnávateľ", u"oz_fondzam", 30, true},
            {u"PvN zamestnanec", u"o_fondzam", 30, true},
            {u"Vym. základ pre UP", u"n_zaklad_up", 40, true},
            {u"UP zamestnávateľ", u"oz_uraz", 30, true}},
           0.8 + 2 * kCellHeight);

    // The page number is a system field, so each page shows its own number, as the annex pages
    // require.
    std::vector<rpt::LayoutItem> pata{
        sectionRow(u"sekcia3"_s, u"*    3. Podpisy a odtlačky pečiatok"_s, 0),
        blank(u"vyplnil"_s, u"Formulár vyplnil:"_s, 0, 7, 90),
        label(u"QRL_cislo_strany"_s, {92, 7, 30, 3}, u"Číslo strany"_s, kArial6),
        rpt::rectangle(u"QRS_cislo_strany"_s, {92, 10, 30, 6}),
        rpt::sysData(u"QRSysData_strana"_s, {93, 10.8, 28, 4.5}, rpt::SysDataKind::PageNumber, kArial9, {},
                     Qt::AlignHCenter),
        blank(u"datum_vyplnenia"_s, u"Dátum vyplnenia formulára"_s, 124, 7, 32),
        blank(u"datum_prijatia"_s, u"Dátum prijatia formulára"_s, 158, 7, 32),
        rpt::rectangle(u"QRS_podpis1"_s, {0, 18, 93, 24}),
        label(u"QRL_podpis1"_s, {1, 34, 91, 3.5}, u"Podpis a odtlačok pečiatky"_s, kArial7, Qt::AlignHCenter),
        label(u"QRL_podpis1b"_s, {1, 37.5, 91, 3.5}, u"zamestnávateľa alebo registrujúcej FO"_s, kArial7,
              Qt::AlignHCenter),
        rpt::rectangle(u"QRS_podpis2"_s, {97, 18, 93, 24}),
        label(u"QRL_podpis2"_s, {98, 34, 91, 3.5}, u"Podpis a odtlačok pečiatky"_s, kArial7, Qt::AlignHCenter),
        label(u"QRL_podpis2b"_s, {98, 37.5, 91, 3.5}, u"Sociálnej poisťovne"_s, kArial7, Qt::AlignHCenter),
    };

    // The three band heights come from the constants above, which fix eight boxes per page,
    // matching kEmployeesPerPage.
    l.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::PageHeader, .name = u"PageHeaderBand1"_s, .height = kHeadHeight,
                                    .items = std::move(hlava)});
    l.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::Detail, .name = u"DetailBand1"_s, .height = kBoxHeight,
                                    .items = std::move(box)});
    l.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::PageFooter, .name = u"PageFooterBand1"_s, .height = kFootHeight,
                                    .items = std::move(pata)});
    return l;
}

} // namespace tarix::reports::SP2005PR
