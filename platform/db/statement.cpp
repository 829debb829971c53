/*
 * Wraps one prepared statement that runs either on SQLite or, when built with a ServerSession,
 * through a ServerCursor. Nearly every method checks m_server first and forwards to the cursor, so
 * the SQLite code after that check applies only without a server. SQLite failures go through
 * throwSqliteError, which turns key clashes into KeyViolation and busy or locked codes into
 * BusyError. Column metadata is cached and rebuilt when SQLite re-prepares the statement. After
 * releaseBindings, bindRow marks the ranges it sets in a bitmap, and the next step binds NULL to
 * every parameter whose bit is still clear, instead of reusing values from the last run.
 */
#include "platform/db/statement.h"

#include "platform/db/commit_journal.h"
#include "platform/db/db_error.h"
#include "platform/db/server_session.h"

#include <QDate>
#include <QDateTime>
#include <sqlite3.h>

#include <algorithm>
#include <bit>

namespace tarix::db {

void throwSqliteError(sqlite3 *db, int rc, const QString &sql)
{
    // Without a handle only the code rc is known, so the message comes from sqlite3_errstr rather
    // than from the connection's last error.
    const int ext = db ? sqlite3_extended_errcode(db) : rc;
    // throwIfUnsettledCommit sees the extended code before the key and busy cases are checked.
    throwIfUnsettledCommit(ext);
    const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    if (ext == SQLITE_CONSTRAINT_PRIMARYKEY || ext == SQLITE_CONSTRAINT_UNIQUE
        || ext == SQLITE_CONSTRAINT_ROWID)
        throw KeyViolation(ext);
    // Masking to the low byte gives the primary code, so extended busy and locked variants also
    // become BusyError.
    if ((rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED)
        throw BusyError(busyMessage(), ext);
    throw SqlError(msg, sql, ext);
}

Statement::Statement(sqlite3 *db, const QString &sql) : m_db(db), m_sql(sql)
{
    const QByteArray utf8 = sql.toUtf8();
    // The length is passed in bytes, so the UTF-8 buffer needs no terminator;
    // SQLITE_PREPARE_PERSISTENT marks the statement as one that is kept and reused.
    const int rc = sqlite3_prepare_v3(db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT,
                                      &m_statement, nullptr);
    if (rc != SQLITE_OK) {
        // If preparing fails, any handle that was handed back is finalized and the pointer is
        // cleared before the throw, so nothing prepared is left behind.
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
        throwSqliteError(db, rc, sql);
    }
}

Statement::Statement() = default;

// The server form prepares nothing on SQLite; its work goes through the ServerCursor made here.
Statement::Statement(ServerSession &server, const QString &sql)
    : m_sql(sql), m_server(std::make_unique<ServerCursor>(server, sql))
{
}

Statement::~Statement() { finalize(); }

Statement::Statement(Statement &&o) noexcept
    : m_db(o.m_db), m_statement(o.m_statement), m_sql(std::move(o.m_sql)), m_columns(std::move(o.m_columns)),
      m_columnsAt(o.m_columnsAt), m_parameterIndex(std::move(o.m_parameterIndex)), m_server(std::move(o.m_server)),
      m_boundSinceRelease(std::move(o.m_boundSinceRelease)), m_released(o.m_released)
{
    // The source is left holding no statement, and its column cache is marked stale, because -1
    // never equals a re-prepare count.
    o.m_columnsAt = -1;
    o.m_statement = nullptr;
}

Statement &Statement::operator=(Statement &&o) noexcept
{
    if (this != &o) {
        // The statement held so far is finalized first, because its handle would otherwise be lost
        // when it is overwritten.
        finalize();
        m_db = o.m_db;
        m_statement = o.m_statement;
        m_sql = std::move(o.m_sql);
        m_columns = std::move(o.m_columns);
        m_columnsAt = o.m_columnsAt;
        m_parameterIndex = std::move(o.m_parameterIndex);
        m_server = std::move(o.m_server);
        m_boundSinceRelease = std::move(o.m_boundSinceRelease);
        m_released = o.m_released;
        o.m_statement = nullptr;
        o.m_columnsAt = -1;
    }
    return *this;
}

const std::vector<Statement::ColumnMeta> &Statement::columns() const
{
    if (m_server)
        return m_server->columns();
    // SQLITE_STMTSTATUS_REPREPARE counts automatic re-preparations after schema changes. A new
    // count means column names and types may differ, so the cache is rebuilt.
    const int prepared = m_statement ? sqlite3_stmt_status(m_statement, SQLITE_STMTSTATUS_REPREPARE, 0) : 0;
    const int n = columnCount();
    if (m_columnsAt == prepared && int(m_columns.size()) == n)
        return m_columns;
    std::vector<ColumnMeta> cols(size_t(std::max(n, 0)));
    for (int c = 0; c < n; ++c) {
        ColumnMeta &m = cols[size_t(c)];
        m.name = columnName(c);
        m.declType = columnDeclType(c);
        m.databaseName = columnDatabaseName(c);
        m.originTable = columnOriginTable(c);
        m.originName = columnOriginName(c);
        // Only columns with a declared type, such as table columns and not expressions, get a
        // FieldType parsed from it.
        if (!m.declType.isEmpty())
            m.declared = fieldTypeFromDeclared(m.declType, &m.size);
    }
    m_columns = std::move(cols);
    m_columnsAt = prepared;
    return m_columns;
}

void Statement::finalize()
{
    if (m_statement)
        sqlite3_finalize(m_statement);
    m_statement = nullptr;
}

void Statement::fail(int rc) const { throwSqliteError(m_db, rc, m_sql); }

void Statement::bind(int index, const QVariant &v)
{
    if (m_server)
        return m_server->bind(index, v);
    int rc = SQLITE_OK;
    // Numbers, most of what is bound, without asking the variant whether it is null.
    if (typeIdOf(v) == QMetaType::Double) {
        // The type id has just been checked, so the payload is read straight through constData
        // with no conversion.
        rc = sqlite3_bind_double(m_statement, index, *static_cast<const double *>(v.constData()));
    } else if (typeIdOf(v) == QMetaType::LongLong) {
        rc = sqlite3_bind_int64(m_statement, index, *static_cast<const qint64 *>(v.constData()));
    } else if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(m_statement, index);
    } else {
        switch (typeIdOf(v)) {
        case QMetaType::Bool: rc = sqlite3_bind_int64(m_statement, index, v.toBool() ? 1 : 0); break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::UInt:
        case QMetaType::Long:
            rc = sqlite3_bind_int64(m_statement, index, v.toLongLong());
            break;
        case QMetaType::ULongLong: rc = sqlite3_bind_int64(m_statement, index, qint64(v.toULongLong())); break;
        case QMetaType::Double:
        case QMetaType::Float: rc = sqlite3_bind_double(m_statement, index, v.toDouble()); break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because b is destroyed
            // when the case ends.
            rc = sqlite3_bind_blob64(m_statement, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDate: {
            const QDate d = v.toDate();
            // An invalid date binds NULL rather than an empty or malformed text.
            if (!d.isValid()) {
                rc = sqlite3_bind_null(m_statement, index);
                break;
            }
            // Dates are stored as yyyy-MM-dd text, so text order matches date order.
            const QByteArray t = d.toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
            rc = sqlite3_bind_text(m_statement, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QTime: {
            const QByteArray t = v.toTime().toString(QStringLiteral("HH:mm:ss")).toUtf8();
            rc = sqlite3_bind_text(m_statement, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDateTime: {
            const QByteArray t = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
            rc = sqlite3_bind_text(m_statement, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        // Any other type, QString included, binds as the UTF-8 of its toString text.
        default: {
            const QByteArray t = v.toString().toUtf8();
            rc = sqlite3_bind_text(m_statement, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        fail(rc);
    noteBound(index);
}

// One slot of a row bound on SQLite (not the server): a number, a logical (0 or 1), a date
// (its text) or NULL as it is; false for a value of kind Other.
inline bool Statement::bindNumber(int index, const ValueSlots::Slot &cell)
{
    int rc = SQLITE_OK;
    switch (cell.kind) {
    case ValueSlots::Kind::Real: rc = sqlite3_bind_double(m_statement, index, cell.real); break;
    case ValueSlots::Kind::Integer:
    case ValueSlots::Kind::Boolean: rc = sqlite3_bind_int64(m_statement, index, cell.integer); break;
    case ValueSlots::Kind::Null: rc = sqlite3_bind_null(m_statement, index); break;
    case ValueSlots::Kind::Date: {
        char text[16];
        // storedDateText fills the stack buffer and returns its length; SQLITE_TRANSIENT copies
        // the text, since the buffer lives only inside this case.
        const int n = storedDateText(cell.integer, text);
        rc = sqlite3_bind_text(m_statement, index, text, n, SQLITE_TRANSIENT);
        break;
    }
    // Nothing is bound here; false tells the caller to bind the slot's QVariant through the
    // general bind instead.
    case ValueSlots::Kind::Other: return false;
    }
    if (rc != SQLITE_OK)
        fail(rc);
    return true;
}

inline void Statement::bindSlot(int index, const StoredValues &row, int slot)
{
    // A slot of kind Other goes through bind(int, QVariant), which notes the index itself, so
    // returning early keeps it from being noted a second time.
    if (!bindNumber(index, row.m_slots[slot]))
        return bind(index, row.other(slot));
    noteBound(index);
}

void Statement::bind(int index, const StoredValues &row, int slot)
{
    if (m_server)
        return m_server->bind(index, row.at(slot));
    bindSlot(index, row, slot);
}

void Statement::bindRow(int first, const StoredValues &row)
{
    const int n = row.size();
    if (m_server) {
        for (int i = 0; i < n; ++i)
            m_server->bind(first + i, row.at(i));
        return;
    }
    // After releaseBindings the whole range is marked bound up front, because bindNumber marks
    // nothing itself.
    if (m_released)
        noteBoundRange(first, n);
    // A whole row of numbers (a save's check of the row as read): bound straight from the slots.
    const StoredValues::Slot *cells = row.m_slots.constData();
    for (int i = 0; i < n; ++i)
        if (!bindNumber(first + i, cells[i]))
            bind(first + i, row.other(i));
}

void Statement::noteBoundRange(int first, int count)
{
    // Parameters are numbered from 1; bit k - 1 stands for parameter k, so an index below 1 marks
    // nothing.
    if (first < 1)
        return;
    const size_t words = m_boundSinceRelease.size();
    for (size_t bit = size_t(first - 1), end = bit + size_t(qMax(count, 0)); bit < end;) {
        const size_t word = bit / 64;
        if (word >= words)
            break;
        const size_t from = bit % 64, to = std::min<size_t>(64, from + (end - bit));
        // Bits beyond the bitmap's words are dropped. Example with first 60 and count 10, giving
        // bits 59 to 68: word 0 gets from 59 and to 64, a mask of bits 59 to 63; then word 1 gets
        // from 0 and to 5, a mask of 0x1F.
        const quint64 mask = (to == 64 ? ~quint64(0) : (quint64(1) << to) - 1) & ~((quint64(1) << from) - 1);
        m_boundSinceRelease[word] |= mask;
        bit += to - from;
    }
}

void Statement::releaseBindings()
{
    // On the server, or with nothing prepared, releasing just clears all bindings.
    if (m_server || !m_statement) {
        clearBindings();
        return;
    }
    const int count = sqlite3_bind_parameter_count(m_statement);
    // A statement without parameters is never marked released, so step skips the NULL filling.
    if (count == 0)
        return;
    // One zeroed bit per parameter, rounded up to whole 64-bit words; 70 parameters take (70 + 63)
    // / 64 = 2 words.
    m_boundSinceRelease.assign(size_t(count + 63) / 64, 0);
    m_released = true;
}

void Statement::bindNullToUnbound()
{
    // The flag is cleared before binding, so one release covers exactly one step.
    m_released = false;
    const int count = sqlite3_bind_parameter_count(m_statement);
    for (size_t word = 0; word < m_boundSinceRelease.size(); ++word) {
        const int first = int(word) * 64;
        // The last word may be partial. With 70 parameters, word 1 covers 70 - 64 = 6 of them,
        // mask 0x3F, so bits with no parameter behind them are never bound.
        const int inWord = std::min(64, count - first);
        const quint64 all = inWord == 64 ? ~quint64(0) : (quint64(1) << inWord) - 1;
        // unbound &= unbound - 1 clears the lowest set bit, so each unset parameter is visited
        // once; countr_zero gives its bit, and + 1 gives its 1-based number.
        for (quint64 unbound = ~m_boundSinceRelease[word] & all; unbound != 0; unbound &= unbound - 1)
            sqlite3_bind_null(m_statement, first + std::countr_zero(unbound) + 1);
    }
}

int Statement::parameterIndex(const QString &name) const
{
    if (m_server)
        return 0; // the server's parameters are bound by position (Session::bindParams)
    // The cache is keyed by the name as passed, so "x" and ":x" are separate entries that resolve
    // to the same index.
    if (const auto known = m_parameterIndex.constFind(name); known != m_parameterIndex.cend())
        return known.value();
    // SQLite looks names up with their prefix. The name is lowered to match the lower-case
    // :parameters that the tokenizer writes back into statement texts.
    QString n = name.startsWith(u':') ? name.toLower() : u':' + name.toLower();
    const int index = sqlite3_bind_parameter_index(m_statement, n.toUtf8().constData());
    // The cache stops growing at 64 names; further names are looked up on each call. An unknown
    // name gives 0, and that 0 is cached as well.
    if (m_parameterIndex.size() < 64)
        m_parameterIndex.insert(name, index);
    return index;
}

void Statement::bind(const QString &name, const QVariant &value)
{
    // Index 0 means no such parameter, and on the server every name gives 0; either way nothing is
    // bound and no error is raised.
    if (const int i = parameterIndex(name); i > 0)
        bind(i, value);
}

int Statement::parameterCount() const
{
    return m_server ? m_server->parameterCount() : sqlite3_bind_parameter_count(m_statement);
}

void Statement::reset()
{
    if (m_server)
        m_server->reset();
    else if (m_statement)
        sqlite3_reset(m_statement);
}

void Statement::clearBindings()
{
    m_released = false;
    if (m_server)
        m_server->clearBindings();
    else if (m_statement)
        sqlite3_clear_bindings(m_statement);
}

bool Statement::step()
{
    if (m_server)
        return m_server->step();
    // Parameters not bound since releaseBindings get NULL just before SQLite runs the statement.
    if (m_released)
        bindNullToUnbound();
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The statement is reset before the error is thrown, so it can be bound and stepped again once
    // the caller has handled the failure.
    sqlite3_reset(m_statement);
    fail(rc);
}

qint64 Statement::exec()
{
    if (m_server)
        return m_server->exec();
    // All result rows are stepped through and discarded; sqlite3_changes64 then reports the rows
    // changed by the most recent finished write on this connection.
    while (step()) {
    }
    return sqlite3_changes64(m_db);
}

std::shared_ptr<void> Statement::sendKept()
{
    // Only the server form has a kept read; on SQLite the result is null, and takeKept then
    // returns false.
    return m_server ? std::shared_ptr<void>(m_server->sendKept()) : nullptr;
}

bool Statement::takeKept(const std::shared_ptr<void> &kept)
{
    // The handle is cast back to PgKeptRead, so it must be one that sendKept returned.
    return m_server && kept && m_server->takeKept(*static_cast<PgKeptRead *>(kept.get()));
}

qint64 Statement::execDeferred(qint64 expectedRows, bool levelMayBeLost)
{
    // On SQLite both arguments are ignored and the statement runs at once.
    return m_server ? m_server->execDeferred(expectedRows, levelMayBeLost) : exec();
}

int Statement::columnCount() const { return m_server ? m_server->columnCount() : sqlite3_column_count(m_statement); }

// SQLite gives null for names and origins it lacks, such as an expression's table; these become
// null QStrings.
static QString fromUtf8(const char *s) { return s ? QString::fromUtf8(s) : QString(); }

QString Statement::columnName(int i) const
{
    return m_server ? m_server->columns().at(size_t(i)).name : fromUtf8(sqlite3_column_name(m_statement, i));
}
QString Statement::columnDeclType(int i) const
{
    return m_server ? m_server->columns().at(size_t(i)).declType : fromUtf8(sqlite3_column_decltype(m_statement, i));
}
QString Statement::columnOriginTable(int i) const
{
    return m_server ? m_server->columns().at(size_t(i)).originTable : fromUtf8(sqlite3_column_table_name(m_statement, i));
}
QString Statement::columnOriginName(int i) const
{
    return m_server ? m_server->columns().at(size_t(i)).originName : fromUtf8(sqlite3_column_origin_name(m_statement, i));
}
QString Statement::columnDatabaseName(int i) const
{
    return m_server ? m_server->columns().at(size_t(i)).databaseName
                    : fromUtf8(sqlite3_column_database_name(m_statement, i));
}
bool Statement::isReadOnly() const { return m_server ? m_server->isReadOnly() : sqlite3_stmt_readonly(m_statement) != 0; }

qint64 Statement::columnInt64(int i) const
{
    return m_server ? m_server->column(i).toLongLong() : sqlite3_column_int64(m_statement, i);
}

QVariant Statement::column(int i) const
{
    if (m_server)
        return m_server->column(i);
    // The value's storage class picks the variant, not the declared type: an INTEGER column
    // holding text comes back as a QString, and NULL comes back as an invalid QVariant.
    switch (sqlite3_column_type(m_statement, i)) {
    case SQLITE_INTEGER: return QVariant::fromValue<qint64>(sqlite3_column_int64(m_statement, i));
    case SQLITE_FLOAT: return sqlite3_column_double(m_statement, i);
    case SQLITE_TEXT: {
        const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, i));
        // The byte count is asked for after the text pointer, so it is the length of that UTF-8
        // text.
        return QString::fromUtf8(t, sqlite3_column_bytes(m_statement, i));
    }
    case SQLITE_BLOB: {
        const auto *b = static_cast<const char *>(sqlite3_column_blob(m_statement, i));
        return QByteArray(b, sqlite3_column_bytes(m_statement, i));
    }
    default: return {};
    }
}

void Statement::columnInto(int i, StoredValues &row, int slot) const
{
    if (m_server) {
        m_server->columnInto(i, row, slot);
        return;
    }
    // sqlite3_column_value hands out the value without conversion, so its type is the stored
    // class.
    sqlite3_value *v = sqlite3_column_value(m_statement, i);
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: row.setInteger(slot, sqlite3_value_int64(v)); return;
    case SQLITE_FLOAT: row.setReal(slot, sqlite3_value_double(v)); return;
    case SQLITE_NULL: row.setNull(slot); return;
    // Texts and blobs go through column(), which builds the QString or QByteArray.
    default: row.set(slot, column(i)); return;
    }
}

void Statement::columnsInto(int first, StoredValues &row) const
{
    const int n = row.size();
    if (m_server) {
        m_server->columnsInto(first, row);
        return;
    }
    // The slots detached once for the row, not once per value.
    StoredValues::Slot *cells = row.m_slots.data();
    // Each value's type and number are read from the value SQLite hands out for its column
    // (the statement is stepped and read on this thread only); texts and blobs are asked for.
    for (int i = 0; i < n; ++i) {
        const int c = first + i;
        StoredValues::Slot &s = cells[i];
        sqlite3_value *v = sqlite3_column_value(m_statement, c);
        switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            s.integer = sqlite3_value_int64(v);
            s.kind = StoredValues::Kind::Integer;
            break;
        case SQLITE_FLOAT:
            s.real = sqlite3_value_double(v);
            s.kind = StoredValues::Kind::Real;
            break;
        case SQLITE_NULL: s.kind = StoredValues::Kind::Null; break;
        case SQLITE_TEXT: {
            // A row read into the slots of the row before mostly holds the same short
            // texts: one that is equal stays, without a new QString.
            if (!sameText(row, i, reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v)))
                row.set(i, column(c)); // the slots stay where they are
            break;
        }
        default: row.set(i, column(c)); break;
        }
    }
}

bool Statement::sameText(const StoredValues &row, int slot, const char *utf8, int bytes)
{
    // Only a slot already holding a QString can be kept; anything else is rebuilt.
    if (row.kind(slot) != StoredValues::Kind::Other || typeIdOf(row.other(slot)) != QMetaType::QString)
        return false;
    const QString &held = *static_cast<const QString *>(row.other(slot).constData());
    // The UTF-16 length must equal the byte count, which only pure ASCII allows. "abc" is 3 bytes
    // and 3 units and goes on; "čaj" is 4 bytes but 3 units and is rebuilt.
    if (held.size() != bytes || !utf8)
        return false;
    const char16_t *text = reinterpret_cast<const char16_t *>(held.constData());
    for (int k = 0; k < bytes; ++k)
        if (static_cast<unsigned char>(utf8[k]) >= 0x80 || text[k] != char16_t(static_cast<unsigned char>(utf8[k])))
            return false; // other than the same ASCII: made anew
    return true;
}

void Statement::columnInto(int i, QVariant &out) const
{
    // On SQLite, numbers and NULL are set into out directly; texts, blobs and every server value
    // go through column().
    if (!m_server) {
        sqlite3_value *v = sqlite3_column_value(m_statement, i);
        switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER: out.setValue(qint64(sqlite3_value_int64(v))); return;
        case SQLITE_FLOAT: out.setValue(sqlite3_value_double(v)); return;
        case SQLITE_NULL: out = QVariant(); return;
        default: break;
        }
    }
    out = column(i);
}

} // namespace tarix::db
