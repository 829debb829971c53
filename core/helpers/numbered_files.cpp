/*
 * Finds the first free number for an output file named base name, zero-padded number, "." and
 * extension in a folder, comparing names without regard to letter case. The two-argument overload
 * splits a combined path at its last slash and passes the parts on. Posledny_subor returns the
 * on-disk path of the last taken name that the latest search on the same thread passed over.
 */
#include "core/helpers/numbered_files.h"

#include <QDir>
#include <QHash>

#include <algorithm>

namespace tarix::MyConsts {
namespace {

// Kept per thread and reset by each search, so Posledny_subor reports only the calling thread's
// latest search.
thread_local QString g_lastFile;

} // namespace

int Volne_cislo_suboru(const QString &folder, const QString &baseName,
                       const QString &extension, int digits)
{
    // Cleared first, so a search that finds number 1 free, or that returns 0 for too few digits,
    // leaves an empty last file.
    g_lastFile.clear();
    if (digits < 1)
        return 0;
    // Capping at 9 digits keeps the limit within int: 10^9 fits and 10^10 would overflow. For
    // example, digits 3 gives a limit of 1000 and tries 1 to 999.
    digits = std::min(digits, 9);
    int limit = 1;
    for (int i = 0; i < digits; ++i)
        limit *= 10;

    // Every name of the folder once, case-folded, with its name on disk.
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    QHash<QString, QString> existing;
    const QStringList names =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names)
        existing.insert(name.toCaseFolded(), name);

    // With base "vyp", 3 digits and "txt", it tries vyp001.txt and then vyp002.txt. If VYP001.TXT
    // is on disk, that path is remembered before 2 is tried. It returns 0 when every number is
    // taken.
    for (int n = 1; n < limit; ++n) {
        const QString name = baseName + QString::number(n).rightJustified(digits, u'0')
                             + u'.' + extension;
        const auto it = existing.constFind(name.toCaseFolded());
        if (it == existing.constEnd())
            return n;
        g_lastFile = dir.filePath(it.value());
    }
    return 0;
}

int Volne_cislo_suboru(const QString &pathAndBase, const QString &extension, int digits)
{
    QString path = pathAndBase;
    // Backslashes become slashes so Windows paths split too. A slash at index 0 means the root
    // folder.
    path.replace(u'\\', u'/');
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return Volne_cislo_suboru(QString(), path, extension, digits);
    return Volne_cislo_suboru(slash == 0 ? QStringLiteral("/") : path.left(slash),
                              path.mid(slash + 1), extension, digits);
}

QString Posledny_subor()
{
    return g_lastFile;
}

} // namespace tarix::MyConsts
