// Named parameters: found whatever the case and the colon, on a statement kept by the
// session and bound again and again; a whole number given as a double matches the rows the
// integer matches, on both backends.
#include "db_test_schema.h"

#include "platform/db/params.h"
#include "platform/db/session.h"

#include <gtest/gtest.h>

using namespace tarix::db;
using namespace tarix::db::testing;

TEST(DbParams, NamesCompareWithoutCaseAndColon)
{
    Params p{{QStringLiteral("Code"), 1}, {QStringLiteral(":obdobie"), 200701}};
    for (const QString &name : {QStringLiteral("code"), QStringLiteral(":CODE"), QStringLiteral("Code")}) {
        ASSERT_NE(p.find(name), nullptr) << name.toStdString();
        EXPECT_EQ(p.value(name).toInt(), 1);
    }
    EXPECT_TRUE(p.contains(QStringLiteral("OBDOBIE")));
    EXPECT_EQ(p.find(QStringLiteral("sid")), nullptr);
    EXPECT_FALSE(p.value(QStringLiteral("sid")).isValid());
    p.set(QStringLiteral(":CODE"), 2);
    EXPECT_EQ(p.values().size(), 2);
    EXPECT_EQ(p.value(QStringLiteral("code")).toInt(), 2);
}

class DbParamsBound : public BackendTest {};

// The same text run with its parameters named in different cases and with new values each
// time: every run binds its own values, none keeps a value of the run before.
TEST_P(DbParamsBound, AKeptStatementTakesEachRunsValuesByName)
{
    in.s.execute(QStringLiteral("insert into zam (code_emp, code_numb, sid, surname, zps) values (1, 11, 1, 'A', 0), "
                                "(2, 22, 2, 'B', 0), (3, 33, 1, 'C', 0)"),
                 {}, QStringLiteral("TARIX_DATA"));
    const QString sql = QStringLiteral("select count(*) from zam where sid = :Sid and code_emp >= :od");
    struct Case {
        Params params;
        qint64 count;
    };
    const std::vector<Case> cases = {
        {{{QStringLiteral("sid"), 1}, {QStringLiteral("od"), 1}}, 2},
        {{{QStringLiteral(":SID"), 2}, {QStringLiteral("OD"), 1}}, 1},
        {{{QStringLiteral("Sid"), 1}, {QStringLiteral(":od"), 2}}, 1},
        {{{QStringLiteral("sid"), 3}, {QStringLiteral("od"), 0}}, 0},
    };
    for (int pass = 0; pass < 2; ++pass)
        for (const Case &c : cases)
            EXPECT_EQ(in.s.run(sql, c.params, QStringLiteral("TARIX_DATA")).asInteger(0, 0), c.count);
    EXPECT_THROW(in.s.run(sql, {{QStringLiteral("sid"), 1}}, QStringLiteral("TARIX_DATA")), DbError);
}

// A double compared with an integer column (employee codes 7, 8 and 9) takes the same rows
// on both backends, in a read and in a write sent without waiting, whole or not, alone or
// beside an integer.
TEST_P(DbParamsBound, AWholeDoubleMatchesTheRowsOfItsInteger)
{
    const QString data = QStringLiteral("TARIX_DATA");
    in.s.execute(QStringLiteral("insert into zam (code_emp, code_numb, sid, surname, zps, kzp) values "
                                "(7, 70, 1, 'A', 0, 24), (8, 80, 1, 'B', 0, 25), (9, 90, 2, 'C', 0, 27)"),
                 {}, data);
    struct Case {
        const char *where;
        QVariant a, b;
        QList<int> codes;
    };
    const std::vector<Case> cases = {
        {"code_emp = :a", 8.0, {}, {8}},
        {"code_emp < :a", 8.0, {}, {7}},
        {"code_emp > :a", 8.0, {}, {9}},
        {"code_emp <= :a", 8.0, {}, {7, 8}},
        {"code_emp >= :a", -8.0, {}, {7, 8, 9}},
        {"code_emp between :a and :b", 8.0, 9.0, {8, 9}},
        {"code_emp between :a and :b", 7, 8.0, {7, 8}},
        {"code_emp < :a", 1e15, {}, {7, 8, 9}},
        {"code_emp = :a", 0.0, {}, {}},
        {"kzp = :a", 25.0, {}, {8}},
        {"kzp > :a and sid = :b", 24.0, 1.0, {8}},
        {"code_emp = :a or code_numb = :b", 7.0, 90.0, {7, 9}},
    };
    for (const Case &c : cases) {
        Params params{{QStringLiteral("a"), c.a}};
        if (c.b.isValid())
            params.set(QStringLiteral("b"), c.b);
        const SqlResult r = in.s.run(QStringLiteral("select code_emp from zam where %1 order by code_emp")
                                         .arg(QLatin1String(c.where)),
                                     params, data);
        QList<int> codes;
        for (int i = 0; i < r.rowCount(); ++i)
            codes << int(r.asInteger(i, 0));
        EXPECT_EQ(codes, c.codes) << c.where << " with " << c.a.toString().toStdString();
    }
    {
        Transaction tx(&in.s);
        in.s.executeDeferred(QStringLiteral("update zam set surname = 'X' where code_emp = :e"),
                             {{QStringLiteral("e"), 8.0}}, data);
        tx.commit();
    }
    EXPECT_EQ(in.s.run(QStringLiteral("select code_emp from zam where surname = 'X'"), {}, data).rowCount(), 1);
    EXPECT_EQ(in.s.run(QStringLiteral("select surname from zam where code_emp = 8"), {}, data).value(0, 0).toString(),
              QStringLiteral("X"));
}

TARIX_ON_BOTH_BACKENDS(DbParamsBound);
