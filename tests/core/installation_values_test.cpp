// The installation as it is shipped: every table of each folder exists, and the statutory
// values of every year are the statutory ones the seed files cite (Slovak crowns, rates in %).
#include <gtest/gtest.h>

#include "core/helpers/parameters.h"
#include "core/installation.h"
#include "platform/db/session.h"
#include "platform/errors.h"
#include "platform/ini/ini_file.h"
#include "support/installation.h"
#include "support/statutory_year.h"

#include <QFile>
#include <QRegularExpression>

using namespace tarix;

namespace {

// Reads the schema resource of the folder kind and returns the name after each CREATE TABLE, in
// any letter case, with an optional opening double quote; for example `create table "cis_par" (`
// gives cis_par. A resource that cannot be opened gives an empty list, which expectTables then
// rejects.
QStringList tablesOf(core::FolderKind kind)
{
    QFile f(core::schemaResource(kind));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString ddl = QString::fromUtf8(f.readAll());
    QStringList names;
    // Built once and shared by all calls; the capture takes only word characters, so a closing
    // quote never becomes part of the name.
    static const QRegularExpression re(QStringLiteral(R"(CREATE\s+TABLE\s+\"?(\w+))"),
                                       QRegularExpression::CaseInsensitiveOption);
    for (auto it = re.globalMatch(ddl); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

// Each test reads its own copy of the installation as the generator makes it.
class ShippedInstallation : public ::testing::Test {
protected:
    void SetUp() override { dir.install(); }
    // Closes every table the session opened and fills the parameter store with default Parameter
    // values, so parameters loaded by one test never show in the next.
    void TearDown() override
    {
        session.closeAll();
        MyConsts::Parametre().fill(MyConsts::Parameter{});
    }

    QString folder(const QString &sub) const { return dir.filePath(sub); }
    QString yearFolder(int year) const { return dir.yearFolder(year); }

    // Points the alias at the subfolder and checks each table of the kind's schema there; a
    // failure names the folder and the table. ASSERT_FALSE returns only from this helper, so the
    // calling test goes on.
    void expectTables(const QString &alias, const QString &sub, core::FolderKind kind)
    {
        session.setAlias(alias, folder(sub));
        const QStringList tables = tablesOf(kind);
        ASSERT_FALSE(tables.isEmpty());
        for (const QString &t : tables)
            EXPECT_TRUE(session.tableExists(alias, t)) << sub.toStdString() << ": "
                                                         << t.toStdString();
    }

    // Declared before the session, so the session is destroyed first.
    test::Installation dir;
    db::Session session;
};

// Setup's month columns in calendar order, so index m matches workingDays[m] and
// holidaysOnWorkdays[m]; the holiday column is the same name with "1" appended.
const char *const monthColumns[12] = {"JAN", "FEB", "MAR", "APR", "MAJ", "JUN",
                                      "JUL", "AUG", "SEP", "OKT", "NOV", "DEC"};

} // namespace

TEST_F(ShippedInstallation, FirmAndPrivateFoldersHoldEveryTable)
{
    expectTables("TARIX_DATA", "DATA", core::FolderKind::Firm);
    expectTables("TARIX_DEMO", "DATA01", core::FolderKind::Firm);
    expectTables("TARIX_PRIV", "PRIVATE", core::FolderKind::Private);
}

TEST_F(ShippedInstallation, EveryYearHoldsEveryTableAndLoadsItsParameters)
{
    ini::IniFile paramIni(dir.filePath("PARAM.INI"));
    for (int year = 2004; year <= 2008; ++year) {
        SCOPED_TRACE(year);
        expectTables("TARIX_COMM", QString("COMMON/ROK%1").arg(year), core::FolderKind::Year);

        // The parameter rows this year folder holds, read from the first row and first column of
        // the result.
        const int rows =
            session.run("select count(*) from \":tarix_comm:cis_par\" where ID between 1 and 99")
                .asInteger(0, 0);
        ASSERT_GT(rows, 0);
        // The load must fill exactly one slot per row: a filled slot has Id equal to its index,
        // and PARAM.INI must have one section per row.
        MyConsts::Nacitaj_parametre(session, paramIni);
        int used = 0;
        for (int id = 1; id <= 99; ++id)
            used += MyConsts::Parametre(id).Id == id ? 1 : 0;
        EXPECT_EQ(used, rows);
        EXPECT_EQ(paramIni.sectionNames().size(), rows);
        // A lookup by name must find the same value as slot 24.
        EXPECT_DOUBLE_EQ(MyConsts::Hodnota_parametra("pridav_na_dieta"),
                         MyConsts::Parametre(24).Hodnota);
        // Id 33 comes from the workstation's setting through the data upgrade.
        EXPECT_EQ(MyConsts::Parametre(33).Id, 0);
    }
}

TEST_F(ShippedInstallation, TaxBandsAscendByLowerLimit)
{
    for (int year = 2004; year <= 2008; ++year) {
        SCOPED_TRACE(year);
        session.setAlias("TARIX_COMM", yearFolder(year));
        const db::SqlResult bands = session.run(
            "select D_od, D_sadzba, D_sumaplus from \":tarix_comm:dzp\" order by D_od");
        // Rows are ordered by D_od, so each lower limit must be strictly greater than the one
        // before it; with the single row asserted next, that loop does nothing.
        ASSERT_GE(bands.rowCount(), 1);
        for (int r = 1; r < bands.rowCount(); ++r)
            EXPECT_LT(bands.asFloat(r - 1, 0), bands.asFloat(r, 0));
        // A flat 19 % from the first crown in every year.
        ASSERT_EQ(bands.rowCount(), 1);
        // Columns in query order: lower limit D_od, rate D_sadzba, fixed sum D_sumaplus.
        EXPECT_EQ(bands.asFloat(0, 0), 0.0);
        EXPECT_EQ(bands.asFloat(0, 1), 19.0);
        EXPECT_EQ(bands.asFloat(0, 2), 0.0);
    }
}

TEST_F(ShippedInstallation, YearValuesAreThoseOfTheDataSheet)
{
    ini::IniFile paramIni(dir.filePath("PARAM.INI"));
    for (const test::StatutoryYear &v : test::statutoryYears()) {
        SCOPED_TRACE(v.year);
        session.setAlias("TARIX_COMM", yearFolder(v.year));
        // Loads again after the alias moves, so the slots hold this year's values.
        MyConsts::Nacitaj_parametre(session, paramIni);
        const struct {
            int id;
            double value;
        } params[] = {
            {19, v.maxHealthBase},       {20, v.maxSicknessBase},   {21, v.maxOldAgeBase},
            {22, v.maxUnemploymentBase}, {23, v.nonTaxableMonthly}, {24, v.childAllowance},
            {27, v.oldAgeChildCut},      {28, v.taxBonus},          {30, v.minimumWage},
            {31, v.withholdingLimit},
        };
        for (const auto &p : params) {
            // Checking Id first tells an unloaded slot apart from a wrong value.
            EXPECT_EQ(MyConsts::Parametre(p.id).Id, p.id);
            EXPECT_DOUBLE_EQ(MyConsts::Parametre(p.id).Hodnota, p.value) << "Cis_par " << p.id;
        }

        // Setup must have exactly one row; the lambda reads row 0 of the named column.
        const db::SqlResult setup = session.run("select * from \":tarix_comm:setup\"");
        ASSERT_EQ(setup.rowCount(), 1);
        auto field = [&](const char *name) { return setup.asFloat(0, setup.columnIndex(name)); };
        const struct {
            const char *field;
            double value;
        } fields[] = {
            {"F_ZDRAVOT", v.healthEmployee},
            {"FZ_ZDRAVOT", v.healthEmployer},
            {"F_ZDRAVOT1", v.healthDisabledEmployee},
            {"FZ_ZDRAVOT1", v.healthDisabledEmployer},
            {"F_NEMOC", v.sicknessEmployee},
            {"FZ_NEMOC", v.sicknessEmployer},
            {"F_DOCHOD", v.oldAgeEmployee},
            {"FZ_DOCHOD", v.oldAgeEmployer},
            {"F_INVALID", v.invalidityEmployee},
            {"FZ_INVALID", v.invalidityEmployer},
            {"F_FONDZ", v.unemploymentEmployee},
            {"FZ_FONDZ", v.unemploymentEmployer},
            {"FZ_GARFOND", v.guarantee},
            {"FZ_URAZ", v.accident},
            {"FZ_REZERVA", v.reserveFund},
            {"F_DAN_SADZBA1", v.withholdingRate},
            {"F_DAN_MAXIMUM1", v.withholdingLimit},
            {"F_MIN_MZDA", v.minimumWage},
            {"F_POISTMAX", v.maxOldAgeBase},
            {"F_PN1", v.sickPayDays1to3},
            {"F_PN2", v.sickPayDays4to10},
            {"F_NEMMAX", v.dailyBaseCap},
        };
        for (const auto &f : fields) {
            // Stops the test before field() is called with a missing column's index.
            ASSERT_GE(setup.columnIndex(f.field), 0) << f.field;
            EXPECT_DOUBLE_EQ(field(f.field), f.value) << "Setup." << f.field;
        }
        for (int m = 0; m < 12; ++m) {
            const QString days = monthColumns[m];
            EXPECT_EQ(setup.asInteger(0, setup.columnIndex(days)), v.workingDays[m])
                << "working days " << days.toStdString();
            EXPECT_EQ(setup.asInteger(0, setup.columnIndex(days + "1")), v.holidaysOnWorkdays[m])
                << "holidays " << days.toStdString();
        }
        // Closes what this year opened before the alias is pointed at the next year folder.
        session.closeAll();
    }
}

TEST_F(ShippedInstallation, TheTaxBonusOfTheYearFollowsTheMonth)
{
    ini::IniFile paramIni(dir.filePath("PARAM.INI"));
    // The period is year times 100 plus month, and period / 100 picks the year folder, so 200509
    // reads 2005. The bonus changes within 2005 (400 to 450 from 200509) and within 2007 (540 to
    // 555 from 200707), so the value must depend on the month as well as the folder.
    const struct {
        int period;
        double bonus;
    } cases[] = {
        {200401, 400}, {200412, 400}, {200508, 400}, {200509, 450}, {200601, 540},
        {200612, 540}, {200706, 540}, {200707, 555}, {200801, 555},
    };
    for (const auto &c : cases) {
        session.setAlias("TARIX_COMM", yearFolder(c.period / 100));
        MyConsts::Nacitaj_parametre(session, paramIni);
        // Runs after the load, on the value it placed in slot 28.
        MyConsts::adjustParameter28(c.period);
        EXPECT_DOUBLE_EQ(MyConsts::Parametre(28).Hodnota, c.bonus) << c.period;
    }
}
