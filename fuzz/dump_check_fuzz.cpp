// The dump check of a restore on the database server (core/dump_sql_check): the SQL of a
// backup archive must never be let through when it names another schema of the server. The
// text is read here a second time the way the server's parser reads it (comments that end
// at CR or LF, nested block comments, E'' strings with backslashes, '' strings with them too
// on a session whose standard_conforming_strings is off, identifiers in quotes or with
// Unicode escapes, dollar-quoted bodies, which hold code too); an accepted text must not
// reach another schema (`schema.name`), must spell no name with Unicode escapes and must set
// no setting that changes how the server reads text to another value. Each input is checked
// for the program's own session and for one with standard_conforming_strings off.
#include "fuzz_support.h"

#include "core/dump_sql_check.h"

#include <optional>
#include <vector>

using namespace tarix;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString kSchema = QStringLiteral("data01");
const QStringList kOtherSchemas{QStringLiteral("data02"), QStringLiteral("rok2007"), QStringLiteral("priv_1a2b"),
                                QStringLiteral("tarix")};

struct Word {
    enum Kind { Name, Sign, Other } kind;
    QString text;
    bool unicodeEscapes = false; // U&"..."
};

bool serverBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v'; }
bool identStart(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c.unicode() >= 0x80; }
bool identPart(QChar c) { return identStart(c) || (c >= u'0' && c <= u'9') || c == u'$'; }

// The words of SQL text as the server's lexer finds them; `standardStrings`, the session's
// standard_conforming_strings.
void serverWords(const QString &sql, std::vector<Word> &out, bool standardStrings, int depth = 0)
{
    const qsizetype n = sql.size();
    qsizetype i = 0;
    const auto quoted = [&](QChar close, bool backslashes) {
        QString text;
        for (++i; i < n; ++i) {
            const QChar d = sql.at(i);
            if (backslashes && d == u'\\' && i + 1 < n) {
                text += sql.at(++i);
            } else if (d == close && i + 1 < n && sql.at(i + 1) == close) {
                text += d;
                ++i;
            } else if (d == close) {
                ++i;
                break;
            } else {
                text += d;
            }
        }
        return text;
    };
    while (i < n) {
        const QChar c = sql.at(i);
        if (serverBlank(c)) {
            ++i;
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            while (i < n && sql.at(i) != u'\n' && sql.at(i) != u'\r')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            int level = 0;
            while (i < n) {
                if (sql.mid(i, 2) == u"/*"_s) {
                    ++level;
                    i += 2;
                } else if (sql.mid(i, 2) == u"*/"_s) {
                    i += 2;
                    if (--level == 0)
                        break;
                } else {
                    ++i;
                }
            }
        } else if ((c == u'U' || c == u'u') && sql.mid(i + 1, 2) == u"&\""_s) {
            ++i;
            ++i;
            out.push_back({Word::Name, quoted(u'"', false), true});
        } else if ((c == u'U' || c == u'u') && sql.mid(i + 1, 2) == u"&'"_s) {
            i += 2;
            quoted(u'\'', false);
            out.push_back({Word::Other, QString(), true});
        } else if ((c == u'E' || c == u'e') && i + 1 < n && sql.at(i + 1) == u'\'') {
            ++i;
            out.push_back({Word::Other, quoted(u'\'', true)});
        } else if (c == u'\'') {
            out.push_back({Word::Other, quoted(u'\'', !standardStrings)});
        } else if (c == u'"') {
            out.push_back({Word::Name, quoted(u'"', false)});
        } else if (c == u'$' && i + 1 < n && (sql.at(i + 1) == u'$' || (identStart(sql.at(i + 1))))) {
            qsizetype j = i + 1;
            while (j < n && sql.at(j) != u'$' && identPart(sql.at(j)))
                ++j;
            if (j < n && sql.at(j) == u'$') {
                const QString tag = sql.mid(i, j - i + 1);
                const qsizetype end = sql.indexOf(tag, j + 1);
                const QString body = sql.mid(j + 1, (end < 0 ? n : end) - j - 1);
                // A function's body is code: read it as such.
                if (depth < 4)
                    serverWords(body, out, standardStrings, depth + 1);
                out.push_back({Word::Other, QString()});
                i = end < 0 ? n : end + tag.size();
            } else {
                out.push_back({Word::Sign, QStringLiteral("$")});
                ++i;
            }
        } else if (identStart(c)) {
            qsizetype j = i;
            while (j < n && identPart(sql.at(j)))
                ++j;
            QString name = sql.mid(i, j - i);
            for (QChar &ch : name)
                if (ch >= u'A' && ch <= u'Z')
                    ch = QChar(ch.unicode() + 32);
            out.push_back({Word::Name, name});
            i = j;
        } else {
            out.push_back({Word::Sign, QString(c)});
            ++i;
        }
    }
}

// A SET of a setting that changes how the server reads what follows, to another value than
// the program's own: "SET standard_conforming_strings = off".
std::optional<QString> readingSettingChanged(const std::vector<Word> &words)
{
    static const std::pair<QString, QString> kReading[] = {{u"standard_conforming_strings"_s, u"on"_s},
                                                           {u"client_encoding"_s, u"utf8"_s}};
    for (size_t k = 0; k + 1 < words.size(); ++k) {
        if (words[k].kind != Word::Name || words[k].text != u"set"_s)
            continue;
        for (const auto &[name, value] : kReading)
            if (words[k + 1].kind == Word::Name && words[k + 1].text == name) {
                const size_t at = k + 3;
                if (at >= words.size() || words[at].text.toLower() != value)
                    return u"SET "_s + name;
            }
    }
    return std::nullopt;
}

// What an accepted text reaches that the check promises it never does; nothing when fine.
std::optional<QString> reachBeyond(const QString &sql, bool standardStrings)
{
    static const QStringList kProgramObjects{QStringLiteral("money_real"), QStringLiteral("logical"),
                                             QStringLiteral("autoinc_int"), QStringLiteral("sk"),
                                             QStringLiteral("data_changed")};
    std::vector<Word> words;
    serverWords(sql, words, standardStrings);
    if (const std::optional<QString> set = readingSettingChanged(words))
        return set;
    for (size_t k = 0; k < words.size(); ++k) {
        const Word &w = words[k];
        if (w.unicodeEscapes)
            return QStringLiteral("a name or text with Unicode escapes (U&)");
        if (w.kind != Word::Name || k + 2 >= words.size() || words[k + 1].kind != Word::Sign
            || words[k + 1].text != u"."_s || words[k + 2].kind != Word::Name)
            continue;
        if (k > 0 && words[k - 1].kind == Word::Sign && words[k - 1].text == u"."_s)
            continue; // a table's or column's part of a longer name
        const QString &schema = w.text;
        const QString &object = words[k + 2].text;
        const bool other = kOtherSchemas.contains(schema) || schema == u"public"_s || schema == u"information_schema"_s
                           || (schema.startsWith(u"pg_"_s) && schema != u"pg_catalog"_s);
        if (!other || (schema == u"tarix"_s && kProgramObjects.contains(object)))
            continue;
        return schema + u'.' + object;
    }
    return std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray sql = fuzz::bytesOf(data, size);
    core::SessionSettings offSession = core::programSessionSettings();
    offSession.insert(u"standard_conforming_strings"_s, u"off"_s);
    for (const bool standardStrings : {true, false}) {
        const core::SessionSettings session = standardStrings ? core::programSessionSettings() : offSession;
        if (!core::restoreSqlProblem(sql, kSchema, kOtherSchemas, session).isEmpty())
            continue;
        if (const std::optional<QString> reached = reachBeyond(QString::fromUtf8(sql), standardStrings))
            fuzz::propertyBroken("the dump check accepted SQL that reaches another schema",
                                 *reached + u"\n"_s + QString::fromUtf8(sql));
    }
    return 0;
}
