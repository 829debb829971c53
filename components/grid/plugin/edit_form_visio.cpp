// The visios that edit their field in a form over the cell: TEditFormVisio with the form's
// editor, TEditFormSBVisio with a speed button beside it.
#include "components/grid/plugin/custom_visio.h"

#include "platform/db/dataset.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QToolButton>

namespace tarix::grid {

// ---- TEditFormVisio --------------------------------------------------------------------------

// The edit form of a visio: its editor's keys reach the visio before the form's own handling.
template <class Form>
class RoutedForm : public Form {
public:
    RoutedForm(QWidget *owner, TEditFormVisio &visio) : Form(owner, visio), m_owner(visio) {}

protected:
    bool formKeyDown(QKeyEvent &event) override;

private:
    TEditFormVisio &m_owner;
};

class VisioEditForm {
public:
    static bool keyDown(TEditFormVisio &visio, QKeyEvent &event) { return visio.editorKeyDown(event); }
};

template <class Form>
bool RoutedForm<Form>::formKeyDown(QKeyEvent &event)
{
    // The visio sees each key first; the form's own handling runs only for keys the visio leaves
    // unhandled.
    if (VisioEditForm::keyDown(m_owner, event))
        return true;
    return Form::formKeyDown(event);
}

TEditFormVisio::~TEditFormVisio()
{
    delete m_form.data();
}

void TEditFormVisio::BeforeReplace()
{
    // The form is dropped before the visio is replaced.
    delete m_form.data();
}

TVFStandard *TEditFormVisio::createForm(QWidget *owner)
{
    // TEditFormSBVisio overrides this to build the form with a speed button, so doActivate creates
    // whichever form the class needs.
    return new RoutedForm<TVFStandard>(owner, *this);
}

QString TEditFormVisio::startText() const
{
    return visioField() ? visioField()->text() : QString();
}

void TEditFormVisio::prepareForm()
{
    TMaskEditPlus &edit = m_form->maskEdit();
    edit.setFont(SectionAttr().font());
    // The edit parameters may be either kind: standard ones bring the mask and case, speed-button
    // ones bring word wrap, which also makes the editor multi-line.
    const auto *sb = dynamic_cast<const TEditFormSBParams *>(&EditParams());
    if (const auto *std = dynamic_cast<const TStandardEditParams *>(&EditParams())) {
        edit.setEditMask(std->EditMask);
        edit.setCharCaseEx(std->CharCaseEx);
    }
    if (sb) {
        edit.setWordWrap(sb->WordWrap);
        edit.setMultiLine(sb->WordWrap);
    } else {
        edit.setMultiLine(false);
    }
}

bool TEditFormVisio::doActivate(int activationType, const QString &key)
{
    // The form is created on first activation and reused afterwards.
    if (!m_form)
        m_form = createForm(Grid()->widget());
    prepareForm();
    m_initialText = startText();
    m_form->maskEdit().setText(m_initialText);
    // The whole start text is selected, so typing begins a new value rather than appending to it.
    m_form->maskEdit().setSelection(0, m_initialText.size());
    m_form->placeOverCell();
    m_form->show();
    m_form->maskEdit().setFocus();
    // The form is shown and focused before the character is sent, so it lands in the editor over
    // the selected start text.
    if (activationType == ActivatedByChar && !key.isEmpty()) {
        // The typed character starts the text.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
        QCoreApplication::sendEvent(m_form->maskEdit().editor(), &press);
    }
    return true;
}

QString TEditFormVisio::EditText() const
{
    // Outside editing there is no editor text.
    if (!isEditing() || !m_form)
        return {};
    return m_form->maskEdit().Text();
}

void TEditFormVisio::setEditText(const QString &text)
{
    if (!isEditing() || !m_form)
        RaiseGridPlugInError(QStringLiteral("Unable to set \"EditText\" value. Visio not in edit mode"),
                             designerClassName(), QStringLiteral("SetEditText"));
    m_form->maskEdit().setText(text);
}

bool TEditFormVisio::writeFieldText(const QString &text)
{
    db::Field *field = visioField();
    if (!field)
        return false;
    db::DataSet &ds = field->dataSet();
    // The dataset is put into edit state only when it is not in it already.
    if (!ds.isEditing())
        ds.edit();
    field->setText(text);
    return true;
}

bool TEditFormVisio::postValue(bool canIgnore)
{
    const QString text = m_form->maskEdit().Text();
    // Unchanged text counts as posted without touching the field or the dataset.
    if (text == m_initialText)
        return true;
    return writeFieldText(text);
}

void TEditFormVisio::endEdit(bool post)
{
    if (!isEditing())
        return;
    if (post) {
        bool ok = false;
        try {
            ok = postValue(false);
        } catch (...) {
            // A value the field refuses: the editing ends as a cancel, the error goes on.
            formClosing();
            if (m_form)
                m_form->hide();
            setEditing(false);
            if (AfterCancel)
                AfterCancel(*this);
            throw;
        }
        // No field to write to turns the post into a cancel, so AfterCancel fires, not AfterPost.
        if (!ok)
            post = false;
    }
    // formClosing runs before the form hides, so a drop-down list goes away with it. Editing is
    // switched off before the callbacks, so handlers see a visio that is no longer editing.
    formClosing();
    if (m_form)
        m_form->hide();
    setEditing(false);
    Invalidate();
    if (post && AfterPost)
        AfterPost(*this);
    if (!post && AfterCancel)
        AfterCancel(*this);
}

bool TEditFormVisio::editorKeyDown(QKeyEvent &event)
{
    // A multi-line editor keeps Up and Down inside its text but on its first and last line,
    // and Enter without Shift; the single-line editor's keys are the form's.
    TMaskEditPlus &edit = m_form->maskEdit();
    if (!edit.multiLine() || (event.modifiers() & (Qt::AltModifier | Qt::ControlModifier)))
        return false;
    HostGrid &grid = *Grid();
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (event.modifiers() & Qt::ShiftModifier)
            return false;
        // Returning true here keeps the key from the form's own handling.
        grid.post(*this);
        return true;
    case Qt::Key_Up:
        if (edit.caretLine() > 0)
            return false;
        grid.moveRow(-1);
        return true;
    case Qt::Key_Down:
        if (edit.caretLine() < edit.lineCount() - 1)
            return false;
        grid.moveRow(1);
        return true;
    default: return false;
    }
}

// ---- TEditFormSBVisio ------------------------------------------------------------------------

TVFStandard *TEditFormSBVisio::createForm(QWidget *owner)
{
    auto *form = new RoutedForm<TVFStandardSB>(owner, *this);
    // The form is the connection's context object, so the connection ends when the form is
    // deleted.
    QObject::connect(&form->speedButton(), &QToolButton::clicked, form, [this] { pressButton(); });
    return form;
}

void TEditFormSBVisio::prepareForm()
{
    TEditFormVisio::prepareForm();
    // Both casts rely on this visio's own createForm having built a TVFStandardSB and on its
    // parameters being TEditFormSBParams.
    auto *form = static_cast<TVFStandardSB *>(editForm());
    const auto &params = static_cast<const TEditFormSBParams &>(EditParams());
    const TButtonParams &b = params.ButtonParams;
    QToolButton &sb = form->speedButton();
    if (!params.EnableButton || !b.Visible) {
        sb.hide();
        return;
    }
    sb.setIcon(QIcon(b.Glyph));
    sb.setAutoRaise(b.Flat);
    // A zero or negative size falls back to the glyph plus 6: a 16x16 glyph gives a 22x22 button.
    const int w = b.Width > 0 ? b.Width : b.Glyph.width() + 6;
    const int h = b.Height > 0 ? b.Height : b.Glyph.height() + 6;
    sb.setFixedWidth(w);
    if (b.Align == ButtonAlign::sbaClient)
        sb.setMaximumHeight(QWIDGETSIZE_MAX);
    else
        sb.setFixedHeight(h);
    Qt::Alignment a = Qt::AlignVCenter;
    if (b.Align == ButtonAlign::sbaTop)
        a = Qt::AlignTop;
    else if (b.Align == ButtonAlign::sbaBottom)
        a = Qt::AlignBottom;
    form->layout()->setAlignment(&sb, a);
    sb.show();
}

void TEditFormSBVisio::pressButton()
{
    // A speed-button handler wins over the general button handler; with neither bound, the visio's
    // own buttonAction runs.
    if (OnSpeedButtonClick)
        OnSpeedButtonClick(*this);
    else if (OnButtonClick)
        OnButtonClick(*this);
    else
        buttonAction();
}

bool TEditFormSBVisio::editorKeyDown(QKeyEvent &event)
{
    const auto &params = static_cast<const TEditFormSBParams &>(EditParams());
    // The shortcut is checked before the base routing and only for an enabled, visible button, so
    // a hidden button's shortcut reaches the editor.
    if (params.EnableButton && params.ButtonParams.Visible
        && matchesShortCut(params.ButtonParams.ShortCut, event.key(), event.modifiers())) {
        pressButton();
        return true;
    }
    return TEditFormVisio::editorKeyDown(event);
}

} // namespace tarix::grid
