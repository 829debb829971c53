/*
 * Builds and runs the employer's request for the tax bonus paid from its own funds. Q0_ sums the
 * payroll lines of table vyp over one cost-centre range and a single period, and its calculated
 * fields split the paid bonus with BO::splitBonus into the amounts of rows 02 to 04. QINF_ reads
 * the employer record from inf and derives its account number and address. The constructor builds
 * the one-band layout, whose printed fields are checked against these two queries. Otvor_data
 * fills the request-driven captions, then binds the parameters and reopens both queries;
 * Zatvor_data closes them again.
 */
#include "reports/certificates/report_bo2005.h"

#include "core/helpers/address.h"
#include "core/helpers/text_routines.h"
#include "core/session.h"
#include "reports/certificates/certificate_report.h"
#include "reports/report_query.h"

#include <algorithm>

namespace tarix::reports {

using namespace Qt::Literals::StringLiterals;

namespace BO {

BonusSplit splitBonus(double preddavky, double dan, double vyrovnanie, double bonus, int obdobie)
{
    // The settlement refunds are taken out of the withheld advances before anything covers the
    // bonus.
    double t = preddavky - vyrovnanie;
    // From 2007 the month's tax also covers the bonus before the employer's funds do.
    if (obdobie >= 200701)
        t += dan;
    // A negative cover is clamped to 0, so the whole bonus then counts as the employer's own. For
    // example, advances 20 less refunds 50 gives -30, then 0, and the result is {0, bonus}.
    t = std::max(t, 0.0);
    // Example: advances 100, refunds 30, tax 20, bonus 120. For period 200612, t is 70 and the
    // result is {70, 50}. For period 200701, t is 90 and the result is {90, 30}. Once t reaches
    // the bonus, the split is {bonus, 0}.
    if (t < bonus)
        return {t, bonus - t};
    return {bonus, 0};
}

// For example, 200507 gives 7 from % 100 and 2005 from / 100, which prints as "7/2005".
QString Text_obdobia(int obdobie) { return QString::number(obdobie % 100) + u'/' + QString::number(obdobie / 100); }

// Prefix and number are trimmed and joined with MyConsts::Spoj_s_pomlckou, then "/" and the
// trimmed bank code follow.
QString accountNumber(const QString &predcislo, const QString &cislo, const QString &banka)
{
    return MyConsts::Spoj_s_pomlckou(predcislo.trimmed(), cislo.trimmed()) + u'/' + banka.trimmed();
}

} // namespace BO

namespace {

using namespace PZ;

// The connection alias that both Q0_ and QINF_ are prepared against.
const QString kData = QString::fromLatin1(core::kAliasData);

// Row number and caption of the four rows. Entry i goes with kRowFields[i], and both layout loops
// walk exactly these four entries.
const char16_t *const kRowCaptions[][2] = {
    {u"01", u"Daňový bonus vyplatený všetkým oprávneným zamestnancom v úhrnnej sume, z toho"},
    {u"02", u"- daňový bonus vyplatený z úhrnu zrazených preddavkov na daň"},
    {u"03", u"- daňový bonus vyplatený z prostriedkov zamestnávateľa, ktorý je platiteľom dane"},
    {u"04", u"Žiadame poukázať sumu daňového bonusu v sume ( z riadku 03 )"},
};
// Row 04 repeats row 03 under its own field, so that each box has a name of its own.
const char *const kRowFields[] = {"d_bonus_cerpany", "CALC_bonus_vypl", "CALC_bonus_vlastne", "CALC_ziadost"};

// One detail band, 276 tall. Employer fields are bound as QINF_.<field>, while the numbered rows'
// fields are unprefixed names of Q0_.
rpt::LayoutDesc reportLayout()
{
    using namespace rpt;
    LayoutItems p;
    p.push_back(label(u"QRL_nadpis"_s, {0, 0, kPageWidth, 6}, u"Žiadosť o poukázanie sumy daňového bonusu"_s, kArial12b,
                      Qt::AlignHCenter));
    p.push_back(label(u"QRL_titul1"_s, {0, 7, kPageWidth, 4},
                      u"na vyživované dieťa (\"daňový bonus\") podľa zákona č. 595/2003 Z. z. o dani z príjmov, vyplateného za príslušný"_s,
                      kArial8, Qt::AlignHCenter));
    p.push_back(label(u"QRL_titul2"_s, {0, 11, kPageWidth, 4},
                      u"kalendárny mesiac (mesiace) oprávneným zamestnancom z prostriedkov zamestnávateľa, ktorý je platiteľom dane"_s,
                      kArial8, Qt::AlignHCenter));
    p.push_back(label(u"QRL_mesiace"_s, {0, 18, 30, 4}, u"Mesiac (mesiace):"_s, kArial9b));
    p.push_back(label(u"QR_mesiace"_s, {30, 18, 30, 4}, {}, kArial9b));

    // The tax office's boxes, filled by hand.
    p.push_back(label(u"QRL_urad"_s, {0, 25, 94, 3.5}, u"Adresa daňového úradu:"_s, kArial7));
    p.push_back(rectangle(u"QRS_urad"_s, {0, 29, 94, 22}));
    p.push_back(label(u"QRL_doslo"_s, {96, 25, 94, 3.5}, u"Došlo dňa: (vyplní správca dane):"_s, kArial7));
    p.push_back(rectangle(u"QRS_doslo"_s, {96, 29, 94, 22}));

    p.push_back(label(u"QRL_platitel"_s, {0, 54, 124, 3.5}, u"Meno a adresa zamestnávateľa, ktorý je platiteľom dane:"_s,
                      kArial7));
    p.push_back(rectangle(u"QRS_platitel"_s, {0, 58, kPageWidth, 17}));
    p.push_back(dbText(u"QRDB_NAZOV"_s, {1, 59, 188, 4.5}, u"QINF_.NAZOV"_s, kArial9));
    p.push_back(dbText(u"QRDB_CALC_ADRESA"_s, {1, 64, 188, 4.5}, u"QINF_.CALC_ADRESA"_s, kArial9));
    p.push_back(label(u"QRL_tel"_s, {1, 70, 10, 4}, u"Tel.:"_s, kArial8));
    p.push_back(label(u"QR_telefon"_s, {11, 70, 60, 4}, {}, kArial9));
    p.push_back(Pole(u"IČO platiteľa dane:"_s, u"QINF_.ICO"_s, 0, 77, 94));
    p.push_back(Pole(u"DIČ platiteľa dane:"_s, u"QINF_.DIC"_s, 96, 77, 94));

    // Tab. 1 with the month's figures, Tab. 2 the correction filled by hand.
    double y = 90;
    p.push_back(label(u"QRL_tab1"_s, {0, y, 20, 4}, u"Tab.1"_s, kArial9b));
    p.push_back(label(u"QRL_obd"_s, {120, y, 16, 4}, u"Obdobie:"_s, kArial8));
    p.push_back(label(u"QRL_obdobie"_s, {136, y, 30, 4}, {}, kArial9b));
    y += 5;
    // Tab. 1 starts at y 95, with rows at 95, 103, 111 and 119, and leaves y at 127. Each field
    // box is patched to width 46, and an "Sk" label named after the row number sits at x 182.
    for (int i = 0; i < 4; ++i, y += kRowHeight) {
        const QString n = QString::fromUtf16(kRowCaptions[i][0]);
        const QString pole = QString::fromLatin1(kRowFields[i]);
        BlockUse r = numberedRow(n, QString::fromUtf16(kRowCaptions[i][1]), {}, pole, y, u"0"_s);
        r.patches.push_back({.name = u"QRDB_"_s + pole, .width = 46});
        p.push_back(r);
        p.push_back(label(u"QRL_sk"_s + n, {182, y + 2, 7, 4}, u"Sk"_s, kArial8));
    }
    // y becomes 131 for the Tab. 2 heading and 136 for its first row.
    y += 4;
    p.push_back(label(u"QRL_tab2"_s, {0, y, 40, 4}, u"Tab.2 - opravná"_s, kArial9b));
    y += 5;
    // The "o" prefix gives Tab. 2's controls names of their own (o01 to o04). These rows have
    // neither field nor mask, so their boxes print empty.
    for (int i = 0; i < 4; ++i, y += kRowHeight) {
        const QString n = u"o"_s + QString::fromUtf16(kRowCaptions[i][0]);
        BlockUse r = numberedRow(n, QString::fromUtf16(kRowCaptions[i][1]), {}, {}, y, {});
        // Puts back the plain number ("01" rather than "o01") as the printed row number.
        r.patches.push_back({.name = u"QRL_c"_s + n, .text = QString::fromUtf16(kRowCaptions[i][0])});
        p.push_back(r);
        p.push_back(label(u"QRL_sk"_s + n, {182, y + 2, 7, 4}, u"Sk"_s, kArial8));
    }

    // After Tab. 2, y is 168. The payout-date line is at 174, the account at 181, the bank at 187,
    // and place and date at 197.
    y += 6;
    p.push_back(label(u"QRL_datum_vyplaty"_s, {0, y, 80, 4}, u"Dátum vyplatenia mzdy a daňového bonusu:"_s, kArial8));
    p.push_back(horizontalLine(u"QRS_datum_vyplaty"_s, {80, y + 4, 60, 0}));
    y += 7;
    p.push_back(label(u"QRL_ucet"_s, {0, y, 80, 4}, u"Číslo účtu zamestnávateľa, ktorý je platiteľom dane:"_s, kArial8));
    p.push_back(dbText(u"QRDB_CALC_CISLO_UCTU"_s, {80, y, 110, 4}, u"QINF_.CALC_CISLO_UCTU"_s, kArial9));
    y += 6;
    p.push_back(label(u"QRL_banka"_s, {0, y, 80, 4}, u"Názov peňažného ústavu:"_s, kArial8));
    p.push_back(dbText(u"QRDB_NAZOV_BANKY"_s, {80, y, 110, 4}, u"QINF_.NAZOV_BANKY"_s, kArial9));
    y += 10;
    p.push_back(label(u"QRL_v"_s, {0, y, 5, 4}, u"V"_s, kArial8));
    p.push_back(label(u"QR_Vykaz_miesto"_s, {6, y, 60, 4}, {}, kArial9));
    p.push_back(label(u"QRL_dna"_s, {0, y + 6, 10, 4}, u"Dňa:"_s, kArial8));
    p.push_back(label(u"QR_Vykaz_dna"_s, {10, y + 6, 56, 4}, {}, kArial9));
    // The signature box starts 4 above the place line, at y 193, and is 70 by 26.
    signatureBlock(p, 120, y - 4, 70, 26, {u"Podpis a odtlačok pečiatky"_s, u"zamestnávateľa, ktorý je platiteľom dane"_s});

    return LayoutDesc{
        .name = u"TReportBO2005"_s,
        .title = u"Žiadosť o poukázanie daňového bonusu"_s,
        .previewZoom = 80,
        .bands = {BandDesc{.kind = BandKind::Detail, .name = u"DetailBand1"_s, .height = 276, .items = std::move(p)}},
    };
}

} // namespace

TReportBO2005::TReportBO2005()
{
    // One aggregate row over the cost centres p3..p4 and the periods obdobie1..obdobie2.
    // Otvor_data binds both period parameters to the same month.
    prepareQuery(Q0_, u"Q0_"_s, kData,
                  u"select sum(d_preddavok) d_preddavok, sum(d_dan) d_dan, sum(d_vyrovnanie) d_vyrovnanie, "
                  u"sum(d_bonus_cerpany) d_bonus_cerpany from vyp where sid between :p3 and :p4 "
                  u"and v_obdobie between :obdobie1 and :obdobie2"_s);
    // The calculated fields are declared here, before onCalcFields writes them by name.
    for (const char *f : {"CALC_bonus_vypl", "CALC_bonus_vlastne", "CALC_ziadost"})
        Q0_.addCalculatedField(QString::fromLatin1(f), db::FieldType::Float);
    // The split uses m_request.Obdobie, so the from-2007 rule follows the requested period, not a
    // column of the row.
    Q0_.onCalcFields = [this](db::DataSet &ds) {
        const auto v = [&](const char *pole) { return ds.fieldByName(QString::fromLatin1(pole)).asFloat(); };
        const BO::BonusSplit r = BO::splitBonus(v("d_preddavok"), v("d_dan"), v("d_vyrovnanie"),
                                                  v("d_bonus_cerpany"), m_request.Obdobie);
        ds.setValue(u"CALC_bonus_vypl"_s, r.fromAdvances);
        ds.setValue(u"CALC_bonus_vlastne"_s, r.fromOwnFunds);
        // Row 04 asks back exactly what row 03 shows as paid from own funds.
        ds.setValue(u"CALC_ziadost"_s, r.fromOwnFunds);
    };
    prepareQuery(QINF_, u"QINF_"_s, kData, u"select * from inf"_s);
    QINF_.addCalculatedField(u"CALC_CISLO_UCTU"_s, db::FieldType::String, 100);
    QINF_.addCalculatedField(u"CALC_ADRESA"_s, db::FieldType::String, 255);
    // Every source field is trimmed before the account number and the address text are composed.
    QINF_.onCalcFields = [](db::DataSet &ds) {
        const auto t = [&](const char *pole) { return ds.fieldByName(QString::fromLatin1(pole)).asString().trimmed(); };
        ds.setValue(u"CALC_CISLO_UCTU"_s, BO::accountNumber(t("PREDCISLO_U"), t("CISLO_U"), t("BANKA_U")));
        ds.setValue(u"CALC_ADRESA"_s, MyConsts::Text_adresy(t("ADR_ULICA"), t("ADR_CISLO"), t("ADR_PSC"), t("ADR_MESTO")));
    };
    m_q0Source.setDataSet(&Q0_);
    m_headerSource.setDataSet(&QINF_);
    // Q0_ drives the band; QINF_ is read only for the employer fields.
    mainDataSource = &m_q0Source;
    registerDataSource(u"Q0_"_s, &m_q0Source);
    registerDataSource(u"QINF_"_s, &m_headerSource);
    // The form is built from the shared certificate blocks. checkFields maps each source to its
    // query, so that fields bound to Q0_ or QINF_ can be checked against them.
    rpt::buildReportForm(*this, reportLayout(), PZ::certificateBlocks(), checkFields({{&m_q0Source, &Q0_}, {&m_headerSource, &QINF_}}));
    // The labels marked here are the QR_ labels and the period label, whose captions Otvor_data
    // fills from the request.
    for (rpt::ReportLabel *l : all<rpt::ReportLabel>())
        if (l->name.startsWith(u"QR_") || l->name == u"QRL_obdobie")
            l->dataRole = true;
}

TReportBO2005::~TReportBO2005() = default;

void TReportBO2005::Otvor_data()
{
    // A label missing from the layout is skipped, not treated as an error.
    const auto nastav = [&](const QString &meno, const QString &text) {
        if (auto *l = findAs<rpt::ReportLabel>(meno))
            l->caption = text;
    };
    nastav(u"QRL_obdobie"_s, BO::Text_obdobia(m_request.Obdobie));
    // The months box repeats the period text because the query covers only that one month.
    nastav(u"QR_mesiace"_s, BO::Text_obdobia(m_request.Obdobie));
    nastav(u"QR_telefon"_s, m_request.Telefon);
    nastav(u"QR_Vykaz_miesto"_s, m_request.Miesto);
    nastav(u"QR_Vykaz_dna"_s, m_request.Den_textom);
    // Q0_ is closed before its parameters change, so that open() runs again with the new values.
    Q0_.close();
    Q0_.setParam(u"p3"_s, m_request.Stredisko_od);
    Q0_.setParam(u"p4"_s, m_request.Stredisko_do);
    Q0_.setParam(u"obdobie1"_s, m_request.Obdobie);
    Q0_.setParam(u"obdobie2"_s, m_request.Obdobie);
    Q0_.open();
    // QINF_ is reopened as well, which recalculates its derived account and address fields.
    QINF_.close();
    QINF_.open();
}

void TReportBO2005::Zatvor_data()
{
    // The queries close in the reverse order of their opening.
    QINF_.close();
    Q0_.close();
}

// Only an open Q0_ with a row counts as data.
bool TReportBO2005::hasData() const { return Q0_.isActive() && !Q0_.isEmpty(); }

} // namespace tarix::reports
