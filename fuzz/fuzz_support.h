#pragma once
// What the fuzz targets share: the input as the program would get it (a file in a scratch
// folder of the process, or text), and a property that stops the run loudly when it does
// not hold, as a crash does, so that libFuzzer keeps the input.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace tarix::fuzz {

// The input's bytes.
inline QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}
// The input as text typed or pasted by a clerk: UTF-8, a malformed sequence as U+FFFD.
inline QString textOf(const uint8_t *data, size_t size) { return QString::fromUtf8(bytesOf(data, size)); }

// A folder of this process, made on first use and removed when the process ends.
QString scratchFolder();
// Writes the bytes to the file (replacing the earlier input), its folder made when missing.
void writeInput(const QString &path, const QByteArray &bytes);
// The same to `name` in the scratch folder; its path.
QString writeScratchFile(const QString &name, const QByteArray &bytes);

// Prints what broke with its detail and aborts.
[[noreturn]] void propertyBroken(const char *what, const QString &detail);
inline void require(bool holds, const char *what, const QString &detail = {})
{
    if (!holds)
        propertyBroken(what, detail);
}

} // namespace tarix::fuzz
