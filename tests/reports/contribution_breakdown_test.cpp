// The contribution breakdowns: the health-insurance list per insurer with the employer's
// base split and the "Platí" marks, the supplementary-pension list per fund, their group
// heads and sums, and a month without records.
#include "lists_fixture.h"

using namespace tarix;
using namespace tarix::reports;
using fixtures::ListsFirm;

namespace {

// Every record and request below is in period 200703, so the fixture opens year 2007 after the
// base setup has run.
class ContributionBreakdown : public ListsFirm {
protected:
    void SetUp() override
    {
        ListsFirm::SetUp();
        openYear(2007);
    }
};

// Formats the way the list prints amounts, with two decimals and a comma and no thousands
// grouping: 1203 gives "1203,00" and 30000 gives "30000,00".
QString amount(double v) { return QString::number(v, 'f', 2).replace('.', ','); }

} // namespace

TEST_F(ContributionBreakdown, HealthListSplitsTheEmployersBaseAndMarksWhoPays)
{
    // Each case is one employee of insurer 24. uZdrav 0 keeps the employee off the list, and codes
    // 1 to 5 give the expected "Platí" marks. zaklad1 and zaklad2 say which column gets his base:
    // for uZdrav 1 and 3, a ZPS employee's base moves from ZAKLAD1 to ZAKLAD2, and the other codes
    // put it in neither.
    struct Case {
        int uZdrav;
        bool zps;
        bool listed;
        const char *platiZam;
        const char *platiFirma;
        bool zaklad1;   // the base goes to the employer's base
        bool zaklad2;   // ... to the base of a disabled employee
    } cases[] = {
        {0, false, false, "", "", false, false}, {0, true, false, "", "", false, false},
        {1, false, true, "A", "A", true, false}, {1, true, true, "A", "A", false, true},
        {2, false, true, "A", "N", false, false}, {2, true, true, "A", "N", false, false},
        {3, false, true, "N", "A", true, false}, {3, true, true, "N", "A", false, true},
        {4, false, true, "N", "N", false, false}, {4, true, true, "N", "N", false, false},
        {5, false, true, "N", "N", false, false}, {5, true, true, "N", "N", false, false},
    };
    // Codes are pre-incremented, so the first case is employee 201. The check loop rebuilds the
    // same sequence so that base = 1000 + code matches: the first listed case, the third, is 203
    // with base 1203.
    int code = 200;
    for (const Case &c : cases) {
        ++code;
        // The surname is built from the case, as in "P1B" for uZdrav 1 with ZPS, so every employee
        // gets a different name.
        addEmployee(code, code, QStringLiteral("P%1%2").arg(c.uZdrav).arg(c.zps ? 'B' : 'A'), "Jana");
        // Every employee pays O_zdravot 40, so the ten listed rows add up to the 400 checked at
        // the end.
        insertVyp(code, 200703, {{"Kzp", 24}, {"U_zdrav", c.uZdrav}, {"ZPS", c.zps ? 1 : 0},
                                 {"N_zaklad_zp", 1000 + code}, {"O_zdravot", 40}, {"Oz_zdravot", 100}});
    }
    // Another insurer's group, and a record without an insurer.
    insertVyp(1, 200703, {{"Kzp", 5}, {"U_zdrav", 1}, {"N_zaklad_zp", 30000}, {"O_zdravot", 1200}});
    // A record with Kzp 0 belongs to no insurer. The check below expects only the heads 05 and 24,
    // so it must form no group.
    insertVyp(3, 200703, {{"Kzp", 0}, {"U_zdrav", 1}, {"N_zaklad_zp", 999}});

    const rpt::PreparedReport *r = run(listRequest("ODVZP", 200703));
    ASSERT_NE(r, nullptr);
    // Group heads come in insurer-code order, 05 before 24, each with the same month text.
    EXPECT_EQ(textsNamed(*r, "QRDB_CA_NADPIS1"),
              QStringList({"kód zdravotnej poisťovne : 05", "kód zdravotnej poisťovne : 24"}));
    EXPECT_EQ(textsNamed(*r, "QRDB_CA_OBDOBIE"), QStringList({"za mesiac  03 / 2007", "za mesiac  03 / 2007"}));
    EXPECT_EQ(r->pages[0].findText("QRLabel_titul")->text(), "ROZPIS ODVODOV ZDRAVOTNÉHO POISTENIA ZA MAREC 2007");

    // The rows of insurer 24 follow the one of insurer 5.
    const QStringList zam = textsNamed(*r, "QRDB_CALC_PLATI_ZAM");
    const QStringList firma = textsNamed(*r, "QRDB_CALC_PLATI_FIRMA");
    const QStringList z1 = textsNamed(*r, "QRDB_CALC_ZAKLAD1");
    const QStringList z2 = textsNamed(*r, "QRDB_CALC_ZAKLAD2");
    // Index 0 is insurer 05's single row, the record of employee 1, so insurer 24's rows start at
    // index 1.
    int row = 1;
    code = 200;
    double sum1 = 0, sum2 = 0, sumBase = 0;
    for (const Case &c : cases) {
        ++code;
        // Unlisted cases are skipped without advancing the row, which matches their absence from
        // the printout.
        if (!c.listed)
            continue;
        SCOPED_TRACE(std::to_string(c.uZdrav) + (c.zps ? " ZPS" : ""));
        // Stops the case before indexing past the end if fewer rows were printed than expected.
        ASSERT_LT(row, zam.size());
        const double base = 1000 + code;
        EXPECT_EQ(zam[row], c.platiZam);
        EXPECT_EQ(firma[row], c.platiFirma);
        EXPECT_EQ(z1[row], amount(c.zaklad1 ? base : 0));
        EXPECT_EQ(z2[row], amount(c.zaklad2 ? base : 0));
        sum1 += c.zaklad1 ? base : 0;
        sum2 += c.zaklad2 ? base : 0;
        sumBase += base;
        ++row;
    }
    // The printed row count must be exactly 1 + 10. This shows that neither the uZdrav 0 employees
    // nor the Kzp 0 record printed a row.
    EXPECT_EQ(row, zam.size());
    // Each insurer's own sums.
    EXPECT_EQ(textsNamed(*r, "QRExpr_N_zaklad_zp"), QStringList({amount(30000), amount(sumBase)}));
    // Insurer 05's record has U_zdrav 1 and no ZPS, so like case {1, false} its whole base goes to
    // ZAKLAD1 and none to ZAKLAD2.
    EXPECT_EQ(textsNamed(*r, "QRExpr_CALC_ZAKLAD1"), QStringList({amount(30000), amount(sum1)}));
    EXPECT_EQ(textsNamed(*r, "QRExpr_CALC_ZAKLAD2"), QStringList({amount(0), amount(sum2)}));
    EXPECT_EQ(textsNamed(*r, "QRExpr_O_zdravot"), QStringList({amount(1200), amount(40 * 10)}));
}

TEST_F(ContributionBreakdown, PensionFundListsEveryEmployeeItsGroupCounts)
{
    // Supplementary pension without health participation is still the fund's.
    insertVyp(1, 200703, {{"Kdp", 3}, {"U_zdrav", 0}, {"N_ddp", 300}, {"Nz_ddp", 200}, {"N_sadzba_ddp", 2},
                          {"Nz_sadzba_ddp", 1.5}});
    insertVyp(3, 200703, {{"Kdp", 3}, {"U_zdrav", 1}, {"N_ddp", 100}});
    insertVyp(5, 200703, {{"Kdp", 12}, {"U_zdrav", 1}, {"Nz_ddp", 50}});
    // Neither part of the contribution is above zero, so the fund's list skips this record.
    insertVyp(2, 200703, {{"Kdp", 3}, {"U_zdrav", 1}});   // pays nothing: not listed
    zeroBlanks();

    const rpt::PreparedReport *r = run(listRequest("ODVDP", 200703));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->pages[0].findText("QRLabel_titul")->text(),
              "ROZPIS ODVODOV DOPLNKOVÉHO DÔCHODKOVÉHO POISTENIA ZA MAREC 2007");
    EXPECT_EQ(textsNamed(*r, "QRDB_CA_NADPIS1"), QStringList({"kód doplnkovej dôchodkovej poisťovne : 03",
                                                              "kód doplnkovej dôchodkovej poisťovne : 12"}));
    // Three rows: employees 1 and 3 under fund 03, and employee 5 under fund 12.
    EXPECT_EQ(textsNamed(*r, "QRDB_N_ddp").size(), 3);
    // Fund 03 sums 300 + 100 = 400, and fund 12 has no N_ddp.
    EXPECT_EQ(textsNamed(*r, "QRExpr_N_ddp"), QStringList({amount(400), amount(0)}));
    EXPECT_EQ(textsNamed(*r, "QRExpr_Nz_ddp"), QStringList({amount(200), amount(50)}));
    // n_ddpx is both parts together: 300 + 200 + 100 = 600 for fund 03, and 50 for fund 12.
    EXPECT_EQ(textsNamed(*r, "QRExpr_n_ddpx"), QStringList({amount(600), amount(50)}));
    // The fund's group counts the same employees the list shows.
    EXPECT_EQ(session.run("select count(*) from \":tarix_data:vyp\" where v_obdobie = 200703 and kdp = 3 "
                          "and (n_ddp > 0 or nz_ddp > 0)")
                  .asInteger(0, 0),
              2);
}

TEST_F(ContributionBreakdown, AMonthWithoutRecordsInTheCentersHasNoGroup)
{
    // The only record of the month is in centre 2, so centre range 1..1 selects nothing for either
    // list.
    insertVyp(1, 200703, {{"Kzp", 24}, {"Kdp", 3}, {"N_ddp", 100}, {"SID", 2}});
    for (const char *kod : {"ODVZP", "ODVDP"}) {
        TMyReportParam p = listRequest(kod, 200703);
        p.Stredisko_od = p.Stredisko_do = 1;
        const rpt::PreparedReport *r = run(p);
        ASSERT_NE(r, nullptr) << kod;
        EXPECT_TRUE(textsNamed(*r, "QRDB_CA_NADPIS1").isEmpty()) << kod;
        // Widening the range to 1..2 takes in the record, and each list gets exactly one group
        // head.
        p.Stredisko_do = 2;
        r = run(p);
        ASSERT_NE(r, nullptr) << kod;
        EXPECT_EQ(textsNamed(*r, "QRDB_CA_NADPIS1").size(), 1) << kod;
    }
}
