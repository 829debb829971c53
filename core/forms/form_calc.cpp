/*
 * A calculator dialog that the program keeps as one shared instance, reached through
 * createFormCalc and formCalc. Button clicks and key presses are turned into one character and go
 * through CalcKey. CalcKey sends the character to enterDigit, eraseLastDigit or applyOperator. The
 * display label's text is the current number, and displayValue parses it back. m_status decides
 * whether the next digit starts a new number (kFirst) or extends the shown one (kValid), and
 * kError blocks everything except clear. m_operator and m_operand hold the pending operation, and
 * m_memory backs the MC, MR, MS and M+ buttons.
 */
#include "core/forms/form_calc.h"

#include "platform/format/format.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace tarix::core {

namespace {

// In the error state displayValue returns 0 without parsing this text.
const QString kErrorText = QStringLiteral("Chyba");

// "=" counts as an operator so that it finishes the pending calculation through applyOperator.
bool isOperator(QChar key)
{
    return key == u'+' || key == u'-' || key == u'*' || key == u'/' || key == u'%' ||
           key == u'=';
}

// The QPointer resets to null when the dialog is deleted, so createFormCalc then builds a new one.
QPointer<TFormCalc> &theCalculator()
{
    static QPointer<TFormCalc> calc;
    return calc;
}

} // namespace

TFormCalc::TFormCalc(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormCalc"));
    setWindowTitle(QStringLiteral("Kalkulačka"));

    m_display = new QLabel(QStringLiteral("0"), this);
    m_display->setObjectName(QStringLiteral("DisplayLabel"));
    m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_display->setFrameShape(QFrame::Panel);
    m_display->setFrameShadow(QFrame::Sunken);
    m_display->setMinimumWidth(220);
    QFont mono = m_display->font();
    mono.setStyleHint(QFont::Monospace);
    m_display->setFont(mono);

    m_memoryLabel = new QLabel(QString(), this);
    m_memoryLabel->setObjectName(QStringLiteral("MemoryLabel"));
    m_memoryLabel->setAlignment(Qt::AlignCenter);
    m_memoryLabel->setFrameShape(QFrame::Panel);
    m_memoryLabel->setFrameShadow(QFrame::Sunken);
    m_memoryLabel->setFixedWidth(28);

    auto *top = new QHBoxLayout;
    top->addWidget(m_memoryLabel);
    top->addWidget(m_display, 1);

    auto *grid = new QGridLayout;
    // Back spans columns 1–3 and C spans columns 4–5, which leaves column 0 of row 0 empty.
    grid->addWidget(addButton(QStringLiteral("Back"), QStringLiteral("BtnBack")), 0, 1, 1, 3);
    grid->addWidget(addButton(QStringLiteral("C"), QStringLiteral("BtnClear")), 0, 4, 1, 2);

    struct Cell {
        const char16_t *caption;
        const char *name;
        int row, column;
    };
    // addButton chooses each button's action from its caption, so these captions must match the
    // strings compared there. The second field becomes the button's object name.
    static const Cell cells[] = {
        {u"MC", "BtnMC", 1, 0},  {u"7", "Btn7", 1, 1},      {u"8", "Btn8", 1, 2},
        {u"9", "Btn9", 1, 3},    {u"/", "BtnDiv", 1, 4},    {u"sqrt", "BtnSqrt", 1, 5},
        {u"MR", "BtnMR", 2, 0},  {u"4", "Btn4", 2, 1},      {u"5", "Btn5", 2, 2},
        {u"6", "Btn6", 2, 3},    {u"*", "BtnMul", 2, 4},    {u"%", "BtnPercent", 2, 5},
        {u"MS", "BtnMS", 3, 0},  {u"1", "Btn1", 3, 1},      {u"2", "Btn2", 3, 2},
        {u"3", "Btn3", 3, 3},    {u"-", "BtnSub", 3, 4},    {u"1/x", "BtnRecip", 3, 5},
        {u"M+", "BtnMPlus", 4, 0}, {u"0", "Btn0", 4, 1},    {u"+/-", "BtnSign", 4, 2},
        {u",", "BtnDecimal", 4, 3}, {u"+", "BtnAdd", 4, 4}, {u"=", "BtnEquals", 4, 5},
    };
    for (const Cell &cell : cells) {
        const QString caption = QString::fromUtf16(cell.caption);
        grid->addWidget(addButton(caption, QString::fromLatin1(cell.name)), cell.row,
                        cell.column);
    }

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // OK and Cancel also go through addButton, so they never take focus and are never the default
    // button. Enter therefore stays "=".
    QPushButton *ok = addButton(QStringLiteral("OK"), QStringLiteral("OKButton"));
    QPushButton *cancel = addButton(QStringLiteral("Cancel"), QStringLiteral("CancelButton"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

QPushButton *TFormCalc::addButton(const QString &caption, const QString &name)
{
    auto *b = new QPushButton(caption, this);
    b->setObjectName(name);
    // The keyboard belongs to the calculator: Enter means "=" and Esc means "C", never
    // a click on a focused or default button or the closing of the window.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    b->setDefault(false);

    // Captions not named here feed CalcKey with a single character; for example "7" sends '7' and
    // "/" sends '/'.
    if (caption == QLatin1String("OK")) {
        connect(b, &QPushButton::clicked, this, &QDialog::accept);
    } else if (caption == QLatin1String("Cancel")) {
        connect(b, &QPushButton::clicked, this, &QDialog::reject);
    } else if (caption == QLatin1String("sqrt")) {
        connect(b, &QPushButton::clicked, this, &TFormCalc::squareRoot);
    } else if (caption == QLatin1String("1/x")) {
        connect(b, &QPushButton::clicked, this, &TFormCalc::reciprocal);
    } else if (caption == QLatin1String("MC")) {
        connect(b, &QPushButton::clicked, this, &TFormCalc::memoryClear);
    } else if (caption == QLatin1String("MR")) {
        connect(b, &QPushButton::clicked, this, &TFormCalc::memoryRecall);
    } else if (caption == QLatin1String("MS")) {
        connect(b, &QPushButton::clicked, this, &TFormCalc::memoryStore);
    } else if (caption == QLatin1String("M+")) {
        connect(b, &QPushButton::clicked, this, &TFormCalc::memoryAdd);
    } else {
        QChar key;
        if (caption == QLatin1String("Back"))
            key = kBack;
        else if (caption == QLatin1String("+/-"))
            key = kNegate;
        else
            key = caption.at(0); // a digit, ",", "C" or an operator
        connect(b, &QPushButton::clicked, this, [this, key] { CalcKey(key); });
    }
    return b;
}

QPushButton *TFormCalc::button(const QString &caption) const
{
    // Finds the first child button whose visible caption matches, or returns null if none does.
    const auto all = findChildren<QPushButton *>();
    for (QPushButton *b : all)
        if (b->text() == caption)
            return b;
    return nullptr;
}

QString TFormCalc::formatDisplay(double value)
{
    // The value is padded to 31 characters with 10 decimals, then trailing zeros are cut. For
    // example, 2.5 ends "2,5000000000" and becomes "2,5", and 3 loses its separator as well and
    // shows "3". The leading padding stays.
    QString text = fmt::format(u"%31.10f", {value});
    const qsizetype separator = text.indexOf(kDecimalSeparator);
    if (separator >= 0) {
        qsizetype end = text.size();
        while (end > separator + 1 && text.at(end - 1) == u'0')
            --end;
        if (end == separator + 1)
            --end;
        text.truncate(end);
    }
    return text;
}

QString TFormCalc::displayText() const { return m_display->text(); }

QString TFormCalc::memoryText() const { return m_memoryLabel->text(); }

double TFormCalc::displayValue() const
{
    if (m_status == kError)
        return 0;
    QString text = m_display->text().trimmed();
    text.replace(kDecimalSeparator, u'.');
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

void TFormCalc::setDisplayValue(double value)
{
    // An infinity or NaN turns the calculator into the error state instead of being shown.
    if (!std::isfinite(value)) {
        setError();
        return;
    }
    m_display->setText(formatDisplay(value));
}

void TFormCalc::setError()
{
    m_status = kError;
    m_display->setText(kErrorText);
}

void TFormCalc::CalcKey(QChar key)
{
    // Upper-casing lets letter keys match in either case.
    key = key.toUpper();
    if (m_status == kError && key != kClear)
        return;
    if (key == u'.')
        key = kDecimalSeparator;

    if (key.isDigit() || key == kDecimalSeparator) {
        enterDigit(key);
    } else if (key == kClear) {
        m_status = kFirst;
        m_display->setText(QStringLiteral("0"));
        // Resetting the operator to "=" makes the next operator just take the shown value, because
        // pendingResult returns the value unchanged for "=".
        m_operator = u'=';
    } else if (key == kNegate) {
        setDisplayValue(-displayValue());
    } else if (key == kBack) {
        eraseLastDigit();
    } else {
        if (key == kEnter)
            key = u'=';
        // Characters that are neither handled above nor operators are ignored.
        if (isOperator(key))
            applyOperator(key);
    }
}

void TFormCalc::enterDigit(QChar key)
{
    // The first digit after a result or an operator starts a new number instead of appending to
    // the shown one.
    if (m_status == kFirst) {
        m_status = kValid;
        m_display->setText(QStringLiteral("0"));
    }
    QString text = m_display->text();
    if (key == kDecimalSeparator) {
        if (!text.contains(kDecimalSeparator))
            m_display->setText(text + key);
        return;
    }
    // A lone "0" is replaced, not extended, so typing 7 gives "7" rather than "07"; trimming also
    // covers a padded result.
    if (text.trimmed() == QLatin1String("0"))
        text.clear();
    m_display->setText(text + key);
}

void TFormCalc::eraseLastDigit()
{
    // The blanks of a shown result do not count; whatever is left must still be a
    // number, so a lone sign becomes "0" as well.
    QString text = m_display->text().trimmed();
    // For example, "12" becomes "1", while "5" and "-5" both become "0".
    if (text.size() <= 1 || (text.size() == 2 && text.startsWith(u'-')))
        text = QStringLiteral("0");
    else
        text.chop(1);
    m_display->setText(text);
}

void TFormCalc::applyOperator(QChar key)
{
    // The calculation happens only after a number was entered. Two operators in a row just replace
    // the pending operator. For example, for 8 + 2 *, pressing * computes 8 + 2, shows 10, and
    // stores operator * with operand 10.
    if (m_status == kValid) {
        m_status = kFirst;
        const std::optional<double> value = pendingResult(key, displayValue());
        if (!value) {
            setError();
            return;
        }
        setDisplayValue(*value);
        // setDisplayValue may itself have switched to the error state on an infinite result.
        if (m_status == kError)
            return;
    }
    m_operator = key;
    // The operand is re-read from the display, so it is the shown, rounded value.
    m_operand = displayValue();
}

std::optional<double> TFormCalc::pendingResult(QChar key, double value) const
{
    // After + or −, % makes the value a percentage of the operand: 200 + 10 % gives 200·10·0.01 =
    // 20, then 220. After * or /, it only divides by 100: 200 * 10 % gives 200·0.1 = 20.
    if (key == u'%') {
        if (m_operator == u'+' || m_operator == u'-')
            value = m_operand * value * 0.01;
        else if (m_operator == u'*' || m_operator == u'/')
            value = value * 0.01;
    }
    if (m_operator == u'*')
        return m_operand * value;
    if (m_operator == u'+')
        return m_operand + value;
    if (m_operator == u'-')
        return m_operand - value;
    // Division by zero yields no value, which applyOperator turns into the error state.
    if (m_operator == u'/')
        return value == 0 ? std::nullopt : std::optional<double>(m_operand / value);
    // With "=" pending, the result is simply the entered value.
    return value;
}

void TFormCalc::squareRoot()
{
    if (m_status == kError)
        return;
    const double value = displayValue();
    // kFirst makes the next digit start a new number instead of extending the result.
    m_status = kFirst;
    if (value < 0)
        setError();
    else
        setDisplayValue(std::sqrt(value));
}

void TFormCalc::reciprocal()
{
    if (m_status == kError)
        return;
    const double value = displayValue();
    m_status = kFirst;
    if (value == 0)
        setError();
    else
        setDisplayValue(1 / value);
}

void TFormCalc::showMemoryIndicator()
{
    // "M" shows only while memory is non-zero, so storing 0 hides it.
    m_memoryLabel->setText(m_memory != 0 ? QStringLiteral("M") : QString());
}

void TFormCalc::memoryClear()
{
    if (m_status == kError)
        return;
    m_memory = 0;
    m_memoryLabel->clear();
}

void TFormCalc::memoryRecall()
{
    if (m_status == kError)
        return;
    // kValid makes the recalled value count as entered: a following operator uses it, and a
    // following digit appends to it.
    m_status = kValid;
    setDisplayValue(m_memory);
}

void TFormCalc::memoryStore()
{
    if (m_status == kError)
        return;
    m_memory = displayValue();
    showMemoryIndicator();
}

void TFormCalc::memoryAdd()
{
    if (m_status == kError)
        return;
    const double sum = m_memory + displayValue();
    // The memory stays unchanged when the sum overflows.
    if (!std::isfinite(sum)) {
        setError();
        return;
    }
    m_memory = sum;
    showMemoryIndicator();
}

void TFormCalc::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // *, +, − and / are taken only from the keypad; on other keys they fall through to QDialog.
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    QChar ch;
    // A digit key maps by offset; for example, Key_5 gives '0' + 5 = '5'.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        ch = QChar(u'0' + (key - Qt::Key_0));
    else if (key == Qt::Key_Backspace)
        ch = kBack;
    else if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Equal)
        ch = u'=';
    else if (key == Qt::Key_Escape)
        ch = kClear;
    else if (key == Qt::Key_Comma || key == Qt::Key_Period)
        ch = kDecimalSeparator;
    else if (keypad && key == Qt::Key_Asterisk)
        ch = u'*';
    else if (keypad && key == Qt::Key_Plus)
        ch = u'+';
    else if (keypad && key == Qt::Key_Minus)
        ch = u'-';
    else if (keypad && key == Qt::Key_Slash)
        ch = u'/';

    if (ch.isNull()) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Accepted keys go no further, so QDialog never acts on Enter or Esc.
    event->accept();
    CalcKey(ch);
}

// parent is used only when the instance is first created; later calls return the existing dialog.
TFormCalc *createFormCalc(QWidget *parent)
{
    QPointer<TFormCalc> &calc = theCalculator();
    if (!calc)
        calc = new TFormCalc(parent);
    return calc;
}

// Returns null until createFormCalc has run, or after the dialog is deleted.
TFormCalc *formCalc() { return theCalculator(); }

} // namespace tarix::core
