/*
 * Holds the open firm's output folder in one process-wide value and builds the base names of
 * report files from code, period and subject. It also runs the choose-and-run loop, which asks for
 * a file, runs it and asks again until the dialog is cancelled.
 */
#include "core/helpers/file_choice.h"

#include "core/helpers/app_paths.h"
#include "platform/shell/launcher.h"
#include "platform/ui/user_interface.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

namespace tarix::MyConsts {

namespace {
// Function-local static, made on first use; outputFolder and setOutputFolder share this one value.
QString &outputFolderValue()
{
    static QString value;
    return value;
}
} // namespace

QString outputFolder() { return outputFolderValue(); }

void setOutputFolder(const QString &folder) { outputFolderValue() = folder; }

QString outputFolderOrDefault()
{
    if (!outputFolder().isEmpty())
        return outputFolder();
    // The folder name is appended as it stands; no separator is added after networkRoot.
    return core::appPaths().networkRoot + QStringLiteral("vystupy");
}

QString outputFileBaseName(const QString &reportCode, int period, const QString &subject)
{
    return outputFileBaseName(reportCode, period, period, subject);
}

QString outputFileBaseName(const QString &reportCode, int firstPeriod, int lastPeriod, const QString &subject)
{
    QString months;
    // A first period of 0 or below leaves the months out. A last period not above the first gives
    // only the first, so 200703 with 0 gives "200703".
    if (firstPeriod > 0)
        months = lastPeriod > firstPeriod ? QStringLiteral("%1-%2").arg(firstPeriod).arg(lastPeriod)
                                          : QString::number(firstPeriod);
    QStringList parts;
    for (const QString &part : {reportCode.trimmed(), months, subject.trimmed()})
        if (!part.isEmpty())
            parts << part;
    QString name = parts.join(u'_');
    // Runs after the join, so the "_" separators stay. Blanks and control characters also become
    // "-", so "Stred 1" becomes "Stred-1".
    for (QChar &ch : name)
        if (QStringView(u"/\\:*?\"<>| ").contains(ch) || ch.unicode() < 32)
            ch = u'-';
    return name;
}

int Vyber_a_otvor_subor(const QString &folder, const QString &filter)
{
    // The dialog and the programs started may move the current folder; the program's
    // relative names expect the program folder.
    const auto restore = qScopeGuard([] {
        // Runs on every exit, an exception from the dialog or the launcher included; an empty
        // program folder leaves the current folder alone.
        const QString programFolder = core::appPaths().programFolder;
        if (!programFolder.isEmpty())
            QDir::setCurrent(programFolder);
    });

    ui::FileDialogRequest request;
    request.caption = QStringLiteral("Výber súboru");
    request.initialFolder = folder;
    request.filter = filter;

    int chosen = 0;
    for (;;) {
        const QString file = ui::current().chooseOpenFile(request);
        if (file.isEmpty())
            break;
        // What ExecuteAndWait returns is not looked at, so a file that fails to run still counts
        // as chosen.
        ++chosen;
        const QFileInfo info(file);
        ShellUtils::ExecuteAndWait(info.absoluteFilePath(), QString(), info.absolutePath(),
                                   ShellUtils::kShowMaximized);
        // The next choice starts where the last one was made.
        request.initialFolder = info.absolutePath();
        request.fileName = info.fileName();
    }
    return chosen;
}

} // namespace tarix::MyConsts
