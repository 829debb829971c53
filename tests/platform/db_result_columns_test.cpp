// Reading a statement's columns by name: a reader takes its columns' numbers by name once,
// and a name the statement does not return fails there, before any row is read, instead of
// reading another column or a blank. On both backends (the server folds unquoted aliases
// to lower case, SQLite keeps them as written).
#include "db_test_schema.h"

#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"

#include <gtest/gtest.h>

using namespace tarix::db;
using namespace tarix::db::testing;

namespace {

class DbResultColumns : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        for (const auto &[emp, brutto] : {std::pair{1, 500.0}, {1, 250.5}, {2, 90.0}})
            in.s.execute(QStringLiteral("insert into vyp (code_emp, v_obdobie, n_brutto) values (:e, :p, :b)"),
                         {{QStringLiteral("e"), emp},
                          {QStringLiteral("p"), 200500 + int(brutto)},
                          {QStringLiteral("b"), brutto}},
                         QStringLiteral("TARIX_DATA"));
    }
    // Sums per employee; `where` chooses the rows (none for an empty result).
    SqlResult sums(const QString &where = QString())
    {
        return in.s.run(QStringLiteral("select code_emp, sum(n_brutto) Spolu, count(*) pocet from vyp %1 "
                                       "group by code_emp order by code_emp")
                            .arg(where),
                        {}, QStringLiteral("TARIX_DATA"));
    }
};

} // namespace

TARIX_ON_BOTH_BACKENDS(DbResultColumns);

TEST_P(DbResultColumns, NamesFindTheirColumnsWhateverTheirCaseAndPlace)
{
    const SqlResult r = sums();
    const int spolu = r.requireColumn(QStringLiteral("SPOLU")), emp = r.requireColumn(QStringLiteral("Code_Emp"));
    EXPECT_EQ(spolu, 1);
    EXPECT_EQ(emp, 0);
    ASSERT_EQ(r.rowCount(), 2);
    EXPECT_EQ(r.asFloat(0, spolu), 750.5);
    EXPECT_EQ(r.asInteger(1, emp), 2);
    // The typed reads by name give what the numbers give.
    EXPECT_EQ(r.asFloat(1, QStringLiteral("spolu")), 90.0);
    EXPECT_EQ(r.asInteger(0, QStringLiteral("pocet")), 2);
    EXPECT_EQ(r.asString(1, QStringLiteral("code_emp")), QStringLiteral("2"));
    EXPECT_FALSE(r.isNull(0, QStringLiteral("spolu")));
    EXPECT_TRUE(r.asBoolean(0, QStringLiteral("pocet")));
}

TEST_P(DbResultColumns, AColumnReadByANameTheStatementDoesNotReturnFailsWhenTheStatementIsPrepared)
{
    // An expression without a name, or a column not selected: the name fails as soon as it is
    // asked for, also when the statement found no row, and the error names the name and the
    // columns the statement does return.
    for (const QString &where : {QString(), QStringLiteral("where code_emp < 0")}) {
        SCOPED_TRACE(where.toStdString());
        const SqlResult r = sums(where);
        try {
            r.requireColumn(QStringLiteral("n_brutto"));
            FAIL() << "a column the statement does not return was found";
        } catch (const FieldMissingError &e) {
            EXPECT_EQ(e.fields(), QStringList{QStringLiteral("n_brutto")});
            EXPECT_TRUE(e.text().contains(QStringLiteral("n_brutto")));
            EXPECT_TRUE(e.text().contains(QStringLiteral("code_emp"), Qt::CaseInsensitive));
            EXPECT_TRUE(e.text().contains(QStringLiteral("spolu"), Qt::CaseInsensitive));
        }
    }
    // A typed read by a missing name throws; it never gives another column or a blank.
    const SqlResult r = sums();
    EXPECT_THROW(r.asFloat(0, QStringLiteral("n_brutto")), FieldMissingError);
    EXPECT_THROW(r.asInteger(0, QStringLiteral("sum")), FieldMissingError);
    EXPECT_THROW(r.asString(0, QString()), FieldMissingError);
    EXPECT_THROW(r.isNull(0, QStringLiteral("pocet_x")), FieldMissingError);
}

TEST_P(DbResultColumns, AStatementSteppedByItsReaderIsCheckedBeforeItsFirstStep)
{
    const SqlRewrite rw = in.s.rewrite(
        QStringLiteral("select code_emp, n_brutto Suma from vyp where code_emp = :e order by v_obdobie"),
        QStringLiteral("TARIX_DATA"));
    Session::Lease st(in.s, rw.sql);
    Session::bindParams(*st, rw, {{QStringLiteral("e"), 1}});
    const int suma = requireColumn(*st, QStringLiteral("SUMA"));
    EXPECT_EQ(suma, 1);
    try {
        requireColumn(*st, QStringLiteral("n_brutto"));
        FAIL() << "a column the statement does not return was found";
    } catch (const FieldMissingError &e) {
        EXPECT_EQ(e.fields(), QStringList{QStringLiteral("n_brutto")});
        EXPECT_TRUE(e.text().contains(QStringLiteral("Suma")));
    }
    // The statement still runs as prepared.
    ASSERT_TRUE(st->step());
    EXPECT_EQ(variantToDouble(st->column(suma)), 250.5);
    ASSERT_TRUE(st->step());
    EXPECT_EQ(variantToDouble(st->column(suma)), 500.0);
    EXPECT_FALSE(st->step());
}
