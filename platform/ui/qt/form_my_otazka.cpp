/*
 * A yes/no question dialog that splits its text into a scrolling memo of everything before the
 * last line and a wrapped label holding that last line, then sizes itself to fit within the
 * screen's free area. The constructor builds the widgets and calls sizeToText once, with the memo
 * hidden. setQuestion stores the text, fills both parts and sizes the dialog again. ask centres
 * the dialog and runs it modally, and the buttons' results decide its answer.
 */
#include "platform/ui/qt/form_my_otazka.h"

#include "platform/ui/display_text.h"
#include "platform/ui/qt/window_fit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tarix::ui {

namespace {

// The width a question's prose wraps at, and the widest a box grows for the lines of a
// list before they wrap too.
constexpr int kProseWidth = 420;
// The memo's width is its widest line, but never below kProseWidth and never above the lesser of
// this value and the screen's room. A 900-pixel line in a 1200-pixel room gets 720, and wraps
// beyond that.
constexpr int kWidestText = 720;

} // namespace

TFormMyOtazka::TFormMyOtazka(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FormMyOtazka"));
    setWindowTitle(QStringLiteral("Otázka"));
    setModal(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    const QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this);
    Image1->setPixmap(icon.pixmap(32, 32));
    Image1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    StaticText1 = new QTextEdit(this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setReadOnly(true);
    StaticText1->setAcceptRichText(false);
    StaticText1->setFocusPolicy(Qt::NoFocus);
    StaticText1->setFrameShape(QFrame::NoFrame);
    StaticText1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The memo's base takes the button colour, so it reads as part of the dialog rather than as an
    // input field.
    QPalette pal = StaticText1->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    StaticText1->setPalette(pal);

    questionLine = new QLabel(this);
    questionLine->setObjectName(QStringLiteral("QuestionLine"));
    questionLine->setTextFormat(Qt::PlainText);
    questionLine->setWordWrap(true);
    questionLine->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    questionLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // In line with the memo's text above it.
    const int margin = int(StaticText1->document()->documentMargin());
    questionLine->setContentsMargins(margin, 0, margin, 0);

    BitBtn1 = new QPushButton(QStringLiteral("&Ano"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Not auto-default: the Enter key must keep answering no even after the focus
    // moved over this button.
    BitBtn1->setAutoDefault(false);
    BitBtn2 = new QPushButton(QStringLiteral("&Nie"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(true);
    BitBtn2->setDefault(true);

    // exec returns these codes, and ask tests only for kResultYes, so every other way of ending
    // the dialog means no.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(kResultYes); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(kResultNo); });

    auto *text = new QVBoxLayout;
    text->addWidget(StaticText1, 1);
    text->addWidget(questionLine);
    auto *top = new QHBoxLayout;
    top->addWidget(Image1, 0, Qt::AlignTop);
    top->addLayout(text, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    // Tab goes from the default "&Nie" to "&Ano", matching the focus set just below.
    setTabOrder(BitBtn2, BitBtn1);
    BitBtn2->setFocus();
    // The memo stays hidden until setQuestion gives it text, so the first sizing is for the
    // question line alone.
    StaticText1->hide();
    sizeToText();
}

void TFormMyOtazka::setQuestion(const QString &text)
{
    m_question = lineBreaksForDisplay(text);
    // The question is the last line; what comes before it goes into the memo.
    QString shown = m_question;
    // Trailing line breaks are dropped first, so a text ending in a newline still has a question.
    // For "A\nB\n\nQ?\n", shown becomes "A\nB\n\nQ?" and split is 4. That leaves "A\nB\n" before
    // the question, which trims to "A\nB", with "Q?" as the question. With no line break, split is
    // -1, the memo stays hidden and the whole text becomes the question.
    while (shown.endsWith(u'\n'))
        shown.chop(1);
    const qsizetype split = shown.lastIndexOf(u'\n');
    QString before = split < 0 ? QString() : shown.left(split);
    while (before.endsWith(u'\n'))
        before.chop(1);
    StaticText1->setPlainText(before);
    StaticText1->setVisible(!before.isEmpty());
    questionLine->setText(shown.mid(split + 1));
    sizeToText();
}

QString TFormMyOtazka::question() const
{
    return m_question;
}

void TFormMyOtazka::sizeToText()
{
    const QRect room = windowRoom(this);
    QLayout *outer = layout();
    const QMargins margins = outer->contentsMargins();
    // A negative spacing means the style's default, which counts as zero in this arithmetic.
    const int spacing = std::max(0, outer->spacing());
    const int iconColumn = Image1->sizeHint().width() + spacing;
    // Even on a narrow screen the text area is never made narrower than kProseWidth, which also
    // keeps the clamp's upper bound at or above its lower bound.
    const int roomForText = std::max(kProseWidth, room.width() - margins.left() - margins.right() - iconColumn);

    // The memo is as wide as its longest line (a list's line is not wrapped while the box may grow).
    const int memoChrome = 2 * StaticText1->frameWidth() + int(2 * StaticText1->document()->documentMargin())
                           + StaticText1->verticalScrollBar()->sizeHint().width();
    int widest = 0;
    if (StaticText1->isVisibleTo(this)) {
        const QFontMetrics metrics(StaticText1->font());
        for (const QString &line : StaticText1->toPlainText().split(u'\n'))
            widest = std::max(widest, metrics.horizontalAdvance(line) + memoChrome);
    }
    const int textWidth = std::clamp(widest, kProseWidth, std::min(kWidestText, roomForText));

    // A label that reports no height-for-width (-1) counts as zero.
    const int questionHeight = std::max(0, questionLine->heightForWidth(textWidth));
    questionLine->setFixedSize(textWidth, questionHeight);
    const int buttonsHeight = std::max(BitBtn1->sizeHint().height(), BitBtn2->sizeHint().height());
    // The two spacings are the gap between the memo and the question and the gap above the
    // buttons.
    const int fixedHeight = margins.top() + margins.bottom() + questionHeight + 2 * spacing + buttonsHeight;
    if (StaticText1->isVisibleTo(this)) {
        // As tall as its lines, as far as the screen lets it; the rest scrolls.
        const int margin = int(std::ceil(StaticText1->document()->documentMargin()));
        const int lineWidth = textWidth - memoChrome;
        const QRect lines = StaticText1->fontMetrics().boundingRect(QRect(0, 0, lineWidth, QWIDGETSIZE_MAX),
                                                                    Qt::TextWordWrap, StaticText1->toPlainText());
        const int wanted = lines.height() + 2 * margin + 2 * StaticText1->frameWidth();
        const int least = 3 * StaticText1->fontMetrics().lineSpacing();
        // The memo fits its wrapped lines when the screen allows it. Otherwise it takes what is
        // left, but never less than three lines, and scrolls.
        StaticText1->setFixedSize(textWidth, std::min(wanted, std::max(least, room.height() - fixedHeight - spacing)));
    }
    // The layout is activated so that sizeHint reflects the fixed sizes just set before the window
    // is resized to it.
    outer->activate();
    resize(sizeHint().expandedTo(minimumSizeHint()).boundedTo(room.size()));
}

bool TFormMyOtazka::ask()
{
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Focus returns to "&Nie" before every run, so Enter answers no even when the dialog is
    // reused.
    BitBtn2->setFocus();
    return exec() == kResultYes;
}

void TFormMyOtazka::reject()
{
    // Esc and closing the window both end with the same code as "&Nie".
    done(kResultNo);
}

} // namespace tarix::ui
