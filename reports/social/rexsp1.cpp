/*
 * Builds the 2004 premium statement. Sucty_vykazu sums the month's payroll records of a
 * cost-centre range into one row of 37 figures per centre, plus a totals row. TReportSP1 prints
 * the firm's record from inf beside those totals. The layout has a detail band for identification
 * and premiums, and a child band for sickness benefits that Otvor_data enables only for code
 * "SPV". Otvor_data must run before printing: it sets the period caption, computes the totals into
 * Sumy, copies row 0 into every tagged label named "L" plus a field name, and reopens Q1_ so the
 * calculated fields are evaluated again.
 */
#include "reports/social/rexsp1.h"

#include "core/helpers/periods.h"
#include "core/helpers/text_routines.h"
#include "core/session.h"
#include "platform/db/session.h"
#include "platform/errors.h"
#include "platform/format/format_pattern.h"
#include "reports/report_query.h"
#include "reports/social/social_blocks.h"

namespace tarix::reports {

namespace REXSP1 {

// The names are looked up by Pole value, so the table must keep the enum's order and length.
// Otvor_data prefixes each name with "L" to find the label that shows the figure, e.g. VY_PN
// becomes "LVY_PN".
const char *Nazov_pola(int pole)
{
    static const char *const kNazvy[kFieldCount] = {
        "P_NEMOC",     "O_NEMOC",     "Z_NEMOC",     "P_DOCHOD",    "O_DOCHOD",    "Z_DOCHOD",    "P_INVALID",
        "O_INVALID",   "Z_INVALID",   "P_FONDZAM",   "O_FONDZAM",   "Z_FONDZAM",   "P_URAZ",      "Z_URAZ",
        "P_GARANCNE",  "Z_GARANCNE",  "P_REZERVA",   "Z_REZERVA",   "PZ_PN",       "PD_PN",       "PP_PN",
        "VY_PN",       "PZ_OCR",      "PD_OCR",      "PP_OCR",      "VY_OCR",      "PZ_MATERSKA", "PD_MATERSKA",
        "PP_MATERSKA", "VY_MATERSKA", "PZ_VYROVDAV", "PD_VYROVDAV", "PP_VYROVDAV", "VY_VYROVDAV", "P_SPOLU",
        "D_SPOLU",     "R_SPOLU"};
    return kNazvy[pole];
}

namespace {

// Returns one record per payroll of period p1 in centres p2..p3, both ends included. The o_
// columns feed the O_ figures and the oz_ columns the Z_ figures. The u_ columns are participation
// flags counted into the P_ figures. The last six columns feed the benefit figures in pairs.
const char kQ0[] =
    "select sid, o_nemoc, o_dochod, o_invalid, o_fondzam, oz_nemoc, oz_dochod, oz_invalid, oz_fondzam, oz_uraz, "
    "oz_garancne, oz_rezerva, u_nemoc, u_dochod, u_invalid, u_fondzam, u_uraz, u_garancne, u_rezerva, n_pn, v_pn, "
    "n_ocr, v_ocr12, nd_materska, v_materska from \":tarix_data:vyp\" where v_obdobie=:p1 and sid between :p2 and :p3";

} // namespace

Sumy Sucty_vykazu(db::Session &session, int obdobie, int sidOd, int sidDo)
{
    // Each record adds to the row of its own centre. Row 0 stays zero until the summing loop after
    // the records, since a centre below 1 raises before it could land there.
    Sumy s;
    const db::SqlResult r = session.run(QString::fromLatin1(kQ0), {{"p1", obdobie}, {"p2", sidOd}, {"p3", sidDo}});
    // Column positions are resolved once by name, so the loop reads by index and the query's
    // column order does not matter.
    const auto stlpec = [&](const char *meno) { return r.requireColumn(QString::fromLatin1(meno)); };
    const int cSid = stlpec("sid"), cO_nemoc = stlpec("o_nemoc"), cO_dochod = stlpec("o_dochod"),
              cO_invalid = stlpec("o_invalid"), cO_fondzam = stlpec("o_fondzam"), cOz_nemoc = stlpec("oz_nemoc"),
              cOz_dochod = stlpec("oz_dochod"), cOz_invalid = stlpec("oz_invalid"), cOz_fondzam = stlpec("oz_fondzam"),
              cOz_uraz = stlpec("oz_uraz"), cOz_garancne = stlpec("oz_garancne"), cOz_rezerva = stlpec("oz_rezerva"),
              cU_nemoc = stlpec("u_nemoc"), cU_dochod = stlpec("u_dochod"), cU_invalid = stlpec("u_invalid"),
              cU_fondzam = stlpec("u_fondzam"), cU_uraz = stlpec("u_uraz"), cU_garancne = stlpec("u_garancne"),
              cU_rezerva = stlpec("u_rezerva"), cN_pn = stlpec("n_pn"), cV_pn = stlpec("v_pn"), cN_ocr = stlpec("n_ocr"),
              cV_ocr12 = stlpec("v_ocr12"), cNd_materska = stlpec("nd_materska"), cV_materska = stlpec("v_materska");
    for (int i = 0; i < r.rowCount(); ++i) {
        const qint64 sid = db::variantToInteger(r.value(i, cSid));
        // Centres outside 1..99 raise instead of being skipped, so no payroll is silently dropped;
        // the whole computation then yields no totals at all.
        if (sid < 1 || sid > 99)
            throw EMyError(QStringLiteral("Výplata v stredisku %1: výkaz sčíta len strediská 1 až 99.").arg(sid));
        Suma_SP1 &row = s[int(sid)];
        const auto v = [&](int c) { return r.asFloat(i, c); };
        row[O_NEMOC] += v(cO_nemoc);
        row[O_DOCHOD] += v(cO_dochod);
        row[O_INVALID] += v(cO_invalid);
        row[O_FONDZAM] += v(cO_fondzam);
        row[Z_NEMOC] += v(cOz_nemoc);
        row[Z_DOCHOD] += v(cOz_dochod);
        row[Z_INVALID] += v(cOz_invalid);
        row[Z_FONDZAM] += v(cOz_fondzam);
        row[Z_URAZ] += v(cOz_uraz);
        row[Z_GARANCNE] += v(cOz_garancne);
        row[Z_REZERVA] += v(cOz_rezerva);
        // Each nonzero flag counts the employee once in that fund's P_ figure; a flag of 2 still
        // adds 1.
        const std::pair<int, int> pocty[] = {{cU_nemoc, P_NEMOC},     {cU_dochod, P_DOCHOD},   {cU_invalid, P_INVALID},
                                             {cU_fondzam, P_FONDZAM}, {cU_uraz, P_URAZ},       {cU_garancne, P_GARANCNE},
                                             {cU_rezerva, P_REZERVA}};
        for (const auto &[priznak, pocet] : pocty)
            if (db::variantToInteger(r.value(i, priznak)) != 0)
                row[pocet] += 1;
        // The offsets rely on the enum keeping PZ_, PD_, PP_ and VY_ of each benefit adjacent in
        // that order. The first column is tested and summed into VY_, and the second is added to
        // PD_. PZ_ and PP_ both grow by one per record, so employees and cases are counted alike.
        // Example: amount 1200.50 with 10 adds 1 to PZ_PN and PP_PN, 10 to PD_PN and 1200.50 to
        // VY_PN. A zero or negative first column adds nothing.
        const auto davka = [&](int suma, int dni, int pz) {
            if (v(suma) > 0) {
                row[pz] += 1;          // employees
                row[pz + 2] += 1;      // cases
                row[pz + 1] += v(dni); // days
                row[pz + 3] += v(suma);
            }
        };
        davka(cN_pn, cV_pn, PZ_PN);
        davka(cN_ocr, cV_ocr12, PZ_OCR);
        davka(cNd_materska, cV_materska, PZ_MATERSKA);
    }
    // Row 0 sums only the figures before P_SPOLU. The three SPOLU figures are set on row 0 alone
    // and stay zero in the centre rows.
    for (int riadok = 1; riadok <= 99; ++riadok)
        for (int p = 0; p < P_SPOLU; ++p)
            s[0][p] += s[riadok][p];
    Suma_SP1 &t = s[0];
    // Every premium amount, employee O_ and employer Z_, counts once; the P_ figures are head
    // counts and stay out. Example: O_NEMOC 100 and Z_NEMOC 300 with nothing else give 400.
    t[P_SPOLU] = t[O_NEMOC] + t[O_DOCHOD] + t[O_INVALID] + t[O_FONDZAM] + t[Z_NEMOC] + t[Z_DOCHOD] + t[Z_INVALID]
                 + t[Z_FONDZAM] + t[Z_URAZ] + t[Z_GARANCNE] + t[Z_REZERVA];
    t[D_SPOLU] = t[VY_PN] + t[VY_OCR] + t[VY_MATERSKA] + t[VY_VYROVDAV];
    // Example: premiums of 1000 and benefits of 1200 give -200.
    t[R_SPOLU] = t[P_SPOLU] - t[D_SPOLU];
    return s;
}

// Whole numbers, ten characters wide; used for every figure label of the statement.
QString numberText(double v) { return fmt::format(u"%10.0n", {v}); }

namespace {

using namespace Qt::Literals::StringLiterals;
using namespace social;
using rpt::label;

// The detail band prints once per record of the main data source, and its child band with the
// benefit sections follows it. Otvor_data switches the child band off unless the code is "SPV".
rpt::LayoutDesc layoutSP1()
{
    rpt::LayoutDesc l;
    l.name = u"TReportSP1"_s;
    l.title = u"Mesačný výkaz poistného"_s;
    l.previewZoom = 80;

    rpt::ControlDesc nadpis = label(u"QR_Nadpis"_s, {0, 0, kPageWidth, 6}, u"Mesačný výkaz poistného"_s, kArial12b,
                                    Qt::AlignHCenter);
    nadpis.tag = 1;
    rpt::ControlDesc obdobie = label(u"QR_OBDOBIE"_s, {146, 17.8, 42, 4.5}, {}, kArial9b);
    obdobie.tag = 1;
    // Otvor_data fills a label only when its tag is nonzero. The totals labels built here
    // therefore carry tag 1, so LP_SPOLU, LD_SPOLU and LR_SPOLU receive P_SPOLU, D_SPOLU and
    // R_SPOLU.
    rpt::ControlDesc spolu = label(u"LP_SPOLU"_s, {111, 180.8, 33, 4.5}, {}, kArial9b, Qt::AlignRight);
    spolu.tag = 1;

    std::vector<rpt::LayoutItem> hlava{
        nadpis,
        sectionRow(u"sekcia1"_s, u"*    1. Základná identifikácia"_s, 8),
        social::fieldBox(u"IČZ"_s, u"ICZ"_s, 0, 14, 50),
        label(u"QRL_za_obdobie"_s, {144, 14, 45, 3}, u"za obdobie"_s, kArial6),
        rpt::rectangle(u"QRS_obdobie"_s, {144, 17, 46, 6}),
        obdobie,
        sectionRow(u"sekcia2"_s, u"*    2. Identifikácia zamestnávateľa"_s, 26),
        social::fieldBox(u"Názov zamestnávateľa"_s, u"NAZOV"_s, 0, 32, 136),
        social::fieldBox(u"IČO"_s, u"ICO"_s, 138, 32, 52),
        sectionRow(u"sekcia3"_s, u"*    3. Korešpondenčná adresa zamestnávateľa"_s, 44),
        social::fieldBox(u"Ulica"_s, u"ADR_ULICA"_s, 0, 50, 100),
        social::fieldBox(u"Číslo súpisné/orientačné"_s, u"ADR_CISLO"_s, 102, 50, 40),
        social::fieldBox(u"Telefón"_s, u"ADR_TELEFON"_s, 144, 50, 46),
        social::fieldBox(u"Obec"_s, u"ADR_MESTO"_s, 0, 60, 100),
        social::fieldBox(u"PSČ"_s, u"ADR_PSC"_s, 102, 60, 40),
        social::fieldBox(u"Fax"_s, u"ADR_FAX"_s, 144, 60, 46),
        blank(u"stat"_s, u"Štát"_s, 0, 70, 60),
        social::fieldBox(u"Email"_s, u"ADR_EMAIL"_s, 62, 70, 128),
        sectionRow(u"sekcia4"_s, u"*    4. Bankový účet zamestnávateľa"_s, 82),
        social::fieldBox(u"Názov banky"_s, u"NAZOV_BANKY"_s, 0, 88, 100),
        social::fieldBox(u"Číslo účtu"_s, u"CALC_CISLO_UCTU"_s, 102, 88, 88),
        sectionRow(u"sekcia5"_s, u"*    5. Súhrn poistného"_s, 102),
        rpt::Stack{.left = 0,
                   .top = 109,
                   .width = kPageWidth,
                   .lines = {
                       fundRow(u"NEMOC"_s, u"NP"_s, u"(nemocenské poistenie)"_s, true),
                       fundRow(u"DOCHOD"_s, u"SP"_s, u"(starobné poistenie)"_s, true),
                       fundRow(u"INVALID"_s, u"IP"_s, u"(invalidné poistenie)"_s, true),
                       fundRow(u"FONDZAM"_s, u"PvN"_s, u"(poistenie v nezamestnanosti"_s, true),
                       fundRow(u"URAZ"_s, u"UP"_s, u"(úrazové poistenie)"_s, false),
                       fundRow(u"GARANCNE"_s, u"GP"_s, u"(garančné poistenie)"_s, false),
                       fundRow(u"REZERVA"_s, u"PdRF"_s, u"(poistenie do rezervného fondu)"_s, false),
                   }},
        rpt::rectangle(u"QRS_spolu"_s, {0, 179, kPageWidth, 8}),
        label(u"QRL_spolu"_s, {1, 180.8, 100, 4.5}, u"Poistné spolu"_s, kArial9b),
        spolu,
        label(u"QRL_SkSpolu"_s, {145, 180.8, 6, 4.5}, u"Sk"_s, kArial7),
    };

    // The k argument is the suffix shared with the PZ_, PD_, PP_ and VY_ figures of one benefit,
    // e.g. "PN".
    const auto davka = [](const QString &k, const QString &text) {
        return rpt::BlockUse{.block = u"davka"_s, .args = {{u"k"_s, k}, {u"text"_s, text}}};
    };
    rpt::ControlDesc dSpolu = label(u"LD_SPOLU"_s, {159, 38, 24, 4.5}, {}, kArial9b, Qt::AlignRight);
    dSpolu.tag = 1;
    rpt::ControlDesc rSpolu = label(u"LR_SPOLU"_s, {159, 53, 24, 4.5}, {}, kArial9b, Qt::AlignRight);
    rSpolu.tag = 1;
    // Coordinates of the benefit items are measured from the child band's top, not from the page.
    std::vector<rpt::LayoutItem> davky{
        sectionRow(u"sekcia6"_s, u"*    6. Súhrn dávok NP"_s, 2),
        label(u"QRL_D_hlava1"_s, {63, 8.5, 30, 3}, u"Počet zamestnancov"_s, kArial6, Qt::AlignRight),
        label(u"QRL_D_hlava2"_s, {95, 8.5, 28, 3}, u"Počet dní"_s, kArial6, Qt::AlignRight),
        label(u"QRL_D_hlava3"_s, {127, 8.5, 28, 3}, u"Počet prípadov"_s, kArial6, Qt::AlignRight),
        label(u"QRL_D_hlava4"_s, {159, 8.5, 30, 3}, u"Vyplatené dávky"_s, kArial6, Qt::AlignRight),
        rpt::Stack{.left = 0,
                   .top = 12,
                   .width = kPageWidth,
                   .lines = {davka(u"PN"_s, u"Nemocenské"_s), davka(u"OCR"_s, u"Ošetrovné"_s),
                             davka(u"MATERSKA"_s, u"Materské"_s), davka(u"VYROVDAV"_s, u"Vyrovnávacia dávka"_s)}},
        rpt::rectangle(u"QRS_D_spolu"_s, {0, 37, kPageWidth, 6.5}),
        label(u"QRL_D_spolu"_s, {1, 38, 100, 4.5}, u"Dávky NP spolu"_s, kArial9b),
        dSpolu,
        label(u"QRL_D_Sk"_s, {184, 38, 5, 4.5}, u"Sk"_s, kArial7),
        sectionRow(u"sekcia7"_s, u"*    7. Súhrn poistného  a dávok NP"_s, 46),
        rpt::rectangle(u"QRS_R_spolu"_s, {0, 52, kPageWidth, 6.5}),
        label(u"QRL_R_spolu"_s, {1, 53, 150, 4.5}, u"Rozdiel medzi poistným a vyplatenými dávkami NP (+,-)"_s,
              kArial8),
        rSpolu,
        label(u"QRL_R_Sk"_s, {184, 53, 5, 4.5}, u"Sk"_s, kArial7),
    };

    l.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::Detail, .name = u"DetailBand1"_s, .height = 189,
                                    .items = std::move(hlava)});
    l.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::Child, .name = u"ChildBand1"_s, .height = 61,
                                    .items = std::move(davky), .master = u"DetailBand1"_s});
    return l;
}

} // namespace

} // namespace REXSP1

TReportSP1::TReportSP1()
{
    m_previewMode = PreviewMode::OnlyWithData;
    m_frameWidths = kFrameWidths1And5;
    // Q1_ reads the firm's record from inf. The statement's figures do not come from it but from
    // Sumy, which Otvor_data copies into labels.
    prepareQuery(Q1_, QStringLiteral("Q1_"), core::kAliasData, QStringLiteral("select * from inf;"));
    // The calculated string fields exist only in the dataset; computeStatementFields fills them
    // each time a record is calculated.
    for (const char *f : {"CALC_OBDOBIE", "CALC_CISLO_UCTU"})
        Q1_.addCalculatedField(QString::fromLatin1(f), db::FieldType::String, 100);
    Q1_.onCalcFields = [this](db::DataSet &ds) { computeStatementFields(ds); };
    m_q1Source.setDataSet(&Q1_);
    // Q1_ drives the detail band, so the statement prints once per record of inf.
    mainDataSource = &m_q1Source;
    registerDataSource(QStringLiteral("Q1_"), &m_q1Source);
    rpt::buildReportForm(*this, REXSP1::layoutSP1(), social::socialBlocks(), checkFields({{&m_q1Source, &Q1_}}));
    social::markFilledLabels(*this);
}

TReportSP1::~TReportSP1() = default;

void TReportSP1::computeStatementFields(db::DataSet &ds)
{
    ds.setValue(QStringLiteral("CALC_OBDOBIE"), social::Text_obdobia(m_request.Obdobie));
    // CALC_CISLO_UCTU feeds the account-number box of section 4.
    ds.setValue(QStringLiteral("CALC_CISLO_UCTU"), social::firmAccountNumber(ds));
}

void TReportSP1::Otvor_data()
{
    using namespace REXSP1;
    // Shown as month / year, e.g. "3 / 2004" for March 2004.
    if (auto *l = findAs<rpt::ReportLabel>(QStringLiteral("QR_OBDOBIE")))
        l->caption = QString::number(MyConsts::Mesiac_obdobia(m_request.Obdobie)) + QStringLiteral(" / ")
                     + QString::number(MyConsts::Rok_obdobia(m_request.Obdobie));
    // Only code "SPV" carries the benefit sections, so it gets the longer title and the child
    // band. Any other code prints premiums alone under the layout's title.
    const bool davky = m_request.Kod_zostavy == u"SPV";
    if (davky)
        findAs<rpt::ReportLabel>(QStringLiteral("QR_Nadpis"))->caption = QStringLiteral("Mesačný výkaz poistného a dávok NP");
    findAs<rpt::Band>(QStringLiteral("ChildBand1"))->enabled = davky;

    // The totals are computed before Q1_ is reopened. If Sucty_vykazu raises, the assignment does
    // not happen, so Sumy keeps its previous totals and Q1_ its prior state.
    Sumy = Sucty_vykazu(Q1_.session(), m_request.Obdobie, m_request.Stredisko_od, m_request.Stredisko_do);
    // Only row 0 is printed. A field whose label is missing from the layout, or has tag zero, is
    // skipped and simply not shown.
    for (int p = 0; p < kFieldCount; ++p) {
        // The old-age employee label keeps its original spelling.
        const QString meno = QStringLiteral("L") + QString::fromLatin1(Nazov_pola(p));
        if (auto *l = findAs<rpt::ReportLabel>(meno); l && l->tag != 0)
            l->caption = numberText(Sumy[0][p]);
    }
    // Reopening re-runs the inf query so the calculated fields are computed again with the current
    // request's period.
    Q1_.close();
    Q1_.open();
}

void TReportSP1::Zatvor_data() { Q1_.close(); }

// True only while Q1_ is open and holds at least one record of inf.
bool TReportSP1::hasData() const { return Q1_.isActive() && !Q1_.isEmpty(); }

} // namespace tarix::reports
