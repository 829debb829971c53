/*
 * Builds a yearly statement of assessment bases for each employee. Q0_ pairs each employee in the
 * ranges who was employed during the year with every row of dual12, giving one row per employee
 * and month number cislo. Q1_ is tied to Q0_ through DS0 and sums the bases of that employee's
 * payroll records for that year and month. The group header on code_emp starts a new page with the
 * employee's data, each detail row prints one month, and the group footer prints the employee's
 * sums. Otvor_data sets the year and ranges and must run before printing.
 */
#include "reports/sheets/report_vz.h"

#include "core/helpers/code_texts.h"
#include "core/helpers/employment_period.h"
#include "core/helpers/periods.h"
#include "core/helpers/text_routines.h"

namespace tarix::reports {

using namespace Qt::Literals::StringLiterals;
using namespace sheets;

namespace {

// The month column is 30 mm wide, and the five amount columns are 30 mm each starting at x 30. The
// grid therefore ends at 30 + 5 * 30 = 180 mm, inside the 190 mm lines.
constexpr double kMonthWidth = 30;
constexpr double kAmountWidth = 30;

const SheetColumn kColumns[] = {
    {"Suma VZ pre NP", "zaklad_np", kAmountWidth, Qt::AlignRight, "0.00", true},
    {"Suma VZ pre SP,SDS, IP,PvN", "zaklad_dp", kAmountWidth, Qt::AlignRight, "0.00", true},
    {"Suma VZ pre UP", "zaklad_up", kAmountWidth, Qt::AlignRight, "0.00", true},
    {"Suma VZ pre ZP", "zaklad_zp", kAmountWidth, Qt::AlignRight, "0.00", true},
    {"Celk.príjem pre ZP", "prijem_zp", kAmountWidth, Qt::AlignRight, "0.00", true},
};

rpt::LayoutDesc reportLayout()
{
    using namespace rpt;
    std::vector<LayoutItem> hlavicka{
        label(u"QRL_nadpis"_s, {0, 0, 190, 7}, u"POTVRDENIE O VÝŠKE VYMERIAVACIEHO ZÁKLADU"_s, reportFont(13, true),
              Qt::AlignCenter),
        label(u"QRL_zamestnanec"_s, {0, 10, 24, 4.5}, u"Zamestnanec "_s, reportFont(9)),
        dbText(u"QRDB_TMP"_s, {24, 10, 100, 4.5}, u"TMP"_s, reportFont(9, true)),
        label(u"QRL_datum_nar"_s, {0, 15, 24, 4.5}, u"Dátum nar."_s, reportFont(9)),
        dbText(u"QRDB_Born_date"_s, {24, 15, 30, 4.5}, u"Born_date"_s, reportFont(9, true)),
        label(u"QRL_rodne_cislo"_s, {60, 15, 24, 4.5}, u"Rodné číslo"_s, reportFont(9)),
        dbText(u"QRDB_born_numb"_s, {84, 15, 40, 4.5}, u"born_numb"_s, reportFont(9, true)),
        label(u"QRL_adresa"_s, {0, 20, 24, 4.5}, u"Adresa"_s, reportFont(9)),
        dbText(u"QRDB_ADR"_s, {24, 20, 166, 4.5}, u"ADR"_s, reportFont(9, true)),
        horizontalLine(u"QRS_hore"_s, {0, 27, 190, 0.5}),
        label(u"QRL_mes"_s, {0, 28, kMonthWidth, 8}, u"Mesiac/rok"_s, reportFont(8, true)),
        horizontalLine(u"QRS_dole"_s, {0, 36.5, 190, 0.5}),
    };
    // The sums are placed in each employee's group footer. sumsRestart asks them to start again
    // there rather than run on across employees.
    SheetColumnItems stlpce = sheetColumns(kColumns, {.left = kMonthWidth,
                                                      .captionTop = 28,
                                                      .captionHeight = 8,
                                                      .captionFont = reportFont(8, true),
                                                      .valueHeight = 4,
                                                      .source = u"Q1_."_s,
                                                      .sumsRestart = true});
    hlavicka.insert(hlavicka.end(), stlpce.captions.begin(), stlpce.captions.end());
    std::vector<LayoutItem> riadok{dbText(u"QRDB_MES"_s, {0, 0.3, kMonthWidth, 4}, u"MES"_s, reportFont(8))};
    riadok.insert(riadok.end(), stlpce.values.begin(), stlpce.values.end());
    std::vector<LayoutItem> spolu{horizontalLine(u"QRS_spolu"_s, {0, 0.3, 190, 0.5}),
                                  label(u"QRL_spolu"_s, {0, 1, kMonthWidth, 4}, u"Spolu"_s, reportFont(8, true))};
    spolu.insert(spolu.end(), stlpce.sums.begin(), stlpce.sums.end());
    return LayoutDesc{
        .name = u"TReportVZ"_s,
        .title = u"Potvrdenie o výške vymeriavacieho základu"_s,
        .bands =
            {
                BandDesc{.kind = BandKind::GroupHeader,
                         .name = u"zamestnanec"_s,
                         .height = 37.5,
                         .items = hlavicka,
                         .forceNewPage = true,
                         .expression = u"code_emp"_s},
                BandDesc{.kind = BandKind::Detail, .name = u"detail"_s, .height = 4.6, .items = riadok},
                BandDesc{.kind = BandKind::GroupFooter,
                         .name = u"spolu"_s,
                         .height = 6,
                         .items = spolu,
                         .header = u"zamestnanec"_s},
                sheetPageFooter(190),
            },
    };
}

} // namespace

// There is no join condition with dual12, so every employee row repeats once per dual12 row.
// Ordering by code_emp and then cislo keeps each employee's months together and in order, which
// the group header on code_emp needs.
QString TReportVZ::q0Sql()
{
    return u"select a.code_emp, a.name, a.surname, a.title, a.born_date, a.born_numb, a.tp_street, a.tp_city, a.tp_zip,\n"
           u"a.rod_stav, a.pohlavie, a.zamestnanie, a.nastup, b.cislo from zam a,dual12 b\n"
           u"where a.code_emp between :p1 and :p2 and a.sid between :p3 and :p4 and "_s
           + MyConsts::employedInPeriodSql(u"a.nastup"_s, u"a.vystup"_s)
           + u"\norder by a.code_emp, b.cislo"_s;
}

QString TReportVZ::q1Sql()
{
    // For a month with no payroll record, SUM has no rows to add and yields NULL, so that month
    // prints blank.
    return u"select sum(n_zaklad_np) zaklad_np, sum(n_zaklad_dp) zaklad_dp, sum(n_zaklad_up) zaklad_up,\n"
           u"sum(n_zaklad_zp) zaklad_zp, sum(n_prijem_zp) prijem_zp from vyp\n"
           u"where code_emp = :code_emp and v_rok = :rok and v_mesiac = :cislo"_s;
}

TReportVZ::TReportVZ()
{
    Q0_.setSql(q0Sql());
    for (const char *f : {"TMP", "MES", "CALC_ROD_STAV", "ADR"})
        Q0_.addCalculatedField(QString::fromLatin1(f), db::FieldType::String, 100);
    Q0_.onCalcFields = [this](db::DataSet &ds) {
        const auto txt = [&](const char *name) { return ds.fieldByName(QString::fromLatin1(name)).asString(); };
        const auto znak = [&](const char *name) {
            const QString s = txt(name);
            return s.isEmpty() ? QChar() : s.at(0);
        };
        ds.setValue(u"TMP"_s, MyConsts::Cele_meno(txt("Title"), txt("Name"), txt("Surname")));
        // cislo picks the month's name, and the year comes from Obdobie / 100. For example, cislo
        // 3 prints the third month's name, "/" and the year.
        ds.setValue(u"MES"_s, MyConsts::Nazov_mesiaca(int(ds.fieldByName(u"cislo"_s).asInteger()), false) + u'/'
                                  + QString::number(m_request.Obdobie / 100));
        ds.setValue(u"CALC_ROD_STAV"_s, MyConsts::Text_rodinneho_stavu(znak("rod_stav"), znak("pohlavie")));
        ds.setValue(u"ADR"_s, txt("tp_street") + u", "_s + txt("tp_zip") + u' ' + txt("tp_city"));
    };
    DS0.setDataSet(&Q0_);
    prepareQuery(Q1_, u"Q1_"_s, q1Sql());
    // Q1_'s :code_emp and :cislo are never set explicitly. They come through DS0 over Q0_, so each
    // month row gets its own sums.
    Q1_.setDataSource(&DS0);
    m_q1Source.setDataSet(&Q1_);
    registerDataSource(u"Q1_"_s, &m_q1Source);
    assemble(reportLayout(), sheetBlocks(), {{&m_q1Source, &Q1_}});
}

TReportVZ::~TReportVZ()
{
    // Unlinks Q1_ from DS0 during destruction, so Q1_ no longer holds the data source over Q0_.
    Q1_.setDataSource(nullptr);
}

void TReportVZ::Otvor_data()
{
    Q0_.close();
    // Obdobie / 100 is the year. Q0_ is closed first so that the year's days and the ranges take
    // effect when it reopens.
    MyConsts::setPeriodDays(Q0_, MyConsts::yearDays(m_request.Obdobie / 100));
    Q0_.setParam(u"p1"_s, m_request.Zamestnanec_od);
    Q0_.setParam(u"p2"_s, m_request.Zamestnanec_do);
    Q0_.setParam(u"p3"_s, m_request.Stredisko_od);
    Q0_.setParam(u"p4"_s, m_request.Stredisko_do);
    Q1_.close();
    // Only :rok is set on Q1_. It opens after Q0_ so that a current month row exists for its
    // linked parameters.
    Q1_.setParam(u"rok"_s, m_request.Obdobie / 100);
    Q0_.open();
    Q1_.open();
}

void TReportVZ::Zatvor_data()
{
    Q1_.close();
    Q0_.close();
}

} // namespace tarix::reports
