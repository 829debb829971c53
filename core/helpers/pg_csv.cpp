/*
 * Moves records between a dataset and a Windows-1250 CSV file. DataSetToCSV turns each record into
 * one line from the column map and writes the file atomically, after any earlier content of the
 * file unless EmptyTable is set. CSVToDataSet parses the whole file and appends and posts one
 * record per row. The map is a separator-joined list: on export, items starting with
 * FieldIndicator name fields and other items are written as literal text. On import, every item
 * except IgnoreString names a field, with or without the indicator. With UseDelimiter every value
 * is wrapped in Delimiter; otherwise values are quoted only where needed.
 */
#include "core/helpers/pg_csv.h"

#include "platform/codepage/cp1250.h"
#include "platform/db/dataset.h"
#include "platform/shell/atomic_file.h"
#include "platform/shell/file_errors.h"

#include <QFile>
#include <QRegularExpression>

namespace tarix::MyConsts {

namespace {

constexpr QChar kQuote = u'"';

// Opens the dataset for a run with AutoOpen and closes it afterwards.
class AutoOpenScope {
public:
    // With AutoOpen the dataset is open only for the run and is closed even when the run throws.
    // Close errors are swallowed so the destructor never throws during unwinding.
    AutoOpenScope(db::DataSet &ds, bool autoOpen) : m_dataSet(ds), m_autoOpen(autoOpen)
    {
        if (m_autoOpen)
            m_dataSet.open();
    }
    ~AutoOpenScope()
    {
        if (m_autoOpen) {
            try {
                m_dataSet.close();
            } catch (...) {
            }
        }
    }

private:
    db::DataSet &m_dataSet;
    bool m_autoOpen;
};

} // namespace

QString TPgCSV::csvMap() const
{
    // A non-blank CSVMap wins. Without a dataset, the map is returned as it stands.
    if (!CSVMap.trimmed().isEmpty() || !Dataset)
        return CSVMap;
    QString map;
    for (db::Field *f : Dataset->fields())
        map += FieldIndicator + f->name() + Seprator;
    // Removes the separator after the last field. For fields ID and MENO the map is indicator+ID,
    // separator, indicator+MENO.
    map.chop(1);
    return map;
}

QStringList TPgCSV::csvItems(const QString &map) const { return map.split(Seprator); }

QString TPgCSV::lineText(const QStringList &values) const
{
    // A record of one blank value would be an empty line, which reading skips: enclosed, it
    // stays a record.
    if (!UseDelimiter && values.size() == 1 && values.front().isEmpty())
        return QString(kQuote) + kQuote;
    QStringList out;
    for (const QString &v : values) {
        // In delimited mode each value is wrapped in Delimiter on both sides. In plain mode a
        // value holding the separator, a quote or a line break is quoted with its quotes doubled,
        // so a"b becomes "a""b".
        if (UseDelimiter)
            out << Delimiter + v + Delimiter;
        else if (v.contains(Seprator) || v.contains(kQuote) || v.contains(u'\n') || v.contains(u'\r'))
            out << kQuote + QString(v).replace(kQuote, QStringLiteral("\"\"")) + kQuote;
        else
            out << v;
    }
    return out.join(Seprator);
}

void TPgCSV::DataSetToCSV()
{
    if (!Dataset)
        return;
    if (BeforeExport)
        BeforeExport();
    QByteArray bytes;
    // Unless EmptyTable is set, an existing file's bytes are kept and the new lines are appended
    // after them. A missing file starts empty.
    if (!EmptyTable) {
        QFile old(CSVFile);
        if (old.exists()) {
            if (!old.open(QIODevice::ReadOnly))
                throw shell::EFileOpenError(CSVFile);
            bytes = old.readAll();
        }
    }
    {
        AutoOpenScope scope(*Dataset, AutoOpen);
        db::DataSet &ds = *Dataset;
        ds.first();
        const QStringList items = csvItems(csvMap());
        QStringList lines;
        int recordNumber = 0;
        // The progress callback runs after next() with the zero-based number of the record just
        // written.
        while (!ds.eof()) {
            QStringList values;
            for (const QString &item : items) {
                if (!item.isEmpty() && item.at(0) == FieldIndicator)
                    values << ds.fieldByName(item.mid(1)).text();
                else
                    values << item;
            }
            lines << lineText(values);
            ds.next();
            if (ExportProgress)
                ExportProgress(*this, recordNumber);
            ++recordNumber;
        }
        // A line break inside a quoted value is kept as it is, not turned into a line end.
        for (const QString &line : lines)
            bytes += codepage::toCp1250(line) + "\r\n";
    }
    // Runs after the scope has closed the dataset. The whole file is replaced at once, so a failed
    // export leaves the old file intact.
    shell::writeFileAtomically(CSVFile, bytes);
    if (AfterExport)
        AfterExport();
}

namespace {

// Every value enclosed in `delimiter`: a line is split at delimiter-separator-delimiter.
QList<QStringList> delimitedCsvValues(const QString &text, QChar separator, QChar delimiter)
{
    QList<QStringList> rows;
    // Splits each line at delimiter-separator-delimiter and strips the outer delimiter from the
    // first and last value. With delimiter '"' and separator ';', "a";"b" gives a and b. Empty
    // lines are skipped.
    const QString inner = QString(delimiter) + separator + delimiter;
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    for (const QString &line : text.split(lineEnd)) {
        if (line.isEmpty())
            continue;
        QStringList values = line.split(inner);
        if (values.first().startsWith(delimiter))
            values.first().remove(0, 1);
        if (values.last().endsWith(delimiter))
            values.last().chop(1);
        rows << values;
    }
    return rows;
}

// The rows of plain values, and '"'-enclosed ones that may hold the separator, '"' or line
// breaks.
class PlainCsvReader {
public:
    PlainCsvReader(const QString &text, QChar separator) : m_text(text), m_separator(separator) {}

    QList<QStringList> rows()
    {
        const qsizetype n = m_text.size();
        // Each step reads one or two characters and returns the last index read, so a doubled
        // quote or a "\r\n" pair advances past both characters.
        for (qsizetype i = 0; i < n; ++i) {
            if (m_quoted)
                i = readQuoted(i);
            else
                i = readPlain(i);
        }
        // Flushes the last line, which needs no closing line break.
        endRow();
        return m_rows;
    }

private:
    // One character inside quotes; a doubled quote is one quote. Returns the last index read.
    qsizetype readQuoted(qsizetype i)
    {
        const QChar c = m_text.at(i);
        if (c != kQuote) {
            m_value += c;
        } else if (i + 1 < m_text.size() && m_text.at(i + 1) == kQuote) {
            m_value += kQuote;
            ++i;
        } else {
            m_quoted = false;
        }
        return i;
    }

    qsizetype readPlain(qsizetype i)
    {
        const QChar c = m_text.at(i);
        // A quote opens a quoted value only at the start of a value. A later quote is kept as an
        // ordinary character, and text after a closing quote joins the same value, so "ab"c gives
        // abc.
        if (c == kQuote && m_value.isEmpty()) {
            m_quoted = true;
            m_any = true;
        } else if (c == m_separator) {
            m_values << m_value;
            m_value.clear();
            m_any = true;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < m_text.size() && m_text.at(i + 1) == u'\n')
                ++i;
            endRow();
        } else {
            m_value += c;
            m_any = true;
        }
        return i;
    }

    // A line that held anything (an empty quoted value too) is a row.
    void endRow()
    {
        // m_any makes a line holding only "" or only separators a row; for example, ";" gives two
        // empty values. A fully empty line gives no row, which is why lineText encloses a lone
        // empty value.
        if (m_any || !m_value.isEmpty())
            m_rows << (m_values << m_value);
        m_values.clear();
        m_value.clear();
        m_any = false;
    }

    const QString &m_text;
    QChar m_separator;
    QList<QStringList> m_rows;
    QStringList m_values;
    QString m_value;
    bool m_quoted = false;
    bool m_any = false;
};

} // namespace

QList<QStringList> TPgCSV::csvValues(const QString &text) const
{
    if (UseDelimiter)
        return delimitedCsvValues(text, Seprator, Delimiter);
    return PlainCsvReader(text, Seprator).rows();
}

void TPgCSV::CSVToDataSet()
{
    if (!Dataset)
        return;
    QFile file(CSVFile);
    if (!file.open(QIODevice::ReadOnly))
        throw shell::EFileOpenError(CSVFile);
    // Read and decoded in full before BeforeImport runs, so a file that cannot be opened stops the
    // import before any callback.
    const QString text = codepage::fromCp1250(file.readAll(), codepage::Mode::Lenient);
    file.close();
    if (BeforeImport)
        BeforeImport();
    AutoOpenScope scope(*Dataset, AutoOpen);
    db::DataSet &ds = *Dataset;
    const QStringList items = csvItems(csvMap());
    int recordNumber = 0;
    for (const QStringList &values : csvValues(text)) {
        ds.append();
        try {
            for (int i = 0; i < items.size(); ++i) {
                const QString &item = items.at(i);
                if (item.compare(IgnoreString, Qt::CaseInsensitive) == 0)
                    continue;
                QString name = item;
                if (!name.isEmpty() && name.at(0) == FieldIndicator)
                    name.remove(0, 1);
                // A row shorter than the map sets the missing fields to empty text, and values
                // beyond the map are ignored.
                ds.fieldByName(name).setText(values.value(i));
            }
            ds.post();
        } catch (...) {
            // The failing record is cancelled if still being edited, then the error is passed on.
            // Records posted earlier remain in the dataset.
            if (ds.isEditing())
                ds.cancel();
            throw;
        }
        // Called only after the record has posted, with its zero-based number.
        if (ImportProgress)
            ImportProgress(*this, recordNumber);
        ++recordNumber;
    }
    if (AfterImport)
        AfterImport();
}

} // namespace tarix::MyConsts
