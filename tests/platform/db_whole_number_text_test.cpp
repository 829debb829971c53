// A text given to a number field (what a control, a grid cell or an import hands over) is
// stored as the number it names; a fraction given to an integer field is refused with a
// message naming the field and nothing changes, while a number the program computed keeps
// being rounded. On both backends: the stored row is read back.
#include "db_test_schema.h"

#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/db/table.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace tarix;
using namespace tarix::db;
using namespace tarix::db::testing;

namespace {

class DbWholeNumberText : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        in.s.execute(QStringLiteral(R"(insert into ":tarix_data:zam" (code_emp, code_numb, sid, surname, mv_plat, zps, kzp)
            values (7, 107, 2, 'Ďurčová', 812.37, 1, 25))"));
        t.setDatabaseName(QStringLiteral("TARIX_DATA"));
        t.setTableName(QStringLiteral("Zam"));
        t.open();
        t.fieldByName(QStringLiteral("KZP")).setLabel(QStringLiteral("Zdravotná poisťovňa"));
        ASSERT_TRUE(t.findKey({7}));
    }
    QVariant stored(const QString &column)
    {
        return in.s.run(QStringLiteral(R"(select %1 from ":tarix_data:zam" where code_emp = 7)").arg(column)).value(0, 0);
    }
    Table t{&in.s};
};

} // namespace

TARIX_ON_BOTH_BACKENDS(DbWholeNumberText);

TEST_P(DbWholeNumberText, ATypedFractionInAnIntegerFieldIsRefusedAndNothingIsStored)
{
    struct Case {
        const char *field;  // SMALLINT, INTEGER, MONEY_REAL
        const char *typed;
        std::optional<double> stored; // none: refused, the value before stays
    };
    const Case cases[] = {
        {"KZP", "24", 24},
        {"KZP", " 24 ", 24},
        {"KZP", "24,0", 24},
        {"KZP", "24.0", 24},
        {"KZP", "-3", -3},
        {"KZP", "0,5", std::nullopt},
        {"KZP", "1,5", std::nullopt},
        {"KZP", "2.5", std::nullopt},
        {"KZP", "-0,5", std::nullopt},
        {"KZP", "24,000001", std::nullopt},
        {"KZP", "40000", std::nullopt}, // beyond a 16-bit integer, as before
        {"SID", "3", 3},
        {"SID", "2,5", std::nullopt},
        {"Code_numb", "1 207", 1207},
        {"Code_numb", "107,5", std::nullopt},
        {"MV_plat", "0,5", 0.5},
        {"MV_plat", "812,375", 812.375},
    };
    for (const Case &c : cases) {
        const QString field = QString::fromLatin1(c.field);
        SCOPED_TRACE(field.toStdString() + " <- \"" + c.typed + '"');
        Field &f = t.fieldByName(field);
        const QVariant before = stored(field);
        t.edit();
        if (c.stored) {
            EXPECT_NO_THROW(f.setText(QString::fromUtf8(c.typed)));
        } else {
            try {
                f.setText(QString::fromUtf8(c.typed));
                ADD_FAILURE() << "taken: " << f.value().toString().toStdString();
            } catch (const FieldValueError &e) {
                EXPECT_EQ(e.text(), QStringLiteral("'%1' nie je platná hodnota položky %2.")
                                        .arg(QString::fromUtf8(c.typed), f.label()));
            }
            EXPECT_EQ(f.value(), f.oldValue());
        }
        t.post();
        if (c.stored)
            EXPECT_DOUBLE_EQ(variantToDouble(stored(field)), *c.stored);
        else
            EXPECT_EQ(stored(field), before);
        // Back to the row as it began.
        in.s.execute(QStringLiteral(R"(update ":tarix_data:zam" set code_numb = 107, sid = 2, mv_plat = 812.37,
            kzp = 25 where code_emp = 7)"));
        t.refresh();
        ASSERT_TRUE(t.findKey({7}));
    }
    // The field's label names it in the message.
    t.edit();
    try {
        t.fieldByName(QStringLiteral("KZP")).setText(QStringLiteral("0,5"));
        ADD_FAILURE() << "a fraction taken";
    } catch (const FieldValueError &e) {
        EXPECT_EQ(e.text(), QStringLiteral("'0,5' nie je platná hodnota položky Zdravotná poisťovňa."));
    }
    t.cancel();
}

TEST_P(DbWholeNumberText, ANumberTheProgramComputedIsStillRounded)
{
    Field &kzp = t.fieldByName(QStringLiteral("KZP"));
    const struct {
        std::function<void()> assign;
        qint64 stored;
    } cases[] = {
        {[&] { kzp.setAsFloat(2.5); }, 3},
        {[&] { kzp.setValue(0.5); }, 1},
        {[&] { kzp.setValue(-1.5); }, -2},
        {[&] { kzp.setAsFloat(24.4); }, 24},
    };
    for (const auto &c : cases) {
        t.edit();
        c.assign();
        t.post();
        EXPECT_EQ(stored(QStringLiteral("kzp")).toLongLong(), c.stored);
    }
}

TEST(DbWholeNumberValue, OnlyATextForAnIntegerMustBeWhole)
{
    EXPECT_EQ(normalizeValue(FieldType::SmallInt, QStringLiteral("2,0")), QVariant::fromValue<qint64>(2));
    EXPECT_THROW(normalizeValue(FieldType::Integer, QStringLiteral("2,5")), FieldValueError);
    EXPECT_THROW(normalizeValue(FieldType::AutoInc, QStringLiteral("0.5")), FieldValueError);
    EXPECT_EQ(normalizeValue(FieldType::Integer, QVariant(2.5)), QVariant::fromValue<qint64>(3));
    EXPECT_EQ(normalizeValue(FieldType::Float, QStringLiteral("2,5")), QVariant(2.5));
    // Reading a stored value is no typing: a real in an integer column reads rounded.
    EXPECT_EQ(fromStorage(FieldType::Integer, QVariant(2.5)), QVariant::fromValue<qint64>(3));
}
