#pragma once
// What the files of PgConnection share: a libpq result freed with its scope, values bound to
// a statement's parameters in the arrays libpq takes, and the first line of libpq's messages
// and the clerk's text of a connection refused. Only the connection's own files include this.
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <libpq-fe.h>

#include <vector>

namespace tarix::db::detail {

struct ResultGuard {
    PGresult *r;
    ~ResultGuard() { PQclear(r); }
};

// The first line of a message of libpq or the server, trimmed.
QString firstLine(const char *text);
// Why the server could not be used, in the clerk's words, with libpq's own text behind.
QString connectReason(const QString &libpqText);
QString connectText(const QString &server, const QString &reason);

// A bound value: its text (or bytes), format and type. Numbers the server takes as the
// column or expression needs (unknown type), as SQLite's affinity does; doubles as float8,
// so that an integer column compares with a fraction instead of refusing it.
struct Bound {
    QByteArray data;
    bool null = false;
    Oid type = 0;
    int format = 0;
};

Bound bindValue(const QVariant &v);

// Values bound for $1..$n (missing ones NULL) in the arrays libpq takes.
struct BoundParams {
    BoundParams(const QVariantList &params, int count)
    {
        const auto n = static_cast<size_t>(count);
        bound.reserve(n);
        for (int i = 0; i < count; ++i)
            bound.push_back(bindValue(i < params.size() ? params[i] : QVariant()));
        values.resize(n);
        lengths.resize(n);
        formats.resize(n);
        types.resize(n);
        for (size_t i = 0; i < n; ++i) {
            values[i] = bound[i].null ? nullptr : bound[i].data.constData();
            lengths[i] = int(bound[i].data.size());
            formats[i] = bound[i].format;
            types[i] = bound[i].type;
        }
    }
    std::vector<Bound> bound;
    std::vector<const char *> values;
    std::vector<int> lengths, formats;
    std::vector<Oid> types;
};

} // namespace tarix::db::detail
