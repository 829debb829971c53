/*
 * Checks an export's input and output files before it runs, asks before overwriting, offers to
 * open a created file, confirms written files and prepares output folders and file-name parts.
 * Files are located without regard to letter case through shell::findCaseInsensitive. Problems the
 * user must see are raised as EMyError carrying a message from the table. A call with no written
 * file is a std::logic_error in the calling code.
 */
#include "core/helpers/output_file.h"

#include "core/helpers/app_paths.h"
#include "core/helpers/dialogs.h"
#include "core/helpers/file_choice.h"
#include "core/helpers/messages.h"
#include "platform/db/field.h"
#include "platform/errors.h"
#include "platform/format/format_pattern.h"
#include "platform/shell/launcher.h"
#include "platform/shell/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <map>

#include <stdexcept>

namespace tarix::MyConsts {

namespace {
bool exists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(shell::findCaseInsensitive(path)).isFile();
}

// writeAllowed stays true unless the output exists, askOverwrite is set and the user answers no to
// message 65109 with the output path.
void checkFiles(OutputFiles &files, bool outputExists)
{
    files.outputExisted = outputExists;
    files.writeAllowed = true;
    if (files.outputExisted && files.askOverwrite)
        files.writeAllowed = Otazka_ano_nie(Msg(65109, files.output));
}
} // namespace

void Kontrola_suborov(OutputFiles &files)
{
    if (!files.input.isEmpty() && !exists(files.input))
        throw EMyError(Msg(65129, files.input));
    checkFiles(files, exists(files.output));
}

// Each distinct non-empty input is checked once. One FolderEntries is built per output folder and
// reused for every output in it.
void Kontrola_suborov(std::vector<OutputFiles> &files)
{
    QSet<QString> inputs;
    for (const OutputFiles &f : files)
        if (!f.input.isEmpty() && !inputs.contains(f.input)) {
            if (!exists(f.input))
                throw EMyError(Msg(65129, f.input));
            inputs.insert(f.input);
        }
    std::map<QString, shell::FolderEntries> folders;
    for (OutputFiles &f : files) {
        const QFileInfo output(shell::fromWindowsPath(f.output));
        const QString folder = output.path();
        auto at = folders.find(folder);
        if (at == folders.end())
            at = folders.emplace(folder, shell::FolderEntries(folder)).first;
        // An empty output path counts as not existing, so no overwrite question is asked for it.
        checkFiles(f, !f.output.isEmpty() && QFileInfo(at->second.path(output.fileName())).isFile());
    }
}

void Otvor_vytvoreny_subor(const QString &path)
{
    if (!exists(path))
        throw EMyError(Msg(65129, path));
    // Nothing is opened unless the user answers yes to message 65126.
    if (!Otazka_ano_nie(Msg(65126, path)))
        return;
    const QString file = shell::findCaseInsensitive(path);
    ShellUtils::ShellOpenFile(file, QString(), QFileInfo(file).absolutePath());
}

void reportFilesWritten(const QString &message, const QStringList &files)
{
    // An empty list is a fault of the calling code, not a user-facing message.
    if (files.isEmpty())
        throw std::logic_error("reportFilesWritten: no file written");
    for (const QString &f : files)
        if (!exists(f))
            throw EMyError(Msg(65129, QDir::toNativeSeparators(f)));
    Sprava_informacia(message);
}

void reportNothingWritten(const QString &reason)
{
    Sprava_informacia(reason + QStringLiteral("\nŽiadny súbor nebol vytvorený."));
}

QString Format_pola(const QString &format, const db::Field &field)
{
    // A field with empty text gives an empty result whatever its type. Only Money, formatted as
    // floating-point, and SmallInt, formatted as a whole number, are formatted. Every other type
    // gives an empty text.
    if (field.asString().isEmpty())
        return {};
    switch (field.type()) {
    case db::FieldType::Money:
        return fmt::format(format, {field.asFloat()});
    case db::FieldType::SmallInt:
        return fmt::format(format, {qint64(field.asInteger())});
    default:
        return {};
    }
}

// The two program-folder places are fixed subfolders. The firm's outputs use the configured or
// default folder, with a trailing slash added unless it is empty.
QString outputFolderFor(OutputPlace place)
{
    switch (place) {
    case OutputPlace::ProgramOutputs:
        return core::appPaths().programFolder + QStringLiteral("vystupy/");
    case OutputPlace::ProgramExcel:
        return core::appPaths().programFolder + QStringLiteral("excel/");
    case OutputPlace::FirmOutputs:
        break;
    }
    QString folder = outputFolderOrDefault();
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString nameComponent(const QString &fieldCaption, const QString &value)
{
    const QString v = value.trimmed();
    // The trimmed value is refused if it is empty or holds a slash, a backslash, ".." or a control
    // character, so it cannot leave the output folder. For example, "A/B" throws and " AB "
    // returns "AB".
    bool bad = v.isEmpty() || v.contains(u'/') || v.contains(u'\\') || v.contains(QStringLiteral(".."));
    for (const QChar c : v)
        bad = bad || c.category() == QChar::Other_Control;
    if (bad)
        throw EMyError(QStringLiteral("Údaj \"%1\" (%2) nemožno použiť v názve súboru.").arg(fieldCaption, value));
    return v;
}

} // namespace tarix::MyConsts
