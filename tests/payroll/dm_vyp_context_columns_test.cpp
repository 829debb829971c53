// The payroll's context reads its columns by name on either database: the employee's
// columns a read generates are checked once against the prepared statement, name by name,
// and the firm header's closing date is required, never taken as blank when the column is
// missing.
#include "dm_vyp_fixture.h"

#include "payroll/dm_vyp_context.h"
#include "platform/db/db_error.h"
#include "platform/db/statement.h"
#include "support/both_backends.h"

#include <QStringList>

#include <variant>

using namespace tarix;
using namespace tarix::payroll;
using namespace tarix::payroll::testing;

namespace {

class ContextColumnsTest : public PayrollModuleOnBothTest {
protected:
    // Where the employee's columns begin in `select <columns> from zam`, or the columns the
    // check names when it refuses the statement.
    std::variant<int, QStringList> firstReadColumn(const QString &columns, bool withCard)
    {
        session.attach(QStringLiteral("TARIX_DATA"));
        const QString sql = QStringLiteral("select %1 from \":tarix_data:zam\"").arg(columns);
        db::Session::Lease st(session, session.rewrite(sql).sql);
        try {
            return EmployeeCard::firstReadColumn(*st, withCard);
        } catch (const db::FieldMissingError &e) {
            return e.fields();
        }
    }
};

TEST_P(ContextColumnsTest, TheEmployeesGeneratedColumnsAreCheckedByName)
{
    const QString employee = EmployeeCard::readColumnList(false);
    const QString card = EmployeeCard::readColumnList(true);
    QStringList names = card.split(QStringLiteral(", "));
    const QString last = names.takeLast();
    const QString beforeLast = names.takeLast();
    // The last two of the card's columns in each other's place.
    const QString swapped = (names + QStringList{last, beforeLast}).join(QStringLiteral(", "));
    const QString shortened = (names + QStringList{beforeLast}).join(QStringLiteral(", "));

    // `start` where the columns begin, or -1 when the statement is refused; `named` the
    // columns the refusal names, when the case knows them.
    struct Case {
        const char *what;
        QString columns;
        bool withCard;
        int start;
        QStringList named;
    };
    const Case cases[] = {
        {"the employee's columns alone", employee, false, 0, {}},
        {"after columns of the read's own", QStringLiteral("code_emp, vystup, ") + card, true, 2, {}},
        {"two columns in each other's place", swapped, true, -1, {beforeLast, last}},
        {"the card's columns read as the employee's alone", card, false, -1, {}},
        {"the last column missing, another before them", QStringLiteral("vystup, ") + shortened, true, -1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::variant<int, QStringList> found = firstReadColumn(c.columns, c.withCard);
        if (c.start >= 0) {
            EXPECT_EQ(found, (std::variant<int, QStringList>(c.start)));
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<QStringList>(found));
        EXPECT_FALSE(std::get<QStringList>(found).isEmpty());
        if (!c.named.isEmpty()) {
            EXPECT_EQ(std::get<QStringList>(found), c.named);
        }
    }
}

TEST_P(ContextColumnsTest, TheFirmHeaderWithoutItsClosingDateIsRefused)
{
    session.execute("update \":tarix_data:inf\" set datum_uzav = '2007-01-31'");
    EXPECT_EQ(dmv->closingDate(), QDate(2007, 1, 31));
    session.execute("update \":tarix_data:inf\" set datum_uzav = null");
    EXPECT_FALSE(dmv->closingDate().isValid());

    // A damaged header: no month may pass as open because the date cannot be read.
    session.execute("alter table \":tarix_data:inf\" rename column datum_uzav to datum_uzav_x");
    EXPECT_THROW(dmv->closingDate(), db::DbError);
    EXPECT_THROW(dmv->closedMonthRefusal(200702), db::DbError);
}

} // namespace

TARIX_INSTALLATION_ON_BOTH_BACKENDS(ContextColumnsTest);
