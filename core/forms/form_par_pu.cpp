/*
 * Asks for the type of a new bookkeeping line and the insurer's code. "O&K" passes both to
 * newPuLineParameters; an EMyError is shown and the dialog stays open, otherwise the built line is
 * kept and the dialog accepted. showParPu runs the dialog modally, and useParPuDialog registers it
 * through setPuLineDialog.
 */
#include "core/forms/form_par_pu.h"

#include "core/helpers/dialogs.h"
#include "platform/errors.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarix::core {

TFormParPU::TFormParPU(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormParPU"));
    setWindowTitle(QStringLiteral("PARAMETRE PRE NOVÝ RIADOK DO ČíSELNíKA"));

    m_cb1 = new QComboBox(this);
    m_cb1->setObjectName(QStringLiteral("CB1"));
    m_cb1->addItems(puLineTypeItems());
    m_cb1->setPlaceholderText(QStringLiteral("<Vyber typ riadku>"));
    // Index -1 with a placeholder means no type is preselected; if none is picked, -1 reaches
    // newPuLineParameters.
    m_cb1->setCurrentIndex(-1);

    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("edit_kod"));
    m_code->setMaxLength(3);

    m_ok = new QPushButton(QStringLiteral("O&K"), this);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Zrušiť"), this);
    connect(m_ok, &QPushButton::clicked, this, [this] { confirmLine(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(m_cb1);
    form->addRow(QStringLiteral("Kód poisťovne"), m_code);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

void TFormParPU::confirmLine()
{
    try {
        // A failure also clears any earlier choice, so chosenLine never keeps a stale line.
        m_chosenLine = newPuLineParameters(m_cb1->currentIndex(), m_code->text());
    } catch (const EMyError &e) {
        m_chosenLine.reset();
        MyConsts::Sprava_chyba(e.text());
        return;
    }
    accept();
}

void useParPuDialog() { setPuLineDialog(showParPu); }

std::optional<NewPuLine> showParPu()
{
    // The parent is the active window, which may be null.
    TFormParPU form(QApplication::activeWindow());
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    // Accepted comes only after a successful confirmLine, so the optional holds a line here.
    return form.chosenLine();
}

} // namespace tarix::core
