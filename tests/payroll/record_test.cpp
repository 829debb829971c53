// The payroll record and the context records: one typed member per table column, and
// access by field name for the dataset adapter.
#include "payroll/calc/context.h"
#include "payroll/calc/vyp_record.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

using namespace tarix::payroll;

namespace {

// Column names of one table of a DDL file, in order.
QStringList ddlColumns(const QString &file, const QString &table)
{
    // The path is fixed at compile time from TARIX_SOURCE_DIR, so the test reads the schema files
    // of the source tree.
    QFile f(QStringLiteral(TARIX_SOURCE_DIR "/data/schema/") + file);
    // EXPECT rather than ASSERT: the function still returns, and for a file that does not open the
    // text is empty and the list comes back empty, so the caller's comparison fails as well.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // The search text ends in " (", so a table whose name merely begins with `table` is not taken
    // for it.
    const int start = text.indexOf(QStringLiteral("CREATE TABLE %1 (").arg(table));
    EXPECT_GE(start, 0);
    // The table ends at the first line starting with ");" after its header, so columns of later
    // tables stay out.
    const int end = text.indexOf(QStringLiteral("\n);"), start);
    QStringList names;
    // mid(1) drops the CREATE TABLE line itself; only the definition lines remain.
    const QStringList lines = text.mid(start, end - start).split(u'\n').mid(1);
    for (const QString &line : lines) {
        const QString t = line.trimmed();
        // Blank lines and the primary key clause are skipped; every other line counts as one
        // column.
        if (t.isEmpty() || t.startsWith(QStringLiteral("PRIMARY KEY")))
            continue;
        // The column name is the text before the first space, e.g. "V_obdobie INTEGER NOT NULL,"
        // gives "V_obdobie".
        names << t.section(u' ', 0, 0);
    }
    return names;
}

// The field list of a record type in declaration order, calculated fields left out, so the
// comparison with the DDL checks both the set of names and their order.
template <typename T>
QStringList storedNames()
{
    QStringList names;
    for (const auto &def : T::fields())
        if (!def.calculated)
            names << QString::fromLatin1(def.name);
    return names;
}

} // namespace

TEST(PayrollRecord, HasEveryColumnOfItsTableInOrder)
{
    // Each record type is checked against its own file and table: the payroll record against Vyp
    // of firm.sql, the year setup against Setup of year.sql.
    EXPECT_EQ(storedNames<PayRecord>(), ddlColumns(QStringLiteral("firm.sql"), QStringLiteral("Vyp")));
    EXPECT_EQ(storedNames<YearSetup>(), ddlColumns(QStringLiteral("year.sql"), QStringLiteral("Setup")));
}

TEST(PayrollRecord, DeclaredTypesAndCalculatedFields)
{
    // The lookup ignores case, since the member is V_obdobie; an unknown name gives nullptr, as
    // the last check shows.
    const auto *obdobie = PayRecord::field(u"V_OBDOBIE");
    ASSERT_NE(obdobie, nullptr);
    EXPECT_EQ(obdobie->type, FieldType::Integer);
    EXPECT_EQ(PayRecord::field(u"V_rok")->type, FieldType::SmallInt);
    EXPECT_EQ(PayRecord::field(u"N_brutto")->type, FieldType::Money);
    EXPECT_EQ(PayRecord::field(u"V_hodina")->type, FieldType::Float);
    EXPECT_EQ(PayRecord::field(u"Version")->size, 6);
    EXPECT_TRUE(PayRecord::field(u"Fixny_mv_plat")->required);
    EXPECT_FALSE(PayRecord::field(u"V_den")->required);
    // A calculated field such as CALC_DAN has no column: storedNames leaves it out of the
    // comparison with the table.
    EXPECT_TRUE(PayRecord::field(u"CALC_DAN")->calculated);
    EXPECT_FALSE(PayRecord::field(u"N_netto")->calculated);
    EXPECT_EQ(PayRecord::field(u"no_such_field"), nullptr);
}

TEST(PayrollRecord, ReadsAndWritesFieldsByNameWithoutRegardToCase)
{
    PayRecord r;
    // Each name differs in case from its member, and setValue returns true when the field exists
    // and the value converts.
    EXPECT_TRUE(r.setValue(u"n_brutto", 12345.5));
    EXPECT_TRUE(r.setValue(u"V_OBDOBIE", 200503));
    EXPECT_TRUE(r.setValue(u"fixny_mv_plat", true));
    EXPECT_TRUE(r.setValue(u"vynimka_vz", QStringLiteral("1")));
    EXPECT_DOUBLE_EQ(r.N_brutto, 12345.5);
    EXPECT_EQ(r.V_obdobie, 200503);
    EXPECT_TRUE(r.Fixny_mv_plat);
    EXPECT_EQ(r.VYNIMKA_VZ, QStringLiteral("1"));
    EXPECT_EQ(r.value(u"N_BRUTTO").toDouble(), 12345.5);
    EXPECT_EQ(r.value(u"v_obdobie").toInt(), 200503);

    // Null reads as 0, false and an empty text; a value that does not convert is refused.
    EXPECT_TRUE(r.setValue(u"N_brutto", QVariant()));
    EXPECT_TRUE(r.setValue(u"Fixny_mv_plat", QVariant()));
    EXPECT_TRUE(r.setValue(u"VYNIMKA_VZ", QVariant()));
    EXPECT_EQ(r.N_brutto, 0.0);
    EXPECT_FALSE(r.Fixny_mv_plat);
    EXPECT_TRUE(r.VYNIMKA_VZ.isEmpty());
    // Set directly so the refused conversion below can be seen to leave 21 in place.
    r.V_fmes = 21;
    EXPECT_FALSE(r.setValue(u"V_fmes", QStringLiteral("abc")));
    EXPECT_EQ(r.V_fmes, 21);
    // An unknown name is refused on write and reads as an invalid QVariant, unlike a known field
    // set to null.
    EXPECT_FALSE(r.setValue(u"nonexistent", 1));
    EXPECT_FALSE(r.value(u"nonexistent").isValid());
}

TEST(PayrollRecord, EmptyNonTaxableAmountOfTheEmployeeStaysApartFromZero)
{
    EmployeeData e;
    EXPECT_TRUE(e.value(u"Nc_minimum").isNull());
    // Nc_minimum is optional: 0.0 gives a present value of zero, and null gives no value at all.
    EXPECT_TRUE(e.setValue(u"NC_MINIMUM", 0.0));
    ASSERT_TRUE(e.Nc_minimum.has_value());
    EXPECT_EQ(*e.Nc_minimum, 0.0);
    EXPECT_TRUE(e.setValue(u"Nc_minimum", QVariant()));
    EXPECT_FALSE(e.Nc_minimum.has_value());
}

TEST(PayrollRecord, RecordsCompareFieldByField)
{
    PayRecord a, b;
    EXPECT_EQ(a, b);
    // One cent on a single field is enough to make the records differ.
    b.Ne_stravne = 0.01;
    EXPECT_NE(a, b);
}

TEST(PayrollRecord, StatutoryParameterSlots)
{
    StatutoryParams p;
    p.set(30, 6500, QStringLiteral("MIN_MZDA"));
    EXPECT_EQ(p.value(30), 6500);
    // set also writes the slot's Id, so slot 30 carries its own number.
    EXPECT_EQ(p.entries[30].Id, 30);
    EXPECT_EQ(p.value(31), 0);
    EXPECT_EQ(p.value(0), 0);
    // 100 is outside the array: reading it gives 0 rather than touching memory past the end.
    EXPECT_EQ(p.value(100), 0);
    // Outside the array: ignored, every slot as it was.
    const StatutoryParams before = p;
    p.set(100, 1);
    p.set(-1, 1);
    EXPECT_EQ(p.value(100), 0);
    for (size_t i = 0; i < std::size(p.entries); ++i)
        EXPECT_EQ(p.entries[i].Hodnota, before.entries[i].Hodnota) << i;
}
