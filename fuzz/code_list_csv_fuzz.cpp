// The code lists' CSV files (core/helpers/pg_csv): the file's Windows-1250 text split into
// records and values as the import reads it. Without the delimiter option every value
// survives a write and a read: the records read, written as the export writes them and read
// again are the same records. The first byte picks the options (delimiter, separator).
#include "fuzz_support.h"

#include "core/helpers/pg_csv.h"
#include "platform/codepage/cp1250.h"

using namespace tarix;
using namespace Qt::Literals::StringLiterals;

namespace {

QString describe(const QList<QStringList> &rows)
{
    QStringList lines;
    for (const QStringList &row : rows)
        lines << u'<' + row.join(QStringLiteral("><")) + u'>';
    return lines.join(u'\n');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    MyConsts::TPgCSV csv;
    csv.UseDelimiter = (data[0] & 1) != 0;
    csv.Seprator = (data[0] & 2) != 0 ? u',' : u';';
    if ((data[0] & 4) != 0)
        csv.Delimiter = u'\'';
    const QByteArray bytes = fuzz::bytesOf(data + 1, size - 1);
    // As the import decodes the file.
    const QString text = codepage::fromCp1250(bytes, codepage::Mode::Lenient);
    const QList<QStringList> rows = csv.csvValues(text);
    for (const QStringList &row : rows)
        fuzz::require(!row.isEmpty(), "a record without values");
    if (csv.UseDelimiter)
        return 0; // values are enclosed as they are, with nothing to escape a delimiter inside

    QStringList lines;
    for (const QStringList &row : rows)
        lines << csv.lineText(row);
    const QString written = lines.join(QStringLiteral("\r\n"));
    const QList<QStringList> again = csv.csvValues(written);
    fuzz::require(again == rows, "records read, written and read again differ",
                  u"read:\n"_s + describe(rows) + u"\nwritten:\n"_s + written + u"\nread again:\n"_s + describe(again));
    return 0;
}
