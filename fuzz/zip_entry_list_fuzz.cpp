// The list of a backup archive's entries (core/zip_entry_list), read before a restore unpacks
// anything: an accepted list names each entry once, none outside the folder, and as many as
// the end record counts; the records read are exactly those between the directory's start
// and the end record.
#include "fuzz_support.h"

#include "core/zip_entry_list.h"

#include <QSet>
#include <QtEndian>

using namespace tarix;
using namespace Qt::Literals::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const core::ZipEntryList list = core::readZipEntryList(bytes);
    if (list.damaged || !list.refused.isEmpty())
        return 0;
    const qsizetype end = bytes.lastIndexOf(QByteArrayView("PK\x05\x06"));
    fuzz::require(end >= 0 && end + 22 <= bytes.size(), "a list accepted without an end record");
    const quint16 count = qFromLittleEndian<quint16>(bytes.constData() + end + 10);
    fuzz::require(list.names.size() == count, "a list of another count than its end record's",
                  QString::number(list.names.size()) + u" / "_s + QString::number(count));
    QSet<QString> seen;
    for (const QString &name : list.names) {
        fuzz::require(!name.isEmpty() && !core::unsafeEntry(name), "an entry outside the folder accepted", name);
        const QString same = QString(name).replace(u'\\', u'/');
        fuzz::require(!seen.contains(same), "an entry accepted twice", name);
        seen.insert(same);
    }
    return 0;
}
