/*
 * Builds the employer's confirmation of income. Q0_ yields one row per employee in the requested
 * code and centre ranges who was employed during the year, and its calculated fields format his
 * name, address and marital status. Q1_ is tied to Q0_ through DS0 and returns that employee's
 * average net income over the year's payroll records. QINF_ supplies the firm's name, address and
 * IČO. The constructor wires the queries, sources and layout once. Otvor_data must run before
 * printing, because it fills the signature labels, sets the year and opens the queries.
 */
#include "reports/sheets/report_pp2.h"

#include "core/helpers/text_routines.h"
#include "core/helpers/code_texts.h"
#include "core/helpers/employment_period.h"

namespace tarix::reports {

using namespace Qt::Literals::StringLiterals;
using namespace sheets;

namespace {

// The whole form sits in one group header band keyed on code_emp, so each employee gets his own
// page. The detail band has zero height because Q0_ already returns one row per employee.
rpt::LayoutDesc reportLayout()
{
    using namespace rpt;
    std::vector<LayoutItem> v{
        label(u"QRL_nadpis"_s, {0, 0, 190, 8}, u"Potvrdenie zamestnávateľa o príjme"_s, reportFont(14, true),
              Qt::AlignCenter),
        rectangle(u"QRS_zamestnanec"_s, {0, 12, 190, 52}),
    };
    // Puts the caption at x 2 (70 mm wide) and the value at x 72 (116 mm wide), both inside the
    // 190 mm frame. When the field name is empty, a line is drawn 4.5 mm below the top instead,
    // leaving the entry to be written by hand, as for the dependants and the deductions.
    const auto riadok = [&](const QString &meno, double y, const QString &popis, const QString &pole, const QString &maska = {}) {
        v.push_back(label(u"QRL_"_s + meno, {2, y, 70, 5}, popis, reportFont(9)));
        if (!pole.isEmpty())
            v.push_back(dbText(u"QRDB_"_s + meno, {72, y, 116, 5}, pole, reportFont(10, true), Qt::AlignLeft, maska));
        else
            v.push_back(horizontalLine(u"QRS_"_s + meno, {72, y + 4.5, 116, 0.5}));
    };
    riadok(u"PMT"_s, 14, u"Priezvisko, meno, titul"_s, u"PMT"_s);
    riadok(u"ADR"_s, 20, u"Trvalé bydlisko"_s, u"ADR"_s);
    riadok(u"rod_stav"_s, 26, u"Rodinný stav"_s, u"CALC_ROD_STAV"_s);
    riadok(u"vyzivovani"_s, 32, u"Počet vyživovaných osôb"_s, {});
    riadok(u"nastup"_s, 38, u"Zamestnaný od"_s, u"nastup"_s);
    riadok(u"funkcia"_s, 44, u"funkcia"_s, u"zamestnanie"_s);
    // The average is real, so the "0.00" mask keeps its fraction: net incomes of 700 and 701
    // average to 700.50.
    riadok(u"n_netto"_s, 50, u"Čistý priemerný mesačný príjem"_s, u"Q1_.n_netto"_s, u"0.00"_s);
    riadok(u"zrazky"_s, 56, u"Mesačné zrážky"_s, {});
    v.push_back(rectangle(u"QRS_zamestnavatel"_s, {0, 68, 190, 22}));
    v.push_back(label(u"QRL_zamestnavatel"_s, {2, 70, 70, 5}, u"Zamestnávateľ"_s, reportFont(9)));
    v.push_back(dbText(u"QRDB_NAZOV"_s, {72, 70, 116, 5}, u"QINF_.NAZOV"_s, reportFont(10, true)));
    v.push_back(label(u"QRL_adresa"_s, {2, 76, 70, 5}, u"Adresa"_s, reportFont(9)));
    v.push_back(dbText(u"QRDB_CALC_ADRESA"_s, {72, 76, 116, 5}, u"QINF_.CALC_ADRESA"_s, reportFont(10, true)));
    v.push_back(label(u"QRL_ico"_s, {2, 82, 70, 5}, u"IČO"_s, reportFont(9)));
    v.push_back(dbText(u"QRDB_ICO"_s, {72, 82, 116, 5}, u"QINF_.ICO"_s, reportFont(10, true)));
    v.push_back(label(u"QRL_potvrdzujeme"_s, {0, 95, 190, 5},
                      u"Potvrdzujeme, že zamestnanec je v našej organizácii zamestnaný:"_s, reportFont(10, true)));
    v.push_back(rectangle(u"QRS_riadny"_s, {4, 102, 4, 4}));
    v.push_back(label(u"QRL_riadny"_s, {10, 101.5, 80, 5}, u"v riadnom pracovnom pomere"_s, reportFont(9)));
    v.push_back(rectangle(u"QRS_urcitu"_s, {4, 108, 4, 4}));
    v.push_back(label(u"QRL_urcitu"_s, {10, 107.5, 40, 5}, u"na dobu určitú do"_s, reportFont(9)));
    v.push_back(horizontalLine(u"QRS_urcitu_do"_s, {50, 112, 40, 0.5}));
    // These value labels start with empty text and are tagged. Otvor_data finds them by the name
    // "QR_" plus the given name and sets their captions from the request.
    const auto podpis = [&](const QString &meno, double y, const QString &popis, const QString &tagovany) {
        v.push_back(label(u"QRL_"_s + meno, {0, y, 60, 5}, popis, reportFont(9)));
        ControlDesc c = label(u"QR_"_s + meno, {62, y, 126, 5}, tagovany, reportFont(10, true));
        c.tag = 1;
        v.push_back(c);
    };
    podpis(u"Vykaz_zostavil"_s, 120, u"Meno zamestnanca mzdovej učtárne"_s, {});
    podpis(u"Telefon"_s, 127, u"Telefón (nie mobil)"_s, {});
    podpis(u"Vykaz_Dna"_s, 134, u"Dátum vystavenia"_s, {});
    v.push_back(horizontalLine(u"QRS_peciatka"_s, {120, 155, 70, 0.5}));
    v.push_back(label(u"QRL_peciatka"_s, {120, 156, 70, 5}, u"Pečiatka, podpis"_s, reportFont(9), Qt::AlignCenter));
    return LayoutDesc{
        .name = u"TReportPP2"_s,
        .title = u"Potvrdenie zamestnávateľa o príjme"_s,
        .bands =
            {
                BandDesc{.kind = BandKind::GroupHeader,
                         .name = u"zamestnanec"_s,
                         .height = 162,
                         .items = v,
                         .forceNewPage = true,
                         .expression = u"code_emp"_s},
                BandDesc{.kind = BandKind::Detail, .name = u"detail"_s, .height = 0},
                sheetPageFooter(190),
            },
    };
}

} // namespace

QString TReportPP2::q0Sql()
{
    // One row per employee: the confirmation is printed once, not once per month.
    return u"select a.code_emp, a.name, a.surname, a.title, a.born_date, a.tp_street, a.tp_city, a.tp_zip, a.rod_stav,\n"
           u"a.pohlavie, a.zamestnanie, a.nastup from zam a\n"
           u"where a.code_emp between :p1 and :p2 and a.sid between :p3 and :p4 and "_s
           + MyConsts::employedInPeriodSql(u"a.nastup"_s, u"a.vystup"_s)
           + u" order by a.code_emp"_s;
}

QString TReportPP2::q1Sql()
{
    // Real division: whole amounts would otherwise lose the remainder.
    return u"select cast(sum(n_netto) as real)/count(*) n_netto from vyp where code_emp = :code_emp and v_rok = :rok"_s;
}

TReportPP2::TReportPP2()
{
    Q0_.setSql(q0Sql());
    for (const char *f : {"ADR", "CALC_ROD_STAV", "PMT"})
        Q0_.addCalculatedField(QString::fromLatin1(f), db::FieldType::String, 100);
    // An empty rod_stav or pohlavie is passed on as a null QChar, so no character is read from an
    // empty string. The address reads street, then ", ", then zip and city, as in "Main 1, 12345
    // Town".
    Q0_.onCalcFields = [](db::DataSet &ds) {
        const auto txt = [&](const char *name) { return ds.fieldByName(QString::fromLatin1(name)).asString(); };
        const auto znak = [&](const char *name) {
            const QString s = txt(name);
            return s.isEmpty() ? QChar() : s.at(0);
        };
        ds.setValue(u"ADR"_s, txt("tp_street") + u", "_s + txt("tp_zip") + u' ' + txt("tp_city"));
        ds.setValue(u"CALC_ROD_STAV"_s, MyConsts::Text_rodinneho_stavu(znak("rod_stav"), znak("pohlavie")));
        ds.setValue(u"PMT"_s, MyConsts::Cele_meno(txt("Surname"), txt("Name"), txt("Title")));
    };
    DS0.setDataSet(&Q0_);
    // Q1_'s :code_emp is set neither here nor in Otvor_data. It comes through DS0, the data source
    // over Q0_, so each employee row gets its own average.
    prepareQuery(Q1_, u"Q1_"_s, q1Sql());
    Q1_.setDataSource(&DS0);
    m_q1Source.setDataSet(&Q1_);
    registerDataSource(u"Q1_"_s, &m_q1Source);
    prepareQuery(QINF_, u"QINF_"_s, u"select * from inf"_s);
    QINF_.addCalculatedField(u"CALC_ADRESA"_s, db::FieldType::String, 200);
    // Each part is trimmed, and street plus number is trimmed again, so a missing number leaves no
    // stray space: "Main" and "" give "Main, 12345 Town".
    QINF_.onCalcFields = [](db::DataSet &ds) {
        const auto txt = [&](const char *name) { return ds.fieldByName(QString::fromLatin1(name)).asString().trimmed(); };
        ds.setValue(u"CALC_ADRESA"_s, (txt("ADR_ULICA") + u' ' + txt("ADR_CISLO")).trimmed() + u", "_s + txt("ADR_PSC")
                                          + u' ' + txt("ADR_MESTO"));
    };
    m_firmSource.setDataSet(&QINF_);
    registerDataSource(u"QINF_"_s, &m_firmSource);
    assemble(reportLayout(), sheetBlocks(), {{&m_q1Source, &Q1_}, {&m_firmSource, &QINF_}});
}

TReportPP2::~TReportPP2()
{
    // Unlinks Q1_ from DS0 during destruction, so Q1_ no longer holds the data source over Q0_.
    Q1_.setDataSource(nullptr);
}

void TReportPP2::Otvor_data()
{
    // A label that is not found is skipped without error.
    const auto nastav = [&](const char *meno, const QString &text) {
        if (auto *l = findAs<rpt::ReportLabel>(QString::fromLatin1(meno)))
            l->caption = text;
    };
    nastav("QR_Vykaz_zostavil", m_request.Vykaz_zostavil);
    nastav("QR_Vykaz_Dna", m_request.Den_textom);
    nastav("QR_Telefon", m_request.Telefon);
    QINF_.close();
    QINF_.open();
    Q0_.close();
    // Obdobie holds year * 100 + month, so dividing by 100 gives the year whose days bound the
    // employment test in q0Sql. Q0_ is closed first so that the days and the ranges take effect
    // when it reopens.
    MyConsts::setPeriodDays(Q0_, MyConsts::yearDays(m_request.Obdobie / 100));
    Q0_.setParam(u"p1"_s, m_request.Zamestnanec_od);
    Q0_.setParam(u"p2"_s, m_request.Zamestnanec_do);
    Q0_.setParam(u"p3"_s, m_request.Stredisko_od);
    Q0_.setParam(u"p4"_s, m_request.Stredisko_do);
    Q1_.close();
    // Only :rok is set on Q1_. Q0_ opens before Q1_ so that a current employee row exists for the
    // linked parameter.
    Q1_.setParam(u"rok"_s, m_request.Obdobie / 100);
    Q0_.open();
    Q1_.open();
}

void TReportPP2::Zatvor_data()
{
    // Closes in reverse order: the dependent Q1_ first, then its master Q0_, then the firm query.
    Q1_.close();
    Q0_.close();
    QINF_.close();
}

} // namespace tarix::reports
