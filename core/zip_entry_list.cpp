/*
 * Lists a zip archive's entry names from its central directory without unpacking anything. It
 * refuses what the program does not write itself: zip64, encryption, unknown compression methods
 * or extra fields, links, special files, paths outside the folder, duplicates, and entries whose
 * local header disagrees with the directory. readZipEntryList finds the end record, walks each
 * central record through centralEntry and stops at the first damage or refusal. archiveEntries
 * reads the file and turns either outcome into an EMyError.
 */
#include "core/zip_entry_list.h"

#include "platform/db/db_error.h"
#include "platform/errors.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QtEndian>

#include <new>
#include <optional>

namespace tarix::core {

namespace {

constexpr quint32 kLocalHeader = 0x04034b50u;
constexpr quint32 kCentralHeader = 0x02014b50u;
constexpr quint32 kEndRecord = 0x06054b50u;
constexpr quint32 kZip64EndPointer = 0x07064b50u;
// These are the fixed parts of the end record, a central record and a local header; names, extra
// fields and comments follow them.
constexpr qsizetype kEndSize = 22;
constexpr qsizetype kCentralSize = 46;
constexpr qsizetype kLocalSize = 30;

// Unix file types in the upper half of an entry's external attributes.
constexpr quint32 kTypeMask = 0170000;
// Compared after shifting the attributes right by 16; a type of zero, meaning no Unix type was
// recorded, is accepted like a regular file.
constexpr quint32 kRegular = 0100000;
constexpr quint32 kDirectory = 0040000;
constexpr quint32 kLink = 0120000;

// Holds only a reference to the array, which must outlive it; u16, u32 and mid do no bounds checks
// of their own, so callers test has() first.
class Bytes {
public:
    explicit Bytes(const QByteArray &b) : m_b(b) {}
    // Written as n <= size - at so that a large at + n cannot overflow; with size 10, at 8 and n
    // 3, it fails.
    bool has(qsizetype at, qsizetype n) const { return at >= 0 && n >= 0 && at <= m_b.size() && n <= m_b.size() - at; }
    quint16 u16(qsizetype at) const { return qFromLittleEndian<quint16>(m_b.constData() + at); }
    quint32 u32(qsizetype at) const { return qFromLittleEndian<quint32>(m_b.constData() + at); }
    QByteArray mid(qsizetype at, qsizetype n) const { return m_b.mid(at, n); }
    qsizetype size() const { return m_b.size(); }

private:
    const QByteArray &m_b;
};

// The end record: the one that ends the file exactly (its comment included).
std::optional<qsizetype> endRecord(const Bytes &b)
{
    // Scans backwards from the last offset where a 22-byte record fits, at most 0xFFFF further,
    // the longest comment. The first signature met decides: with a file of 100 bytes and a record
    // at 70, the comment length at +20 must be 8.
    for (qsizetype at = b.size() - kEndSize; at >= 0 && at >= b.size() - kEndSize - 0xFFFF; --at)
        if (b.u32(at) == kEndRecord)
            return at + kEndSize + b.u16(at + 20) == b.size() ? std::optional<qsizetype>(at) : std::nullopt;
    return std::nullopt;
}

// Extra fields unzip reads no name from: times, Unix owners. Any other (a Unicode name that
// replaces the entry's, zip64 sizes) is refused.
bool knownExtraFields(const QByteArray &extra)
{
    const Bytes b(extra);
    qsizetype at = 0;
    // An empty field passes; a truncated header or body, or an id outside the four allowed,
    // rejects the whole field.
    while (at < b.size()) {
        if (!b.has(at, 4))
            return false;
        const quint16 id = b.u16(at);
        const qsizetype len = b.u16(at + 2);
        if (!(id == 0x5455 || id == 0x7875 || id == 0x5855 || id == 0x000a) || !b.has(at + 4, len))
            return false;
        at += 4 + len;
    }
    return true;
}

// An entry's name as unzip writes it: UTF-8 when the entry says so, else ASCII only; no
// control character.
std::optional<QString> entryName(const QByteArray &raw, bool utf8)
{
    if (raw.isEmpty())
        return std::nullopt;
    for (const char c : raw)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || (!utf8 && static_cast<unsigned char>(c) >= 0x80))
            return std::nullopt;
    // The round trip rejects invalid UTF-8, which fromUtf8 would replace silently.
    const QString name = QString::fromUtf8(raw);
    if (name.toUtf8() != raw)
        return std::nullopt;
    return name;
}

// One central record at `at` and its local header: the entry's name, or why it is refused.
// `next` moves past the record.
struct Entry {
    QString name;
    bool damaged = false;
    QString refused;
};

// Here directory is the end record's offset, which neither the record nor its local header may
// pass. next is set only after the fixed part is checked, so on early damage it keeps the caller's
// value.
Entry centralEntry(const Bytes &b, qsizetype at, qsizetype directory, qsizetype &next)
{
    Entry e;
    if (!b.has(at, kCentralSize) || b.u32(at) != kCentralHeader) {
        e.damaged = true;
        return e;
    }
    const quint16 flags = b.u16(at + 8);
    const quint16 method = b.u16(at + 10);
    const qsizetype nameLen = b.u16(at + 28);
    const qsizetype extraLen = b.u16(at + 30);
    const qsizetype commentLen = b.u16(at + 32);
    const quint32 attributes = b.u32(at + 38);
    const quint32 local = b.u32(at + 42);
    next = at + kCentralSize + nameLen + extraLen + commentLen;
    // A non-zero disk number at +34 counts as damage, as the archive must span one disk.
    if (!b.has(at + kCentralSize, nameLen + extraLen + commentLen) || next > directory || b.u16(at + 34) != 0) {
        e.damaged = true;
        return e;
    }
    const QByteArray raw = b.mid(at + kCentralSize, nameLen);
    const std::optional<QString> name = entryName(raw, flags & 0x0800);
    // A badly encoded name still gets a printable form for the message: percent-encoded, keeping
    // '/', '.', '-' and '_'.
    e.name = name.value_or(QString::fromLatin1(raw.toPercentEncoding("/.-_")));
    // Only the first reason, in this order, is reported; sizes of 0xFFFFFFFF at +20 and +24 or a
    // saturated offset mean zip64 values.
    if (!name)
        e.refused = QStringLiteral("položku s názvom v neznámom kódovaní (%1)").arg(e.name);
    else if (unsafeEntry(e.name))
        e.refused = QStringLiteral("položku mimo priečinka (%1)").arg(e.name);
    else if ((attributes >> 16 & kTypeMask) == kLink)
        e.refused = QStringLiteral("odkaz na iný súbor (%1)").arg(e.name);
    else if (const quint32 type = attributes >> 16 & kTypeMask; type != 0 && type != kRegular && type != kDirectory)
        e.refused = QStringLiteral("zariadenie alebo iný osobitný súbor (%1)").arg(e.name);
    else if (flags & 0x0041)
        e.refused = QStringLiteral("zašifrovanú položku (%1)").arg(e.name);
    else if (method != 0 && method != 8)
        e.refused = QStringLiteral("položku neznámeho spôsobu kompresie (%1)").arg(e.name);
    else if (b.u32(at + 20) == 0xFFFFFFFFu || b.u32(at + 24) == 0xFFFFFFFFu || local == 0xFFFFFFFFu
             || !knownExtraFields(b.mid(at + kCentralSize + nameLen, extraLen)))
        e.refused = QStringLiteral("položku s rozšírenými údajmi, aké program nezapisuje (%1)").arg(e.name);
    if (!e.refused.isEmpty())
        return e;
    // Its local header names it alike, before the directory.
    const qsizetype l = qsizetype(local);
    // The local header must fit whole before the directory, as must its name and extra field
    // below.
    if (!b.has(l, kLocalSize) || b.u32(l) != kLocalHeader || l + kLocalSize > directory) {
        e.damaged = true;
        return e;
    }
    const qsizetype localName = b.u16(l + 26);
    const qsizetype localExtra = b.u16(l + 28);
    if (l + kLocalSize + localName + localExtra > directory) {
        e.damaged = true;
        return e;
    }
    // The local name must match the central bytes exactly, and the local flags must show no
    // encryption either.
    if (b.mid(l + kLocalSize, localName) != raw || (b.u16(l + 6) & 0x0041)
        || !knownExtraFields(b.mid(l + kLocalSize + localName, localExtra)))
        e.refused = QStringLiteral("položku, ktorej hlavička sa nezhoduje so zoznamom (%1)").arg(e.name);
    return e;
}

} // namespace

ZipEntryList readZipEntryList(const QByteArray &archive)
{
    ZipEntryList list;
    const Bytes b(archive);
    // Archives shorter than one end record are damaged without any scan.
    const std::optional<qsizetype> end = archive.size() >= kEndSize ? endRecord(b) : std::nullopt;
    if (!end) {
        list.damaged = true;
        return list;
    }
    const qsizetype eocd = *end;
    const quint16 count = b.u16(eocd + 10);
    const quint32 size = b.u32(eocd + 12);
    const quint32 offset = b.u32(eocd + 16);
    // A zip64 locator 20 bytes before the end record, or any saturated count, size or offset,
    // marks zip64.
    if ((eocd >= 20 && b.u32(eocd - 20) == kZip64EndPointer) || count == 0xFFFF || size == 0xFFFFFFFFu
        || offset == 0xFFFFFFFFu) {
        list.refused = QStringLiteral("zoznam položiek vo formáte zip64, aký program nezapisuje");
        return list;
    }
    // One disk; the directory just before the end record.
    if (b.u16(eocd + 4) != 0 || b.u16(eocd + 6) != 0 || b.u16(eocd + 8) != count || qsizetype(offset) + size != eocd) {
        list.damaged = true;
        return list;
    }
    QSet<QString> seen;
    for (qsizetype at = offset; at < eocd;) {
        qsizetype next = at;
        const Entry e = centralEntry(b, at, eocd, next);
        // A record past the declared count means unzip would unpack more than the count says, so
        // it is damage.
        if (e.damaged || list.names.size() >= count) {
            // Records beyond the end record's count are records unzip would unpack too.
            list.damaged = true;
            return list;
        }
        // Backslashes are compared as slashes, so "a/b" and "a\b" clash; the listed name keeps its
        // own form.
        if (e.refused.isEmpty() && seen.contains(QString(e.name).replace(u'\\', u'/')))
            list.refused = QStringLiteral("položku dvakrát (%1)").arg(e.name);
        else
            list.refused = e.refused;
        if (!list.refused.isEmpty())
            return list;
        seen.insert(QString(e.name).replace(u'\\', u'/'));
        list.names << e.name;
        at = next;
    }
    // Fewer records than the count declares is damage too.
    list.damaged = list.names.size() != count;
    return list;
}

QStringList archiveEntries(const QString &zipFile)
{
    QFile f(zipFile);
    const auto damaged = [&] {
        return EMyError(QStringLiteral("Súbor %1 nie je čitateľný zip archív.").arg(QDir::toNativeSeparators(zipFile)));
    };
    if (!f.open(QIODevice::ReadOnly))
        throw damaged();
    ZipEntryList list;
    // readAll sits inside the try, so running out of memory while reading or parsing gets its own
    // message; an unopenable file and a damaged archive share one message.
    try {
        list = readZipEntryList(f.readAll());
    } catch (const std::bad_alloc &e) {
        throw EMyError(QStringLiteral("Archív %1 sa nedá prečítať: %2")
                           .arg(QDir::toNativeSeparators(zipFile), db::failureText(e, QStringLiteral("restore"))));
    }
    if (list.damaged)
        throw damaged();
    if (!list.refused.isEmpty())
        throw EMyError(QStringLiteral("Archív %1 obsahuje %2; obnova sa nevykonala.")
                           .arg(QDir::toNativeSeparators(zipFile), list.refused));
    return list.names;
}

bool unsafeEntry(const QString &entry)
{
    // Absolute paths and drive forms whose second character is a colon, such as "C:x", are
    // refused; '.' and empty parts are allowed.
    if (entry.startsWith(u'/') || entry.startsWith(u'\\') || (entry.size() > 1 && entry.at(1) == u':'))
        return true;
    for (const QString &part : QString(entry).replace(u'\\', u'/').split(u'/'))
        if (part == QLatin1String(".."))
            return true;
    return false;
}

} // namespace tarix::core
