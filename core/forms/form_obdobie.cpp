/*
 * Dialog for the payroll period: a month picked from twelve radio buttons and a year field that is
 * locked once the year has its own folder. The constructor loads the current period from the data
 * module. "O&K" checks the entry, hands it to confirmPeriod, and closes only when that does not
 * throw. The window has no close button and reject is empty, so Esc cannot close it; done applies
 * the exemption filter after every close.
 */
#include "core/forms/form_obdobie.h"

#include "core/dm_main.h"
#include "core/firm_opening.h"
#include "core/period_rules.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tarix::core {

namespace {
// Indexed by month minus one; the button ids are the month numbers 1..12.
const char *const kMonthNames[] = {"Január", "Február", "Marec",     "Apríl",   "Máj",      "Jún",
                                "Júl",    "August",  "September", "Október", "November", "December"};
}

TFormObdobie::TFormObdobie(TDM &dm, const QString &programFolder, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_dm(dm), m_programFolder(programFolder)
{
    setObjectName(QStringLiteral("FormObdobie"));
    setWindowTitle(QStringLiteral("VÝBER"));
    setModal(true);

    auto *box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("RG_MESIAC"));
    auto *grid = new QGridLayout(box);
    m_months = new QButtonGroup(this);
    // Three columns, filled column by column.
    for (int m = 1; m <= 12; ++m) {
        auto *rb = new QRadioButton(QString::fromUtf8(kMonthNames[m - 1]), box);
        rb->setObjectName(QStringLiteral("Mesiac%1").arg(m));
        m_months->addButton(rb, m);
        // Row (m-1)%4, column (m-1)/4: March (m=3) goes to row 2, column 0; May (m=5) to row 0,
        // column 1; December to row 3, column 2.
        grid->addWidget(rb, (m - 1) % 4, (m - 1) / 4);
    }

    m_year = new QLineEdit(this);
    m_year->setObjectName(QStringLiteral("DBEdit1"));
    // Accepts whole numbers 1..9999, at most four digits.
    m_year->setValidator(new QIntValidator(1, 9999, m_year));
    m_year->setMaxLength(4);

    m_ok = new QPushButton(QStringLiteral("O&K"), this);
    m_ok->setObjectName(QStringLiteral("OKBtn"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &TFormObdobie::okClicked);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("VÝBER VÝPLATNÉHO OBDOBIA"), this));
    layout->addWidget(box);
    auto *row = new QHBoxLayout;
    row->addWidget(m_year);
    row->addStretch();
    row->addWidget(m_ok);
    layout->addLayout(row);

    loadPeriod();
}

// With no button checked this is -1, which okClicked treats as no choice.
int TFormObdobie::month() const { return m_months->checkedId(); }

void TFormObdobie::setMonth(int month)
{
    // A month outside 1..12 has no button and leaves the selection as it was.
    if (QAbstractButton *b = m_months->button(month))
        b->setChecked(true);
}

void TFormObdobie::loadPeriod()
{
    // The year loaded here is later passed to confirmPeriod together with the year typed.
    m_rememberedYear = m_dm.Aktualny_rok();
    m_rememberedMonth = m_dm.Aktualny_mesiac();
    setMonth(m_rememberedMonth);
    m_year->setText(QString::number(m_rememberedYear));
    // From 2005 on every year has its own folder: the year is chosen by opening it.
    const bool yearEditable = m_rememberedYear < kFirstYearWithOwnFolder;
    m_year->setEnabled(yearEditable);
    m_year->setStyleSheet(yearEditable ? QStringLiteral("background-color: #FFFFFF;")
                                      : QStringLiteral("background-color: #C0C0C0; color: #000000;"));
}

void TFormObdobie::okClicked()
{
    bool ok = false;
    const int year = m_year->text().toInt(&ok);
    // A non-numeric year or no checked month returns focus to the year field and keeps the dialog
    // open.
    if (!ok || month() < 1) {
        m_year->setFocus();
        return;
    }
    try {
        // If confirmPeriod throws, accept is never reached.
        confirmPeriod(m_dm, m_rememberedYear, year, month(), m_programFolder);
        accept();
    } catch (const std::exception &e) {
        // The user corrects the choice; the dialog stays open.
        showError(e);
    }
}

void TFormObdobie::done(int result)
{
    // The filter is applied after the base class has closed the dialog; an error is shown but the
    // dialog stays closed.
    QDialog::done(result);
    try {
        setPeriodExceptionFilter(m_dm);
    } catch (const std::exception &e) {
        showError(e);
    }
}

void runPeriodChoice(TDM &dm, const QString &programFolder, QWidget *parent)
{
    // exec blocks until "O&K" succeeds, since nothing else closes the dialog.
    TFormObdobie form(dm, programFolder, parent);
    form.exec();
}

} // namespace tarix::core
