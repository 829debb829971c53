/*
 * Edits the one statement contact row of the print-settings table through seven line edits. Each
 * edit is paired with its field name in m_fields, so showRecord, writeToRecord and setState all
 * walk the same list. The toolbar buttons drive the table's edit state: editRecord starts an edit,
 * confirmation writes the typed text back and posts, and ignoreEdit cancels. After each of these,
 * showRecord reloads the edits from the row and setState locks or unlocks them. An EMyError raised
 * by a button is shown as a message and does not leave the slot.
 */
#include "reports/forms/form_tla1.h"

#include "core/dm_main.h"
#include "core/helpers/dialogs.h"
#include "core/helpers/messages.h"
#include "platform/db/table.h"
#include "platform/errors.h"
#include "platform/format/clock.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarix::reports {

TFormTLA1::TFormTLA1(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormTLA1"));
    setWindowTitle(QStringLiteral("TARIX  - doplnkové údaje"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowState(Qt::WindowMaximized);

    auto *outer = new QVBoxLayout(this);
    auto *nav = new QHBoxLayout;
    const auto navButton = [this, nav](const QString &text, const QString &hint) {
        auto *b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(hint);
        nav->addWidget(b);
        return b;
    };
    m_editButton = navButton(QStringLiteral("Oprava"), QStringLiteral("Oprava záznamu"));
    m_postButton = navButton(QStringLiteral("Potvrdiť"), QStringLiteral("Potrvdenie zmien"));
    m_cancelButton = navButton(QStringLiteral("Zrušiť"), QStringLiteral("Ignorovanie zmien"));
    nav->addStretch();
    outer->addLayout(nav);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto *box = new QWidget;
    box->setAutoFillBackground(true);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Window, QColor(0xc0, 0xc0, 0xc0));
    box->setPalette(pal);
    auto *form = new QFormLayout(box);
    // Each edit's maximum length keeps typed text within the field's width. Rows are added to the
    // form in the order the edits are created. The field name is a string literal, so the pointer
    // kept in m_fields stays valid for the dialog's whole life.
    const auto edit = [&](const QString &caption, const char *field, int length) {
        auto *e = new QLineEdit(box);
        e->setObjectName(QString::fromLatin1(field));
        e->setMaxLength(length);
        form->addRow(new QLabel(caption, box), e);
        m_fields.push_back({e, field});
        return e;
    };
    m_compiledByEdit = edit(QStringLiteral("Výkaz zostavil (meno)"), "VYKAZ_ZOSTAVIL", 60);
    m_phoneEdit = edit(QStringLiteral("Telefón"), "TELEFON", 20);
    m_faxEdit = edit(QStringLiteral("Fax"), "FAX", 20);
    m_mailEdit = edit(QStringLiteral("Mail"), "MAIL", 30);
    m_contactPersonEdit = edit(QStringLiteral("Kontaktná osoba (miesto)"), "KONTAKTNA_OSOBA", 60);
    m_dateEdit = edit(QStringLiteral("Dňa"), "DEN", 10);
    m_placeEdit = edit(QStringLiteral("Miesto"), "MIESTO", 20);
    scroll->setWidget(box);
    outer->addWidget(scroll);

    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    outer->addLayout(buttons);

    // Wraps a member action so that an EMyError it raises is shown by Sprava_chyba and the dialog
    // stays usable. Exceptions of other types are not caught here.
    const auto guarded = [this](void (TFormTLA1::*action)()) {
        return [this, action] {
            try {
                (this->*action)();
            } catch (const EMyError &e) {
                MyConsts::Sprava_chyba(e.text());
            }
        };
    };
    connect(m_editButton, &QToolButton::clicked, this, guarded(&TFormTLA1::editRecord));
    connect(m_postButton, &QToolButton::clicked, this, guarded(&TFormTLA1::confirmation));
    connect(m_cancelButton, &QToolButton::clicked, this, guarded(&TFormTLA1::ignoreEdit));
    connect(Button1, &QPushButton::clicked, this, guarded(&TFormTLA1::confirmEdit));

    // A row without a date gets today's, already posted.
    db::Table &t = printSettingsTable();
    // The table is opened first, so the emptiness and DEN checks below read a live table.
    if (!t.isActive())
        t.open();
    // An empty table is left alone, so there is no row to date. Posting at once saves the date
    // even if the user never presses Oprava.
    if (!t.isEmpty() && t.fieldByName(QStringLiteral("DEN")).asString().isEmpty()) {
        t.edit();
        t.fieldByName(QStringLiteral("DEN")).setAsDate(fmt::today());
        t.post();
    }
    showRecord();
    setState();
}

TFormTLA1::~TFormTLA1()
{
    db::Table &t = printSettingsTable();
    // A pending edit is cancelled so that an unposted change does not stay open on the shared
    // table after the dialog is gone.
    if (t.isEditing())
        t.cancel();
}

db::Table &TFormTLA1::printSettingsTable() const
{
    // The table belongs to the data module returned by core::DM(), not to this dialog, which only
    // borrows it.
    return core::DM().TTLA_;
}

void TFormTLA1::showRecord()
{
    db::Table &t = printSettingsTable();
    // Without an active table that has a row, every edit is cleared rather than read.
    const bool row = t.isActive() && !t.isEmpty();
    for (const Pole &p : m_fields)
        p.edit->setText(row ? t.fieldByName(QString::fromLatin1(p.field)).text() : QString());
}

void TFormTLA1::writeToRecord()
{
    db::Table &t = printSettingsTable();
    for (const Pole &p : m_fields) {
        db::Field &f = t.fieldByName(QString::fromLatin1(p.field));
        // Only fields whose text differs from the edit are set, so untouched fields keep their
        // stored text exactly.
        if (p.edit->text() != f.text())
            f.setText(p.edit->text());
    }
}

void TFormTLA1::setState()
{
    const bool editing = printSettingsTable().isEditing();
    for (const Pole &p : m_fields)
        p.edit->setReadOnly(!editing);
    // Oprava is offered only outside an edit and only when there is a row. Potvrdiť and Zrušiť are
    // offered only during an edit. Outside an edit the edits are read-only, so what they show
    // cannot drift from the row.
    m_editButton->setEnabled(!editing && printSettingsTable().isActive() && !printSettingsTable().isEmpty());
    m_postButton->setEnabled(editing);
    m_cancelButton->setEnabled(editing);
}

void TFormTLA1::editRecord()
{
    printSettingsTable().edit();
    setState();
}

void TFormTLA1::confirmation()
{
    db::Table &t = printSettingsTable();
    // Without an edit in progress there is nothing to post, so the call does nothing.
    if (!t.isEditing())
        return;
    // The typed text must reach the row before post. showRecord afterwards shows the row as it was
    // stored.
    writeToRecord();
    t.post();
    showRecord();
    setState();
}

void TFormTLA1::ignoreEdit()
{
    db::Table &t = printSettingsTable();
    if (t.isEditing())
        t.cancel();
    showRecord();
    setState();
}

void TFormTLA1::confirmEdit()
{
    // While the row is being edited, OK raises 65199. guarded shows it as a message and the dialog
    // stays open until the edit is posted or cancelled.
    if (printSettingsTable().isEditing())
        throw EMyError(Msg(65199));
    accept();
}

void TFormTLA1::reject()
{
    // Closing by the window discards a pending edit.
    ignoreEdit();
    // ignoreEdit has already cancelled any pending edit, so the window closes with the row as it
    // was last posted.
    QDialog::reject();
}

} // namespace tarix::reports
