#pragma once
// The yes/no question: caption "Otázka", a question icon Image1, the read-only memo
// StaticText1 with what the question is about, the question itself in questionLine, buttons
// BitBtn1 "&Ano" (yes) and BitBtn2 "&Nie" (no). "&Nie" is both the default and the cancel
// button and has the focus when the dialog opens, so Enter and Esc answer no; only "&Ano"
// answers yes.
//
// The box sizes itself to its text within the screen: the question (the text's last line)
// always stands whole above the buttons; what comes before it (a list of named records or
// files) scrolls in the memo when the screen cannot hold it.
#include <QDialog>

class QLabel;
class QTextEdit;
class QPushButton;

namespace tarix::ui {

class TFormMyOtazka : public QDialog {
    Q_OBJECT
public:
    // Modal results of the two buttons.
    static constexpr int kResultYes = 6;
    static constexpr int kResultNo = 7;

    explicit TFormMyOtazka(QWidget *parent = nullptr);

    void setQuestion(const QString &text);
    // The whole text asked, as shown.
    QString question() const;

    // Shows the dialog modally; true only when it ended with "&Ano".
    bool ask();

    QLabel *Image1;
    QTextEdit *StaticText1;
    QLabel *questionLine;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;

public slots:
    // Esc and closing the window answer no.
    void reject() override;

private:
    // The size the text asks for, within the screen's free area.
    void sizeToText();

    QString m_question;
};

} // namespace tarix::ui
