/*
 * Prints one certificate page per employee from the year's payroll records whose tax is not yet
 * settled (dan_vyrovnana 0). Q0_ totals these records per employee, and computeReportFields fills
 * each row's calculated fields, querying that employee's months and children as it goes. QINF_
 * supplies the payer's name and address for the same page. Otvor_data puts the request's year,
 * employee range and cost-centre range into Q0_, and its contact texts into labels, before the
 * queries open. Zatvor_data closes both queries, and the constructor builds the form once from
 * reportLayout and the shared settlement blocks.
 */
#include "reports/settlement/rexpz.h"

#include "core/helpers/address.h"
#include "core/session.h"
#include "platform/db/session.h"
#include "reports/filled_label.h"
#include "reports/report_fonts.h"
#include "reports/report_query.h"
#include "reports/settlement/settlement_report.h"

namespace tarix::reports {

using namespace Qt::Literals::StringLiterals;

namespace {
// The layout and computeReportFields both depend on this count: it sets the child lines drawn, the
// CALC_MES and CALC_DIETA fields declared, and the child rows printed; any further children are
// left out.
constexpr int kChildLines = 6; // the form has six lines for children
} // namespace

// The text columns are taken with max so that each employee group yields one value. The income
// line adds car use and other increases and subtracts the social fund. p1..p2 bound code_emp,
// p3..p4 bound sid, and obdobie1..obdobie2 bound v_obdobie.
QString TReportPZ::q0Sql()
{
    // A blank amount counts as 0, so that one blank field does not blank the year's total.
    return u"select a.code_emp, max(a.name) name, max(a.surname) surname, max(a.title) title, max(a.born_numb) "
           u"born_numb, max(a.tp_zip) tp_zip, max(a.tp_street) tp_street, max(a.tp_city) tp_city, max(b.v_rok) v_rok, "
           u"sum(coalesce(b.n_brutto,0)-coalesce(b.n_socfond,0)+coalesce(b.pouz_auto,0)+coalesce(b.zvys_ostatne,0)) "
           u"n_brutto, sum(coalesce(b.d_ciastzd,0)) d_ciastzd, sum(coalesce(b.n_poist,0)) n_poist, "
           u"sum(coalesce(b.n_ddp,0)) n_ddp, sum(coalesce(b.dopravne,0)+coalesce(b.dopravne_mimoriadne,0)) dopravne, "
           u"sum(coalesce(b.d_preddavok,0)) d_preddavok from zam a,vyp b where a.code_emp between :p1 and :p2 and "
           u"a.sid between :p3 and :p4 and a.code_emp=b.code_emp and b.v_obdobie between :obdobie1 and :obdobie2 and "
           u"b.dan_vyrovnana=0 group by a.code_emp order by a.code_emp"_s;
}

// Uses the same settlement filter as Q0_, so the listed months match the summed records; they come
// out in v_obdobie order.
QString TReportPZ::monthsSql()
{
    return u"select v_mesiac from vyp where code_emp=:code_emp and v_obdobie between :obdobie1 and :obdobie2 and "
           u"dan_vyrovnana=0 order by v_obdobie"_s;
}

// Rows with nc 0 are skipped, and did fixes the order.
QString TReportPZ::childrenSql() { return u"select * from deti where code_emp=:code_emp and nc<>0 order by did"_s; }

// For example, {"1", "2", "3"} gives "1, 2, 3"; an empty list gives an empty text.
QString TReportPZ::monthRangeText(const QStringList &mesiace) { return mesiace.join(u", "_s); }

// Positions are in millimetres on a page 190 wide. The running y gives each section's top, and its
// final value, 188 for the figures below, becomes the band height.
rpt::LayoutDesc TReportPZ::reportLayout()
{
    using namespace rpt;
    constexpr double kSirka = 190;

    std::vector<LayoutItem> v{
        label(u"QRL_nadpis"_s, {0, 0, kSirka, 6}, u"P o t v r d e n i e"_s, kArial12b, Qt::AlignHCenter),
        label(u"QRL_nadpis2"_s, {0, 6.5, kSirka, 4},
              u"o zdaniteľnej mzde a o zrazených preddavkoch na daň z príjmov zo závislej činnosti a funkčných požitkov"_s,
              kArial8, Qt::AlignHCenter),
        filledLabel(u"QRL_obdobie"_s, {0, 11, kSirka, 4.5}, kArial9b, Qt::AlignHCenter),
        rectangle(u"QRS_zamestnanec"_s, {0, 17, kSirka, 13}),
        label(u"QRL_TMP"_s, {1, 18, 45, 4}, u"Meno a priezvisko daňovníka"_s, kArial8),
        dbText(u"QRDB_TMP"_s, {47, 18, 90, 4}, u"TMP"_s, kArial9b),
        label(u"QRL_born_numb"_s, {139, 18, 20, 4}, u"rodné číslo"_s, kArial8),
        dbText(u"QRDB_born_numb"_s, {160, 18, 29, 4}, u"born_numb"_s, kArial9b),
        label(u"QRL_ADR"_s, {1, 24, 45, 4}, u"adresa trvalého pobytu"_s, kArial8),
        dbText(u"QRDB_ADR"_s, {47, 24, 110, 4}, u"ADR"_s, kArial9b),
        label(u"QRL_tp_zip"_s, {159, 24, 8, 4}, u"PSČ"_s, kArial8),
        dbText(u"QRDB_tp_zip"_s, {168, 24, 21, 4}, u"tp_zip"_s, kArial9b),
    };
    // Each numbered line is a use of the block "riadok" from the settlement blocks, given its key,
    // number, caption, data field and amount mask. Only its height is set here, and the stack
    // places it.
    const auto riadok = [](const QString &n, const QString &cislo, const QString &popis, const QString &pole,
                           double h, const QString &maska = u"### ### ##0 Sk"_s) {
        return BlockUse{.block = u"riadok"_s,
                        .place = {0, 0, 0, h},
                        .args = {{u"n"_s, n}, {u"cislo"_s, cislo}, {u"popis"_s, popis}, {u"pole"_s, pole}, {u"maska"_s, maska}}};
    };
    // Starts at 33, just under the employee frame, which spans 17 to 30.
    Stack s{.left = 0, .top = 33, .width = kSirka};
    s.lines = {
        riadok(u"n_brutto"_s, u"1"_s,
               u"Úhrn zúčtovaných a vyplatených príjmov zo závislej činnosti a funkčných požitkov a doplatkov za minulé "
               u"roky (vrátane nepeňažných príjmov)"_s,
               u"n_brutto"_s, 9),
    };
    v.push_back(s);
    double y = 42;
    v.push_back(rectangle(u"QRS_mesiace"_s, {0, y, kSirka, 6}));
    v.push_back(label(u"QRL_c_mesiace"_s, {0.5, y + 1, 13, 4}, u"2"_s, kArial8b, Qt::AlignHCenter));
    v.push_back(label(u"QRL_mesiace"_s, {15, y + 1, 70, 4}, u"Zúčtovanie v mesiacoch (ich číselné označenie)"_s, kArial7));
    v.push_back(dbText(u"QRDB_CALC_MESIACE"_s, {86, y + 1, 103, 4}, u"CALC_MESIACE"_s, kArial9b));
    y += 6;
    v.push_back(rectangle(u"QRS_odpocty"_s, {0, y, kSirka, 6}));
    v.push_back(label(u"QRL_c_odpocty"_s, {0.5, y + 1, 13, 4}, u"3"_s, kArial8b, Qt::AlignHCenter));
    v.push_back(label(u"QRL_odpocty"_s, {15, y + 1, 170, 4}, u"Z toho podľa zákona o daniach z príjmov č. 366/1999 Z. z."_s,
                      kArial8b));
    y += 6;
    Stack s3{.left = 0, .top = y, .width = kSirka};
    s3.lines = {
        riadok(u"n_poist"_s, {}, u"poistné a príspevky do fondov ( § 6 ods. 12 písm. a)"_s, u"n_poist"_s, 6),
        riadok(u"n_ddp"_s, {}, u"príspevky na doplnkové dôchodkové poistenie ( § 6 ods. 12 písm. b)"_s, u"n_ddp"_s, 6),
        riadok(u"CALC_NC_INE"_s, {}, u"iné:"_s, u"CALC_NC_INE"_s, 6),
        riadok(u"CALC_ODPOCTY"_s, {}, u"spolu"_s, u"CALC_ODPOCTY"_s, 6),
        riadok(u"CALC_CIASTZD"_s, u"4"_s, u"Čiastkový základ dane (r.1 - r.3)"_s, u"CALC_CIASTZD"_s, 6),
        riadok(u"d_preddavok"_s, u"5"_s, u"Zrazený preddavok na daň v úhrnnej výške"_s, u"d_preddavok"_s, 6),
    };
    v.push_back(s3);
    // Six lines of 6 make 36; with a gap of 2, the children section starts at 92.
    y += 36 + 2;

    // 6 for the heading, 5 for the column captions and 5 for each of the six lines give a height
    // of 41.
    v.push_back(rectangle(u"QRS_deti"_s, {0, y, kSirka, 6 + 5 + kChildLines * 5}));
    v.push_back(label(u"QRL_c_deti"_s, {0.5, y + 1, 13, 4}, u"6"_s, kArial8b, Qt::AlignHCenter));
    v.push_back(label(u"QRL_deti"_s, {15, y + 1, 170, 4},
                      u"Deti uplatnené ako vyživované osoby pre zrážku preddavkov na daň"_s, kArial8b));
    v.push_back(label(u"QRL_deti_mes"_s, {15, y + 6, 40, 4}, u"Kalend.mesiac od - do"_s, kArial7));
    v.push_back(label(u"QRL_deti_meno"_s, {60, y + 6, 120, 4}, u"Meno a priezvisko - rodné číslo"_s, kArial7));
    for (int i = 1; i <= kChildLines; ++i) {
        // Each line sits 5 below the previous one, the first at y + 11 just under the captions;
        // its rule is drawn half a unit above the text.
        const double yy = y + 6 + 5 * i;
        v.push_back(horizontalLine(u"QRS_dieta%1"_s.arg(i), {14, yy - 0.5, kSirka - 14, 0}));
        v.push_back(dbText(u"QRDB_CALC_MES%1"_s.arg(i), {15, yy, 40, 4}, u"CALC_MES%1"_s.arg(i), kArial9b));
        v.push_back(dbText(u"QRDB_CALC_DIETA%1"_s.arg(i), {60, yy, 129, 4}, u"CALC_DIETA%1"_s.arg(i), kArial9b));
    }
    // 92 + 41 + 2 puts the disability section at 135.
    y += 6 + 5 + kChildLines * 5 + 2;
    v.push_back(rectangle(u"QRS_invalidita"_s, {0, y, kSirka, 16}));
    v.push_back(label(u"QRL_c_invalidita"_s, {0.5, y + 1, 13, 4}, u"7"_s, kArial8b, Qt::AlignHCenter));
    v.push_back(label(u"QRL_invalidita"_s, {15, y + 1, 170, 4},
                      u"Invalidita daňovníka uplatnená pre zrážku preddavkov na daň"_s, kArial8b));
    v.push_back(label(u"QRL_inv_mes"_s, {15, y + 6, 40, 4}, u"Kalend.mesiac od - do"_s, kArial7));
    {
        ControlDesc c = label(u"QRL_inv_stupen"_s, {60, y + 6, 129, 8},
                              u"Stupeň invalidity ( poberateľ ČID, ID, držiteľ preukazu o ťažkom zdravotnom postihnutí )"_s,
                              kArial7);
        c.wordWrap = true;
        v.push_back(c);
    }
    // The disability frame is 16 high; 2 more put the signature area at 153.
    y += 18;
    v.push_back(label(u"QRL_vyhotovil"_s, {0, y, 20, 4}, u"Vyhotovil:"_s, kArial8));
    v.push_back(filledLabel(u"QR_Vykaz_zostavil"_s, {21, y, 70, 4}, kArial9b));
    v.push_back(label(u"QRL_dna"_s, {95, y, 10, 4}, u"Dňa:"_s, kArial8));
    v.push_back(filledLabel(u"QR_Vykaz_dna"_s, {106, y, 40, 4}, kArial9b));
    y += 5;
    v.push_back(label(u"QRL_telefon"_s, {0, y, 25, 4}, u"Číslo telefónu:"_s, kArial8));
    v.push_back(filledLabel(u"QR_telefon"_s, {26, y, 65, 4}, kArial9b));
    y += 7;
    v.push_back(label(u"QRL_platitel"_s, {0, y, 40, 4}, u"Meno a adresa platiteľa:"_s, kArial8));
    // The QINF_ prefix names the firm source, registered under that name in the constructor.
    v.push_back(dbText(u"QRDB_NAZOV"_s, {41, y, 149, 4}, u"QINF_.NAZOV"_s, kArial9b));
    v.push_back(dbText(u"QRDB_CALC_ADRESA"_s, {41, y + 4.5, 149, 4}, u"QINF_.CALC_ADRESA"_s, kArial9b));
    y += 10;
    v.push_back(label(u"QRL_dic"_s, {0, y, 50, 4}, u"Daň. ident. číslo platiteľa:"_s, kArial8));
    v.push_back(horizontalLine(u"QRS_podpis"_s, {135, y + 8, 55, 0}));
    v.push_back(label(u"QRL_podpis"_s, {135, y + 8.5, 55, 3.5}, u"Podpis a odtlačok pečiatky platiteľa"_s, kArial7,
                      Qt::AlignHCenter));
    // This total of 188 is the detail band's height; with forceNewPage, each Q0_ row starts its
    // own page.
    y += 13;

    return LayoutDesc{
        .name = u"TReportPZ"_s,
        .title = u"Potvrdenie o zdaniteľnej mzde"_s,
        .bands = {BandDesc{.kind = BandKind::Detail,
                           .name = u"DetailBand1"_s,
                           .height = y,
                           .items = std::move(v),
                           .forceNewPage = true}},
    };
}

// Q0_'s calculated fields are declared and both sources are registered by name before
// buildReportForm, whose field check is given both source and query pairs. The text fields have
// set lengths, while the money fields take none.
TReportPZ::TReportPZ()
{
    prepareQuery(Q0_, u"Q0_"_s, core::kAliasData, q0Sql());
    for (const char *f : {"TMP", "ADR", "CALC_MESIACE"})
        Q0_.addCalculatedField(QString::fromLatin1(f), db::FieldType::String, 100);
    for (int i = 1; i <= kChildLines; ++i) {
        Q0_.addCalculatedField(u"CALC_MES%1"_s.arg(i), db::FieldType::String, 10);
        Q0_.addCalculatedField(u"CALC_DIETA%1"_s.arg(i), db::FieldType::String, 100);
    }
    for (const char *f : {"CALC_NC_INE", "CALC_ODPOCTY", "CALC_CIASTZD"})
        Q0_.addCalculatedField(QString::fromLatin1(f), db::FieldType::Money);
    Q0_.onCalcFields = [this](db::DataSet &ds) { computeReportFields(ds); };
    m_q0Source.setDataSet(&Q0_);
    mainDataSource = &m_q0Source;
    registerDataSource(u"Q0_"_s, &m_q0Source);

    prepareQuery(QINF_, u"QINF_"_s, core::kAliasData, u"select * from inf"_s);
    QINF_.addCalculatedField(u"CALC_ADRESA"_s, db::FieldType::String, 1000);
    // The payer's address is built from the street, house number, postcode and city of the firm
    // header row.
    QINF_.onCalcFields = [](db::DataSet &ds) {
        const auto t = [&](const char *pole) { return ds.fieldByName(QString::fromLatin1(pole)).asString(); };
        ds.setValue(u"CALC_ADRESA"_s,
                    MyConsts::Text_adresy(t("ADR_ULICA"), t("ADR_CISLO"), t("ADR_PSC"), t("ADR_MESTO")));
    };
    m_firmSource.setDataSet(&QINF_);
    registerDataSource(u"QINF_"_s, &m_firmSource);
    rpt::buildReportForm(*this, reportLayout(), settlement::rzBlocks(), checkFields({{&m_q0Source, &Q0_}, {&m_firmSource, &QINF_}}));
}

TReportPZ::~TReportPZ() = default;

// Called for each Q0_ row. Names and address come from the row itself and the deductions from its
// sums. The months and children come from two more queries on Q0_'s session over the request's
// year.
void TReportPZ::computeReportFields(db::DataSet &ds)
{
    const auto t = [&](const char *pole) { return ds.fieldByName(QString::fromLatin1(pole)).asString(); };
    const auto n = [&](const char *pole) { return ds.fieldByName(QString::fromLatin1(pole)).asFloat(); };
    ds.setValue(u"TMP"_s, settlement::titleNameSurname(t("title"), t("name"), t("surname")));
    ds.setValue(u"ADR"_s, settlement::pzAddress(t("tp_street"), t("tp_city")));
    // Nothing else is deducted on this form.
    const double ine = 0;
    ds.setValue(u"CALC_NC_INE"_s, ine);
    // For example, n_poist 1200 and n_ddp 300 give 1500. Because the other item is 0, the part
    // base is the summed d_ciastzd unchanged.
    ds.setValue(u"CALC_ODPOCTY"_s, n("n_poist") + n("n_ddp") + ine);
    ds.setValue(u"CALC_CIASTZD"_s, n("d_ciastzd") - ine);

    // For example, Obdobie 200012 gives the year 2000 and the range 200001 to 200012, the same
    // range that Otvor_data gives Q0_.
    const int rok = m_request.Obdobie / 100;
    const db::Params par{{u"code_emp"_s, ds.fieldByName(u"code_emp"_s).asInteger()},
                         {u"obdobie1"_s, rok * 100 + 1},
                         {u"obdobie2"_s, rok * 100 + 12}};
    db::Session &session = Q0_.session();
    const db::SqlResult mesiace = session.run(monthsSql(), par, core::kAliasData);
    QStringList m;
    const int cMesiac = mesiace.requireColumn(u"v_mesiac"_s);
    for (int r = 0; r < mesiace.rowCount(); ++r)
        m << mesiace.asString(r, cMesiac);
    ds.setValue(u"CALC_MESIACE"_s, monthRangeText(m));

    const db::SqlResult deti = session.run(childrenSql(), par, core::kAliasData);
    const int cMeno = deti.requireColumn(u"Meno"_s), cPriezvisko = deti.requireColumn(u"Priezvisko"_s),
              cRc = deti.requireColumn(u"RC"_s), cOd = deti.requireColumn(u"MES_OD"_s),
              cDo = deti.requireColumn(u"MES_DO"_s);
    for (int i = 1; i <= kChildLines; ++i) {
        QString mes, dieta;
        if (i <= deti.rowCount()) {
            const int r = i - 1;
            // For example, MES_OD 1 and MES_DO 12 give "1 - 12", and the child line reads first
            // name, surname, " - " and birth number.
            mes = deti.asString(r, cOd) + u" - "_s + deti.asString(r, cDo);
            dieta = deti.asString(r, cMeno) + u' ' + deti.asString(r, cPriezvisko) + u" - "_s + deti.asString(r, cRc);
        }
        ds.setValue(u"CALC_MES%1"_s.arg(i), mes);
        ds.setValue(u"CALC_DIETA%1"_s.arg(i), dieta);
    }
}

// Labels missing from the form are skipped. Q0_ is closed before its parameters change and then
// reopened, so each run reads the current request; QINF_ is reopened to read the firm header
// again.
void TReportPZ::Otvor_data()
{
    const int rok = m_request.Obdobie / 100;
    const auto nastav = [&](const char *meno, const QString &text) {
        if (auto *l = findAs<rpt::ReportLabel>(QString::fromLatin1(meno)))
            l->caption = text;
    };
    nastav("QRL_obdobie", u"za zdaňovacie obdobie (kalendárny rok) "_s + QString::number(rok));
    nastav("QR_Vykaz_zostavil", m_request.Vykaz_zostavil);
    nastav("QR_Vykaz_dna", m_request.Den_textom);
    nastav("QR_telefon", m_request.Telefon);
    Q0_.close();
    Q0_.setParam(u"p1"_s, m_request.Zamestnanec_od);
    Q0_.setParam(u"p2"_s, m_request.Zamestnanec_do);
    Q0_.setParam(u"p3"_s, m_request.Stredisko_od);
    Q0_.setParam(u"p4"_s, m_request.Stredisko_do);
    Q0_.setParam(u"obdobie1"_s, rok * 100 + 1);
    Q0_.setParam(u"obdobie2"_s, rok * 100 + 12);
    Q0_.open();
    QINF_.close();
    QINF_.open();
}

void TReportPZ::Zatvor_data()
{
    QINF_.close();
    Q0_.close();
}

} // namespace tarix::reports
