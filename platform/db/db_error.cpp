#include "platform/db/db_error.h"

#include "platform/db/sql_dialect.h"
#include "platform/library_reasons.h"

#include <QRegularExpression>

#include <new>

#include <sqlite3.h>

namespace tarix::db {

namespace {

// The kind of object the server named, as the clerk's message names it (accusative and
// genitive).
struct ObjectWords {
    const char *kind;
    const char *accusative;
    const char *genitive;
};

const ObjectWords kObjects[] = {
    {"table", "tabuľku", "tabuľky"},     {"view", "pohľad", "pohľadu"},
    {"schema", "schému", "schémy"},       {"sequence", "sekvenciu", "sekvencie"},
    {"database", "databázu", "databázy"}, {"function", "funkciu", "funkcie"},
    {"relation", "tabuľku", "tabuľky"},   {"collation", "porovnávanie", "porovnávania"},
    {"type", "typ", "typu"},
};

// The statement of a text that the server refused. The layer sends a statement wrapped in
// its own transaction control (a savepoint before it, its release after), which needs no
// right: of the rest, the one that names the refused object, else the first.
QString refusedStatement(const QString &sql, const QString &object)
{
    static const QRegularExpression control(
        QStringLiteral("^(SAVEPOINT|RELEASE|ROLLBACK|BEGIN|COMMIT|START\\s+TRANSACTION|END)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList statements;
    for (const QString &st : splitSqlStatements(sql))
        if (!control.match(st).hasMatch())
            statements << st;
    if (statements.isEmpty())
        return sql;
    // "permission denied for table zam": the name as the server wrote it, without quotes.
    const QRegularExpression named(QStringLiteral("(^|[^\\w])%1($|[^\\w])")
                                       .arg(QRegularExpression::escape(QString(object).remove(u'"'))),
                                   QRegularExpression::CaseInsensitiveOption);
    for (const QString &st : std::as_const(statements))
        if (named.match(QString(st).remove(u'"')).hasMatch())
            return st;
    return statements.first();
}

// The right a statement needs on the object of the kind named.
QString rightOf(const QString &kind, const QString &sql)
{
    const QString text = sql.simplified().toUpper();
    const QString verb = text.section(u' ', 0, 0);
    if (verb == u"CREATE")
        return QStringLiteral("CREATE");
    if (kind == u"schema" || kind == u"sequence" || kind == u"type" || kind == u"collation")
        return QStringLiteral("USAGE");
    if (kind == u"database")
        return QStringLiteral("CONNECT");
    if (kind == u"function")
        return QStringLiteral("EXECUTE");
    if (verb == u"INSERT" || verb == u"UPDATE" || verb == u"DELETE")
        return verb;
    // A read that locks its rows for a save needs the right to change them.
    if (text.contains(QLatin1String(" FOR UPDATE")) || text.contains(QLatin1String(" FOR NO KEY UPDATE")))
        return QStringLiteral("UPDATE");
    if (verb == u"TRUNCATE")
        return QStringLiteral("TRUNCATE");
    return QStringLiteral("SELECT");
}

} // namespace

QString TableOpenError::openText(const QString &folder, const QString &table, const QString &reason)
{
    QString why = reason.trimmed();
    while (why.endsWith(u'.'))
        why.chop(1);
    if (table.isEmpty())
        return QStringLiteral("Nepodarilo sa otvoriť databázu v priečinku %1: %2.").arg(folder, why);
    if (folder.isEmpty())
        return QStringLiteral("Nepodarilo sa otvoriť tabuľku %1: %2.").arg(table, why);
    return QStringLiteral("Nepodarilo sa otvoriť tabuľku %1 v priečinku %2: %3.").arg(table, folder, why);
}

QString reasonInWords(const DbError &e, const QString &what)
{
    if (const auto *open = dynamic_cast<const TableOpenError *>(&e))
        return open->reason();
    if (dynamic_cast<const BusyError *>(&e))
        return sqliteReasonInWords(SQLITE_BUSY);
    if (const auto *sql = dynamic_cast<const SqlError *>(&e)) {
        logLibraryReason(what, e.text());
        if (!sql->serverState().isEmpty())
            return serverReasonInWords(sql->serverState());
        return sqliteReasonInWords(e.sqliteCode() ? e.sqliteCode() : SQLITE_ERROR);
    }
    if (e.sqliteCode() != 0) {
        logLibraryReason(what, e.text());
        return sqliteReasonInWords(e.sqliteCode());
    }
    // The layer's own text: already the clerk's words.
    QString own = e.text().section(u'\n', 0, 0).trimmed();
    while (own.endsWith(u'.'))
        own.chop(1);
    return own;
}

QString failureText(const std::exception &e, const QString &what)
{
    QString text;
    if (const auto *sql = dynamic_cast<const SqlError *>(&e))
        text = reasonInWords(*sql, what);
    else if (const auto *own = dynamic_cast<const EMyError *>(&e))
        return own->text();
    else if (dynamic_cast<const std::bad_alloc *>(&e))
        text = QStringLiteral("na počítači nie je dosť voľnej pamäte");
    else {
        logLibraryReason(what, QString::fromUtf8(e.what()));
        text = QStringLiteral("nastala neočakávaná chyba");
    }
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text + u'.';
}

QString permissionText(const QString &server, const QString &reason, const QString &sql)
{
    static const QRegularExpression denied(QStringLiteral("permission denied for (\\w+) (.+)$"));
    static const QRegularExpression owner(QStringLiteral("must be owner of (\\w+) (.+)$"));
    const QString advice = QStringLiteral("Požiadajte správcu databázy o toto právo.");
    const auto words = [](const QString &kind) -> const ObjectWords * {
        for (const ObjectWords &w : kObjects)
            if (kind == QLatin1String(w.kind))
                return &w;
        return nullptr;
    };
    if (const auto m = denied.match(reason); m.hasMatch()) {
        const ObjectWords *w = words(m.captured(1));
        const QString object = (w ? QString::fromUtf8(w->accusative) : m.captured(1)) + u' ' + m.captured(2);
        return QStringLiteral("Prihlásenie na databázový server %1 nemá právo %2 na %3. %4")
            .arg(server, rightOf(m.captured(1), refusedStatement(sql, m.captured(2))), object, advice);
    }
    if (const auto m = owner.match(reason); m.hasMatch()) {
        const ObjectWords *w = words(m.captured(1));
        const QString object = (w ? QString::fromUtf8(w->genitive) : m.captured(1)) + u' ' + m.captured(2);
        return QStringLiteral("Prihlásenie na databázový server %1 nie je vlastníkom %2; túto zmenu musí "
                              "vykonať správca databázy.")
            .arg(server, object);
    }
    // A refusal in words this routine does not know: the server's text is for its administrator.
    logLibraryReason(server, reason);
    return QStringLiteral("Prihlásenie na databázový server %1 nemá potrebné právo. %2").arg(server, advice);
}

} // namespace tarix::db
