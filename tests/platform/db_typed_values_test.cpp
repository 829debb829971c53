// A record's values in typed slots: every value comes back as it went in; the typed readers
// and writers of a field (asFloat, setAsFloat, ...) keep the rules of value() and setValue();
// stored texts, dates and logicals are read as the general rules read them; a refused
// assignment leaves the old value; and a save sees every write of its own session to its row
// since the edit read it, on both backends.
#include "db_test_schema.h"

#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

using namespace tarix;
using namespace tarix::db;
using namespace tarix::db::testing;

TEST(DbValueSlots, EveryValueIsHeldInItsKindAndComesBackAsItWentIn)
{
    using Kind = ValueSlots::Kind;
    const struct {
        QVariant value;
        Kind kind;
    } cases[] = {
        {QVariant(), Kind::Null},
        {QVariant::fromValue<qint64>(std::numeric_limits<qint64>::min()), Kind::Integer},
        {QVariant(-0.0), Kind::Real},
        {QVariant(true), Kind::Boolean},
        {QVariant(false), Kind::Boolean},
        {QVariant(QDate(2007, 1, 31)), Kind::Date},
        {QVariant(QDate(1, 1, 1)), Kind::Date},
        {QVariant(QDate()), Kind::Other}, // no date to hold in place: kept as given
        {QVariant(QStringLiteral("Štefánik")), Kind::Other},
        {QVariant(QByteArray("\x00\x01", 2)), Kind::Other},
        {QVariant(QTime(8, 30)), Kind::Other},
        {QVariant(7), Kind::Other}, // a 32-bit integer keeps its type
    };
    const int n = int(std::size(cases));
    ValueSlots row(n);
    for (int i = 0; i < n; ++i)
        row.set(i, cases[i].value);
    // Each slot copied into another row that held something of another kind before.
    ValueSlots copy(n);
    for (int i = 0; i < n; ++i)
        copy.set(i, i % 2 ? QVariant(QStringLiteral("before")) : QVariant(1.5));
    for (int i = 0; i < n; ++i)
        copy.copySlot(i, row, i);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(row.kind(i), cases[i].kind);
        EXPECT_EQ(row.at(i).metaType(), cases[i].value.metaType());
        EXPECT_EQ(row.at(i), cases[i].value);
        EXPECT_TRUE(copy.sameAt(i, row, i));
        EXPECT_EQ(copy.at(i), cases[i].value);
    }
    EXPECT_TRUE(std::signbit(row.real(2)));
    EXPECT_EQ(copy, row);
    // Values the same for a variant are not the same slot when their kinds differ.
    ValueSlots other(2);
    other.setInteger(0, 1);
    other.setReal(1, 1.0);
    EXPECT_FALSE(other.sameAt(0, other, 1));
    other.setBoolean(1, true);
    EXPECT_FALSE(other.sameAt(0, other, 1));
}

namespace {

class DbTypedFields : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        in.s.execute(QStringLiteral(R"(insert into ":tarix_data:zam" (code_emp, code_numb, sid, title, surname, born_date, mv_plat, zps, kzp)
            values (7, 107, 2, 'Ing.', 'Ďurčová', '1971-03-09', 812.37, 1, 25))"));
        t.setDatabaseName(QStringLiteral("TARIX_DATA"));
        t.setTableName(QStringLiteral("Zam"));
        t.open();
        ASSERT_TRUE(t.findKey({7}));
    }
    QVariant stored(const char *column)
    {
        return in.s.run(QStringLiteral(R"(select %1 from ":tarix_data:zam" where code_emp = 7)").arg(QLatin1String(column)))
            .value(0, 0);
    }
    Table t{&in.s};
};

} // namespace

TARIX_ON_BOTH_BACKENDS(DbTypedFields);

TEST_P(DbTypedFields, TheTypedWritersStoreWhatSetValueStores)
{
    struct Case {
        const char *field;
        std::function<void(Field &)> typed;
        QVariant plain; // what setValue is given for the same
    };
    const Case cases[] = {
        {"MV_plat", [](Field &f) { f.setAsFloat(900.01); }, QVariant(900.01)},
        {"MV_plat", [](Field &f) { f.setAsFloat(-0.0); }, QVariant(-0.0)},
        {"MV_plat", [](Field &f) { f.setAsInteger(5); }, QVariant::fromValue<qint64>(5)},
        {"KZP", [](Field &f) { f.setAsInteger(26); }, QVariant::fromValue<qint64>(26)},
        {"KZP", [](Field &f) { f.setAsFloat(12.6); }, QVariant(12.6)},
        {"KZP", [](Field &f) { f.setAsInteger(40000); }, QVariant::fromValue<qint64>(40000)}, // refused alike
        {"ZPS", [](Field &f) { f.setAsBoolean(false); }, QVariant(false)},
        {"ZPS", [](Field &f) { f.setAsFloat(2.0); }, QVariant(2.0)},
        {"Dan_zrazkou", [](Field &f) { f.setAsInteger(1); }, QVariant::fromValue<qint64>(1)},
        {"Title", [](Field &f) { f.setAsBoolean(true); }, QVariant(true)},
        {"Title", [](Field &f) { f.setAsFloat(2.5); }, QVariant(2.5)},
        {"Born_date", [](Field &f) { f.setAsDate(QDate(1971, 3, 10)); }, QVariant(QDate(1971, 3, 10))},
        {"Born_date", [](Field &f) { f.setAsDate(QDate(1899, 12, 30)); }, QVariant(QDate(1899, 12, 30))},
        {"Born_date", [](Field &f) { f.setAsDate(QDate()); }, QVariant(QDate())},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.plain.toString().toStdString());
        Field &f = t.fieldByName(QString::fromLatin1(c.field));
        QVariant viaTyped, viaPlain, storedTyped, storedPlain;
        bool refusedTyped = false, refusedPlain = false;
        for (const bool typed : {true, false}) {
            t.edit();
            try {
                typed ? c.typed(f) : f.setValue(c.plain);
            } catch (const FieldValueError &) {
                (typed ? refusedTyped : refusedPlain) = true;
            }
            (typed ? viaTyped : viaPlain) = f.value();
            t.post();
            (typed ? storedTyped : storedPlain) = stored(c.field);
            // Back to the row as it began, for the other writer.
            t.edit();
            f.setValue(QString::fromLatin1(c.field) == u"KZP" ? QVariant(25) : QVariant());
            t.post();
        }
        EXPECT_EQ(refusedTyped, refusedPlain);
        EXPECT_EQ(viaTyped.metaType(), viaPlain.metaType());
        EXPECT_EQ(viaTyped, viaPlain);
        EXPECT_EQ(storedTyped, storedPlain);
        if (typeIdOf(viaTyped) == QMetaType::Double) {
            EXPECT_FALSE(std::signbit(viaTyped.toDouble())); // no negative zero
        }
    }
}

TEST_P(DbTypedFields, TheTypedReadersReadWhatValueHolds)
{
    t.edit();
    t.fieldByName(QStringLiteral("Nc_minimum")).setAsFloat(101.5);
    t.fieldByName(QStringLiteral("Stat_obcan")).setAsString(QStringLiteral("703"));
    t.post();
    for (const char *name : {"Code_emp", "SID", "Title", "Name", "Surname", "Born_date", "Vystup", "MV_plat",
                             "Nc_minimum", "ZPS", "Dan_zrazkou", "Cislo_u", "KZP", "Stat_obcan", "Poznamka"}) {
        SCOPED_TRACE(name);
        const Field &f = t.fieldByName(QString::fromLatin1(name));
        const QVariant v = f.value();
        EXPECT_EQ(f.isNull(), !v.isValid());
        EXPECT_EQ(f.asFloat(), variantToDouble(v));
        EXPECT_EQ(f.asInteger(), variantToInteger(v));
        EXPECT_EQ(f.asInt(), int(variantToInteger(v)));
        EXPECT_EQ(f.asBoolean(), variantToBool(v));
        EXPECT_EQ(f.asString(), variantToString(v));
        EXPECT_EQ(f.asDate(), variantToDate(v));
    }
    EXPECT_EQ(t.fieldByName(QStringLiteral("Born_date")).value(), QVariant(QDate(1971, 3, 9)));
    EXPECT_EQ(t.fieldByName(QStringLiteral("ZPS")).value(), QVariant(true));
}

TEST_P(DbTypedFields, ARefusedAssignmentLeavesTheOldValue)
{
    Field &plat = t.fieldByName(QStringLiteral("MV_plat"));
    Field &kzp = t.fieldByName(QStringLiteral("KZP"));
    Field &zps = t.fieldByName(QStringLiteral("ZPS"));
    for (Field *f : {&plat, &kzp, &zps})
        f->onValidate = [](Field &field) {
            if (field.asFloat() == 0)
                throw EMyError(QStringLiteral("nula"));
        };
    t.edit();
    EXPECT_THROW(plat.setAsFloat(0.0), EMyError);
    EXPECT_THROW(kzp.setAsInteger(0), EMyError);
    EXPECT_THROW(zps.setAsBoolean(false), EMyError);
    EXPECT_EQ(plat.value(), QVariant(812.37));
    EXPECT_EQ(kzp.value(), QVariant::fromValue<qint64>(25));
    EXPECT_EQ(zps.value(), QVariant(true));
    // A text in a number field is refused before the check: the value stays too.
    EXPECT_THROW(plat.setValue(QStringLiteral("veľa")), FieldValueError);
    EXPECT_EQ(plat.value(), QVariant(812.37));
    plat.setAsFloat(812.5);
    EXPECT_EQ(plat.oldValue(), QVariant(812.37));
    t.post();
    EXPECT_EQ(stored("mv_plat").toDouble(), 812.5);
    EXPECT_EQ(stored("kzp").toLongLong(), 25);
}

TEST(DbTypedRead, StoredTextsDatesAndLogicalsAreReadByTheRulesOfTheirFields)
{
    Install in;
    // Written by SQL of another kind of program: dates in the layer's form and others,
    // blank texts as '', logicals other than 0 and 1.
    in.s.execute(QStringLiteral(R"(insert into ":tarix_data:zam" (code_emp, code_numb, sid, title, surname, born_date, vystup, zps, dan_zrazkou)
        values (1, 101, 1, '', 'Prvý', '1971-03-09', '1899-12-30', 2, 0),
               (2, 102, 1, 'Bc.', 'Druhý', '9.3.1971', '2005-02-30', 0, 1),
               (3, 103, 1, NULL, 'Tretí', '1971-03-09 00:00:00', NULL, 1, NULL))"));
    Table t(&in.s);
    t.setDatabaseName(QStringLiteral("TARIX_DATA"));
    t.setTableName(QStringLiteral("Zam"));
    t.open();
    const struct {
        int code;
        QVariant title, born, vystup, zps, danZrazkou;
    } rows[] = {
        {1, QVariant(), QVariant(QDate(1971, 3, 9)), QVariant(), QVariant(true), QVariant(false)},
        {2, QVariant(QStringLiteral("Bc.")), QVariant(QDate(1971, 3, 9)), QVariant(), QVariant(false), QVariant(true)},
        {3, QVariant(), QVariant(QDate(1971, 3, 9)), QVariant(), QVariant(true), QVariant()},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.code);
        ASSERT_TRUE(t.findKey({r.code}));
        for (const auto &[name, want] : {std::pair{"Title", r.title}, std::pair{"Born_date", r.born},
                                        std::pair{"Vystup", r.vystup}, std::pair{"ZPS", r.zps},
                                        std::pair{"Dan_zrazkou", r.danZrazkou}}) {
            SCOPED_TRACE(name);
            const QVariant v = t.fieldByName(QString::fromLatin1(name)).value();
            EXPECT_EQ(v.metaType(), want.metaType());
            EXPECT_EQ(v, want);
        }
        // Saved again with another field changed, the row keeps what it held (a blank
        // logical is posted as false, by its own rule).
        const auto storedRow = [&] {
            QStringList l;
            for (const char *column : {"title", "born_date", "vystup", "zps"})
                l << in.s.run(QStringLiteral(R"(select quote(%1) from ":tarix_data:zam" where code_emp = %2)")
                                  .arg(QLatin1String(column))
                                  .arg(r.code))
                         .asString(0, 0);
            return l;
        };
        const QStringList before = storedRow();
        t.edit();
        t.fieldByName(QStringLiteral("KZP")).setAsInteger(30);
        t.post();
        EXPECT_EQ(storedRow(), before);
    }
}

namespace {

class DbSaveCheck : public BackendTest {};

} // namespace

TARIX_ON_BOTH_BACKENDS(DbSaveCheck);

TEST_P(DbSaveCheck, ASaveSeesEveryWriteOfItsOwnSessionToItsRowSinceTheEdit)
{
    Session &s = in.s;
    s.execute(QStringLiteral(R"(insert into ":tarix_data:zam" (code_emp, code_numb, sid, surname, zps, kzp)
        values (7, 107, 2, 'Ďurčová', 0, 25), (8, 108, 2, 'Malý', 0, 25))"));
    auto kzpOf = [&](int code) {
        return s.run(QStringLiteral(R"(select kzp from ":tarix_data:zam" where code_emp = %1)").arg(code)).asInteger(0, 0);
    };
    Table t(&s);
    t.setDatabaseName(QStringLiteral("TARIX_DATA"));
    t.setTableName(QStringLiteral("Zam"));
    t.open();
    Table second(&s);
    second.setDatabaseName(QStringLiteral("TARIX_DATA"));
    second.setTableName(QStringLiteral("Zam"));
    second.open();

    struct Case {
        const char *what;
        bool inTransaction;
        std::function<void()> between; // what the session does between the edit and the save
        bool refused;
    };
    const Case cases[] = {
        {"its SQL changes the row", false,
         [&] { s.execute(QStringLiteral(R"(update ":tarix_data:zam" set sid = 3 where code_emp = 7)")); }, true},
        {"its SQL changes the row inside the transaction", true,
         [&] { s.execute(QStringLiteral(R"(update ":tarix_data:zam" set sid = 4 where code_emp = 7)")); }, true},
        {"another dataset of it saves the row inside the transaction", true,
         [&] {
             ASSERT_TRUE(second.findKey({7}));
             second.edit();
             second.fieldByName(QStringLiteral("SID")).setAsInteger(5);
             second.post();
         },
         true},
        {"it writes another row and another table inside the transaction", true,
         [&] {
             s.execute(QStringLiteral(R"(update ":tarix_data:zam" set sid = 6 where code_emp = 8)"));
             s.execute(QStringLiteral(R"(insert into ":tarix_data:vyp" (code_emp, v_obdobie) values (7, 200501))"));
         },
         false},
        {"a savepoint of it is rolled back inside the transaction", true,
         [&] {
             s.begin();
             s.execute(QStringLiteral(R"(update ":tarix_data:zam" set sid = 7 where code_emp = 8)"));
             s.rollback();
         },
         false},
    };
    int kzp = 25;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        t.refresh();
        ASSERT_TRUE(t.findKey({7}));
        std::optional<Transaction> tx;
        if (c.inTransaction)
            tx.emplace(&s);
        t.edit();
        c.between();
        t.fieldByName(QStringLiteral("KZP")).setAsInteger(kzp + 1);
        if (c.refused) {
            EXPECT_THROW(t.post(), RecordChangedError);
            EXPECT_EQ(t.state(), DataSetState::Edit);
            t.cancel();
        } else {
            t.post();
            ++kzp;
        }
        if (tx)
            tx->commit();
        EXPECT_EQ(kzpOf(7), kzp);
    }
}
