// The delete of an employee takes his rows from every table of the firm that keeps rows by
// the internal number, also a table the firm gained after this program was written, and
// leaves other employees' rows alone; on both backends.
#include "core/dm_zam.h"
#include "core/helpers/messages.h"
#include "support/both_backends.h"
#include "support/demo_firm_test.h"

#include <gtest/gtest.h>

using namespace tarix;

namespace {

class EmployeeDelete : public test::DemoFirmTest<>, public ::testing::WithParamInterface<test::Backend> {
protected:
    EmployeeDelete() : DemoFirmTest(test::kDemo2007WithoutPayrolls, {}, GetParam()) {}

    qint64 count(const QString &sql) { return session.run(sql, {}, QStringLiteral("TARIX_DATA")).asInteger(0, 0); }

    // The firm's tables with a Code_emp column, as the database has them now.
    QStringList tablesWithEmployeeRows()
    {
        QStringList tables;
        for (const QString &t : session.tableNames(QStringLiteral("TARIX_DATA")))
            if (session.tableDef(QStringLiteral("TARIX_DATA"), t).fieldIndex(QStringLiteral("Code_emp")) >= 0)
                tables << t;
        return tables;
    }

    qint64 rowsOf(const QString &table, int codeEmp)
    {
        return count(QStringLiteral("select count(*) from \":tarix_data:%1\" where code_emp = %2").arg(table).arg(codeEmp));
    }
};

TARIX_INSTALLATION_ON_BOTH_BACKENDS(EmployeeDelete);

TEST_P(EmployeeDelete, EveryTableWithTheInternalNumberLosesTheEmployeesRows)
{
    // A table the firm gained later, made before the firm is opened as a newer program would.
    demo.close();
    dir.sql(dir.firmFolder(), QStringLiteral("create table extra_rows (code_emp integer, note varchar(10));"
                                             "insert into extra_rows (code_emp, note) values (10, 'a');"
                                             "insert into extra_rows (code_emp, note) values (10, 'b');"
                                             "insert into extra_rows (code_emp, note) values (2, 'c');"));
    demo.open(dir, {});

    // Rows of employee 10 in tables the demo firm leaves empty for him.
    const char *const rows[] = {
        R"(insert into ":tarix_data:eldp" (code_emp, datum_od, datum_do) values (10, '2007-01-15', '2007-12-31'))",
        R"(insert into ":tarix_data:davka601" (code_emp, kod_zmeny, platnost_zmeny, datum_zmeny) values (10, '2', 'Z', '2007-01-15'))",
        R"(insert into ":tarix_data:doch" (code_emp, typ, datum_od) values (10, 1, '2007-01-01'))",
        R"(insert into ":tarix_data:unfinished_payroll" (code_emp, v_obdobie) values (10, 200702))",
        R"(insert into ":tarix_data:unfinished_payroll" (code_emp, v_obdobie) values (2, 200702))",
    };
    for (const char *sql : rows)
        session.execute(QString::fromUtf8(sql));

    const QStringList tables = tablesWithEmployeeRows();
    ASSERT_TRUE(tables.contains(QStringLiteral("extra_rows")));
    const qint64 othersExtra = rowsOf(QStringLiteral("extra_rows"), 2);
    const qint64 othersChildren = count("select count(*) from deti where code_emp <> 10");
    for (const char *t : {"extra_rows", "unfinished_payroll", "eldp", "deti", "ppv"})
        ASSERT_GT(rowsOf(QString::fromLatin1(t), 10), 0) << t;

    db::Table &zam = core::DMZ().TZAM_;
    zam.open();
    ASSERT_TRUE(zam.locate("Code_emp", {10}));
    scripted.answerYes(Msg(65053)).answerYes(Msg(65054));
    zam.deleteRecord();

    for (const QString &t : tables)
        EXPECT_EQ(rowsOf(t, 10), 0) << t.toStdString();
    EXPECT_EQ(rowsOf(QStringLiteral("extra_rows"), 2), othersExtra) << "another employee keeps his rows";
    EXPECT_EQ(rowsOf(QStringLiteral("unfinished_payroll"), 2), 1);
    EXPECT_EQ(count("select count(*) from deti where code_emp <> 10"), othersChildren);
}

} // namespace
