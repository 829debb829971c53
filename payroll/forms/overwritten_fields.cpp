/*
 * Finds by trial calculation which numeric or logical payroll fields the calculation overwrites.
 * Each candidate is set to a few sample values, each in its own copy of the record, and each copy
 * is computed with Vypocet_vyplaty. A field whose resulting value is identical across at least two
 * successful computations is reported. sampleValues supplies the trial values without duplicates.
 * Text fields, calculated fields and unknown names are skipped.
 */
#include "payroll/forms/overwritten_fields.h"

#include "payroll/calc/calculation.h"

#include <QVariantList>
#include <exception>

namespace tarix::payroll {

namespace {

// The values a field is tried with: its own, one above it, and the small values 0 and 1
// (a kept field that a limit would cap keeps these apart).
QVariantList sampleValues(const FieldDef<PayRecord> &def, const QVariant &current)
{
    QVariantList values;
    // Duplicates are dropped. For example, an Integer field holding 0 adds 0, 1, 0, 1, which
    // leaves only the two values 0 and 1.
    auto add = [&values](const QVariant &v) {
        for (const QVariant &have : values)
            if (have == v)
                return;
        values << v;
    };
    switch (def.type) {
    // Logical fields always try false and true, whatever they hold now.
    case FieldType::Logical:
        add(false);
        add(true);
        break;
    case FieldType::Integer:
    case FieldType::SmallInt:
        add(current.toInt());
        add(current.toInt() + 1);
        add(0);
        add(1);
        break;
    case FieldType::Float:
    case FieldType::Money:
        add(current.toDouble());
        add(current.toDouble() + 1.5);
        add(0.0);
        add(1.0);
        break;
    case FieldType::Text:
        break;
    }
    return values;
}

} // namespace

QSet<QString> fieldsOverwrittenByCalculation(const PayRecord &record, const CalcContext &context,
                                       const QStringList &candidates)
{
    QSet<QString> overwritten;
    for (const QString &name : candidates) {
        const FieldDef<PayRecord> *def = PayRecord::field(name);
        if (!def || def->calculated || def->type == FieldType::Text)
            continue;
        const QVariantList tried = sampleValues(*def, record.value(name));
        QVariantList results;
        for (const QVariant &value : tried) {
            // Each trial runs on a copy, so the caller's record is never changed.
            PayRecord probe = record;
            probe.setValue(name, value);
            try {
                Vypocet_vyplaty(probe, context);
            } catch (const std::exception &) {
                continue; // a value a step refuses tells nothing
            }
            results << probe.value(name);
        }
        // One or no result cannot show that the value is ignored, so such a field stays editable.
        if (results.size() < 2)
            continue;
        bool same = true;
        for (const QVariant &r : results)
            same = same && r == results.first();
        if (same)
            overwritten.insert(name);
    }
    return overwritten;
}

} // namespace tarix::payroll
