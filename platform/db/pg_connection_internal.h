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
// column or expression needs (unknown type), as SQLite's affinity does. A double goes as
// the parameter's type reads it: as float8 where the server reads one, or where the
// statement takes its types from its values (an integer column then compares with a
// fraction instead of refusing it); as an integer's text to an integer parameter when
// whole, so that it matches the rows SQLite's comparison matches; as its text otherwise.
// Never as eight bytes to a parameter that reads them as another type.
struct Bound {
    QByteArray data;
    bool null = false;
    Oid type = 0;
    int format = 0;
};

// `serverType`: the parameter's type as the server prepared it; 0 where the statement's
// text takes its types from the values.
Bound bindValue(const QVariant &v, Oid serverType = 0);

// Values bound for $1..$n (missing ones NULL) in the arrays libpq takes; `serverTypes`, the
// parameters' types of a prepared statement (none: typed by the values).
struct BoundParams {
    BoundParams(const QVariantList &params, int count, const std::vector<Oid> *serverTypes = nullptr)
    {
        const auto n = static_cast<size_t>(count);
        bound.reserve(n);
        for (size_t i = 0; i < n; ++i)
            bound.push_back(bindValue(i < size_t(params.size()) ? params[qsizetype(i)] : QVariant(),
                                      serverTypes && i < serverTypes->size() ? (*serverTypes)[i] : 0));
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
