#include "fuzz_support.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace tarix::fuzz {

QString scratchFolder()
{
    // Made once; its destructor removes it when the process ends normally.
    static const QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tarix_fuzz_XXXXXX"));
    if (!dir.isValid())
        propertyBroken("the scratch folder cannot be made", dir.errorString());
    return dir.path();
}

QString writeScratchFile(const QString &name, const QByteArray &bytes)
{
    const QString path = QDir(scratchFolder()).filePath(name);
    writeInput(path, bytes);
    return path;
}

void writeInput(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        propertyBroken("the input cannot be written", path);
    file.close();
}

void propertyBroken(const char *what, const QString &detail)
{
    // Control characters shown by their codes, so that a NUL does not end the text.
    QString shown;
    for (const QChar c : detail)
        shown += c.unicode() < 0x20 && c != u'\n' ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0')) : QString(c);
    std::fprintf(stderr, "\n*** property broken: %s\n%s\n", what, shown.toUtf8().constData());
    std::fflush(stderr);
    std::abort();
}

} // namespace tarix::fuzz
