/*
 * Prints the yearly income confirmation. Q0_ joins each employee of the code and centre ranges
 * employed in the year with the rows of dual12, whose cislo is the month, and its calculated
 * fields give the printed name and month name; Q1_ takes code_emp and cislo from Q0_'s current row
 * through DS0 and sums that month's payroll rows. The layout starts a page per employee (a group
 * on code_emp), prints a line per month from the kColumns table and totals every column with a
 * field in the group footer. Otvor_data sets the year and ranges and opens Q0_ before Q1_.
 */
#include "reports/documents/report_pp.h"

#include "core/helpers/employment_period.h"
#include "core/helpers/periods.h"
#include "reports/report_fonts.h"
#include "reports/sheet_column.h"

namespace tarix::reports {

using namespace Qt::Literals::StringLiterals;

namespace {

// In the layout's units: the month column plus the thirteen columns of 19 take 25 + 13 × 19 = 272
// of the 277.
constexpr double kPageWidth = 277; // landscape A4 within the margins
constexpr double kMonthWidth = 25;
constexpr double kColumnWidth = 19;

// Worked, excused and unexcused days and hours in pairs under one caption, then the income.
// A null caption shares the one before; a null field is a column the form has no value for.
constexpr SheetColumn kColumns[] = {
    {"Počet odprac.\ndní/hod.", "v_den", kColumnWidth, Qt::AlignRight, ""},
    {nullptr, "v_hodina", kColumnWidth, Qt::AlignRight, "0.##"},
    {"ospravedl.\ndní/hod.", "ospr_dni", kColumnWidth, Qt::AlignRight, ""},
    {nullptr, "ospr_hod", kColumnWidth, Qt::AlignRight, "0.##"},
    {"neospravedl.\ndní/hod.", "v_absencia", kColumnWidth, Qt::AlignRight, ""},
    {nullptr, "neospr_hod", kColumnWidth, Qt::AlignRight, "0.##"},
    {"Príjem", "n_hrprijem", kColumnWidth, Qt::AlignRight, "0"},
    {"prémie,\nodmeny", "premie", kColumnWidth, Qt::AlignRight, "0"},
    {"mzda za\nnadčas", "vp_nadcas", kColumnWidth, Qt::AlignRight, "0"},
    {"prípl. za\nnadčas", nullptr, kColumnWidth, Qt::AlignRight, ""},
    {"Z toho náhrada\nmzdy za dov.\nna zot.", "n_holiday", kColumnWidth, Qt::AlignRight, "0"},
    {"plat.\nsviatky", "n_sviatok", kColumnWidth, Qt::AlignRight, "0"},
    {"ost.prek.\nv práci", "prekazky", kColumnWidth, Qt::AlignRight, "0"},
};

rpt::LayoutDesc reportLayout()
{
    using namespace rpt;
    // The fixed header items; the loop below adds one caption memo per captioned column at height
    // 38.
    std::vector<LayoutItem> hlavicka{
        label(u"QRL_nadpis"_s, {0, 0, kPageWidth, 8}, u"POTVRDENIE O PRÍJME V ROKU "_s, reportFont(14, true), Qt::AlignCenter),
        label(u"QRL_zamestnanec"_s, {0, 12, 24, 5}, u"Zamestnanec "_s, reportFont(10)),
        dbText(u"QRDB_TMP"_s, {24, 12, 120, 5}, u"TMP"_s, reportFont(10, true)),
        label(u"QRL_nar"_s, {150, 12, 10, 5}, u"nar."_s, reportFont(10)),
        dbText(u"QRDB_Born_date"_s, {160, 12, 40, 5}, u"Born_date"_s, reportFont(10, true)),
        label(u"QRL_pomer1"_s, {0, 18, kPageWidth, 5},
              u"je v pracovnom pomere ako stály zamestnanec *), sezónny zamestnanec *), zamestnanec na nepravidelnú "
              u"výpomoc *), alebo"_s,
              reportFont(10)),
        label(u"QRL_pomer2"_s, {0, 23, kPageWidth, 5}, u"zamestnanec na základe dohody o pracovnej činnosti."_s, reportFont(10)),
        label(u"QRL_obdobie"_s, {0, 30, kPageWidth, 5},
              u"V rozhodujúcom období boli jeho peňažné príjmy pre zistenie započítateľného zárobku:"_s, reportFont(10)),
        horizontalLine(u"QRS_hore"_s, {0, 37, kPageWidth, 0.5}),
        label(u"QRL_mesiac"_s, {0, 38, kMonthWidth, 12}, u"Mesiac"_s, reportFont(8, true)),
        horizontalLine(u"QRS_dole"_s, {0, 51, kPageWidth, 0.5}),
    };
    std::vector<LayoutItem> riadok{dbText(u"QRDB_MES"_s, {0, 0.3, kMonthWidth, 4}, u"MES"_s, reportFont(8))};
    std::vector<LayoutItem> spolu{horizontalLine(u"QRS_spolu"_s, {0, 0.3, kPageWidth, 0.5}),
                                  label(u"QRL_spolu"_s, {0, 1, kMonthWidth, 4}, u"Spolu"_s, reportFont(8, true))};
    // x is the left edge of the next column: the first starts at 25, the seventh (Príjem) at 25 +
    // 6 × 19 = 139.
    double x = kMonthWidth;
    // n counts columns from 1, so kColumns[n] is the entry after the current one.
    int n = 0;
    for (const SheetColumn &s : kColumns) {
        ++n;
        if (s.caption) {
            // A caption of a pair of columns spans both.
            const bool dvojica = n < int(std::size(kColumns)) && !kColumns[n].caption;
            // Memos are named by column position, QRM_popis1 and so on, so the second column of a
            // pair leaves its number unused; a pair's memo is 2 × 19 − 1 = 37 wide, and the last
            // entry (n = 13) has no next and never pairs.
            hlavicka.push_back(memo(u"QRM_popis"_s + QString::number(n), {x + 0.5, 38, (dvojica ? 2 : 1) * s.width - 1, 12},
                                    QString::fromUtf8(s.caption), reportFont(7, true)));
        }
        // The overtime bonus column has no field: its caption and width are kept but no value or
        // total is printed.
        if (s.field) {
            const QString pole = QString::fromLatin1(s.field);
            // Detail fields read Q1_ through the "Q1_." prefix; day columns have an empty mask,
            // hour columns "0.##", money "0".
            riadok.push_back(dbText(u"QRDB_"_s + pole, {x + 0.5, 0.3, s.width - 1, 4}, u"Q1_."_s + pole, reportFont(8),
                                    s.alignment, QString::fromLatin1(s.mask)));
            // The year's income is printed in thousands' groups, the rest as whole numbers.
            const QString maska = pole == u"n_hrprijem" ? u"### ### ###"_s : u"0"_s;
            // Each total sums the column's Q1_ field over the employee's month lines in the footer
            // band.
            ControlDesc e = expression(u"QRE_"_s + pole, {x + 0.5, 1, s.width - 1, 4}, u"SUM(Q1_.%1)"_s.arg(pole),
                                       reportFont(8, true), Qt::AlignRight, maska);
            // Resetting after print starts the next employee's sums from zero.
            e.resetAfterPrint = true;
            spolu.push_back(e);
        }
        x += s.width;
    }
    // Explains the asterisks after the employment kinds in the header.
    spolu.push_back(label(u"QRL_preciarknite"_s, {0, 8, 100, 4}, u"*) nehodiace sa prečiarknite"_s, reportFont(8)));
    // The group header on code_emp forces a new page per employee; the footer with the totals
    // belongs to that group and closes it after its month lines.
    return LayoutDesc{
        .name = u"TReportPP"_s,
        .title = u"Potvrdenie o príjme"_s,
        .page = PageSetup{.orientation = Orientation::Landscape},
        .bands =
            {
                BandDesc{.kind = BandKind::GroupHeader,
                         .name = u"zamestnanec"_s,
                         .height = 52,
                         .items = hlavicka,
                         .forceNewPage = true,
                         .expression = u"code_emp"_s},
                BandDesc{.kind = BandKind::Detail, .name = u"mesiac"_s, .height = 4.6, .items = riadok},
                BandDesc{.kind = BandKind::GroupFooter,
                         .name = u"spolu"_s,
                         .height = 13,
                         .items = spolu,
                         .header = u"zamestnanec"_s},
            },
    };
}

} // namespace

QString TReportPP::q0Sql()
{
    // One row per employee and dual12 row, ordered by code_emp then cislo so each employee's
    // months form one group in order; employedInPeriodSql tests nastup and vystup against the
    // period days Otvor_data sets.
    return u"select a.code_emp, a.name, a.surname, a.title, a.born_date, b.cislo from zam a, dual12 b\n"
           u"where a.code_emp between :p1 and :p2 and a.sid between :p3 and :p4 and "_s
           + MyConsts::employedInPeriodSql(u"a.nastup"_s, u"a.vystup"_s)
           + u" order by a.code_emp, b.cislo"_s;
}

// code_emp and cislo are bound from Q0_'s current row. The aggregates have no group by, so a month
// without a vyp row still gives one row, of nulls, which prints empty. E.g. 2 holiday days with
// f_doba 8 and vh_nahrada 3 give ospr_hod 2 × 8 + 3 = 19.
QString TReportPP::q1Sql()
{
    // The excused hours: the excused days times the day's working time, and the hours of
    // wage compensation and of work the employee could not do.
    return u"select sum(v_den) v_den, sum(v_hodina) v_hodina, sum(n_brutto) n_hrprijem, sum(n_holiday) n_holiday,\n"
           u"sum(n_sviatok) n_sviatok, sum(n_premie+n_odmeny) premie,\n"
           u"sum(v_holiday+v_sviatok+v_pn+v_ocr1+v_ocr2) ospr_dni,\n"
           u"sum(((v_holiday+v_sviatok+v_pn+v_ocr1+v_ocr2)*f_doba)+vh_nahrada+vh_nemohol) ospr_hod,\n"
           u"sum(v_absencia) v_absencia, sum(v_absencia*f_doba) neospr_hod, sum(vp_nadcas) vp_nadcas,\n"
           u"sum(n_pn1+n_pn2+n_ocr+nd_spolu+n_nahrada+n_nemohol+n_nahrada_pn) prekazky from vyp\n"
           u"where code_emp = :code_emp and v_rok = :rok and v_mesiac = :cislo"_s;
}

TReportPP::TReportPP()
{
    Q0_.setSql(q0Sql());
    for (const char *f : {"TMP", "MES"})
        Q0_.addCalculatedField(QString::fromLatin1(f), db::FieldType::String, 100);
    Q0_.onCalcFields = [](db::DataSet &ds) {
        const auto t = [&](const char *f) { return ds.fieldByName(QString::fromLatin1(f)).asString().trimmed(); };
        // simplified collapses the blanks, so a missing title leaves the name and surname without
        // a leading blank.
        ds.setValue(u"TMP"_s, (t("title") + u' ' + t("name") + u' ' + t("surname")).simplified());
        // cislo of the dual12 row gives the month name printed in the first column.
        ds.setValue(u"MES"_s, MyConsts::Nazov_mesiaca(int(ds.fieldByName(u"cislo"_s).asInteger()), false));
    };
    DS0.setDataSet(&Q0_);
    prepareQuery(Q1_, u"Q1_"_s, q1Sql());
    // Q1_ gets DS0, the source over Q0_, so its code_emp and cislo follow Q0_'s row; only rok is
    // set in Otvor_data.
    Q1_.setDataSource(&DS0);
    m_q1Source.setDataSet(&Q1_);
    registerDataSource(u"Q1_"_s, &m_q1Source);
    assemble(reportLayout(), {{&m_q1Source, &Q1_}});
}

TReportPP::~TReportPP() { Q1_.setDataSource(nullptr); }

void TReportPP::Otvor_data()
{
    // Obdobie is yyyymm, so Obdobie / 100 is the year in the title and in both queries.
    setLabelText(u"QRL_nadpis"_s, u"POTVRDENIE O PRÍJME V ROKU "_s + QString::number(m_request.Obdobie / 100));
    // Q0_ is closed before its period days and parameters change so they take effect on open.
    Q0_.close();
    MyConsts::setPeriodDays(Q0_, MyConsts::yearDays(m_request.Obdobie / 100));
    Q0_.setParam(u"p1"_s, m_request.Zamestnanec_od);
    Q0_.setParam(u"p2"_s, m_request.Zamestnanec_do);
    Q0_.setParam(u"p3"_s, m_request.Stredisko_od);
    Q0_.setParam(u"p4"_s, m_request.Stredisko_do);
    Q1_.close();
    Q1_.setParam(u"rok"_s, m_request.Obdobie / 100);
    // Q0_ opens first so Q1_ has a current employee and month to bind.
    Q0_.open();
    Q1_.open();
}

void TReportPP::Zatvor_data()
{
    Q1_.close();
    Q0_.close();
}

} // namespace tarix::reports
