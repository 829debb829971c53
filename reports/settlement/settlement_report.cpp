/*
 * Holds what every settlement form shares: name, address and amount helpers, the row layout
 * engine, and the SettlementReport base. rzLayout turns an RzForm into one detail band: heading
 * and year, the employee box, a stack of rows drawn from the "riadok" and "sekcia" blocks of
 * rzBlocks, then the footer chosen by RzFooter and any notes. SettlementReport's constructor
 * prepares Q0_ (employees joined with their settlement rows) and QINF_ (the firm), with calculated
 * fields filled per record by computeReportFields. A derived report calls assemble with its
 * layout; Otvor_data binds the request and opens both queries, and Zatvor_data closes them.
 */
#include "reports/settlement/settlement_report.h"

#include "core/helpers/address.h"
#include "core/helpers/text_routines.h"
#include "core/session.h"
#include "payroll/calc/settlement_allowances.h"
#include "platform/format/number_format.h"
#include "reports/filled_label.h"
#include "reports/report_fonts.h"
#include "reports/report_query.h"

#include <algorithm>
#include <cmath>

namespace tarix::reports::settlement {

using namespace Qt::Literals::StringLiterals;

// ---- texts and amounts ---------------------------------------------------------------

QString titleNameSurname(const QString &titul, const QString &meno, const QString &priezvisko)
{
    // Cut to 100 characters, which is the size of the calculated TMP field this text is stored in.
    return MyConsts::Cele_meno(titul, meno, priezvisko).left(100);
}

QString nameSurnameTitle(const QString &meno, const QString &priezvisko, const QString &titul)
{
    return MyConsts::Cele_meno(meno, priezvisko, titul);
}

// Unlike pzAddress, this joins the parts even when the street is empty. An empty street with city
// "Nitra" gives ", Nitra".
QString rzAddress(const QString &ulica, const QString &mesto) { return ulica + u", "_s + mesto; }

QString pzAddress(const QString &ulica, const QString &mesto)
{
    return ulica.isEmpty() ? mesto : ulica + u", "_s + mesto;
}

QString firmAddress(const db::DataSet &inf)
{
    const auto t = [&](const char *pole) { return inf.fieldByName(QString::fromLatin1(pole)).asString(); };
    // The firm's name, ", " and the formatted address, built from one row of the inf table. It is
    // used for QINF_'s CALC_ADRESA and for the certificates.
    return t("NAZOV") + u", "_s + MyConsts::Text_adresy(t("ADR_ULICA"), t("ADR_CISLO"), t("ADR_PSC"), t("ADR_MESTO"));
}

namespace {
// The positive part of x, or 0; -x for the other side. Adding 0.0 turns a -0 into 0.
double positivePart(double x) { return x > 0 ? x : 0.0; }
double negativePart(double x) { return x > 0 ? 0.0 : -x + 0.0; }
} // namespace

ResultSplit splitResult(double bonusNarok, double bonusCerpany, double preplatok)
{
    // Each of three differences is split into its positive part and its negated negative part.
    // Example: claim 6000, drawn 4000, Preplatok 1500 give b = 2000 → (2000, 0), p = 1500 → (1500,
    // 0), and d = 1500 - 2000 = -500 → (0, 500).
    const double b = bonusNarok - bonusCerpany;
    const double p = preplatok;
    const double d = p - b;
    return {positivePart(b), negativePart(b), positivePart(p), negativePart(p), positivePart(d), negativePart(d)};
}

QString overpaymentText(double preplatok, const QString &maska)
{
    // Zero and positive amounts get "+ " in front. A negative amount keeps whatever the mask makes
    // of its sign.
    const QString text = fmt::formatFloat(maska, preplatok);
    return preplatok < 0 ? text : u"+ "_s + text;
}

double twoPercentOfTax(double danBezBonusu)
{
    // Hallers as a whole number, 2 % of them, then whole crowns toward zero.
    const qint64 halierov = qint64(std::llround(danBezBonusu * 100));
    const qint64 dvePercenta = halierov * 2 / 100;
    const qint64 wholeCrowns = dvePercenta / 100;   // toward zero
    return double(wholeCrowns);
}

// ---- the row layout --------------------------------------------------------------------

namespace {

// Form units, with widths running across 190. The number box sits at the left and the amount box
// at the right of each row; the caption takes what lies between them.
constexpr double kFormWidth = 190;
constexpr double kLineHeight = 3.6;    // one caption line
constexpr double kNumberBox = 14;      // the number box
constexpr double kAmountBox = 34;       // the amount box

// One caption line makes a row 3.6 + 1.8 = 5.4 high; two lines make it 9.0.
double lineHeight(const FormRow &r) { return r.lines * kLineHeight + 1.8; }

} // namespace

const rpt::BlockLibrary &rzBlocks()
{
    using namespace rpt;
    constexpr unsigned kVsetky = kAnchorLeft | kAnchorTop | kAnchorRight | kAnchorBottom;
    constexpr unsigned kVpravo = kAnchorTop | kAnchorRight | kAnchorBottom;
    // Built once on the first call and shared by every settlement layout. Placeholders in braces
    // ({n}, {cislo}, {popis}, {pole}, {maska}) are replaced by each BlockUse's args.
    static const BlockLibrary k{
        .blocks =
            {
                // A row: its number, the caption and the amount, each in its box.
                Block{.name = u"riadok"_s,
                      .width = kFormWidth,
                      .height = 6,
                      .items =
                          {
                              rectangle(u"QRS_r{n}"_s, {0, 0, kFormWidth, 6}).anchored(kVsetky),
                              rectangle(u"QRS_c{n}"_s, {0, 0, kNumberBox, 6}).anchored(kAnchorLeft | kAnchorTop | kAnchorBottom),
                              label(u"QRL_c{n}"_s, {0.5, 0.9, kNumberBox - 1, kLineHeight}, u"{cislo}"_s, kArial8b,
                                    Qt::AlignHCenter),
                              [] {
                                  ControlDesc c = label(u"QRL_p{n}"_s, {kNumberBox + 1, 0.9, kFormWidth - kNumberBox - kAmountBox - 2,
                                                                        6 - 1.8},
                                                        u"{popis}"_s, kArial7);
                                  c.wordWrap = true;
                                  return c.anchored(kVsetky);
                              }(),
                              rectangle(u"QRS_s{n}"_s, {kFormWidth - kAmountBox, 0, kAmountBox, 6}).anchored(kVpravo),
                              dbText(u"QRDB_{n}"_s, {kFormWidth - kAmountBox + 1, 0.9, kAmountBox - 2, kLineHeight + 0.4}, u"{pole}"_s,
                                     kArial9b, Qt::AlignRight, u"{maska}"_s)
                                  .anchored(kAnchorTop | kAnchorRight),
                          }},
                // A heading across the form ("I. časť").
                Block{.name = u"sekcia"_s,
                      .width = kFormWidth,
                      .height = 6,
                      .items =
                          {
                              rectangle(u"QRS_r{n}"_s, {0, 0, kFormWidth, 6}).anchored(kVsetky),
                              [] {
                                  ControlDesc c = label(u"QRL_p{n}"_s, {1, 0.9, kFormWidth - 2, 6 - 1.8}, u"{popis}"_s,
                                                        kArial8b);
                                  c.wordWrap = true;
                                  return c.anchored(kVsetky);
                              }(),
                          }},
            },
    };
    return k;
}

rpt::LayoutDesc rzLayout(const RzForm &f)
{
    using namespace rpt;
    std::vector<LayoutItem> v;
    double y = 0;
    // Each heading line is 5.5 high. The last one is right-aligned inside 120 units so the year
    // field at 122 follows it directly, giving "ZA ROK" plus the year.
    for (int i = 0; i < f.headingLines.size(); ++i) {
        const bool posledny = i == f.headingLines.size() - 1;
        v.push_back(label(u"QRL_nadpis%1"_s.arg(i + 1), {0, y, posledny ? 120 : kFormWidth, 5.5}, f.headingLines[i], kArial11b,
                          posledny ? Qt::AlignRight : Qt::AlignHCenter));
        if (posledny)
            v.push_back(dbText(u"QRDB_v_rok"_s, {122, y, 30, 5.5}, u"v_rok"_s, kArial11b, Qt::AlignLeft, u"0"_s));
        y += 5.5;
    }
    // Without a law line the form loses its 4.5 units and the employee box moves up.
    if (!f.lawLine.isEmpty()) {
        v.push_back(label(u"QRL_zakon"_s, {0, y + 0.5, kFormWidth, 3.5}, f.lawLine, kArial7, Qt::AlignHCenter));
        y += 4.5;
    }
    y += 1.5;

    // The employee.
    v.push_back(rectangle(u"QRS_zamestnanec"_s, {0, y, kFormWidth, 13}));
    v.push_back(label(u"QRL_TMP"_s, {1, y + 1, 48, 4}, f.nameCaption, kArial8));
    v.push_back(dbText(u"QRDB_TMP"_s, {50, y + 1, 85, 4}, u"TMP"_s, kArial9b));
    v.push_back(label(u"QRL_born_numb"_s, {137, y + 1, 20, 4}, u"Rodné číslo  :"_s, kArial8));
    v.push_back(dbText(u"QRDB_born_numb"_s, {158, y + 1, 31, 4}, u"born_numb"_s, kArial9b));
    v.push_back(label(u"QRL_ADR"_s, {1, y + 7, 48, 4}, u"Adresa trvalého pobytu:"_s, kArial8));
    v.push_back(dbText(u"QRDB_ADR"_s, {50, y + 7, 105, 4}, u"ADR"_s, kArial9b));
    v.push_back(label(u"QRL_tp_zip"_s, {157, y + 7, 8, 4}, u"PSČ:"_s, kArial8));
    v.push_back(dbText(u"QRDB_tp_zip"_s, {166, y + 7, 23, 4}, u"tp_zip"_s, kArial9b));
    y += 15;

    // Each BlockUse gets its height from lineHeight. y is advanced by the same heights so the
    // footer lands under the last row.
    Stack riadky{.left = 0, .top = y, .width = kFormWidth};
    int n = 0;
    for (const FormRow &r : f.rows) {
        const double h = lineHeight(r);
        ++n;
        // A row with no field becomes a heading named h1, h2 and so on. n counts every row,
        // headings and field rows alike.
        if (r.pole.isEmpty()) {
            riadky.lines.push_back(BlockUse{.block = u"sekcia"_s, .place = {0, 0, 0, h},
                                            .args = {{u"n"_s, u"h%1"_s.arg(n)}, {u"popis"_s, r.caption}}});
        } else {
            // Field rows take their control names from the field, for example QRDB_Dan for the Dan
            // row.
            riadky.lines.push_back(BlockUse{.block = u"riadok"_s,
                                            .place = {0, 0, 0, h},
                                            .args = {{u"n"_s, r.pole},
                                                     {u"cislo"_s, r.number},
                                                     {u"popis"_s, r.caption},
                                                     {u"pole"_s, r.pole},
                                                     {u"maska"_s, r.mask}}});
        }
        y += h;
    }
    v.push_back(riadky);
    y += 2;

    // The employer and the signature.
    if (f.footer != RzFooter::SettledBy) {
        const bool zamestnavatel = f.footer == RzFooter::Employer;
        const double h = zamestnavatel ? 17 : 12;
        v.push_back(rectangle(u"QRS_platitel"_s, {0, y, kFormWidth, h}));
        double yy = y + 1;
        if (zamestnavatel) {
            v.push_back(label(u"QRL_zamestnavatel"_s, {1, yy, kFormWidth - 2, 3.5},
                              u"Údaje o zamestnávateľovi, ktorý je platiteľom dane, ktorý toto ročné zúčtovanie vykonal:"_s,
                              kArial8b));
            yy += 4.5;
        }
        v.push_back(label(u"QRL_DIC"_s, {1, yy, 40, 4},
                          zamestnavatel ? u"DIČ:"_s : u"DIČ platiteľa dane:"_s, kArial8));
        // The DIČ and the address come from the firm query QINF_ rather than from the settlement
        // row.
        v.push_back(dbText(u"QRDB_DIC"_s, {42, yy, 50, 4}, u"QINF_.DIC"_s, kArial9b));
        if (zamestnavatel) {
            v.push_back(label(u"QRL_Telefon"_s, {100, yy, 10, 4}, u"Tel:"_s, kArial8));
            v.push_back(filledLabel(u"QR_Telefon"_s, {111, yy, 78, 4}, kArial9b));
        }
        yy += 5;
        v.push_back(label(u"QRL_adresa"_s, {1, yy, zamestnavatel ? 40.0 : 80.0, 4},
                          zamestnavatel ? u"Obchodné meno a adresa"_s
                                        : u"Meno a adresa platiteľa, ktorý ročné zúčtovanie vykonal."_s,
                          kArial8));
        v.push_back(dbText(u"QRDB_CALC_ADRESA"_s, {zamestnavatel ? 42.0 : 82.0, yy, zamestnavatel ? 147.0 : 107.0, 4},
                           u"QINF_.CALC_ADRESA"_s, kArial9b));
        y += h + 2;
    }
    // The forms from 2001 name who made the settlement and sign below in their own words.
    const bool vykonal = f.footer == RzFooter::SettledBy;
    v.push_back(label(u"QRL_vykonal"_s, {0, y, 60, 4},
                      vykonal ? u"Ročné zúčtovanie preddavkov vykonal:"_s : u"Ročné zúčtovanie vykonal"_s, kArial8));
    v.push_back(filledLabel(u"QR_Vykaz_zostavil"_s, {61, y, 70, 4}, kArial9b));
    v.push_back(label(u"QRL_dna"_s, {0, y + 5, 10, 4}, vykonal ? u"Dňa:"_s : u"Dňa"_s, kArial8));
    v.push_back(filledLabel(u"QR_Vykaz_dna"_s, {11, y + 5, 50, 4}, kArial9b));
    v.push_back(horizontalLine(u"QRS_podpis"_s, {135, y + 12, 55, 0}));
    // A form's own signatureLines replace these defaults: one line for SettledBy, two for Payer
    // and three for Employer.
    QStringList podpis = f.signatureLines;
    if (podpis.isEmpty())
        podpis = vykonal ? QStringList{u"Podpis:"_s}
                 : f.footer == RzFooter::Payer
                     ? QStringList{u"Podpis a odtlačok"_s, u"pečiatky platiteľa dane"_s}
                     : QStringList{u"Podpis a odtlačok"_s, u"pečiatky zamestnávateľa,"_s, u"ktorý je platiteľom dane"_s};
    for (int i = 0; i < podpis.size(); ++i)
        v.push_back(label(u"QRL_podpis%1"_s.arg(i + 1), {135, y + 12.5 + i * 3.2, 55, 3.2}, podpis[i], kArial7,
                          Qt::AlignHCenter));
    // The signature needs 13.5 plus 3.2 per line, but at least 17. Three lines give 23.1, two give
    // 19.9, and one gives 17.
    y += std::max(17.0, 13.5 + podpis.size() * 3.2);
    // Each note takes one 3.4-high line below the signature, in the order given.
    for (int i = 0; i < f.notes.size(); ++i) {
        ControlDesc c = label(u"QRL_poznamka%1"_s.arg(i + 1), {0, y, kFormWidth, 3.2}, f.notes[i], kArial7);
        v.push_back(c);
        y += 3.4;
    }

    // One detail band one unit taller than its content. forceNewPage starts each employee's form
    // on a new page.
    return LayoutDesc{
        .name = f.name,
        .title = f.title,
        .bands = {BandDesc{.kind = BandKind::Detail,
                           .name = u"DetailBand1"_s,
                           .height = y + 1,
                           .items = std::move(v),
                           .forceNewPage = true}},
    };
}

// ---- the report base --------------------------------------------------------------------

SettlementReport::SettlementReport(const QString &maskaPreplatku, bool telefon) : m_overpaymentMask(maskaPreplatku)
{
    // Preview is allowed only when there are data.
    m_previewMode = PreviewMode::OnlyWithData;
    // The phone flag only decides whether a.tel1 is selected.
    prepareQuery(Q0_, u"Q0_"_s, core::kAliasData, q0Sql(telefon));
    // TMP and ADR are 100-character text fields, and CALC_PREPLATOK is text because it carries its
    // sign. The other CALC_ fields are money amounts.
    for (const char *f : {"TMP", "ADR"})
        Q0_.addCalculatedField(QString::fromLatin1(f), db::FieldType::String, 100);
    Q0_.addCalculatedField(u"CALC_PREPLATOK"_s, db::FieldType::String, 50);
    for (const char *f : {"CALC_PREPL_BONUS", "CALC_NEDOPL_BONUS", "CALC_PREPL_DAN", "CALC_NEDOPL_DAN",
                          "CALC_PREPL_BB", "CALC_NEDOPL_BB", "CALC_NC_MINIMUM", "CALC_NC_PARTNER"})
        Q0_.addCalculatedField(QString::fromLatin1(f), db::FieldType::Money);
    // Every record fetched by Q0_ runs computeReportFields, so all calculated fields follow the
    // current row.
    Q0_.onCalcFields = [this](db::DataSet &ds) { computeReportFields(ds); };
    m_q0Source.setDataSet(&Q0_);
    mainDataSource = &m_q0Source;
    registerDataSource(u"Q0_"_s, &m_q0Source);

    // The firm query has CALC_ADRESA filled per row from the same columns that firmAddress reads.
    prepareQuery(QINF_, u"QINF_"_s, core::kAliasData, u"select * from inf"_s);
    QINF_.addCalculatedField(u"CALC_ADRESA"_s, db::FieldType::String, 1000);
    QINF_.onCalcFields = [](db::DataSet &ds) { ds.setValue(u"CALC_ADRESA"_s, firmAddress(ds)); };
    m_firmSource.setDataSet(&QINF_);
    registerDataSource(u"QINF_"_s, &m_firmSource);
}

SettlementReport::~SettlementReport() = default;

QString SettlementReport::q0Sql(bool telefon)
{
    // Joins each employee in both ranges (:p1–:p2 on code_emp and :p3–:p4 on sid) with their
    // settlement row for the year :rok, ordered by employee code. b.* brings v_rok, Dan, Preplatok
    // and the other amounts the forms bind to.
    return u"select a.code_emp, a.name name, a.surname surname, a.title title, a.born_numb born_numb, "
           u"a.tp_zip tp_zip, a.tp_street tp_street, "_s
           + (telefon ? u"a.tel1, "_s : QString())
           + u"a.tp_city tp_city, b.* from zam a,rzp b where a.code_emp between :p1 and :p2 and a.sid between :p3 "
             u"and :p4 and a.code_emp=b.code_emp and b.v_rok = :rok order by a.code_emp;"_s;
}

void SettlementReport::assemble(const rpt::LayoutDesc &popis)
{
    // The layout is built against the block library, with its fields checked against the two
    // registered sources.
    rpt::buildReportForm(*this, popis, rzBlocks(), checkFields({{&m_q0Source, &Q0_}, {&m_firmSource, &QINF_}}));
}

void SettlementReport::computeReportFields(db::DataSet &ds)
{
    const auto t = [&](const char *pole) { return ds.fieldByName(QString::fromLatin1(pole)).asString(); };
    const auto n = [&](const char *pole) { return ds.fieldByName(QString::fromLatin1(pole)).asFloat(); };
    // The name and address come from the employee columns. The split amounts come from the bonus
    // claim, the bonus drawn and Preplatok, in the same way as for the certificates.
    ds.setValue(u"TMP"_s, titleNameSurname(t("title"), t("name"), t("surname")));
    ds.setValue(u"ADR"_s, rzAddress(t("tp_street"), t("tp_city")));
    ds.setValue(u"CALC_PREPLATOK"_s, overpaymentText(n("Preplatok"), m_overpaymentMask));
    const ResultSplit r = splitResult(n("D_bonus_narok"), n("D_bonus_cerpany"), n("Preplatok"));
    ds.setValue(u"CALC_PREPL_BONUS"_s, r.bonusOverpayment);
    ds.setValue(u"CALC_NEDOPL_BONUS"_s, r.bonusArrears);
    ds.setValue(u"CALC_PREPL_DAN"_s, r.taxOverpayment);
    ds.setValue(u"CALC_NEDOPL_DAN"_s, r.taxArrears);
    ds.setValue(u"CALC_PREPL_BB"_s, r.netOverpayment);
    ds.setValue(u"CALC_NEDOPL_BB"_s, r.netArrears);
    // The amounts the settlement's total was made of; the typed ones may be larger.
    const payroll::SettlementAllowances used = payroll::settlementAllowances(
        int(ds.fieldByName(u"v_rok"_s).asInteger()), n("Ciastzd_spolu"), n("Nc_minimum"), n("Nc_partner"));
    ds.setValue(u"CALC_NC_MINIMUM"_s, used.taxpayer);
    ds.setValue(u"CALC_NC_PARTNER"_s, used.spouse);
}

void SettlementReport::Otvor_data()
{
    // Controls a layout does not have are skipped. For example, QR_Telefon exists only under the
    // Employer footer.
    const auto nastav = [&](const char *meno, const QString &text) {
        if (auto *l = findAs<rpt::ReportLabel>(QString::fromLatin1(meno)))
            l->caption = text;
    };
    nastav("QR_Vykaz_zostavil", m_request.Vykaz_zostavil);
    nastav("QR_Vykaz_dna", m_request.Den_textom);
    nastav("QR_Telefon", m_request.Telefon);
    nastav("QR_Vykaz_miesto", m_request.Miesto);
    // The query is closed before its parameters change so that open runs with the new values.
    Q0_.close();
    Q0_.setParam(u"p1"_s, m_request.Zamestnanec_od);
    Q0_.setParam(u"p2"_s, m_request.Zamestnanec_do);
    Q0_.setParam(u"p3"_s, m_request.Stredisko_od);
    Q0_.setParam(u"p4"_s, m_request.Stredisko_do);
    // The period divided by 100 gives the year bound as :rok.
    Q0_.setParam(u"rok"_s, m_request.Obdobie / 100);
    Q0_.open();
    QINF_.close();
    QINF_.open();
}

void SettlementReport::Zatvor_data()
{
    // The firm query is closed first, then the settlement rows.
    QINF_.close();
    Q0_.close();
}

} // namespace tarix::reports::settlement
