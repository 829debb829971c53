// The wage recapitulation VL3: its totals (read without printing and printed) against the
// stored payroll records of the period and centre range, the tax lines, last month's
// withholding tax, the month and year the request chooses, and its month queries.
#include "lists_fixture.h"

#include "platform/db/sql_result.h"
#include "reports/lists/wage_recap.h"
#include "reports/lists/report_vl3.h"

#include <QRegularExpression>

using namespace tarix;
using namespace tarix::reports;
using fixtures::ListsFirm;

namespace {

// Every test starts from the same payroll records: four in March 2007 (three in centre 1, one in
// centre 2), three in February, one in January and one in December 2006. Ranges by month, year and
// centre each pick a different set of them.
class WageRecap : public ListsFirm {
protected:
    void SetUp() override
    {
        ListsFirm::SetUp();
        openYear(2007);
        // March: four records over two centres; one settles its tax by withholding, one has
        // an underpayment of the annual settlement, one an overpayment.
        insertVyp(1, 200703, {{"V_hodina", 168}, {"V_plat", 30000}, {"N_brutto", 32000}, {"D_vyrovnanie", -300},
                              {"D_dan", 0}, {"Vh_nadcas", 10}, {"Vp_nadcas", 1250.5}, {"Sporenie", 100},
                              {"Ne_zaloha", 4000}, {"N_netto", 24116.5}, {"Vyplata", 20016.5}, {"N_jednoraz1", 70},
                              {"N_jednoraz2", 30}});
        // A positive D_vyrovnanie is an overpayment, so this 200 is counted apart from the
        // underpayments of employees 1 and 2, which are stored negative (-300, -55).
        insertVyp(3, 200703, {{"V_hodina", 80.5}, {"V_plat", 9000}, {"N_brutto", 9800.4}, {"D_vyrovnanie", 200},
                              {"Ne_stravne", 150.25}, {"N_netto", 8300}, {"Vyplata", 8149.75}});
        // The only record with Dan_vyrovnana set. Its 4000 is all of March's calc_brutto_dohody,
        // and its 760 is the month's whole withholding tax, because employee 1's D_dan is 0.
        insertVyp(5, 200703, {{"N_brutto", 4000}, {"Dan_vyrovnana", 1}, {"D_dan", 760}, {"N_netto", 3240},
                              {"Vyplata", 3240}});
        // Centre 2's only March record, so the centre-1 cases below leave it out.
        insertVyp(2, 200703, {{"SID", 2}, {"N_brutto", 7000}, {"D_vyrovnanie", -55}, {"N_netto", 6000},
                              {"Vyplata", 6000}});
        // Withholding tax of February in both centres, and other months of the year.
        insertVyp(5, 200702, {{"D_dan", 600}, {"N_brutto", 4000}});
        insertVyp(7, 200702, {{"D_dan", 150}, {"N_brutto", 1000}});
        // With the 600 and 150 above, February's withholding tax is 849 over both centres and 750
        // in centre 1 alone.
        insertVyp(2, 200702, {{"SID", 2}, {"D_dan", 99}, {"N_brutto", 7000}});
        insertVyp(1, 200701, {{"N_brutto", 31000}, {"V_hodina", 160}});
        // January 2007 reads this December 2006 record as last month's withholding tax.
        insertVyp(1, 200612, {{"D_dan", 321}, {"N_brutto", 30000}});
        zeroBlanks();
    }

    // Builds a VL3 request. obdobie is the chosen month and od and po the period range. The
    // default centres 1 to 99 take in both centres of the fixture.
    static TMyReportParam recap(int obdobie, int od, int po, int sidOd = 1, int sidDo = 99)
    {
        TMyReportParam p = listRequest("VL3", obdobie);
        p.Obdobie_od = od;
        p.Obdobie_do = po;
        p.Stredisko_od = sidOd;
        p.Stredisko_do = sidDo;
        return p;
    }

    // Reference sum computed directly in SQL over the same period and centre range the recap gets,
    // read from the first row and column. expr is pasted into the query text, so it may be any SQL
    // expression over vyp's columns.
    double stored(const QString &expr, int od, int po, int sidOd, int sidDo)
    {
        return session
            .run(QStringLiteral("select sum(%1) from \":tarix_data:vyp\" where v_obdobie between :a and :b "
                                "and sid between :c and :d")
                     .arg(expr),
                 {{"a", od}, {"b", po}, {"c", sidOd}, {"d", sidDo}})
            .asFloat(0, 0);
    }
};

} // namespace

TEST_F(WageRecap, EveryTotalIsTheSumOfTheRangesRecords)
{
    struct Case {
        int od, po, sidOd, sidDo;
        int pocet;
    } cases[] = {{200703, 200703, 1, 99, 4}, {200703, 200703, 1, 1, 3}, {200703, 200703, 2, 2, 1},
                 {200701, 200712, 1, 99, 8}, {200601, 200612, 1, 99, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.od) + " " + std::to_string(c.sidOd));
        const wage_recap::Sumy s = wage_recap::wageRecap(
            session, {.firstPeriod = c.od, .lastPeriod = c.po, .firstCenter = c.sidOd, .lastCenter = c.sidDo});
        EXPECT_EQ(s.count, c.pocet);
        for (const QString &pole : wage_recap::sumFields())
            if (!pole.startsWith("calc_")) {
                // ifnull turns each null into 0, so the reference stays a number even when a
                // column is null in every record of the range.
                EXPECT_DOUBLE_EQ(s[pole], stored("ifnull(" + pole + ",0)", c.od, c.po, c.sidOd, c.sidDo)) << pole.toStdString();
            }
        // The calc_ totals have no column of their own, so each is checked against its definition.
        // calc_brutto_dohody is the gross income of records whose tax is settled by withholding;
        // calc_zrazky is the sum of the deduction columns.
        EXPECT_DOUBLE_EQ(s["calc_brutto_dohody"],
                         stored("case when dan_vyrovnana=1 then n_brutto else 0 end", c.od, c.po, c.sidOd, c.sidDo));
        // These additions have no ifnull, so a row with any null deduction would drop out of the
        // SQL sum. The check relies on those columns being filled.
        EXPECT_DOUBLE_EQ(s["calc_zrazky"], stored("sporenie+ne_stravne+ne_poistovna+ne_pozicky+ne_odborar+ne_exekucia+ne_zaloha",
                                                  c.od, c.po, c.sidOd, c.sidDo));
    }
}

TEST_F(WageRecap, MonthlyPrintsTheTaxLinesAndLastMonthsWithholdingTax)
{
    const rpt::PreparedReport *r = run(recap(200703, 200703, 200703));
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->pageCount(), 1);
    const rpt::PreparedPage &page = r->pages[0];
    EXPECT_EQ(textOf(page, "QRLabel_titul"), "REKAPITULÁCIA MIEZD ZA MAREC 2007");
    EXPECT_EQ(textOf(page, "QRLabel_zrazkova2"), "Zrážková daň za minulý mesiac");
    EXPECT_EQ(textOf(page, "QRDB_CALC_FIRMA"), "DEMO STAV, s.r.o.");
    // The figures follow from SetUp. Gross is 32000 + 9800.4 + 4000 + 7000 = 52800.40; basic wage
    // is 30000 + 9000; one-off is 70 + 30. Deductions are 100 + 150.25 + 4000 = 4250.25, and
    // pay-out is 20016.5 + 8149.75 + 3240 + 6000 = 37406.25.
    struct Line {
        const char *caption;
        const char *value;
    } lines[] = {
        {"HRUBÝ PRÍJEM SPOLU", "52800,40"},
        {"Mzda základná", "39000,00"},
        {"Jednorázová mzda", "100,00"},
        // Only the record whose tax is settled by withholding.
        {"Hrubý príjem zdanený os.sadzbou", "4000,00"},
        // Underpayments 300 + 55 less the overpayment 200.
        {"Nedoplatok(+), preplatok(-) ročnej dane", "155,00"},
        {"Zrážková daň", "760,00"},
        // February's withholding tax of every centre.
        {"Zrážková daň za minulý mesiac", "849,00"},
        {"Za nadčas", "1250,50"},
        {"ZRÁŽKY SPOLU", "4250,25"},
        {"K VÝPLATE", "37406,25"},
    };
    const QString text = rpt::exportText(*r);
    for (const Line &l : lines) {
        // The pattern is the caption, spaces, at most one other column (such as hours), then the
        // value. The value must end at a space, a CR or the end of the text, so it cannot match
        // the start of a longer number.
        const QRegularExpression re(QRegularExpression::escape(QString::fromUtf8(l.caption)) + " +(\\S+ +)?"
                                    + QRegularExpression::escape(QString::fromUtf8(l.value)) + "( |\r|$)");
        EXPECT_TRUE(re.match(text).hasMatch()) << l.caption << " " << l.value << "\n" << text.toStdString();
    }
    // Hours with one decimal, surcharge hours whole.
    EXPECT_TRUE(text.contains(QRegularExpression("Mzda základná +248,5 +39000,00"))) << text.toStdString();
    // 248,5 above is 168 + 80.5 hours. The 10 overtime hours print with no decimal beside the
    // amount 1250,50.
    EXPECT_TRUE(text.contains(QRegularExpression("Za nadčas +10 +1250,50"))) << text.toStdString();
}

TEST_F(WageRecap, AnOverpaymentPrintsNegative)
{
    // Only employee 3's overpayment of 200 stays in March. In centre 1 it prints as -200,00, the
    // opposite sign of the stored value.
    session.execute("update \":tarix_data:vyp\" set d_vyrovnanie = 0 where v_obdobie = 200703 and code_emp <> 3");
    const rpt::PreparedReport *r = run(recap(200703, 200703, 200703, 1, 1));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(lastTextNamed(*r, "QRSum_prijem_41"), "-200,00");
}

TEST_F(WageRecap, JanuaryReadsDecemberOfTheYearBefore)
{
    // n = 1 runs with January's single record, n = 3 after two more are added. December's 321 must
    // come out the same and not be multiplied by the number of January records.
    for (int n : {1, 3}) {
        // The same figure whether the month has one record or several.
        if (n == 3) {
            insertVyp(3, 200701, {{"N_brutto", 1}});
            insertVyp(5, 200701, {{"N_brutto", 1}});
            zeroBlanks();
        }
        const rpt::PreparedReport *r = run(recap(200701, 200701, 200701));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(lastTextNamed(*r, "QRSum_prijem_39"), "321,00") << n;
        // The helper gives the same 321 directly, for January over both centres.
        EXPECT_DOUBLE_EQ(wage_recap::lastMonthWithholdingTax(session, 200701, 1, 99), 321);
    }
}

TEST_F(WageRecap, TheChosenMonthIsPrintedAndAYearCoversItsTwelveMonths)
{
    // The request's range still holds the open month (January); the dialog chose March.
    TMyReportParam p = recap(200703, 200701, 200701);
    // With od equal to po, Nastav_parametre takes the range from the chosen period 200703 and not
    // from od and po.
    TReportVL3 vl3;
    vl3.Nastav_parametre(p);
    EXPECT_EQ(vl3.range().firstPeriod, 200703);
    EXPECT_EQ(vl3.range().lastPeriod, 200703);
    const rpt::PreparedReport *r = run(p);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->pages[0].findText("QRLabel_titul")->text(), "REKAPITULÁCIA MIEZD ZA MAREC 2007");
    EXPECT_EQ(lastTextNamed(*r, "QRSum_prijem_19"), "52800,40");

    // A range: the whole year of the chosen period, no withholding tax of last month.
    r = run(recap(200703, 200701, 200703));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->pages[0].findText("QRLabel_titul")->text(), "REKAPITULÁCIA MIEZD ZA ROK 2007");
    EXPECT_EQ(r->pages[0].findText("QRLabel_zrazkova2")->text(), "Pri ročnej rekapitulácii : nevyplnené");
    const QString minula = lastTextNamed(*r, "QRSum_prijem_39");
    EXPECT_TRUE(minula.isEmpty() || minula == "<none>") << minula.toStdString();
    // stored gives 52800.4 + 12000 + 31000 = 95800.4, printed with two decimals and a decimal
    // comma as 95800,40.
    EXPECT_EQ(lastTextNamed(*r, "QRSum_prijem_19"),
              QString::number(stored("n_brutto", 200701, 200712, 1, 99), 'f', 2).replace('.', ','));
}

TEST_F(WageRecap, NoRecordInTheRangeGivesNoPage)
{
    // May has no record, so no preview is shown and no message is given.
    const int before = previewHost.shownCount;
    ParForm::Spusti_zostavu_podla_nazvu(recap(200705, 200705, 200705));
    EXPECT_EQ(previewHost.shownCount, before);
    EXPECT_TRUE(scripted.messages().isEmpty());
}

TEST_F(WageRecap, MonthQueriesRunWithTheirOwnParameters)
{
    // In centre 1 alone, gross is 32000 + 9800.4 + 4000 = 45800.4, of which 4000 comes from the
    // withholding record. vy_zraz equals employee 3's Ne_stravne alone.
    const db::SqlResult q1 = wage_recap::monthSums(session, 200703, 1, 1);
    ASSERT_EQ(q1.rowCount(), 1);
    EXPECT_DOUBLE_EQ(q1.asFloat(0, q1.columnIndex("n_brutto")), 45800.4);
    EXPECT_DOUBLE_EQ(q1.asFloat(0, q1.columnIndex("n_brutto_dohody")), 4000);
    EXPECT_DOUBLE_EQ(q1.asFloat(0, q1.columnIndex("vy_zraz")), 150.25);
    // Over both centres: underpayments 300 + 55 and overpayments 200. May has no records and gives
    // 0.
    EXPECT_DOUBLE_EQ(wage_recap::taxArrears(session, 200703, 1, 99), 355);
    EXPECT_DOUBLE_EQ(wage_recap::taxOverpayments(session, 200703, 1, 99), 200);
    EXPECT_DOUBLE_EQ(wage_recap::taxArrears(session, 200705, 1, 99), 0);
    // February in centre 1 is 600 + 150, without centre 2's 99.
    EXPECT_DOUBLE_EQ(wage_recap::lastMonthWithholdingTax(session, 200703, 1, 1), 750);
}

TEST_F(WageRecap, DataOnlyKeepsTheTitlesAndTheFigures)
{
    TMyReportParam p = recap(200703, 200703, 200703);
    // With Len_udaje, captions such as QRLabel_prijem_1 are absent, while titles and sums still
    // print.
    p.Len_udaje = true;
    const rpt::PreparedReport *r = run(p);
    ASSERT_NE(r, nullptr);
    const rpt::PreparedPage &page = r->pages[0];
    EXPECT_EQ(textOf(page, "QRLabel_titul"), "REKAPITULÁCIA MIEZD ZA MAREC 2007");
    EXPECT_EQ(textOf(page, "QRLabel_zrazkova2"), "Zrážková daň za minulý mesiac");
    EXPECT_EQ(textOf(page, "QRLabel_prijem_1"), "<none>");
    EXPECT_EQ(textOf(page, "QRSum_prijem_19"), "52800,40");
}
