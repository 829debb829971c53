/*
 * Turns declared column types into FieldType values and turns any value into the canonical form of
 * a type. normalizeValue tries the alreadyNormal fast path, then the blank check, then one parser
 * per type; the parsers throw FieldValueError through badValue. toStorage and fromStorage convert
 * between canonical values and what SQLite binds and returns. The variantTo* readers and the
 * display functions give 0, false or blank where normalizeValue would throw. ResultColumnTypes
 * infers the types of undeclared result columns, and ValueSlots holds a row in typed slots with a
 * side vector of variants.
 */
#include "platform/db/value.h"

#include "platform/db/db_error.h"
#include "platform/format/number_format.h"

#include <QRegularExpression>
#include <cmath>
#include <cstring>
#include <optional>

namespace tarix::db {

// Example: "varchar(40) not null" becomes "VARCHAR(40) NOT NULL"; the regex takes "VARCHAR" and
// 40, so the result is String with *size 40. Only character types report a size: "NUMERIC(10,2)"
// gives Float with *size 0.
FieldType fieldTypeFromDeclared(const QString &declared, int *size)
{
    static const QRegularExpression sized(QStringLiteral("^\\s*([A-Za-z_]+)\\s*\\(\\s*(\\d+)"));
    QString d = declared.trimmed().toUpper();
    int n = 0;
    if (auto m = sized.match(d); m.hasMatch()) {
        n = m.captured(2).toInt();
        d = m.captured(1);
    }
    // Without parentheses only the first word counts, so "DOUBLE PRECISION" reads as DOUBLE
    // (Float) and "INTEGER NOT NULL" as INTEGER.
    if (const int sp = int(d.indexOf(u' ')); sp > 0)
        d = d.left(sp);
    // The size is reset before any return, so a caller never keeps a stale size for a non-text
    // type.
    if (size)
        *size = 0;
    if (d == u"VARCHAR" || d == u"CHAR" || d == u"NVARCHAR" || d == u"CHARACTER") {
        if (size)
            *size = n;
        return FieldType::String;
    }
    if (d == u"SMALLINT")
        return FieldType::SmallInt;
    if (d == u"INTEGER" || d == u"INT" || d == u"BIGINT")
        return FieldType::Integer;
    if (d == u"AUTOINC_INT")
        return FieldType::AutoInc;
    if (d == u"FLOAT" || d == u"REAL" || d == u"DOUBLE" || d == u"NUMERIC" || d == u"DECIMAL")
        return FieldType::Float;
    if (d == u"MONEY_REAL")
        return FieldType::Money;
    if (d == u"LOGICAL" || d == u"BOOLEAN")
        return FieldType::Boolean;
    if (d == u"DATE")
        return FieldType::Date;
    if (d == u"TIME")
        return FieldType::Time;
    if (d == u"TIMESTAMP" || d == u"DATETIME")
        return FieldType::DateTime;
    if (d == u"MEMO_TEXT" || d == u"TEXT" || d == u"CLOB")
        return FieldType::Memo;
    if (d == u"BLOB")
        return FieldType::Blob;
    return FieldType::Unknown;
}

QString fieldTypeName(FieldType t)
{
    switch (t) {
    case FieldType::String: return QStringLiteral("String");
    case FieldType::SmallInt: return QStringLiteral("SmallInt");
    case FieldType::Integer: return QStringLiteral("Integer");
    case FieldType::AutoInc: return QStringLiteral("AutoInc");
    case FieldType::Float: return QStringLiteral("Float");
    case FieldType::Money: return QStringLiteral("Money");
    case FieldType::Boolean: return QStringLiteral("Boolean");
    case FieldType::Date: return QStringLiteral("Date");
    case FieldType::Time: return QStringLiteral("Time");
    case FieldType::DateTime: return QStringLiteral("DateTime");
    case FieldType::Memo: return QStringLiteral("Memo");
    case FieldType::Blob: return QStringLiteral("Blob");
    case FieldType::Unknown: break;
    }
    return QStringLiteral("Unknown");
}

namespace {

// Zero and false are values, never blank; only empty texts and byte arrays, invalid dates and
// times, and invalid or null variants are blank. The constData casts are valid only because each
// case matches the type id.
bool isBlank(const QVariant &v)
{
    // Numbers first and without copies: they are most of a record.
    switch (typeIdOf(v)) {
    case QMetaType::Double:
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool:
        return false;
    case QMetaType::QString: return static_cast<const QString *>(v.constData())->isEmpty();
    case QMetaType::QByteArray: return static_cast<const QByteArray *>(v.constData())->isEmpty();
    case QMetaType::QDate: return !static_cast<const QDate *>(v.constData())->isValid();
    case QMetaType::QDateTime: return !static_cast<const QDateTime *>(v.constData())->isValid();
    case QMetaType::QTime: return !static_cast<const QTime *>(v.constData())->isValid();
    default: return !v.isValid() || v.isNull();
    }
}

// Being [[noreturn]], it lets the callers fall through after it with no return value.
[[noreturn]] void badValue(const QVariant &v, FieldType t)
{
    throw FieldValueError(QStringLiteral("'%1' nie je platná hodnota typu %2")
                              .arg(v.toString(), fieldTypeName(t)));
}

// Native numbers convert directly. For texts, plain and non-breaking spaces (thousands groups) are
// removed and a comma becomes the point, so "1 234,5" reads as 1234.5, while "1.234,5" becomes
// "1.234.5" and is rejected. A non-finite result is rejected as well.
double parseNumber(const QVariant &v, FieldType t)
{
    switch (typeIdOf(v)) {
    case QMetaType::Bool: return v.toBool() ? 1 : 0;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return double(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toDouble();
    default: break;
    }
    QString s = v.toString().trimmed();
    s.remove(u' ');
    s.remove(QChar(0x00A0));
    s.replace(u',', u'.');
    bool ok = false;
    const double d = s.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        badValue(v, t);
    return d;
}

// ISO first, then d.M.yyyy. As a last resort the first ten characters are read as ISO, so
// "2005-02-01 10:00:00" gives 2005-02-01.
QDate parseDate(const QVariant &v, FieldType t)
{
    if (typeIdOf(v) == QMetaType::QDate)
        return v.toDate();
    if (typeIdOf(v) == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString s = v.toString().trimmed();
    QDate d = QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        d = QDate::fromString(s, QStringLiteral("d.M.yyyy"));
    if (!d.isValid() && s.size() > 10)
        d = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        badValue(v, t);
    return d;
}

// A value already in the type's own form (what the program computes and reads); none when
// it needs reading.
std::optional<QVariant> alreadyNormal(FieldType type, const QVariant &value, int size)
{
    // An empty QString returns an engaged optional that holds an invalid variant, so
    // normalizeValue returns NULL straight away. A text longer than size falls through to
    // textValue, where it is cut. An int (QMetaType::Int) for an Integer field is not taken as
    // canonical and goes to wholeNumberValue.
    const int id = typeIdOf(value);
    if (id == QMetaType::Double && (type == FieldType::Float || type == FieldType::Money))
        return *static_cast<const double *>(value.constData()) == 0.0 ? QVariant(0.0) : value;
    if (id == QMetaType::LongLong && (type == FieldType::Integer || type == FieldType::AutoInc))
        return value;
    if (id == QMetaType::Bool && type == FieldType::Boolean)
        return value;
    if (id == QMetaType::QString && isTextType(type)) {
        const QString &text = *static_cast<const QString *>(value.constData());
        if (text.isEmpty())
            return QVariant();
        if (type == FieldType::Memo || size <= 0 || text.size() <= size)
            return value;
    }
    return std::nullopt;
}

// A date becomes "d.M.yyyy" and a double keeps 15 significant digits, so 0.1+0.2 gives "0.3". Only
// String fields are cut to size; Memo is unlimited. A text that ends up empty is NULL.
QVariant textValue(FieldType type, const QVariant &value, int size)
{
    QString s = typeIdOf(value) == QMetaType::QDate ? dateText(value.toDate()) : value.toString();
    if (typeIdOf(value) == QMetaType::Double)
        s = QString::number(value.toDouble(), 'g', 15);
    if (type == FieldType::String && size > 0 && s.size() > size)
        s.truncate(size);
    if (s.isEmpty())
        return {};
    return s;
}

// int and qint64 are taken without parsing; everything else goes through parseNumber.
QVariant wholeNumberValue(FieldType type, const QVariant &value)
{
    qint64 n;
    if (typeIdOf(value) == QMetaType::LongLong || typeIdOf(value) == QMetaType::Int)
        n = value.toLongLong();
    else {
        const double d = parseNumber(value, type);
        // The bound stays below the qint64 limit (about 9.22e18), so llround cannot overflow.
        if (std::fabs(d) > 9.2e18)
            badValue(value, type);
        // A text (typed, imported) must name a whole number: rounding "0,5" would store
        // a value nobody gave. A number the program computed is rounded.
        if (typeIdOf(value) == QMetaType::QString && d != std::trunc(d))
            badValue(value, type);
        // llround rounds halves away from zero: a computed 2.5 gives 3 and -2.5 gives -3.
        n = qint64(std::llround(d));
    }
    // The range is checked after rounding: a computed 32767.4 is kept as 32767, while 32767.5
    // rounds to 32768 and is rejected.
    if (type == FieldType::SmallInt && (n < -32768 || n > 32767))
        badValue(value, type);
    return QVariant::fromValue<qint64>(n);
}

// Texts are trimmed and lowercased first, so " ÁNO " is true. A text of spaces only is not caught
// by isBlank; it reaches this point and gives NULL. Any other value goes through parseNumber,
// where non-zero is true and an unparsable value throws.
QVariant booleanValue(FieldType type, const QVariant &value)
{
    if (typeIdOf(value) == QMetaType::QString) {
        const QString s = value.toString().trimmed().toLower();
        if (s.isEmpty())
            return {};
        if (s == u"true" || s == u"t" || s == u"1" || s == u"áno" || s == u"ano" || s == u"yes")
            return true;
        if (s == u"false" || s == u"f" || s == u"0" || s == u"nie" || s == u"no")
            return false;
        badValue(value, type);
    }
    return parseNumber(value, type) != 0.0;
}

// "9:05" does not match H:mm:ss, so the second format reads it as 09:05:00.
QVariant timeValue(FieldType type, const QVariant &value)
{
    if (typeIdOf(value) == QMetaType::QTime)
        return value;
    if (typeIdOf(value) == QMetaType::QDateTime)
        return value.toDateTime().time();
    QTime tm = QTime::fromString(value.toString().trimmed(), QStringLiteral("H:mm:ss"));
    if (!tm.isValid())
        tm = QTime::fromString(value.toString().trimmed(), QStringLiteral("H:mm"));
    if (!tm.isValid())
        badValue(value, type);
    return tm;
}

// A text in neither timestamp form is read as a date at midnight; parseDate throws when that fails
// too. "2005-02-01T10:00:00" gets through only by its first ten characters, so its time is lost.
QVariant dateTimeValue(FieldType type, const QVariant &value)
{
    if (typeIdOf(value) == QMetaType::QDateTime)
        return value;
    if (typeIdOf(value) == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    const QString s = value.toString().trimmed();
    QDateTime dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime::fromString(s, QStringLiteral("d.M.yyyy H:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime(parseDate(value, type), QTime(0, 0));
    return dt;
}

} // namespace

// The fast path runs before the blank check, so an empty text for a text field returns NULL
// without the switch. Every other blank gives NULL for every type, and an Unknown field keeps the
// value as given.
QVariant normalizeValue(FieldType type, const QVariant &value, int size)
{
    if (std::optional<QVariant> normal = alreadyNormal(type, value, size))
        return *normal;
    if (isBlank(value))
        return {};
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        return textValue(type, value, size);
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::AutoInc:
        return wholeNumberValue(type, value);
    case FieldType::Float:
    case FieldType::Money: {
        const double d = parseNumber(value, type);
        return d == 0.0 ? QVariant(0.0) : QVariant(d); // no negative zero
    }
    case FieldType::Boolean:
        return booleanValue(type, value);
    case FieldType::Date: {
        const QDate d = parseDate(value, type);
        // The desktop engine's day zero is a blank date, never a date of its own.
        if (!d.isValid() || d == QDate(1899, 12, 30))
            return {};
        return d;
    }
    case FieldType::Time:
        return timeValue(type, value);
    case FieldType::DateTime:
        return dateTimeValue(type, value);
    case FieldType::Blob:
        return value.toByteArray();
    case FieldType::Unknown:
        break;
    }
    return value;
}

// This expects a value that is already canonical. false is not blank and is stored as 0. Types not
// listed (qint64, double, QString, QByteArray) pass through.
QVariant toStorage(FieldType type, const QVariant &value)
{
    if (isBlank(value))
        return {};
    switch (type) {
    case FieldType::Boolean: return qint64(value.toBool() ? 1 : 0);
    case FieldType::Date: return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case FieldType::Time: return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case FieldType::DateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default: return value;
    }
}

// This never throws for stored data. A bad date or time gives NULL, unrecognized boolean text
// gives false, and unparsable numbers give 0 through variantToDouble.
QVariant fromStorage(FieldType type, const QVariant &stored)
{
    // The common cases first (a row of a table is read column by column): a value SQLite
    // gives in the field's own form is already its value.
    switch (typeIdOf(stored)) {
    case QMetaType::Double:
        if (type == FieldType::Float || type == FieldType::Money)
            return stored;
        break;
    case QMetaType::LongLong:
        if (isIntegerType(type))
            return stored;
        break;
    case QMetaType::QString:
        if (isTextType(type))
            return static_cast<const QString *>(stored.constData())->isEmpty() ? QVariant() : stored;
        break;
    default: break;
    }
    // The fast path lets values of the wrong type through, so NULLs are caught only here.
    if (!stored.isValid() || stored.isNull())
        return {};
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        // A real stored in a text column reads with 15 significant digits, as textValue writes it.
        if (typeIdOf(stored) == QMetaType::Double)
            return QString::number(stored.toDouble(), 'g', 15);
        return stored.toString().isEmpty() ? QVariant() : QVariant(stored.toString());
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::AutoInc:
        if (typeIdOf(stored) == QMetaType::LongLong)
            return stored;
        // A real in an integer column is rounded, not rejected: 2.5 reads as 3.
        return QVariant::fromValue<qint64>(qint64(std::llround(variantToDouble(stored))));
    case FieldType::Float:
    case FieldType::Money:
        return variantToDouble(stored);
    case FieldType::Boolean:
        if (typeIdOf(stored) == QMetaType::QString) {
            try {
                // Recognized words give true or false, and an empty text gives NULL through the
                // blank check inside normalizeValue. Any other text is false.
                return normalizeValue(type, stored);
            } catch (const FieldValueError &) {
                return false;
            }
        }
        return variantToDouble(stored) != 0.0;
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        try {
            return normalizeValue(type, stored);
        } catch (const FieldValueError &) {
            return {};
        }
    case FieldType::Blob:
        return stored.toByteArray();
    case FieldType::Unknown:
        break;
    }
    return stored;
}

// Blank values and texts that parseNumber rejects both give 0.0, so arithmetic never throws here.
double variantToDouble(const QVariant &v)
{
    if (isBlank(v))
        return 0.0;
    switch (typeIdOf(v)) {
    case QMetaType::Double: return v.toDouble();
    case QMetaType::LongLong:
    case QMetaType::Int: return double(v.toLongLong());
    case QMetaType::Bool: return v.toBool() ? 1.0 : 0.0;
    default: break;
    }
    try {
        return parseNumber(v, FieldType::Float);
    } catch (const FieldValueError &) {
        return 0.0;
    }
}

qint64 variantToInteger(const QVariant &v)
{
    if (isBlank(v))
        return 0;
    if (typeIdOf(v) == QMetaType::LongLong || typeIdOf(v) == QMetaType::Int)
        return v.toLongLong();
    // Unlike normalizeValue, a text such as "2,5" is rounded here (to 3) rather than rejected.
    return qint64(std::llround(variantToDouble(v)));
}

// Native bools are read directly. Texts use the word lists of booleanValue, and anything
// unrecognized is false.
bool variantToBool(const QVariant &v)
{
    if (isBlank(v))
        return false;
    if (typeIdOf(v) == QMetaType::Bool)
        return v.toBool();
    try {
        return normalizeValue(FieldType::Boolean, v).toBool();
    } catch (const FieldValueError &) {
        return false;
    }
}

// Dates and timestamps come out in ISO form here, unlike dateText, which gives the display form;
// bools come out as "True"/"False".
QString variantToString(const QVariant &v)
{
    if (isBlank(v))
        return {};
    switch (typeIdOf(v)) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::Double: return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default: return v.toString();
    }
}

// This takes QDate, QDateTime and both text forms. The day zero and anything unparsable give an
// invalid QDate.
QDate variantToDate(const QVariant &v)
{
    if (isBlank(v))
        return {};
    try {
        return normalizeValue(FieldType::Date, v).toDate();
    } catch (const FieldValueError &) {
        return {};
    }
}

QString dateText(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("d.M.yyyy")) : QString();
}

// For years 0 to 9999 the digits are written directly: 2005-02-01 gives 2,0,0,5,-,0,2,-,0,1 and
// returns 10. Other years use Qt's formatting, cut to 15 bytes. No terminating zero is written.
int storedDateText(qint64 julianDay, char *out)
{
    int y = 0, m = 0, d = 0;
    const QDate date = QDate::fromJulianDay(julianDay);
    date.getDate(&y, &m, &d);
    if (y < 0 || y > 9999) {
        const QByteArray t = date.toString(QStringLiteral("yyyy-MM-dd")).toLatin1().left(15);
        std::memcpy(out, t.constData(), size_t(t.size()));
        return int(t.size());
    }
    // A -1 entry marks a dash position.
    const int parts[] = {y / 1000, y / 100 % 10, y / 10 % 10, y % 10, -1, m / 10, m % 10, -1, d / 10, d % 10};
    for (int i = 0; i < 10; ++i)
        out[i] = parts[i] < 0 ? '-' : char('0' + parts[i]);
    return 10;
}

bool dayOfStoredDate(QStringView text, qint64 &day)
{
    // The length must be exactly 10, so "2005-2-01" fails here and is left to fromStorage.
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return false;
    // Only ASCII digits count; a sign or space in any digit position rejects the text.
    auto digits = [&](int from, int count, int &value) {
        value = 0;
        for (int i = from; i < from + count; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return false;
            value = value * 10 + (c - u'0');
        }
        return true;
    };
    int y = 0, m = 0, d = 0;
    if (!digits(0, 4, y) || !digits(5, 2, m) || !digits(8, 2, d))
        return false;
    // An impossible date such as 2005-02-30 makes an invalid QDate and is rejected. fromStorage
    // then reads that text as NULL too.
    const QDate date(y, m, d);
    // The day zero is a blank date, never a date of its own.
    if (!date.isValid() || date == QDate(1899, 12, 30))
        return false;
    day = date.toJulianDay();
    return true;
}

namespace {
// A function-local static, so there is one formatter per process, built on first use.
DisplayFormatter &installedFormatter()
{
    static DisplayFormatter f;
    return f;
}

} // namespace

// An empty function makes formatDisplay fall back to defaultDisplayText.
void setDisplayFormatter(DisplayFormatter formatter) { installedFormatter() = std::move(formatter); }

QString formatDisplay(const QVariant &value, FieldType type, const QString &displayFormat)
{
    if (installedFormatter())
        return installedFormatter()(value, type, displayFormat);
    return defaultDisplayText(value, type, displayFormat);
}

// Without a format, Money uses "0.00". Any numeric value without a format prints with 15
// significant digits and a decimal comma: 1234.5 becomes "1234,5".
QString defaultDisplayText(const QVariant &value, FieldType type, const QString &displayFormat)
{
    if (isBlank(value))
        return {};
    QString format = displayFormat;
    if (format.isEmpty() && type == FieldType::Money)
        format = QStringLiteral("0.00");
    switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::AutoInc:
    case FieldType::Float:
    case FieldType::Money: {
        const double d = variantToDouble(value);
        if (format.isEmpty()) {
            // A qint64 in a Float column prints as an integer, without a decimal part.
            if (isIntegerType(type) || (typeIdOf(value) == QMetaType::LongLong))
                return QString::number(variantToInteger(value));
            QString s = QString::number(d, 'g', 15);
            // A -0.0 would print as "-0", which is shown as "0".
            if (s == u"-0")
                s = QStringLiteral("0");
            return s.replace(u'.', u',');
        }
        // A declared mask goes through the program's one number formatter: Slovak
        // separators, thousands groups where the mask asks for them, halves rounded on the
        // decimal value.
        return fmt::formatFloat(format, d);
    }
    case FieldType::Boolean:
        return variantToBool(value) ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Date:
        return dateText(variantToDate(value));
    case FieldType::Time:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case FieldType::DateTime: {
        const QDateTime dt = value.toDateTime();
        return dateText(dt.date()) + u' ' + dt.time().toString(QStringLiteral("HH:mm:ss"));
    }
    case FieldType::Blob:
        return QStringLiteral("(BLOB)");
    // For String, Memo and Unknown fields, a double is still shown with a decimal comma, by
    // recursing as Float with the same format.
    default:
        if (typeIdOf(value) == QMetaType::Double)
            return defaultDisplayText(value, FieldType::Float, displayFormat);
        if (typeIdOf(value) == QMetaType::LongLong)
            return QString::number(value.toLongLong());
        return value.toString();
    }
}

// The three flag vectors are sized to the number of declared columns; take and type do not check c
// against that size.
ResultColumnTypes::ResultColumnTypes(QVector<FieldType> declared)
    : m_declared(std::move(declared)), m_text(m_declared.size(), false),
      m_real(m_declared.size(), false), m_int(m_declared.size(), false)
{
}

// A declared column converts at once. An undeclared one returns the stored value unchanged and
// only records which storage kinds it has seen; NULLs set no flag.
QVariant ResultColumnTypes::take(int c, QVariant stored)
{
    if (m_declared[c] != FieldType::Unknown)
        return fromStorage(m_declared[c], stored);
    if (stored.isValid()) {
        if (typeIdOf(stored) == QMetaType::Double)
            m_real[c] = true;
        else if (typeIdOf(stored) == QMetaType::LongLong)
            m_int[c] = true;
        else
            m_text[c] = true;
    }
    return stored;
}

// Text outranks real, and real outranks integer: a column that held 1 and 2.5 is Float. A column
// of only NULLs stays Unknown.
FieldType ResultColumnTypes::type(int c) const
{
    if (m_declared[c] != FieldType::Unknown)
        return m_declared[c];
    return m_text[c] ? FieldType::String
           : m_real[c] ? FieldType::Float
           : m_int[c]  ? FieldType::Integer
                       : FieldType::Unknown;
}

// ---- a row in typed slots ------------------------------------------------------------------

ValueSlots::ValueSlots(const QVector<QVariant> &values) : m_slots(values.size())
{
    // m_slots is sized in the initializer, so set writes into existing slots.
    for (int i = 0; i < values.size(); ++i)
        set(i, values[i]);
}

void ValueSlots::clear()
{
    // Both vectors are cleared together, because slot entries are indices into m_others.
    m_slots.clear();
    m_others.clear();
}

void ValueSlots::resize(int n)
{
    // Only the slots change size. Entries in m_others stay, and new slots start Null with entry
    // -1.
    m_slots.resize(n);
}

void ValueSlots::setAllNull()
{
    // Returns early for an empty row. Only the kinds are reset; entry indices and their variants
    // stay for reuse by setOther.
    if (m_slots.isEmpty())
        return;
    Slot *s = m_slots.data();
    for (int i = 0, n = size(); i < n; ++i)
        s[i].kind = Kind::Null;
}

QVariant ValueSlots::at(int i) const
{
    const Slot &s = slot(i);
    switch (s.kind) {
    case Kind::Integer: return QVariant::fromValue<qint64>(s.integer);
    case Kind::Real: return QVariant(s.real);
    case Kind::Boolean: return QVariant(s.integer != 0);
    case Kind::Date: return QVariant(QDate::fromJulianDay(s.integer));
    // The entry index is valid only while the kind is Other.
    case Kind::Other: return m_others.constData()[s.other];
    case Kind::Null: break;
    }
    return {};
}

// Only qint64, double, bool and valid dates go into place. An int, a text or a null but typed
// variant becomes Other, and only an invalid variant becomes Null.
void ValueSlots::set(int i, const QVariant &v)
{
    switch (typeIdOf(v)) {
    case QMetaType::LongLong: setInteger(i, *static_cast<const qint64 *>(v.constData())); return;
    case QMetaType::Double: setReal(i, *static_cast<const double *>(v.constData())); return;
    case QMetaType::Bool: setBoolean(i, *static_cast<const bool *>(v.constData())); return;
    case QMetaType::QDate: {
        // An invalid date is kept as given (it is no date to hold in place).
        const QDate &d = *static_cast<const QDate *>(v.constData());
        if (d.isValid()) {
            setDate(i, d);
            return;
        }
        break;
    }
    case QMetaType::UnknownType: setNull(i); return;
    default: break;
    }
    setOther(i, v);
}

void ValueSlots::setOther(int i, const QVariant &v)
{
    Slot &s = slotRef(i);
    // Entries are never given up while the slots live: a slot that held a variant once
    // takes the next one into the same entry.
    if (s.other < 0 || s.other >= m_others.size()) {
        s.other = qint32(m_others.size());
        m_others.append(v);
    } else {
        m_others[s.other] = v;
    }
    s.kind = Kind::Other;
}

// An Other value is copied into this row's own entry, since from's index refers to from's
// m_others. Values held in place copy the slot but keep the destination's entry index.
void ValueSlots::copySlot(int i, const ValueSlots &from, int j)
{
    const Slot &src = from.slot(j);
    if (src.kind == Kind::Other) {
        setOther(i, from.other(j));
        return;
    }
    Slot &dst = slotRef(i);
    const qint32 entry = dst.other;
    dst = src;
    dst.other = entry;
}

// The kinds must match, so qint64 1 and double 1.0 differ. Reals compare with ==, so NaN never
// equals itself and -0.0 equals 0.0. Two Nulls are equal.
bool ValueSlots::sameAt(int i, const ValueSlots &o, int j) const
{
    const Slot &x = slot(i), &y = o.slot(j);
    if (x.kind != y.kind)
        return false;
    switch (x.kind) {
    case Kind::Real: return x.real == y.real;
    case Kind::Integer:
    case Kind::Boolean:
    case Kind::Date: return x.integer == y.integer;
    case Kind::Other: return other(i) == o.other(j);
    case Kind::Null: break;
    }
    return true;
}

bool operator==(const ValueSlots &a, const ValueSlots &b)
{
    // Rows of different sizes are never equal, even when their common slots match.
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (!a.sameAt(i, b, i))
            return false;
    return true;
}

} // namespace tarix::db
