/*
 * Reads one row of a query result column by column as trimmed text, a date or a number, and builds
 * output file names from employee data. DataRow pairs a result with a row index; a row past the
 * result or a column it lacks reads as a null value, which each reader then passes to its
 * converter.
 */
#include "reports/documents/document_data.h"

#include "core/helpers/text_routines.h"
#include "core/session.h"
#include "platform/db/session.h"

namespace tarix::reports::documents {

QVariant DataRow::value(const QString &column) const
{
    if (!exists())
        return {};
    // columnIndex is negative for a column the result lacks, which reads as null rather than
    // indexing past the columns.
    const int c = m_result.columnIndex(column);
    return c < 0 ? QVariant() : m_result.value(m_row, c);
}

QString DataRow::text(const QString &column) const { return db::variantToString(value(column)).trimmed(); }

QDate DataRow::date(const QString &column) const { return db::variantToDate(value(column)); }

double DataRow::number(const QString &column) const { return db::variantToDouble(value(column)); }

DataRow firmHeading(db::Session &session)
{
    // The firm heading is row 0 of inf; an empty table gives a row that does not exist.
    return DataRow(session.run(QStringLiteral("select * from \":tarix_data:inf\"")), 0);
}

QString countryName(db::Session &session, const QString &kod3)
{
    // A blank code returns an empty name without querying; an unknown code also gives an empty
    // name.
    if (kod3.trimmed().isEmpty())
        return {};
    const db::SqlResult r = session.run(QStringLiteral("select nazov from \":tarix_comm:cis_stat\" where kod3 = :p1"),
                                        {{QStringLiteral("p1"), kod3.trimmed()}});
    return r.rowCount() ? r.asString(0, QStringLiteral("nazov")).trimmed() : QString();
}

QString fileNamePart(const QString &text)
{
    QString out;
    // Each slash or backslash becomes an underscore and control characters are dropped, so "A/B",
    // a tab, "C" gives "A_BC".
    for (const QChar c : text.trimmed()) {
        if (c == u'/' || c == u'\\')
            out += u'_';
        else if (c.category() != QChar::Other_Control)
            out += c;
    }
    return out;
}

QString employeeFileName(const QString &prefix, const QString &rodneCislo, const QString &priezvisko,
                                 const QString &meno, const QString &pripona)
{
    // With prefix "ELDP_", birth number "123456/7890", surname "A", name "B" and ".xfdf" the
    // result is "ELDP_1234567890_A_B.xfdf".
    return prefix + fileNamePart(MyConsts::Odstran_lomky_a_medzery(rodneCislo)) + u'_'
           + fileNamePart(priezvisko) + u'_' + fileNamePart(meno) + pripona;
}

} // namespace tarix::reports::documents
