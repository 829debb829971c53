// The yearly wage sheet from 2004: who gets a sheet, the months in order, the year's sums of
// every cell, the formats of days and amounts, the calculated cells, and the fit of every text.
#include "sheets_fixture.h"

#include "core/helpers/code_texts.h"
#include "reports/sheets/report_ml3.h"

#include <QRegularExpression>

using namespace tarix;
using namespace tarix::reports;
using fixtures::SheetsFirm;

namespace {

double cislo(const QString &text)
{
    QString t = text;
    t.remove(QRegularExpression(QStringLiteral("\\s")));
    t.replace(u',', u'.');
    return t.toDouble();
}

// Every test runs in an opened 2007, where ML chooses TReportML3. The last test opens 2004 itself.
class WageSheet : public SheetsFirm {
protected:
    void SetUp() override
    {
        SheetsFirm::SetUp();
        openYear(2007);
    }
};

} // namespace

TEST_F(WageSheet, OneSheetPerEmployeeWithAPayrollInTheYearMonthsInOrder)
{
    // Months written out of order; employee 5 was paid only the year before, employee 3
    // only in another cost centre's range of the request.
    for (int m : {3, 1, 2})
        insertVyp(1, 200700 + m, {{"N_brutto", 1000 * m}, {"V_den", 20.5}});
    // Employee 3's sheet has the single month 5 and the total 777.
    insertVyp(3, 200705, {{"N_brutto", 777}});
    // Paid only in 2006, so employee 5 gets no sheet and "555" appears nowhere in 2007's report.
    insertVyp(5, 200612, {{"N_brutto", 555}});

    const rpt::PreparedReport &r = run("ML", 200703);
    ASSERT_EQ(chooseReport("ML", 200703, shortPayslipSwitch).name, "TReportML3");
    // Two sheets: employee 1's and employee 3's, each name with its title last.
    ASSERT_EQ(r.pageCount(), 2);
    EXPECT_EQ(textOf(r.pages[0], "QRDB_CALC_MPT"), "Ján Hudák Ing.");
    EXPECT_EQ(textOf(r.pages[1], "QRDB_CALC_MPT"), "Peter Čierny");
    EXPECT_EQ(textOf(r.pages[0], "QRL_ROK"), "Rok 2007");
    // Months read across both sheets: employee 1's 1, 2, 3, sorted although inserted as 3, 1, 2,
    // then employee 3's 5.
    EXPECT_EQ(textsOf(r, "QRDB_V_mesiac"), (QStringList{"1", "2", "3", "5"}));
    EXPECT_EQ(textsOf(r, "QRDB_N_brutto"), (QStringList{"1000", "2000", "3000", "777"}));
    // Year totals per sheet are 1000 + 2000 + 3000 and 777. Days are 3 x 20.5 = 61,5.
    EXPECT_EQ(textsOf(r, "QRE_N_brutto"), (QStringList{"6000", "777"}));
    EXPECT_EQ(textsOf(r, "QRE_V_den").value(0), "61,5");
    EXPECT_FALSE(allTexts(r).contains("555"));
    EXPECT_TRUE(allTexts(r).contains("Generované programom TARIX"));

    // The cost-centre range picks employees by the centre of their payroll records.
    const rpt::PreparedReport &len1 = run("ML", 200703, [](TMyReportParam &p) { p.Stredisko_od = p.Stredisko_do = 2; });
    // With the range limited to centre 2, no sheet is printed.
    EXPECT_TRUE(textsOf(len1, "QRDB_CALC_MPT").isEmpty());
}

TEST_F(WageSheet, EveryYearTotalIsTheSumOfItsMonthlyCells)
{
    // Every field of the table gets a different value in each month.
    int k = 1;
    // Whole-amount columns (mask "0") get 100 x k + m with k rising, so every cell differs and
    // prints without rounding. The others get 0.5 x m, which one decimal shows exactly. A rounded
    // cell would make the printed sum differ from the total.
    for (int m = 1; m <= 12; ++m) {
        QVariantMap v;
        for (const TReportML3::ThreeLineColumn &s : TReportML3::sheetColumns())
            for (const TReportML3::ColumnLine &riadok : s.lines)
                if (riadok.pole && !QString(riadok.pole).startsWith("CALC_") && QString(riadok.pole) != "V_nahrada_pn")
                    v.insert(riadok.pole, TReportML3::mask(riadok.pole) == "0" ? 100.0 * k++ + m : 0.5 * m);
        // These fields have no column of their own and feed the CALC_ cells, so those cells also
        // get nonzero monthly values.
        for (const char *f : {"n_jednoraz1", "n_jednoraz2", "n_premie", "n_odmeny", "n_nahrada", "n_nemohol", "nd_spolu",
                              "n_clenovia_organov", "n_pohotovost"})
            v.insert(f, 10.0 * m + k++);
        // V_nahrada_pn prints as pn1 + pn2, here m % 3 + 1, which is why it is left out of the
        // direct fields above.
        v.insert("V_nahrada_pn1", m % 3);
        v.insert("V_nahrada_pn2", 1);
        insertVyp(1, 200700 + m, v);
    }
    const rpt::PreparedReport &r = run("ML", 200712);
    ASSERT_GE(r.pageCount(), 1);
    for (const TReportML3::ThreeLineColumn &s : TReportML3::sheetColumns())
        for (const TReportML3::ColumnLine &riadok : s.lines) {
            if (!riadok.pole)
                continue;
            SCOPED_TRACE(riadok.pole);
            const QStringList mesiace = textsOf(r, QStringLiteral("QRDB_") + riadok.pole);
            // Every column, CALC_ ones included, shows a cell for each of the twelve months and a
            // single year total.
            ASSERT_EQ(mesiace.size(), 12);
            double suma = 0;
            for (const QString &t : mesiace)
                suma += cislo(t);
            const QStringList spolu = textsOf(r, QStringLiteral("QRE_") + riadok.pole);
            ASSERT_EQ(spolu.size(), 1);
            EXPECT_DOUBLE_EQ(cislo(spolu[0]), suma);
            // A zero sum would pass trivially, so every column must actually have been filled.
            EXPECT_NE(suma, 0);
        }
}

TEST_F(WageSheet, DaysAndHoursWithOneDecimalAmountsWholeAndTheCalculatedCells)
{
    insertVyp(1, 200702,
              {{"V_den", 20}, {"V_hodina", 160.5}, {"V_holiday", 1.5}, {"V_plat", 18500.4}, {"N_odstupne", 3000},
               {"N_clenovia_organov", 200}, {"N_pohotovost", 50}, {"N_premie", 100}, {"N_odmeny", 10},
               {"N_jednoraz1", 1}, {"N_jednoraz2", 2}, {"N_nahrada", 40}, {"N_nemohol", 5}, {"Nd_spolu", 900},
               {"Nd_materska", 300}, {"Nd_pridavky", 100}, {"V_nahrada_pn1", 3}, {"V_nahrada_pn2", 7}});
    const rpt::PreparedReport &r = run("ML", 200702);
    ASSERT_EQ(r.pageCount(), 1);
    const rpt::PreparedPage &p = r.pages[0];
    // Days and hours print with one decimal. V_nahrada_pn is pn1 3 + pn2 7 = 10,0.
    EXPECT_EQ(textOf(p, "QRDB_V_den"), "20,0");
    EXPECT_EQ(textOf(p, "QRDB_V_hodina"), "160,5");
    EXPECT_EQ(textOf(p, "QRDB_V_holiday"), "1,5");
    EXPECT_EQ(textOf(p, "QRDB_V_nahrada_pn"), "10,0");
    // Amounts print whole, so 18500.4 shows as 18500.
    EXPECT_EQ(textOf(p, "QRDB_V_plat"), "18500");
    EXPECT_EQ(textOf(p, "QRDB_N_odstupne"), "3000");
    // 250 is N_clenovia_organov 200 + N_pohotovost 50, without the 3000 of N_odstupne.
    EXPECT_EQ(textOf(p, "QRDB_CALC_OSTATNE_P"), "250");   // severance pay has its own line
    // 113 = N_premie 100 + N_odmeny 10 + N_jednoraz1 1 + N_jednoraz2 2.
    EXPECT_EQ(textOf(p, "QRDB_CALC_PREMIE"), "113");
    // 45 = N_nahrada 40 + N_nemohol 5.
    EXPECT_EQ(textOf(p, "QRDB_CALC_NAHRADY"), "45");
    // 500 = Nd_spolu 900 less Nd_materska 300 and Nd_pridavky 100.
    EXPECT_EQ(textOf(p, "QRDB_CALC_DAVKY_NP"), "500");
    EXPECT_EQ(textOf(p, "QRE_V_hodina"), "160,5");
    EXPECT_EQ(textOf(p, "QRE_V_plat"), "18500");
}

TEST_F(WageSheet, TheHeadingAndTheChildrenClaimedForTax)
{
    // Employee 1 gets no TP street, so that address begins with the postcode. The full PP address
    // is joined with a comma.
    session.execute("update \":tarix_data:zam\" set tp_street=NULL, tp_zip='917 01', tp_city='Trnava', "
                    "pp_street='Hlavná 5', pp_zip='811 01', pp_city='Bratislava', rod_stav='2', pohlavie='M' "
                    "where code_emp=1");
    session.execute("delete from \":tarix_data:deti\" where code_emp=1");
    // Two children, but only the one with NC = 1 is listed, first name before surname.
    session.execute("insert into \":tarix_data:deti\" (Code_emp, DID, Priezvisko, Meno, RC, DAT_NAR, PD, ZTP, NC) "
                    "values (1, 901, 'Hudáková', 'Zuzana', '015506/1234', '2001-05-06', 0, 0, 1), "
                    "(1, 902, 'Hudák', 'Juraj', '030102/1234', '2003-01-02', 0, 0, 0)");
    insertVyp(1, 200701, {{"N_brutto", 1}});
    const rpt::PreparedReport &r = run("ML", 200701);
    ASSERT_EQ(r.pageCount(), 1);
    const rpt::PreparedPage &p = r.pages[0];
    EXPECT_EQ(textOf(p, "QRDB_CALC_FIRMA"), "Demo s.r.o.");
    EXPECT_EQ(textOf(p, "QRDB_CALC_ADRESA_TP"), "917 01 Trnava");
    EXPECT_EQ(textOf(p, "QRDB_CALC_ADRESA_PP"), "Hlavná 5, 811 01 Bratislava");
    EXPECT_EQ(textOf(p, "QRDB_CALC_STAV"), MyConsts::Text_rodinneho_stavu('2', 'M'));
    EXPECT_EQ(textsOf(r, "QRDB_CALC_MP"), QStringList{"Zuzana Hudáková"});
}

TEST_F(WageSheet, EveryTextFitsItsBoxAndTwelveMonthsFitOnePage)
{
    session.execute("delete from \":tarix_data:deti\" where code_emp=1");
    // Both children have NC = 1, and the addresses are long. With the widest values below, they
    // fill every box to test the fit.
    session.execute("insert into \":tarix_data:deti\" (Code_emp, DID, Priezvisko, Meno, RC, DAT_NAR, PD, ZTP, NC) "
                    "values (1, 901, 'Hudáková', 'Zuzana', '015506/1234', '2001-05-06', 0, 0, 1), "
                    "(1, 902, 'Hudák', 'Juraj', '030102/1234', '2003-01-02', 0, 0, 1)");
    session.execute("update \":tarix_data:zam\" set tp_street='Trnavská cesta 1234/56', tp_zip='917 01', "
                    "tp_city='Trnava-Modranka', pp_street='Hlavná 5', pp_zip='811 01', pp_city='Bratislava' "
                    "where code_emp=1");
    for (int m = 1; m <= 12; ++m) {
        QVariantMap v;
        for (const TReportML3::ThreeLineColumn &s : TReportML3::sheetColumns())
            for (const TReportML3::ColumnLine &riadok : s.lines)
                if (riadok.pole && !QString(riadok.pole).startsWith("CALC_") && QString(riadok.pole) != "V_nahrada_pn")
                    v.insert(riadok.pole, TReportML3::mask(riadok.pole) == "0" ? 98765.0 : 23.5);
        v.insert("V_hodina", 188.5);
        insertVyp(1, 200700 + m, v);
    }
    const rpt::PreparedReport &r = run("ML", 200712);
    ASSERT_EQ(r.pageCount(), 1);
    // 297 by 210 is an A4 sheet on its side.
    expectFits(r, 297, 210);
}

TEST_F(WageSheet, BeforeTwoThousandFourTheOldSheetPrintsEvenWhenEmpty)
{
    // Opening 2004 makes 2003's periods available, and for them ML chooses the old TReportML.
    openYear(2004);
    EXPECT_EQ(chooseReport("ML", 200312, shortPayslipSwitch).name, "TReportML");
    const rpt::PreparedReport &prazdny = run("ML", 200312);
    // With no record the report still runs but names no employee.
    EXPECT_TRUE(textsOf(prazdny, "QRDB_CALC_MPT").isEmpty());

    insertVyp(1, 200311, {{"V_plat", 15000}, {"N_odstupne", 3000}, {"N_clenovia_organov", 200}, {"N_brutto", 18200},
                          {"N_zaklad_fz", 18200}, {"V_den", 21}});
    insertVyp(1, 200312, {{"V_plat", 15000}, {"N_brutto", 15000}, {"N_zaklad_fz", 15000}, {"V_den", 20}});
    const rpt::PreparedReport &r = run("ML", 200312);
    ASSERT_EQ(r.pageCount(), 1);
    const rpt::PreparedPage &p = r.pages[0];
    EXPECT_EQ(textOf(p, "QRL_ROK"), "Rok: 2003");
    EXPECT_TRUE(pageTexts(p).contains("Prechodné bydlisko"));
    // The old sheet counts November's severance among other incomes: 3000 + 200 = 3200, and 0 in
    // December.
    EXPECT_EQ(textsOf(r, "QRDB_CALC_OSTATNE_P"), (QStringList{"3200", "0"}));   // severance pay among other incomes
    // Both totals are 18200 + 15000; days are 21 + 20 = 41,0.
    EXPECT_EQ(textsOf(r, "QRE_n_zaklad_fz"), QStringList{"33200"});
    EXPECT_EQ(textsOf(r, "QRE_N_brutto"), QStringList{"33200"});
    EXPECT_EQ(textsOf(r, "QRE_V_den"), QStringList{"41,0"});
    expectFits(r, 297, 210);
}
