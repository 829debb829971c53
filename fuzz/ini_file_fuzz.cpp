// TRX.INI and PARAM.INI as the program reads and writes them (platform/ini): every section,
// key and number of the file is read; then every value is written back into the file as
// it was read, and the file must read the same afterwards (sections, keys and values), as
// a write of one value must leave every other one alone.
#include "fuzz_support.h"

#include "platform/ini/ini_file.h"

#include <stdexcept>

using namespace tarix;
using namespace Qt::Literals::StringLiterals;

namespace {

struct Entry {
    QString section, key, value;
    bool operator==(const Entry &) const = default;
};

// Everything the file holds as the program reads it.
QList<Entry> contents(const ini::IniFile &ini)
{
    QList<Entry> entries;
    for (const QString &section : ini.sectionNames()) {
        for (const QString &key : ini.keys(section)) {
            entries.append({section, key, ini.readString(section, key, QStringLiteral("\x01missing"))});
            fuzz::require(entries.last().value != QStringLiteral("\x01missing"), "a listed key reads as missing",
                          section + u'/' + key);
            ini.readInteger(section, key, 0);
            ini.readFloat(section, key, 0);
        }
    }
    return entries;
}

QString describe(const QList<Entry> &entries)
{
    QStringList lines;
    for (const Entry &e : entries)
        lines << u'[' + e.section + u"] "_s + e.key + u" = <"_s + e.value + u'>';
    return lines.join(u'\n');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::writeScratchFile(QStringLiteral("TRX.INI"), fuzz::bytesOf(data, size));
    ini::IniFile ini(path);
    const QList<Entry> before = contents(ini);
    // A byte the file's encoding does not define reads as U+FFFD and is reported; written
    // back it could only be that character, never the byte it was.
    // Zero bytes without a UTF-16 mark make the encoding a guess from where they stand, and a
    // rewritten line moves them: such a file (UTF-16 without its mark, or no text at all) is
    // only read.
    const QByteArray bytes = fuzz::bytesOf(data, size);
    if (bytes.contains('\0') && !bytes.startsWith("\xFF\xFE") && !bytes.startsWith("\xFE\xFF"))
        return 0;
    for (const ini::IniProblem &p : ini.problems()) {
        fuzz::require(p.kind != ini::IniProblem::Kind::Unmappable, "a read reported an unmappable character");
        if (p.kind == ini::IniProblem::Kind::UndefinedByte)
            return 0;
    }
    ini.clearProblems();
    for (const Entry &e : before) {
        try {
            ini.writeString(e.section, e.key, e.value);
        } catch (const std::invalid_argument &) {
            // A section or key the writer may not make (a "]" in a section, a key that
            // would read as a section or comment): another line stands there already.
        }
    }
    for (const ini::IniProblem &p : ini.problems())
        fuzz::require(p.kind != ini::IniProblem::Kind::Unmappable, "writing back what was read could not be written",
                      describe(before));
    // A value is written as given, as Windows writes it: one that begins or ends with a
    // blank or stands in a pair of quotes reads back without them. Every other value, and
    // every section and key, must read as before.
    const auto writtenAsGiven = [](const QString &v) {
        const bool blankEnds = !v.isEmpty() && (v.front().isSpace() || v.back().isSpace() || v.back() == u'\x1a');
        const bool quoted = v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front();
        return blankEnds || quoted;
    };
    const QList<Entry> after = contents(ini);
    bool same = after.size() == before.size();
    for (qsizetype i = 0; same && i < before.size(); ++i)
        same = after[i].section == before[i].section && after[i].key == before[i].key
               && (after[i].value == before[i].value || writtenAsGiven(before[i].value));
    fuzz::require(same, "the file reads otherwise after its values were written back",
                  u"before:\n"_s + describe(before) + u"\nafter:\n"_s + describe(after));
    return 0;
}
