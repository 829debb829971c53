/*
 * Sums the month's benefits per cost centre on top of the premium sums of the statement before
 * 2004, and builds the SPV layout from that statement's layout. Sucty_vykazu reads the payroll
 * records of the period and centre range, adds each benefit column into the row of its centre, and
 * then totals rows 1..99 into row 0. layoutSPV retitles the base layout and inserts a child band
 * of benefit lines ahead of the summary band. TReportSPV::Otvor_data runs the base set-up,
 * computes the sums and writes row 0 into the labels named "L" plus each benefit name, so those
 * names must match what layoutSPV creates.
 */
#include "reports/social/rexspv.h"

#include "platform/db/session.h"
#include "platform/errors.h"
#include "platform/report/description.h"
#include "reports/social/social_blocks.h"

namespace tarix::reports {

namespace REXSPV {

namespace {

// The period binds to p1 and the centre bounds to p2 and p3; a centre with several records in the
// month adds all of them.
const char kBenefitsSql[] = "select sid, n_pn, n_ocr, nd_materska, nd_rodic, nd_pridavky, nd_ine, nd_spolu "
                        "from \":tarix_data:vyp\" where v_obdobie=:p1 and sid between :p2 and :p3";
// The column of each benefit, in the order of BenefitKind.
const char *const kBenefitColumns[kBenefitKindCount] = {"n_pn",        "n_ocr",  "nd_materska", "nd_rodic",
                                               "nd_pridavky", "nd_ine", "nd_spolu"};

} // namespace

Sumy Sucty_vykazu(db::Session &session, int obdobie, int sidOd, int sidDo)
{
    Sumy s;
    // The premiums use the same period and centre range, so both tables cover the same records.
    s.premiums = REXSP::Sucty_vykazu(session, obdobie, sidOd, sidDo);
    const db::SqlResult r = session.run(QString::fromLatin1(kBenefitsSql), {{"p1", obdobie}, {"p2", sidOd}, {"p3", sidDo}});
    const int cSid = r.requireColumn(QStringLiteral("sid"));
    std::array<int, kBenefitKindCount> stlpce{};
    for (int d = 0; d < kBenefitKindCount; ++d)
        stlpce[size_t(d)] = r.requireColumn(QString::fromLatin1(kBenefitColumns[d]));
    for (int i = 0; i < r.rowCount(); ++i) {
        const qint64 sid = db::variantToInteger(r.value(i, cSid));
        // Row 0 holds the totals and the vector has 100 rows, so only centres 1..99 can be
        // indexed; centre 0 or 100 raises before anything is added.
        if (sid < 1 || sid > 99)
            throw EMyError(QStringLiteral("Výplata v stredisku %1: výkaz sčíta len strediská 1 až 99.").arg(sid));
        for (int d = 0; d < kBenefitKindCount; ++d)
            s.benefits[size_t(sid)][size_t(d)] += r.asFloat(i, stlpce[size_t(d)]);
    }
    // Row 0 is filled only after every record is read: centre 3 with n_pn 120 and centre 7 with
    // n_pn 80 give row 0 an n_pn of 200. nd_spolu is summed like the other columns, not computed
    // from them.
    for (size_t riadok = 1; riadok <= 99; ++riadok)
        for (int d = 0; d < kBenefitKindCount; ++d)
            s.benefits[0][size_t(d)] += s.benefits[riadok][size_t(d)];
    return s;
}

namespace {

using namespace Qt::Literals::StringLiterals;
using namespace social;
using rpt::label;

// The labels of the benefits: their names, the captions printed beside them.
struct BenefitLabel {
    const char16_t *name;
    const char16_t *text;
};
constexpr BenefitLabel kBenefitLabels[kBenefitKindCount] = {
    {u"D_PN", u"Nemocenské"},
    {u"D_OCR", u"Podpora pri ošetrovaní člena rodiny"},
    {u"D_MATERSKA", u"Peňažná pomoc v materstve"},
    {u"D_RODIC", u"Rodičovský príspevok"},
    {u"D_PRIDAVKY", u"Prídavky na deti"},
    {u"D_INE", u"Ostatné dávky"},
    {u"D_SPOLU", u"Dávky spolu"},
};

} // namespace

rpt::LayoutDesc layoutSPV()
{
    rpt::LayoutDesc l = REXSP::layoutSP();
    l.name = u"TReportSPV"_s;
    l.title = u"Mesačný výkaz poistného a dávok"_s;
    // Only the control named QRL_nadpis, in any band, takes the new title; every other item keeps
    // the base layout's text.
    for (auto &band : l.bands)
        if (auto *b = std::get_if<rpt::BandDesc>(&band))
            for (rpt::LayoutItem &i : b->items)
                if (auto *c = std::get_if<rpt::ControlDesc>(&i); c && c->name == u"QRL_nadpis")
                    c->text = l.title;

    std::vector<rpt::LayoutItem> benefits{
        rpt::rectangle(u"QRS_D_hlava"_s, {0, 2, kPageWidth, 6}),
        label(u"QRL_D_hlava"_s, {2, 3, 120, 4}, u"Dávky vyplatené zamestnávateľom"_s, kArial8b),
        label(u"QRL_D_sk"_s, {150, 3, 38, 4}, u"Sk"_s, kArial8b, Qt::AlignRight),
    };
    double y = 8;
    for (const BenefitLabel &r : kBenefitLabels) {
        const QString meno = QString::fromUtf16(r.name);
        const bool spolu = meno == u"D_SPOLU";
        benefits.push_back(rpt::rectangle(u"QRS_"_s + meno, {0, y, kPageWidth, 6}));
        benefits.push_back(label(u"QRL_"_s + meno, {2, y + 1, 140, 4}, QString::fromUtf16(r.text), spolu ? kArial9b : kArial8));
        // The value label is named "L" plus the benefit name, e.g. LD_PN, which is the name
        // Otvor_data looks up.
        rpt::ControlDesc hodnota = label(u"L"_s + meno, {150, y + 1, 38, 4}, {}, spolu ? kArial9b : kArial9, Qt::AlignRight);
        // Tag 1 marks the label as filled by the set-up, which markFilledLabels in the social
        // blocks turns into a data role.
        hodnota.tag = 1;
        benefits.push_back(hodnota);
        y += 6;
    }
    // After the premium table, before the signatures.
    const auto zaTabulkou = std::find_if(l.bands.begin(), l.bands.end(), [](const auto &band) {
        const auto *b = std::get_if<rpt::BandDesc>(&band);
        return b && b->kind == rpt::BandKind::Summary;
    });
    l.bands.insert(zaTabulkou, rpt::BandDesc{.kind = rpt::BandKind::Child, .name = u"ChildBand1"_s, .height = y + 4,
                                             .items = std::move(benefits), .master = u"DetailBand1"_s});
    return l;
}

} // namespace REXSPV

TReportSPV::TReportSPV() : TReportSP(REXSPV::layoutSPV()) {}

TReportSPV::~TReportSPV() = default;

void TReportSPV::Otvor_data()
{
    TReportSP::Otvor_data();
    // The base set-up runs first; the sums then use the session of the base's Q1_ query and the
    // request's period and centre range.
    m_statementSums = REXSPV::Sucty_vykazu(Q1_.session(), m_request.Obdobie, m_request.Stredisko_od, m_request.Stredisko_do);
    for (int d = 0; d < REXSPV::kBenefitKindCount; ++d)
        if (auto *l = findAs<rpt::ReportLabel>(QStringLiteral("L") + QString::fromUtf16(REXSPV::kBenefitLabels[d].name)))
            l->caption = REXSP::sumLabel(m_statementSums.benefits[0][size_t(d)]);
}

} // namespace tarix::reports
