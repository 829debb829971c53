/*
 * Supplies scripted answers to a test interface and records every interaction. The answerX
 * builders queue Answer records in m_script. Each asking method (askYesNo, chooseOpenFile,
 * chooseSaveFile, chooseFolder) pops the front record through take(), which checks its kind and
 * optional expected text; on a mismatch it records the failure and throws via fail(). Every
 * message, question, progress step, dialog result, cursor change and window change is appended to
 * m_events in call order, and the query methods filter that one list by EventKind. The progress
 * calls share the m_progressOpen flag, so setProgress is valid only between openProgress and
 * closeProgress.
 */
#include "platform/ui/scripted_user_interface.h"

#include <QtGlobal>

namespace tarix::ui {

namespace {

// Error, and any value outside the listed enumerators, falls through the switch to
// EventKind::Error.
ScriptedUserInterface::EventKind eventKindOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return ScriptedUserInterface::EventKind::Information;
    case MessageKind::Warning:
        return ScriptedUserInterface::EventKind::Warning;
    case MessageKind::Error:
        break;
    }
    return ScriptedUserInterface::EventKind::Error;
}

// Takes the AnswerKind as an int and relies on the declared enumerator order YesNo=0, File=1,
// Folder=2; any other value reads as a folder choice.
QString kindName(int kind)
{
    switch (kind) {
    case 0:
        return QStringLiteral("yes/no question");
    case 1:
        return QStringLiteral("file choice");
    default:
        return QStringLiteral("folder choice");
    }
}

} // namespace

ScriptedUserInterface::ScriptedUserInterface() = default;

ScriptedUserInterface::~ScriptedUserInterface()
{
    // Leftover answers only produce a warning, not a failure, so a test that scripts too much
    // still passes unless it checks pendingAnswers().
    if (!m_script.empty())
        qWarning("ScriptedUserInterface: %d scripted answer(s) were never asked for",
                 int(m_script.size()));
}

ScriptedUserInterface &ScriptedUserInterface::answerYes(std::optional<QString> expectedQuestion)
{
    return answer(true, std::move(expectedQuestion));
}

ScriptedUserInterface &ScriptedUserInterface::answerNo(std::optional<QString> expectedQuestion)
{
    return answer(false, std::move(expectedQuestion));
}

ScriptedUserInterface &ScriptedUserInterface::answer(bool yes,
                                                     std::optional<QString> expectedQuestion)
{
    // A yes/no answer keeps no text and the default filter index 1; only this kind of answer
    // carries an expected question.
    m_script.push_back({AnswerKind::YesNo, yes, QString(), 1, std::move(expectedQuestion)});
    return *this;
}

ScriptedUserInterface &ScriptedUserInterface::answerFile(const QString &fileName, int filterIndex)
{
    // File answers never check the dialog caption, so no expected text is stored.
    m_script.push_back({AnswerKind::File, false, fileName, filterIndex, std::nullopt});
    return *this;
}

ScriptedUserInterface &ScriptedUserInterface::cancelFile()
{
    // An empty file name marks a cancel: chooseFile returns it and leaves the caller's filter
    // index untouched.
    return answerFile(QString());
}

ScriptedUserInterface &ScriptedUserInterface::answerFolder(const QString &folder)
{
    m_script.push_back({AnswerKind::Folder, false, folder, 1, std::nullopt});
    return *this;
}

void ScriptedUserInterface::fail(const QString &what)
{
    // The failure is stored before the throw, so it stays visible in failures() even when the
    // caller catches and swallows the exception.
    m_failures.append(what);
    throw UnscriptedInteraction(what);
}

ScriptedUserInterface::Answer ScriptedUserInterface::take(AnswerKind kind, const QString &asked)
{
    // The checks run in order: no answer left, wrong kind, wrong expected text. Each one throws
    // before pop_front, so a mismatched answer stays at the front of the queue.
    if (m_script.empty())
        fail(QStringLiteral("unscripted %1: %2").arg(kindName(int(kind)), asked));
    Answer next = m_script.front();
    if (next.kind != kind)
        fail(QStringLiteral("the script answers a %1, but a %2 was asked: %3")
                 .arg(kindName(int(next.kind)), kindName(int(kind)), asked));
    if (next.expected && *next.expected != asked)
        fail(QStringLiteral("the script expected the question \"%1\", but \"%2\" was asked")
                 .arg(*next.expected, asked));
    m_script.pop_front();
    return next;
}

std::vector<ScriptedUserInterface::Event> ScriptedUserInterface::events(EventKind kind) const
{
    std::vector<Event> result;
    // Returns copies of the matching events in recording order; the single-kind queries below
    // build on it.
    for (const Event &e : m_events)
        if (e.kind == kind)
            result.push_back(e);
    return result;
}

QStringList ScriptedUserInterface::messages() const
{
    QStringList result;
    // Message boxes and questions come out interleaved in their one shared order, unlike
    // messages(kind) and questions(), which each keep one kind.
    for (const Event &e : m_events)
        if (e.kind == EventKind::Information || e.kind == EventKind::Warning
            || e.kind == EventKind::Error || e.kind == EventKind::Question)
            result.append(e.text);
    return result;
}

QStringList ScriptedUserInterface::messages(MessageKind kind) const
{
    QStringList result;
    for (const Event &e : events(eventKindOf(kind)))
        result.append(e.text);
    return result;
}

QStringList ScriptedUserInterface::questions() const
{
    QStringList result;
    for (const Event &e : events(EventKind::Question))
        result.append(e.text);
    return result;
}

std::vector<int> ScriptedUserInterface::progressValues() const
{
    std::vector<int> result;
    for (const Event &e : events(EventKind::Progress))
        result.push_back(e.value);
    return result;
}

int ScriptedUserInterface::progressOpenCount() const
{
    // Counts only real openings, because openProgress while the dialog is already open records
    // nothing.
    return int(events(EventKind::ProgressOpen).size());
}

void ScriptedUserInterface::showMessage(MessageKind kind, const QString &text)
{
    m_events.push_back({eventKindOf(kind), text});
}

bool ScriptedUserInterface::askYesNo(const QString &question)
{
    const Answer a = take(AnswerKind::YesNo, question);
    // The event is recorded only after take() succeeds, so a failed question leaves a failure
    // entry but no Question event.
    m_events.push_back({EventKind::Question, question, 0, a.yes});
    return a.yes;
}

void ScriptedUserInterface::openProgress()
{
    // A second open is a no-op, like a second close below, so unmatched extra calls record
    // nothing.
    if (m_progressOpen)
        return;
    m_progressOpen = true;
    m_events.push_back({EventKind::ProgressOpen, QString()});
}

void ScriptedUserInterface::setProgress(int percent)
{
    // Setting a position with no dialog open counts as a scripted failure and throws, so no
    // Progress event is recorded for it.
    if (!m_progressOpen)
        fail(QStringLiteral("progress %1 set while no progress dialog is shown").arg(percent));
    m_events.push_back({EventKind::Progress, QString(), percent});
}

void ScriptedUserInterface::closeProgress()
{
    if (!m_progressOpen)
        return;
    m_progressOpen = false;
    m_events.push_back({EventKind::ProgressClose, QString()});
}

QString ScriptedUserInterface::chooseFile(EventKind kind, const FileDialogRequest &request,
                                          int *chosenFilterIndex)
{
    const Answer a = take(AnswerKind::File, request.caption);
    // The event stores the returned name as text, the scripted filter index as value, whether a
    // file was chosen as answer and the caption as detail; e.g. answerFile("a.csv", 2) records
    // {OpenFile, "a.csv", 2, true, caption}.
    m_events.push_back({kind, a.text, a.filterIndex, !a.text.isEmpty(), request.caption});
    // The filter index is written only for a chosen file, so after a cancel the caller's variable
    // keeps its earlier value.
    if (chosenFilterIndex && !a.text.isEmpty())
        *chosenFilterIndex = a.filterIndex;
    return a.text;
}

QString ScriptedUserInterface::chooseOpenFile(const FileDialogRequest &request,
                                              int *chosenFilterIndex)
{
    return chooseFile(EventKind::OpenFile, request, chosenFilterIndex);
}

QString ScriptedUserInterface::chooseSaveFile(const FileDialogRequest &request,
                                              int *chosenFilterIndex)
{
    return chooseFile(EventKind::SaveFile, request, chosenFilterIndex);
}

QString ScriptedUserInterface::chooseFolder(const QString &caption, const QString &initialFolder)
{
    const Answer a = take(AnswerKind::Folder, caption);
    m_events.push_back({EventKind::Folder, a.text, 0, !a.text.isEmpty(), caption});
    return a.text;
}

void ScriptedUserInterface::setBusyCursor(bool busy)
{
    // The current state is kept for busyCursor(), and each change is also logged with value 1 for
    // on and 0 for off.
    m_busy = busy;
    m_events.push_back({EventKind::BusyCursor, QString(), busy ? 1 : 0});
}

void ScriptedUserInterface::setMainWindowEnabled(bool enabled)
{
    // As with the cursor: the state is kept for mainWindowEnabled() and each change is logged as 1
    // or 0.
    m_mainWindowEnabled = enabled;
    m_events.push_back({EventKind::MainWindow, QString(), enabled ? 1 : 0});
}

} // namespace tarix::ui
