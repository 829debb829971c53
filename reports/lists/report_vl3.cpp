/*
 * Builds the one-page wage recapitulation and fills it. layoutVL3 lays out a page header and one
 * detail band whose controls come from vl3Block: a left block of incomes and tax, and four right
 * blocks stacked under each other. TReportVL3's constructor builds the form from that layout and
 * tells it which fields Q0_ will carry. Nastav_parametre must run before Otvor_data, because
 * Otvor_data reads the stored range to set the run-time captions and to fetch the sums through
 * wage_recap::wageRecap. Otvor_data puts those sums into Q0_ as at most one row, and Zatvor_data
 * empties Q0_ again.
 */
#include "reports/lists/report_vl3.h"

#include "core/session.h"
#include "platform/db/session.h"
#include "platform/db/sql_result.h"
#include "reports/lists/report_list.h"

namespace tarix::reports {

using namespace Qt::Literals::StringLiterals;
using namespace pay_lists;

namespace pay_lists {
namespace {

// One printed line. Every caption and value row of a block moves y down by this, and a head row
// moves it by this plus 0.6.
constexpr double kLineHeight = 3.6;
constexpr double kLeftBlock = 0;       // left block
// A block is 56 for captions, 14 for hours and 22 for amounts, so 92 wide. The right block
// therefore spans 98 to 190, the width of the page header's rule, and the left block ends at 92.
constexpr double kRightBlock = 98;     // right block
constexpr double kTop = 0;

// A line of a block: caption, an optional hours value and the amount; a value with an
// operator is an expression over the row, else a field.
struct RecapLine {
    QString caption;
    QString hours;
    QString amount;
    bool bold = false;
    // A non-empty name replaces the generated label name and marks the label with tag 1.
    // Otvor_data finds such labels by this name and gives them their caption.
    QString name{};                // the caption's name when set at run time
};

rpt::ControlDesc valueControl(const QString &name, rpt::Box box, const QString &text, const QString &mask, bool tucne)
{
    // Any '+' or '-' makes the text an expression. So "n_pn1+n_pn2" and
    // "calc_dan_nedoplatok-calc_dan_preplatok" are evaluated over the row, while "n_netto" is
    // bound as a plain field.
    const bool vyraz = text.contains(u'+') || text.contains(u'-');
    rpt::ControlDesc c = vyraz ? rpt::expression(name, box, text, narrowFont(7.5, tucne), Qt::AlignRight, mask)
                               : rpt::dbText(name, box, text, narrowFont(7.5, tucne), Qt::AlignRight, mask);
    return c;
}

// A block of lines under its three heads, from (x, y); returns the controls.
void vl3Block(std::vector<rpt::LayoutItem> &out, const QString &id, double x, double &y, double sirkaPopisu,
          const QStringList &hlavy, const std::vector<RecapLine> &riadky, const QString &maskHodin)
{
    // The hours column starts at x + sirkaPopisu and the amount column 14 later. With a caption
    // width of 56 at x 98, they sit at 154 and 168.
    constexpr double kHoursWidth = 14, kAmountWidth = 22;
    // A block without heads starts its lines right at y. The right side's result and deduction
    // blocks therefore follow the block above after only its 1.5 gap.
    if (!hlavy.isEmpty()) {
        out.push_back(rpt::label(u"QRLabel_%1_hlava"_s.arg(id), {x, y, sirkaPopisu, kLineHeight}, hlavy.value(0),
                                 reportFont(8, true)));
        // The hours head is left out when the second head is empty, as for the contributions
        // block, whose lines have no hours either.
        if (!hlavy.value(1).isEmpty())
            out.push_back(rpt::label(u"QRLabel_%1_hodiny"_s.arg(id), {x + sirkaPopisu, y, kHoursWidth, kLineHeight},
                                     hlavy.value(1), reportFont(8, true), Qt::AlignRight));
        out.push_back(rpt::label(u"QRLabel_%1_suma"_s.arg(id), {x + sirkaPopisu + kHoursWidth, y, kAmountWidth, kLineHeight},
                                 hlavy.value(2), reportFont(8, true), Qt::AlignRight));
        // The rule sits 0.2 below the head row and spans all three columns. y then moves 4.2 past
        // the head's top.
        out.push_back(rpt::horizontalLine(u"QRShape_%1"_s.arg(id),
                                          {x, y + kLineHeight + 0.2, sirkaPopisu + kHoursWidth + kAmountWidth, 0}));
        y += kLineHeight + 0.6;
    }
    // n restarts at 1 in each block, so generated names such as QRLabel_prijem_1 or QRSum_prijem_1
    // differ between blocks only through the id.
    int n = 0;
    for (const RecapLine &r : riadky) {
        ++n;
        const QString meno = r.name.isEmpty() ? u"QRLabel_%1_%2"_s.arg(id).arg(n) : r.name;
        rpt::ControlDesc popis = rpt::label(meno, {x, y, sirkaPopisu, kLineHeight}, r.caption, narrowFont(7.5, r.bold));
        if (!r.name.isEmpty())
            popis.tag = 1;   // set at run time
        out.push_back(popis);
        // An empty hours or amount text leaves that cell without a control, while the caption
        // label is always placed.
        if (!r.hours.isEmpty())
            out.push_back(valueControl(u"QRHod_%1_%2"_s.arg(id).arg(n), {x + sirkaPopisu, y, kHoursWidth, kLineHeight}, r.hours,
                                  maskHodin, r.bold));
        if (!r.amount.isEmpty())
            out.push_back(valueControl(u"QRSum_%1_%2"_s.arg(id).arg(n), {x + sirkaPopisu + kHoursWidth, y, kAmountWidth, kLineHeight},
                                  r.amount, u"0.00"_s, r.bold));
        y += kLineHeight;
    }
    // y is passed by reference, so on return it holds the start of the next block in the same
    // column.
    y += 1.5;
}

} // namespace

// The left column is laid out first from y 1 and its end is kept. The right column restarts at y 1
// and its four blocks run on. The detail band's height is the lower of the two ends plus 1.
rpt::LayoutDesc layoutVL3()
{
    rpt::LayoutDesc d;
    d.name = u"TReportVL3"_s;
    d.title = u"Rekapitulácia miezd"_s;
    d.page.orientation = rpt::Orientation::Portrait;
    d.page.leftMargin = d.page.rightMargin = 10;
    d.page.topMargin = d.page.bottomMargin = 10;
    d.previewZoom = 100;

    // The header band is 13 high. Its rule at 11.5 is 190 wide, the same span as the two detail
    // blocks together.
    std::vector<rpt::LayoutItem> hlavicka{
        rpt::label(u"QRLabel_vykaz"_s, {0, 0, 18, 5}, u"VÝKAZ:"_s, reportFont(10, true)),
        titleBlock({18, 0, 172, 5}),
        rpt::label(u"QRLabel_firma"_s, {0, 6, 18, 4.5}, u"FIRMA:"_s, reportFont(9)),
        rpt::dbText(u"QRDB_CALC_FIRMA"_s, {18, 6, 172, 4.5}, u"CALC_FIRMA"_s, reportFont(9)),
        rpt::horizontalLine(u"QRShape_hlavicka"_s, {0, 11.5, 190, 0}),
    };

    std::vector<rpt::LayoutItem> detail;
    double y = kTop + 1;
    // Hours here use one decimal, and the PN hours add the two PN hour fields. The line with no
    // caption, named QRLabel_zrazkova2, gets its caption in Otvor_data. That caption depends on
    // whether the range is one month, and its amount d_dan_minula is blank for a yearly run.
    vl3Block(detail, u"prijem"_s, kLeftBlock, y, 56, {u"PRÍJEM"_s, u"HODINY"_s, u"SUMA"_s},
         {
             {u"Mzda základná"_s, u"v_hodina"_s, u"v_plat"_s},
             {u"Mzdové príplatky"_s, {}, u"n_priplat"_s},
             {u"Odmeny"_s, {}, u"n_odmeny"_s},
             {u"Odm.členov štat.orgánov"_s, {}, u"n_clenovia_organov"_s},
             {u"Náhr. za prac.pohotovosť"_s, {}, u"n_pohotovost"_s},
             {u"Prémie"_s, {}, u"n_premie"_s},
             {u"Jednorázová mzda"_s, {}, u"n_jednoraz1+n_jednoraz2"_s},
             {u"Náhr. za dovolenku"_s, u"v_holiday"_s, u"n_holiday"_s},
             {u"Náhr. za sviatky"_s, u"v_sviatok"_s, u"n_sviatok"_s},
             {u"Náhrada mzdy"_s, u"vh_nahrada"_s, u"n_nahrada"_s},
             {u"Náhrada za nepracovanie"_s, u"vh_nemohol"_s, u"n_nemohol"_s},
             {u"Náhrada mzdy za PN"_s, u"v_nahrada_pn1+v_nahrada_pn2"_s, u"n_nahrada_pn"_s},
             {u"Príjmy mimo poistného"_s, {}, u"n_mimo_poistne"_s},
             {u"Preplatok/nedoplatok zdrav.poistenia"_s, {}, u"vyrovnanie_zp"_s},
             {u"Dohody o vyk. práce"_s, {}, u"n_dohody_ovp"_s},
             {u"Dohody o prac. činnosti"_s, {}, u"n_dohody_opc"_s},
             {u"Príspevok zo soc.fondu"_s, {}, u"n_socfond"_s},
             {u"Odstupné"_s, {}, u"n_odstupne"_s},
             {u"HRUBÝ PRÍJEM SPOLU"_s, {}, u"n_brutto"_s, true},
             {u"Hrubý príjem zdanený os.sadzbou"_s, {}, u"calc_brutto_dohody"_s},
             {u"Poistné do fondov - pre mes.zdanenie"_s, {}, u"n_poist1"_s},
             {u"Poistné do fondov - pre ročné zdanenie"_s, {}, u"n_poist3"_s},
             {u"Dopravné"_s, {}, u"dopravne+dopravne_mimoriadne"_s},
             {u"DDP zamestnanci"_s, {}, u"n_ddp"_s},
             {u"DDP zamestnávateľ"_s, {}, u"nz_ddp"_s},
             {u"Zvýšenie základu dane za auto"_s, {}, u"pouz_auto"_s},
             {u"Ost. položky zvyšujúce základ dane"_s, {}, u"zvys_ostatne"_s},
             {u"ČIASTKOVÝ ZÁKLAD DANE"_s, {}, u"d_ciastzd"_s, true},
             {u"Nezdaniteľné minimum"_s, {}, u"nc_minimum"_s},
             {u"Nezdanit.č. na deti"_s, {}, u"nc_deti"_s},
             {u"Ostatné nezdaniteľné čiastky"_s, {}, u"nc_ine"_s},
             {u"ZÁKLAD DANE - mesač.preddavok"_s, {}, u"d_zdanmzda1"_s, true},
             {u"ZÁKLAD DANE - ročný preddavok"_s, {}, u"d_zdanmzda3"_s, true},
             {u"ZÁKLAD DANE - zrážka dane"_s, {}, u"d_zdanmzda2"_s, true},
             {u"Mesačné preddavky na daň"_s, {}, u"d_preddavok1"_s},
             {u"Ročné preddavky na daň"_s, {}, u"d_preddavok3"_s},
             {u"Preddavky na daň spolu"_s, {}, u"d_preddavok"_s},
             {u"Zrážková daň"_s, {}, u"d_dan"_s},
             {{}, {}, u"d_dan_minula"_s, false, u"QRLabel_zrazkova2"_s},
             {u"Daňový bonus na deti"_s, {}, u"d_bonus_cerpany"_s},
             {u"Nedoplatok(+), preplatok(-) ročnej dane"_s, {}, u"calc_dan_nedoplatok-calc_dan_preplatok"_s},
         },
         u"0.0"_s);
    // Kept so the band's height can cover whichever column ends lower.
    const double vyskaVlavo = y;

    y = kTop + 1;
    std::vector<RecapLine> priplatky{
        {u"Za nadčas"_s, u"vh_nadcas"_s, u"vp_nadcas"_s},
        {u"Za prácu v sobotu"_s, u"vh_sobota"_s, u"vp_sobota"_s},
        {u"Za prácu v nedeľu"_s, u"vh_nedela"_s, u"vp_nedela"_s},
        {u"Za prácu vo sviatok"_s, u"vh_sviatok"_s, u"vp_sviatok"_s},
        {u"Za prácu v noci"_s, u"vh_noc"_s, u"vp_noc"_s},
        {u"Škodlivé prostr."_s, u"vh_skod"_s, u"vp_skod"_s},
    };
    // Five surcharges the firm names itself. Their labels are named QRLabel_priplatok1 to 5, start
    // without a caption and are filled from the inf table at run time; their values come from
    // vh_priplatN and vp_priplatN.
    for (int i = 1; i <= 5; ++i)
        priplatky.push_back({{}, u"vh_priplat%1"_s.arg(i), u"vp_priplat%1"_s.arg(i), false,
                             u"QRLabel_priplatok%1"_s.arg(i)});
    // Surcharge hours print as whole numbers with mask "0".
    vl3Block(detail, u"priplatky"_s, kRightBlock, y, 56, {u"PRÍPLATKY"_s, u"HODINY"_s, u"SUMA"_s}, priplatky, u"0"_s);
    // The contributions block has no hours head. It passes an empty hours mask, which none of its
    // lines uses because none has hours.
    vl3Block(detail, u"poistne"_s, kRightBlock, y, 56, {u"POISTNÉ"_s, {}, u"SUMA"_s},
         {
             {u"Zdravotné"_s, {}, u"o_zdravot"_s},
             {u"Nemocenské"_s, {}, u"o_nemoc"_s},
             {u"Starobné"_s, {}, u"o_dochod"_s},
             {u"Fond zamestnanosti"_s, {}, u"o_fondzam"_s},
             {u"Invalidné"_s, {}, u"o_invalid"_s},
             {u"POISTNÉ SPOLU"_s, {}, u"n_poist"_s, true},
             {u"PN"_s, {}, u"n_pn1+n_pn2"_s},
             {u"Ošetrovné"_s, {}, u"n_ocr"_s},
             {u"Materský príspevok"_s, {}, u"nd_materska"_s},
             {u"Rodičovský príspevok"_s, {}, u"nd_rodic"_s},
             {u"Prídavky na deti"_s, {}, u"nd_pridavky"_s},
             {u"Iné dávky"_s, {}, u"nd_ine"_s},
             {u"DÁVKY NP SPOLU"_s, {}, u"nd_spolu"_s, true},
         },
         {});
    // The result and deduction blocks have no heads; an empty head list skips the head row and its
    // rule.
    vl3Block(detail, u"vysledok"_s, kRightBlock, y, 56, {},
         {
             {u"HRUBÝ PRÍJEM SPOLU"_s, {}, u"n_brutto"_s, true},
             {u"POISTNÉ SPOLU"_s, {}, u"n_poist"_s},
             {u"DAŇ SPOLU"_s, {}, u"d_preddavok+d_dan"_s},
             {u"Doplatky"_s, {}, u"n_doplatok"_s},
             {u"Príjmy oslobodené od dane"_s, {}, u"n_oslobodeny"_s},
             {u"Nemocenské dávky spolu"_s, {}, u"nd_spolu"_s},
             {u"ČISTÝ PRÍJEM"_s, {}, u"n_netto"_s, true},
         },
         {});
    vl3Block(detail, u"zrazky"_s, kRightBlock, y, 56, {},
         {
             {u"Sporenie"_s, {}, u"sporenie"_s},
             {u"Stravné"_s, {}, u"ne_stravne"_s},
             {u"Poistky"_s, {}, u"ne_poistovna"_s},
             {u"Pôžičky"_s, {}, u"ne_pozicky"_s},
             {u"Odborársky príspevok"_s, {}, u"ne_odborar"_s},
             {u"Ostatné zrážky"_s, {}, u"ne_exekucia"_s},
             {u"Záloha"_s, {}, u"ne_zaloha"_s},
             {u"ZRÁŽKY SPOLU"_s, {}, u"calc_zrazky"_s, true},
             {u"K VÝPLATE"_s, {}, u"vyplata"_s, true},
         },
         {});
    // For example, if the left column ends at 160 and the right at 150, the band is 161 high.
    const double vyska = std::max(vyskaVlavo, y) + 1;
    // The divider at x 95 lies in the gap between the left block's end at 92 and the right block's
    // start at 98. It runs from 0.5 down to 0.5 above the band's bottom.
    detail.push_back(rpt::verticalLine(u"QRShape_stred"_s, {kRightBlock - 3, 0.5, 0, vyska - 1}));

    d.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::PageHeader, .name = u"PageHeaderBand1"_s, .height = 13,
                                    .items = std::move(hlavicka)});
    d.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::Detail, .name = u"DetailBand1"_s, .height = vyska,
                                    .items = std::move(detail)});
    return d;
}

} // namespace pay_lists

// The form is built before any data exists, so the lambda tells buildReportForm which fields Q0_
// will have: every name from sumFields plus calc_firma and d_dan_minula. Names are compared
// lowercase, so the layout's CALC_FIRMA matches. Other sources answer for themselves.
TReportVL3::TReportVL3()
{
    m_frameWidths = kFrameWidths1And8;
    // Paired with hasData, which is true only when the last opening counted at least one record.
    m_previewMode = PreviewMode::OnlyWithData;
    mainDataSource = &Q0_;
    registerDataSource(u"Q0_"_s, &Q0_);
    QSet<QString> polia;
    for (const QString &p : wage_recap::sumFields())
        polia.insert(p);
    polia << u"calc_firma"_s << u"d_dan_minula"_s;
    rpt::buildReportForm(*this, layoutVL3(), noBlocks(), [&](const rpt::ReportDataSource &zdroj, const QString &pole) {
        return &zdroj == &Q0_ ? polia.contains(pole.toLower()) : zdroj.hasField(pole);
    });
}

TReportVL3::~TReportVL3() = default;

void TReportVL3::Nastav_parametre(const TMyReportParam &p)
{
    TReport::Nastav_parametre(p);
    // requestRange turns the request into one period or a whole year. The stored request then
    // carries those same periods as Obdobie_od and Obdobie_do.
    m_range = wage_recap::requestRange(p);
    m_request.Obdobie_od = m_range.firstPeriod;
    m_request.Obdobie_do = m_range.lastPeriod;
}

void TReportVL3::Otvor_data()
{
    db::Session &session = *db::Session::defaultSession();
    // Either label may be absent; each is captioned only when found.
    auto *titul = findAs<rpt::ReportLabel>(u"QRLabel_titul"_s);
    auto *zrazkova2 = findAs<rpt::ReportLabel>(u"QRLabel_zrazkova2"_s);
    if (m_range.isMonthly()) {
        if (titul)
            titul->caption = u"REKAPITULÁCIA MIEZD ZA "_s + monthAndYear(m_range.firstPeriod, true);
        if (zrazkova2)
            zrazkova2->caption = u"Zrážková daň za minulý mesiac"_s;
    } else {
        // For a year the title shows firstPeriod / 100. A first period of rok*100 + 1 therefore
        // prints rok.
        if (titul)
            titul->caption = u"REKAPITULÁCIA MIEZD ZA ROK "_s + QString::number(m_range.firstPeriod / 100);
        if (zrazkova2)
            zrazkova2->caption = u"Pri ročnej rekapitulácii : nevyplnené"_s;
    }
    // The firm's own surcharges are captioned from its header.
    const db::SqlResult inf = session.run(u"select f_priplat1_text, f_priplat2_text, f_priplat3_text, "
                                          "f_priplat4_text, f_priplat5_text from inf"_s,
                                          {}, core::kAliasData);
    for (int i = 1; i <= 5; ++i) {
        const int c = inf.requireColumn(u"f_priplat%1_text"_s.arg(i));
        if (auto *l = findAs<rpt::ReportLabel>(u"QRLabel_priplatok%1"_s.arg(i)))
            l->caption = inf.rowCount() ? inf.asString(0, c).trimmed() : QString();
    }

    // wageRecap fills m_sums, which hasData and Sumy() read afterwards.
    m_sums = wage_recap::wageRecap(session, m_range);
    std::vector<QVariantMap> riadky;
    // With no record counted, Q0_ gets no row, so hasData is false and, under OnlyWithData, no
    // preview is shown.
    if (m_sums.count > 0) {
        QVariantMap r;
        // Each sum is copied under its field name, the same names the constructor declared for
        // Q0_.
        for (auto it = m_sums.sums.cbegin(); it != m_sums.sums.cend(); ++it)
            r.insert(it.key(), it.value());
        r.insert(u"calc_firma"_s, m_request.Text_firmy);
        // m_sums.d_dan_minula is filled only for a monthly range; otherwise the field gets a null
        // variant and prints blank.
        r.insert(u"d_dan_minula"_s, m_sums.d_dan_minula ? QVariant(*m_sums.d_dan_minula) : QVariant());
        riadky.push_back(r);
    }
    Q0_.setRows(std::move(riadky));
}

// Releases the single row; the next Otvor_data replaces the rows in any case.
void TReportVL3::Zatvor_data() { Q0_.setRows({}); }

} // namespace tarix::reports
