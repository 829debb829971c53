// PgConnection's statements and results: values bound and read in the forms of the dataset
// layer, statements prepared and run, each inside a transaction with a savepoint of its own
// in one pipelined round trip, and their rows read into a PgResult.
#include "platform/db/pg_connection.h"

#include "platform/db/pg_connection_internal.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QTime>
#include <QtEndian>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <cstring>
#include <utility>

namespace tarix::db {

using namespace detail;

namespace {

// pg_type oids of the types the program's tables and texts produce.
enum : Oid {
    kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kOid = 26,
    kFloat4 = 700, kFloat8 = 701, kBpchar = 1042, kVarchar = 1043, kDate = 1082, kNumeric = 1700
};

// The types whose binary form reads to the very value their text gives (a real of four
// bytes does not: its text is the shortest decimal, which reads to another double).
bool readsAlikeInBinary(Oid type)
{
    switch (type) {
    case kBool:
    case kBytea:
    case kInt8:
    case kInt2:
    case kInt4:
    case kText:
    case kOid:
    case kFloat8:
    case kBpchar:
    case kVarchar:
    case kDate:
        return true;
    default:
        return false;
    }
}

// A date's text as the server writes it in the connection's ISO style, from its day number
// (days from 2000-01-01; the two ends of the range are the infinities).
QString dateText(qint32 day)
{
    if (day == std::numeric_limits<qint32>::max())
        return QStringLiteral("infinity");
    if (day == std::numeric_limits<qint32>::min())
        return QStringLiteral("-infinity");
    const qint64 julianDay = qint64(day) + 2451545;
    const QDate d = QDate::fromJulianDay(julianDay);
    const int year = d.year();
    char text[32];
    // The years the layer stores are written as it writes them.
    if (year >= 1 && year <= 9999) {
        const int n = storedDateText(julianDay, text);
        return QString::fromLatin1(text, n);
    }
    // QDate counts the years before Christ as negative, without a year 0, as the server's "BC".
    const int n = std::snprintf(text, sizeof text, "%04d-%02d-%02d%s", year < 0 ? -year : year, d.month(), d.day(),
                                year < 0 ? " BC" : "");
    return QString::fromLatin1(text, n);
}

// A text or binary value of a column read into its slot, as the dataset layer reads the
// value from SQLite: numbers and logicals as numbers, dates, times and texts as their text,
// bytea as its bytes.
void readCell(const PGresult *r, int row, int col, Oid type, StoredValues &out, int slot)
{
    if (PQgetisnull(r, row, col)) {
        out.setNull(slot);
        return;
    }
    const char *v = PQgetvalue(r, row, col);
    const int length = PQgetlength(r, row, col);
    if (PQfformat(r, col) == 1) {
        switch (type) {
        case kBool: out.setInteger(slot, length > 0 && v[0] != 0 ? 1 : 0); return;
        case kInt2: out.setInteger(slot, qFromBigEndian<qint16>(v)); return;
        case kInt4: out.setInteger(slot, qFromBigEndian<qint32>(v)); return;
        case kOid: out.setInteger(slot, qFromBigEndian<quint32>(v)); return;
        case kInt8: out.setInteger(slot, qFromBigEndian<qint64>(v)); return;
        case kFloat8: {
            const quint64 bits = qFromBigEndian<quint64>(v);
            double d = 0;
            std::memcpy(&d, &bits, sizeof d);
            out.setReal(slot, d);
            return;
        }
        case kBytea: out.setOther(slot, QByteArray(v, length)); return;
        case kDate: out.setOther(slot, dateText(qFromBigEndian<qint32>(v))); return;
        default: out.setOther(slot, QString::fromUtf8(v, length)); return; // the texts
        }
    }
    switch (type) {
    case kBool: out.setInteger(slot, v[0] == 't' ? 1 : 0); return;
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid: {
        qint64 n = 0;
        std::from_chars(v, v + length, n);
        out.setInteger(slot, n);
        return;
    }
    case kFloat4:
    case kFloat8:
    case kNumeric: {
        // Read in place, whatever the locale ("NaN" and "Infinity" included).
        double d = 0;
        if (std::from_chars(v, v + length, d).ec != std::errc())
            d = QByteArray(v).toDouble();
        out.setReal(slot, d);
        return;
    }
    case kBytea: {
        size_t n = 0;
        unsigned char *raw = PQunescapeBytea(reinterpret_cast<const unsigned char *>(v), &n);
        QByteArray bytes(reinterpret_cast<const char *>(raw), qsizetype(n));
        PQfreemem(raw);
        out.setOther(slot, bytes);
        return;
    }
    default: out.setOther(slot, QString::fromUtf8(v, length)); return;
    }
}

} // namespace

namespace {

// A double as the parameter reads it (Bound).
void bindDouble(Bound &b, double d, Oid serverType)
{
    switch (serverType) {
    case 0:
    case kFloat8: {
        // The value's eight bytes (network order): exact, and nothing to format.
        quint64 bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        b.data.resize(sizeof bits);
        for (int i = 7; i >= 0; --i, bits >>= 8)
            b.data[i] = char(bits & 0xff);
        b.type = kFloat8;
        b.format = 1;
        return;
    }
    case kInt2:
    case kInt4:
    case kInt8:
        // 2^63 is the first double past the range (the bounds are exact doubles).
        if (d >= -9223372036854775808.0 && d < 9223372036854775808.0 && d == std::trunc(d)) {
            b.data = QByteArray::number(qint64(d));
            return;
        }
        break; // a fraction: refused by the server rather than read as another number
    default:
        break;
    }
    // The shortest text that reads back to the same double.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, d).ptr;
    b.data = QByteArray(text, qsizetype(end - text));
}

} // namespace

Bound detail::bindValue(const QVariant &v, Oid serverType)
{
    Bound b;
    if (!v.isValid() || v.isNull()) {
        b.null = true;
        return b;
    }
    switch (v.typeId()) {
    case QMetaType::Bool: b.data = v.toBool() ? "1" : "0"; break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong: b.data = QByteArray::number(v.toLongLong()); break;
    case QMetaType::Double:
    case QMetaType::Float: bindDouble(b, v.toDouble(), serverType); break;
    case QMetaType::QDate: b.data = v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8(); break;
    case QMetaType::QTime: b.data = v.toTime().toString(QStringLiteral("HH:mm:ss")).toUtf8(); break;
    case QMetaType::QDateTime:
        b.data = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        break;
    case QMetaType::QByteArray:
        b.data = v.toByteArray();
        b.type = kBytea;
        b.format = 1;
        break;
    default: b.data = v.toString().toUtf8(); break;
    }
    return b;
}

// ---- PgStatement ---------------------------------------------------------------------------

namespace {

// A statement that reads rows by the server's row identity (the layer's own reads of a row
// and of the rows read ahead) returns at most as many rows as it names.
bool readsFewRows(const QString &sql)
{
    static const QRegularExpression byRowid(QStringLiteral("\\bWHERE rowid (= \\$\\d+|IN \\()"));
    return sql.startsWith(QLatin1String("SELECT "), Qt::CaseInsensitive) && byRowid.match(sql).hasMatch();
}

} // namespace

PgStatement::PgStatement(PgConnection &conn, QString sql)
    : m_connection(&conn), m_sql(std::move(sql)), m_fewRows(readsFewRows(m_sql))
{
}

void PgStatement::bind(int index, const QVariant &value)
{
    if (index < 1 || index > m_paramCount)
        throw DbError(QStringLiteral("Parameter %1 mimo rozsahu príkazu SQL: %2").arg(index).arg(m_sql));
    m_values[index - 1] = value;
}

void PgStatement::clearBindings()
{
    m_values = QVariantList();
    m_values.resize(m_paramCount);
}

int PgResult::requireColumn(const QString &name) const
{
    for (int c = 0; c < m_names.size(); ++c)
        if (m_names[c].compare(name, Qt::CaseInsensitive) == 0)
            return c;
    throw FieldMissingError({name}, QStringLiteral("príkaze so stĺpcami %1").arg(m_names.join(u", ")));
}

PgResult PgStatement::exec()
{
    if (m_outdated)
        m_connection->prepareOnServer(*this);
    return m_connection->run(this, m_sql, m_values, m_paramCount);
}

PgResult PgStatement::exec(const QVariantList &values)
{
    if (m_outdated)
        m_connection->prepareOnServer(*this);
    return m_connection->run(this, m_sql, values, m_paramCount);
}

void PgStatement::execDeferred(const QVariantList &values, qint64 expectedRows, bool levelMayBeLost)
{
    if (m_outdated)
        m_connection->prepareOnServer(*this);
    m_connection->sendDeferred(*this, values, expectedRows, levelMayBeLost);
}

std::shared_ptr<PgKeptRead> PgStatement::sendKept(const QVariantList &values)
{
    if (m_outdated)
        m_connection->prepareOnServer(*this);
    return m_connection->sendKept(*this, values);
}

PgResult PgConnection::exec(const QString &sql, const QVariantList &params)
{
    return run(nullptr, sql, params, int(params.size()));
}

qint64 PgConnection::execute(const QString &sql, const QVariantList &params)
{
    return exec(sql, params).rowsAffected();
}

void PgConnection::executeRaw(const QString &sql)
{
    if (m_depth == 0) {
        command(sql.toUtf8());
        return;
    }
    // Inside a transaction the text runs under a savepoint of its own, all in one round trip
    // (the release on a line of its own: the text may end in a comment). A failure skips
    // the rest; the savepoint is then rolled back, so that the text undoes only itself.
    try {
        command("SAVEPOINT tarix_stmt; " + sql.toUtf8() + "\n; RELEASE SAVEPOINT tarix_stmt");
    } catch (const ServerError &) {
        throw;
    } catch (...) {
        command("ROLLBACK TO SAVEPOINT tarix_stmt; RELEASE SAVEPOINT tarix_stmt");
        throw;
    }
}

PgStatement &PgConnection::prepare(const QString &sql)
{
    auto it = m_statements.find(sql);
    if (it != m_statements.end()) {
        if (it->second->m_outdated)
            prepareOnServer(*it->second);
        return *it->second;
    }
    auto st = std::unique_ptr<PgStatement>(new PgStatement(*this, sql));
    prepareOnServer(*st);
    PgStatement &ref = *st;
    m_statements.emplace(sql, std::move(st));
    return ref;
}

void PgConnection::expireStatements()
{
    for (auto &[sql, st] : m_statements)
        st->m_outdated = true;
}

// Prepares the statement's text under a new name and reads what it takes and gives; the
// name it had goes only once the new one stands, so a refusal leaves it as it was.
void PgConnection::prepareOnServer(PgStatement &st)
{
    const QByteArray name = QStringLiteral("tarix_%1").arg(++m_prepared).toUtf8();
    const QString &sql = st.m_sql;
    const QByteArray text = sql.toUtf8();
    PgResult description;
    QVector<unsigned> paramTypes;
    // Prepared and described in one round trip (inside a transaction under the statement's
    // own savepoint: a text the server refuses leaves the transaction usable).
    const auto send = [&] {
        return PQsendPrepare(m_connection, name.constData(), text.constData(), 0, nullptr)
               && PQsendDescribePrepared(m_connection, name.constData());
    };
    // The answer of a preparation: its failure thrown.
    const auto prepareAnswer = [&] {
        if (PGresult *e = takeResultsOfOne()) {
            ResultGuard g{e};
            fail(e, sql);
        }
    };
    const int params = pipelined(sql, send, [&] {
        prepareAnswer();
        PGresult *d = nextResult();
        ResultGuard g{d};
        PQclear(takeResultsOfOne());
        if (!d || PQresultStatus(d) != PGRES_COMMAND_OK)
            fail(d, sql);
        QStringList names;
        QVector<unsigned> oids, tables;
        QVector<int> tableColumns;
        for (int p = 0; p < PQnparams(d); ++p)
            paramTypes << PQparamtype(d, p);
        for (int c = 0; c < PQnfields(d); ++c) {
            names << QString::fromUtf8(PQfname(d, c));
            oids << PQftype(d, c);
            tables << PQftable(d, c);
            tableColumns << PQftablecol(d, c);
        }
        description.setColumns(std::move(names), std::move(oids));
        description.setOrigins(std::move(tables), std::move(tableColumns));
        return PQnparams(d);
    });
    // A parameter the server typed as a domain (the program's money, logical and counter
    // columns) is declared of the domain's base type instead: the server then reads each
    // value by the base type's own routine, where the domain's costs a lookup per value (a
    // payroll row's insert took half again as long). A text the server will not take so
    // keeps the types it gave.
    QByteArray prepared = name;
    QByteArrayList unused; // names given up, deallocated together
    const QVector<unsigned> types = baseTypesOf(paramTypes);
    if (!types.isEmpty()) {
        const QByteArray typed = QStringLiteral("tarix_%1").arg(++m_prepared).toUtf8();
        try {
            pipelined(
                sql,
                [&] {
                    return PQsendPrepare(m_connection, typed.constData(), text.constData(), int(types.size()),
                                         reinterpret_cast<const Oid *>(types.constData()));
                },
                [&] {
                    prepareAnswer();
                    return 0;
                });
            unused << "DEALLOCATE " + name;
            prepared = typed;
        } catch (const SqlError &) {
        }
    }
    if (!st.m_name.isEmpty()) {
        unused << "DEALLOCATE " + st.m_name;
        ++st.m_generation;
    }
    if (!unused.isEmpty())
        command(unused.join("; "));
    st.m_name = prepared;
    st.m_paramCount = params;
    const QVector<unsigned> &read = types.isEmpty() ? paramTypes : types;
    st.m_paramTypes.assign(read.begin(), read.end());
    st.m_values.resize(params);
    // A result of only such columns comes in binary form: the server writes no number as
    // text, and nothing is parsed here.
    st.m_binaryResults = description.columnCount() > 0;
    for (int c = 0; c < description.columnCount(); ++c)
        st.m_binaryResults = st.m_binaryResults && readsAlikeInBinary(description.columnTypeOid(c));
    st.m_description = std::move(description);
    st.m_outdated = false;
}

QVector<unsigned> PgConnection::baseTypesOf(const QVector<unsigned> &types)
{
    // The server's own types (below its first normal object number) are no domains.
    constexpr unsigned kFirstNormalObject = 16384;
    QSet<unsigned> unknown;
    for (unsigned t : types)
        if (t >= kFirstNormalObject && !m_baseTypes.contains(t))
            unknown.insert(t);
    if (!unknown.isEmpty()) {
        QStringList list;
        for (unsigned t : unknown)
            list << QString::number(t);
        const PgResult bases = exec(QStringLiteral("SELECT oid, typbasetype FROM pg_type "
                                                   "WHERE typtype = 'd' AND oid = ANY($1::oid[])"),
                                    {QStringLiteral("{%1}").arg(list.join(u','))});
        for (unsigned t : unknown)
            m_baseTypes.insert(t, t);
        for (int r = 0; r < bases.rowCount(); ++r)
            m_baseTypes.insert(bases.value(r, 0).toUInt(), bases.value(r, 1).toUInt());
    }
    QVector<unsigned> out = types;
    bool domain = false;
    for (unsigned &t : out) {
        const unsigned base = m_baseTypes.value(t, t);
        domain = domain || base != t;
        t = base;
    }
    return domain ? out : QVector<unsigned>();
}

void PgConnection::bindParams(PgStatement &st, const SqlRewrite &rw, const Params &params)
{
    for (int i = 0; i < rw.parameters.size(); ++i) {
        const QString &name = rw.parameters[i];
        if (!params.contains(name))
            throw DbError(QStringLiteral("Chýba hodnota parametra :%1 v príkaze SQL: %2").arg(name, rw.sql));
        st.bind(i + 1, params.value(name));
    }
}

PgResult PgConnection::run(const PgStatement *prepared, const QString &sql,
                           const QVariantList &params, int paramCount)
{
    const BoundParams p(params, paramCount, prepared ? &prepared->m_paramTypes : nullptr);
    const QByteArray text = prepared ? QByteArray() : sql.toUtf8();
    const PgResult *description = prepared ? &prepared->m_description : nullptr;
    const auto send = [&] {
        return prepared ? PQsendQueryPrepared(m_connection, prepared->m_name.constData(), paramCount, p.values.data(),
                                                  p.lengths.data(), p.formats.data(), prepared->m_binaryResults ? 1 : 0)
                            : PQsendQueryParams(m_connection, text.constData(), paramCount, p.types.data(),
                                                p.values.data(), p.lengths.data(), p.formats.data(), 0);
    };
    // Rows of a large result come one at a time (single-row mode, which costs libpq a copy of
    // the columns' descriptions per row); the few rows of a read by row identity at once.
    const bool oneByOne = !prepared || !prepared->m_fewRows;
    if (m_depth == 0) {
        settleDeferred();
        ++m_roundTrips;
        if (!send())
            fail(nullptr, sql);
        if (oneByOne)
            PQsetSingleRowMode(m_connection);
        try {
            PgResult out = readResults(sql, description);
            deliverNotifications();
            return out;
        } catch (const BusyError &) {
            throwBusyNamingHolders();
        }
    }
    return pipelined(sql, send, [&] {
        if (oneByOne)
            PQsetSingleRowMode(m_connection);
        return readResults(sql, description);
    });
}

// The commands still waiting (the transaction's BEGIN, the program's own savepoints), the
// requests of `send` and, inside a transaction, a savepoint of the statement's own around
// them, go to the server together and their answers come back together: one round trip.
// `read` takes the answers of `send`'s requests. Only a failed statement costs one more, to
// roll its savepoint back, so that it undoes only itself, as with SQLite.
// The first statement of a program's savepoint needs no savepoint of its own: rolling back
// to the program's undoes exactly that statement and keeps the savepoint (a post's write
// saves two commands and a subtransaction on the server).
template <class Send, class Read>
auto PgConnection::pipelined(const QString &sql, Send send, Read read) -> decltype(read())
{
    static constexpr const char *kSavepoint = "SAVEPOINT tarix_stmt";
    static constexpr const char *kRelease = "RELEASE SAVEPOINT tarix_stmt";
    const auto plain = [this](const char *text) {
        return PQsendQueryParams(m_connection, text, 0, nullptr, nullptr, nullptr, nullptr, 0);
    };
    if (m_failure)
        std::rethrow_exception(m_failure);
    const QByteArrayList pending = std::exchange(m_pending, {});
    const QByteArray opened = m_depth > 1 ? savepointName(m_depth - 1) : QByteArray();
    const bool guard = m_depth > 0 && !(!opened.isEmpty() && !pending.isEmpty() && pending.last() == "SAVEPOINT " + opened);
    const QByteArray undo = guard ? QByteArray("ROLLBACK TO SAVEPOINT tarix_stmt; RELEASE SAVEPOINT tarix_stmt")
                                  : "ROLLBACK TO SAVEPOINT " + opened;
    ++m_roundTrips;
    bool queued = PQenterPipelineMode(m_connection);
    for (const QByteArray &p : pending)
        queued = queued && plain(p.constData());
    if (!queued || (guard && !plain(kSavepoint)) || !send() || (guard && !plain(kRelease))
        || !PQpipelineSync(m_connection)) {
        // Only a lost connection refuses to queue or to send.
        if (PQpipelineStatus(m_connection) != PQ_PIPELINE_OFF && PQstatus(m_connection) == CONNECTION_OK) {
            PQpipelineSync(m_connection);
            endPipeline();
        }
        clearDeferred();
        fail(nullptr, sql);
    }
    // The answers of writes sent without waiting come first, in the same round trip. After
    // one that failed the server skipped the rest up to the sync point.
    if (!m_deferred.empty()) {
        takeDeferredAnswers(m_deferred.size(), true);
        if (m_failure) {
            endPipeline();
            std::rethrow_exception(m_failure);
        }
    }
    for (qsizetype i = 0; i < pending.size(); ++i) {
        if (PGresult *e = takeResultsOfOne()) {
            endPipeline();
            ResultGuard g{e};
            fail(e, QString::fromUtf8(pending[i]));
        }
    }
    if (PGresult *e = guard ? takeResultsOfOne() : nullptr) {
        // The savepoint itself was refused (the statement and the release were skipped).
        endPipeline();
        ResultGuard g{e};
        fail(e, sql);
    }
    try {
        auto out = read();
        PGresult *e = guard ? takeResultsOfOne() : nullptr;
        endPipeline();
        if (e) {
            ResultGuard g{e};
            fail(e, sql);
        }
        deliverNotifications();
        return out;
    } catch (const ServerError &) {
        throw;
    } catch (const BusyError &) {
        endPipeline();
        if (m_depth > 0)
            command(undo);
        throwBusyNamingHolders();
    } catch (...) {
        // What is left (the release, skipped) is read up to the sync point.
        endPipeline();
        if (m_depth > 0)
            command(undo);
        throw;
    }
}

PGresult *PgConnection::takeResultsOfOne()
{
    PGresult *error = nullptr;
    while (PGresult *r = nextResult()) {
        const ExecStatusType st = PQresultStatus(r);
        if (!error && st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
            error = r;
        else
            PQclear(r);
    }
    return error;
}

void PgConnection::endPipeline()
{
    // Everything up to the sync point is read, then the connection takes single statements again.
    while (PQstatus(m_connection) == CONNECTION_OK) {
        PGresult *r = nextResult();
        if (!r)
            continue;
        const bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
        PQclear(r);
        if (sync)
            break;
    }
    PQexitPipelineMode(m_connection);
}

// A prepared statement's result has the columns it was described with: they are taken from
// there instead of being read again for each execution.
void PgConnection::appendRows(PgResult &out, const PGresult *r, const QVector<unsigned> &oids)
{
    const int cols = int(oids.size());
    const int rows = PQntuples(r);
    for (int row = 0; row < rows; ++row) {
        // Each value read into its slot (a row of the layer's widest table has hundreds).
        StoredValues cells(cols);
        for (int c = 0; c < cols; ++c)
            readCell(r, row, c, oids[c], cells, c);
        out.addRow(std::move(cells));
    }
}

PgResult PgConnection::readResults(const QString &sql, const PgResult *description)
{
    // Rows come one at a time (single-row mode) and are read into the result as they come,
    // so a large result is held once, in the layer's form, and not also in libpq's (a read
    // of few rows comes whole).
    PgResult out;
    QVector<unsigned> oids;
    bool described = false, complete = false;
    PGresult *error = nullptr;
    // Every result of the statement is taken, also after an error, so the connection is
    // ready for the next one.
    while (PGresult *r = nextResult()) {
        const ExecStatusType st = PQresultStatus(r);
        if (error || (st != PGRES_SINGLE_TUPLE && st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK)) {
            if (error)
                PQclear(r);
            else
                error = r;
            continue;
        }
        ResultGuard g{r};
        const int cols = PQnfields(r);
        if (!described && description && description->columnCount() == cols) {
            out = *description;
            oids.resize(cols);
            for (int c = 0; c < cols; ++c)
                oids[c] = description->columnTypeOid(c);
            described = true;
        }
        if (!described) {
            QStringList names;
            QVector<unsigned> tables;
            QVector<int> tableColumns;
            for (int c = 0; c < cols; ++c) {
                names << QString::fromUtf8(PQfname(r, c));
                oids << PQftype(r, c);
                tables << PQftable(r, c);
                tableColumns << PQftablecol(r, c);
            }
            out.setColumns(std::move(names), oids);
            out.setOrigins(std::move(tables), std::move(tableColumns));
            described = true;
        }
        appendRows(out, r, oids);
        if (st != PGRES_SINGLE_TUPLE) {
            out.setCommand(QString::fromLatin1(PQcmdStatus(r)).section(u' ', 0, 0));
            const char *n = PQcmdTuples(r);
            out.setRowsAffected(n && *n ? QByteArray(n).toLongLong() : 0);
            complete = true;
        }
    }
    if (error) {
        ResultGuard g{error};
        fail(error, sql);
    }
    if (!complete)
        fail(nullptr, sql);
    m_lossLogged = false; // answered: a loss from now on is a new one
    return out;
}

} // namespace tarix::db
