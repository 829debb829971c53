/*
 * Provides an editor widget that wraps either a `QLineEdit` (one line, with the edit mask
 * translated by `qtInputMask`) or a `QPlainTextEdit` (several lines, optional word wrap).
 * `recreate` rebuilds the inner widget whenever alignment, multi-line, word wrap or the mask
 * changes. Every text change reaches `processChange`. With text processing on, it applies
 * `applyCharCase`, lets `OnAcceptValue` change or refuse the text, then writes back the new text
 * or `m_accepted` and restores the selection. `m_accepted` and `m_acceptedModified` hold the last
 * accepted text and its modified flag. `m_processing` stops the write-back from re-entering. A
 * mask excludes both text processing and multiple lines.
 */
#include "components/grid/plugin/mask_edit_plus.h"

#include "platform/dbctrl/field_link.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>

namespace tarix::grid {

// Example: "hello world" gives "Hello world" under cxAsSentence and "Hello World" under
// cxCapLetters; cxAsSentence raises only the first letter of the whole text.
QString applyCharCase(CharCaseEx charCase, const QString &text)
{
    switch (charCase) {
    case CharCaseEx::cxNormal: return text;
    case CharCaseEx::cxUpper: return text.toUpper();
    case CharCaseEx::cxLower: return text.toLower();
    case CharCaseEx::cxAsSentence:
    case CharCaseEx::cxCapLetters: {
        QString out = text.toLower();
        bool first = true;
        for (qsizetype i = 0; i < out.size(); ++i) {
            const QChar c = out.at(i);
            if (c.isLetter()) {
                // Only a space starts a new word for cxCapLetters, so "o'neil-smith" gives
                // "O'neil-smith", and a letter after a tab or newline stays lower.
                if (first || (charCase == CharCaseEx::cxCapLetters && i > 0 && out.at(i - 1) == u' '))
                    out[i] = c.toUpper();
                first = false;
            }
        }
        return out;
    }
    }
    // Reached only for a value outside the enumerators.
    return text;
}

QString qtInputMask(const QString &editMask)
{
    if (editMask.isEmpty())
        return {};
    // The mask ends at the first unescaped ';'; the third field is the blank character.
    QString mask;
    QStringList fields;
    QString field;
    for (qsizetype i = 0; i < editMask.size(); ++i) {
        const QChar c = editMask.at(i);
        // An escaped pair is kept whole, backslash included, for the second loop; only in the
        // first field, as later fields are split on every ';'.
        if (c == u'\\' && i + 1 < editMask.size() && fields.isEmpty()) {
            field += c;
            field += editMask.at(++i);
        } else if (c == u';') {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    fields << field;
    const QString source = fields.value(0);
    // The blank is the first character of the third field, "_" when that field is missing or
    // empty.
    const QString blank = fields.size() > 2 && !fields.at(2).isEmpty() ? fields.at(2).left(1)
                                                                       : QStringLiteral("_");
    // Characters Qt's input mask treats specially; a literal among them needs a backslash.
    static const QString qtSpecial = QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}");
    for (qsizetype i = 0; i < source.size(); ++i) {
        const QChar c = source.at(i);
        switch (c.unicode()) {
        case u'L': mask += u'A'; break;
        case u'l': mask += u'a'; break;
        case u'A': mask += u'N'; break;
        case u'a': mask += u'n'; break;
        case u'C': mask += u'X'; break;
        case u'c': mask += u'x'; break;
        // Qt's 9 requires a digit and its 0 only permits one, hence the swap.
        case u'0': mask += u'9'; break;
        case u'9': mask += u'0'; break;
        case u'#': mask += u'#'; break;
        case u'!': break;
        case u'>':
            mask += u'>';
            break;
        case u'<':
            // A "<>" pair becomes Qt's case-off switch; a lone '<' or '>' passes on as Qt's lower
            // or upper switch.
            if (i + 1 < source.size() && source.at(i + 1) == u'>') {
                mask += u'!';
                ++i;
            } else {
                mask += u'<';
            }
            break;
        case u'\\':
            // An escaped character is re-escaped only when Qt would read it as special; a trailing
            // lone backslash is dropped.
            if (i + 1 < source.size()) {
                const QChar next = source.at(++i);
                if (qtSpecial.contains(next))
                    mask += u'\\';
                mask += next;
            }
            break;
        default:
            if (qtSpecial.contains(c))
                mask += u'\\';
            mask += c;
            break;
        }
    }
    // Example: "000-00;1;*" splits into "000-00", "1" and "*" and gives "999-99;*".
    return mask + u';' + blank;
}

TMaskEditPlus::TMaskEditPlus(QWidget *parent) : QWidget(parent)
{
    // Zero margins let the inner editor fill the widget.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    recreate();
}

void TMaskEditPlus::recreate()
{
    // Like the original's window re-creation: the text stays, the editor is made anew.
    const QString text = m_editor ? rawText() : QString();
    // Deleting the old editor also drops its connections. The two typed pointers are cleared so
    // the accessors below never reach it.
    delete m_editor;
    m_line = nullptr;
    m_plain = nullptr;
    if (m_multiLine) {
        m_plain = new QPlainTextEdit(this);
        m_plain->setLineWrapMode(m_wordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        // Tab moves focus instead of inserting a tab character.
        m_plain->setTabChangesFocus(true);
        m_plain->setReadOnly(m_readOnly);
        // The carried text is set before `textChanged` is connected, so rebuilding does not run
        // `processChange`.
        m_plain->setPlainText(text);
        QTextOption option = m_plain->document()->defaultTextOption();
        option.setAlignment(m_alignment);
        m_plain->document()->setDefaultTextOption(option);
        connect(m_plain, &QPlainTextEdit::textChanged, this, &TMaskEditPlus::processChange);
        m_editor = m_plain;
    } else {
        m_line = new QLineEdit(this);
        m_line->setFrame(false);
        m_line->setAlignment(m_alignment);
        m_line->setReadOnly(m_readOnly);
        // The mask is set before the text, so the carried text is fitted to the mask.
        m_line->setInputMask(qtInputMask(m_editMask));
        m_line->setText(text);
        connect(m_line, &QLineEdit::textChanged, this, &TMaskEditPlus::processChange);
        m_editor = m_line;
    }
    layout()->addWidget(m_editor);
    setFocusProxy(m_editor);
    // Owners holding the old editor pointer must take the new one from this signal.
    emit editorRecreated(m_editor);
}

bool TMaskEditPlus::editorModified() const
{
    return m_plain ? m_plain->document()->isModified() : m_line->isModified();
}

void TMaskEditPlus::setEditorModified(bool modified)
{
    if (m_plain)
        m_plain->document()->setModified(modified);
    else
        m_line->setModified(modified);
}

QString TMaskEditPlus::rawText() const
{
    return m_plain ? m_plain->toPlainText() : m_line->text();
}

QString TMaskEditPlus::Text() const
{
    return rawText();
}

void TMaskEditPlus::setText(const QString &text)
{
    // A text set by the program goes through the same processing as a typed one; nobody
    // typed it, so it is not modified.
    writeText(text);
    // With processing on, `writeText` already ran `processChange`, which keeps `m_accepted`
    // itself.
    if (!m_textProcessing)
        m_accepted = rawText();
    if (rawText() == m_accepted)
        m_acceptedModified = false;
    // Setting the text cleared the editor's flag; this restores the flag the accepted text
    // carries, false when the editor shows it.
    setEditorModified(m_acceptedModified);
}

void TMaskEditPlus::writeText(const QString &text)
{
    if (m_plain)
        m_plain->setPlainText(text);
    else
        m_line->setText(text);
}

void TMaskEditPlus::setAlignment(Qt::Alignment value)
{
    if (value == m_alignment)
        return;
    m_alignment = value;
    recreate();
}

void TMaskEditPlus::setMultiLine(bool value)
{
    if (value == m_multiLine)
        return;
    // A mask applies only to the single-line editor.
    if (value)
        m_editMask.clear();
    m_multiLine = value;
    recreate();
}

void TMaskEditPlus::setWordWrap(bool value)
{
    if (value == m_wordWrap)
        return;
    m_wordWrap = value;
    recreate();
}

void TMaskEditPlus::setTextProcessing(bool value)
{
    if (value && !m_editMask.isEmpty()) {
        m_editMask.clear();
        recreate();
    }
    m_textProcessing = value;
}

void TMaskEditPlus::setEditMask(const QString &mask)
{
    m_editMask = mask;
    // The mask's setter writes `m_multiLine` directly, so the `recreate` below builds a line edit;
    // an empty mask also rebuilds.
    if (!mask.isEmpty()) {
        m_textProcessing = false;
        m_multiLine = false;
    }
    recreate();
}

void TMaskEditPlus::setReadOnly(bool value)
{
    m_readOnly = value;
    // Read-only changes in place, without rebuilding.
    if (m_plain)
        m_plain->setReadOnly(value);
    else
        m_line->setReadOnly(value);
}

int TMaskEditPlus::caretLine() const
{
    return m_plain ? m_plain->textCursor().blockNumber() : 0;
}

int TMaskEditPlus::lineCount() const
{
    return m_plain ? m_plain->document()->blockCount() : 1;
}

int TMaskEditPlus::selectionStart() const
{
    if (m_plain)
        return m_plain->textCursor().selectionStart();
    // `QLineEdit` reports -1 with no selection, hence the caret position instead.
    return m_line->hasSelectedText() ? m_line->selectionStart() : m_line->cursorPosition();
}

int TMaskEditPlus::selectionEnd() const
{
    if (m_plain)
        return m_plain->textCursor().selectionEnd();
    return m_line->hasSelectedText() ? m_line->selectionEnd() : m_line->cursorPosition();
}

void TMaskEditPlus::setSelection(int start, int end)
{
    const int size = int(rawText().size());
    // Both ends are clamped to the text length; in the line edit a start after the end gives a
    // negative length, which Qt selects backwards.
    start = std::clamp(start, 0, size);
    end = std::clamp(end, 0, size);
    if (m_plain) {
        QTextCursor cursor = m_plain->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        m_plain->setTextCursor(cursor);
        m_plain->ensureCursorVisible();
    } else {
        m_line->setSelection(start, end - start);
    }
}

void TMaskEditPlus::processChange()
{
    // Guards against the `textChanged` that the write-back below raises.
    if (m_processing)
        return;
    if (!m_textProcessing) {
        emit textChanged();
        return;
    }
    m_processing = true;
    // The selection is read before any write so it can be restored afterwards, as moved by the
    // callback.
    QString text = applyCharCase(m_charCase, rawText());
    int selStart = selectionStart();
    int selEnd = selectionEnd();
    bool accept = true;
    // A callback that fails refuses the text (its message is shown); nothing of it reaches
    // the event loop.
    if (OnAcceptValue
        && !dbctrl::runReported([&] { OnAcceptValue(*this, text, m_accepted, selStart, selEnd, accept); }))
        accept = false;
    // Writing the text back clears the editor's modified flag; the flag goes with the text:
    // an accepted text keeps the flag its change left, a refused one brings back the flag of
    // the text accepted before.
    const bool modified = editorModified();
    if (accept) {
        m_accepted = text;
        m_acceptedModified = modified;
        // Writing only on a real change leaves the editor's caret and undo history alone when the
        // callback kept the text.
        if (text != rawText())
            writeText(text);
        setEditorModified(modified);
    } else {
        writeText(m_accepted);
        setEditorModified(m_acceptedModified);
    }
    setSelection(selStart, selEnd);
    m_processing = false;
    // Listeners are told after the guard is lifted, whether the text was accepted or refused.
    emit textChanged();
}

} // namespace tarix::grid
