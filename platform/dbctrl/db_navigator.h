#pragma once
// A record navigator: buttons first, prior, next, last, insert, delete, edit, post, cancel
// and refresh over a data source, each enabled by the dataset's state. The program's
// operation menus "press" them through btnClick.
#include "platform/db/datasource.h"

#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QToolButton;

namespace tarix::db {
class DataSet;
}

namespace tarix::dbctrl {

// The question before deleting a record whose table asks nothing of its own.
inline QString defaultDeleteQuestion() { return QStringLiteral("Vymazať záznam?"); }

enum class NavigateButton { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };

class DBNavigator : public QWidget {
    Q_OBJECT
public:
    explicit DBNavigator(QWidget *parent = nullptr);
    ~DBNavigator() override;

    void setDataSource(db::DataSource *source);
    db::DataSource *dataSource() const;

    // Which buttons show (all by default), in the fixed order.
    void setVisibleButtons(const QList<NavigateButton> &buttons);
    QList<NavigateButton> visibleButtons() const;
    // Tool tips in the button order (first ... refresh); missing or empty: none.
    void setHints(const QStringList &hints);
    QToolButton *button(NavigateButton b) const;
    bool isButtonEnabled(NavigateButton b) const;

    // Whether delete asks deleteQuestion first (see deleteAsking). Only a navigator that
    // never deletes a stored row may go without.
    bool confirmDelete = true;
    QString deleteQuestion = defaultDeleteQuestion();

    // Runs before a button's action; throwing EMyError or EAbort refuses the press.
    std::function<void(NavigateButton)> beforeAction;
    // Runs after a button's action completed.
    std::function<void(NavigateButton)> onClick;

    // Presses a button: runs beforeAction, the dataset operation and onClick. A refusal
    // is reported (EMyError shown, EAbort silent); returns whether the action completed.
    // Works whether or not the button is shown or enabled, as a press from a menu does.
    bool btnClick(NavigateButton b);

    // Re-reads the buttons' enabled states from the dataset.
    void updateButtons();

private:
    class Link;
    std::unique_ptr<Link> m_link;
    QList<QToolButton *> m_buttons;
};

// Deletes the current record as the clerk's press of a delete button or item does: a stored
// row goes only after `question` is answered yes, unless the table asks its own questions
// before a delete (a second question would be one too many). A no throws EAbort and keeps
// the row; a record being inserted is cancelled without a question, nothing stored goes.
void deleteAsking(db::DataSet &ds, const QString &question = defaultDeleteQuestion());

} // namespace tarix::dbctrl
