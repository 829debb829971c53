/*
 * A row of ten tool buttons that moves and edits the dataset behind a data source. A private data
 * link recomputes every button's enabled state whenever the source's activity, dataset, position
 * or edit state changes. A click runs beforeAction and the matching dataset call inside one
 * runReported block, then refreshes the buttons, and calls onClick only when that block succeeded.
 * deleteAsking asks before deleting a stored record.
 */
#include "platform/dbctrl/db_navigator.h"

#include "platform/db/dataset.h"
#include "platform/dbctrl/field_link.h"
#include "platform/errors.h"
#include "platform/ui/user_interface.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace tarix::dbctrl {

namespace {

// The buttons and glyphs are indexed by the NavigateButton value, so both must follow that enum's
// order.
constexpr int kButtonCount = 10;

const char16_t *const kGlyphs[kButtonCount] = {u"|◀", u"◀", u"▶", u"▶|", u"+", u"−", u"▲", u"✓", u"✗", u"↻"};

} // namespace

class DBNavigator::Link : public db::DataLink {
public:
    explicit Link(DBNavigator &n) : m_navigator(n) {}
    void activeChanged() override { m_navigator.updateButtons(); }
    void dataSetChanged() override { m_navigator.updateButtons(); }
    void dataSetScrolled() override { m_navigator.updateButtons(); }
    void editingChanged() override { m_navigator.updateButtons(); }

private:
    DBNavigator &m_navigator;
};

// The link exists before the buttons are made, so updateButtons at the end sees no source and
// disables them all.
DBNavigator::DBNavigator(QWidget *parent) : QWidget(parent), m_link(std::make_unique<Link>(*this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < kButtonCount; ++i) {
        auto *b = new QToolButton(this);
        b->setText(QString::fromUtf16(kGlyphs[i]));
        b->setAutoRaise(false);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, i] { btnClick(NavigateButton(i)); });
        layout->addWidget(b);
        m_buttons << b;
    }
    updateButtons();
}

// Detaching first keeps any notification from reaching the navigator while it is being destroyed.
DBNavigator::~DBNavigator() { m_link->setDataSource(nullptr); }

void DBNavigator::setDataSource(db::DataSource *source) { m_link->setDataSource(source); }

db::DataSource *DBNavigator::dataSource() const { return m_link->dataSource(); }

void DBNavigator::setVisibleButtons(const QList<NavigateButton> &buttons)
{
    // A button missing from the list is hidden; listing one twice changes nothing.
    for (int i = 0; i < kButtonCount; ++i)
        m_buttons[i]->setVisible(buttons.contains(NavigateButton(i)));
}

QList<NavigateButton> DBNavigator::visibleButtons() const
{
    QList<NavigateButton> l;
    for (int i = 0; i < kButtonCount; ++i)
        if (!m_buttons[i]->isHidden())
            l << NavigateButton(i);
    return l;
}

void DBNavigator::setHints(const QStringList &hints)
{
    for (int i = 0; i < kButtonCount; ++i)
        m_buttons[i]->setToolTip(hints.value(i));
}

// nullptr for an out-of-range value, unlike isButtonEnabled, which indexes directly.
QToolButton *DBNavigator::button(NavigateButton b) const { return m_buttons.value(int(b)); }

bool DBNavigator::isButtonEnabled(NavigateButton b) const { return m_buttons[int(b)]->isEnabled(); }

void DBNavigator::updateButtons()
{
    // Every entry starts false, so an inactive link disables every button, Refresh too.
    bool enabled[kButtonCount] = {};
    if (m_link->isActive()) {
        db::DataSet *ds = m_link->dataSet();
        const bool editing = ds->isEditing();
        const bool empty = ds->isEmpty();
        const bool modifiable = ds->canModify();
        const int n = ds->recordCount();
        const int recordNumber = ds->recordNumber(); // 0 while inserting
        // Record numbers start at 1: with 5 records on number 5, First and Prior are on and Next
        // and Last off; while inserting, the number is 0, so both directions are on.
        const bool up = !empty && recordNumber != 1 && n > 0;
        const bool down = !empty && recordNumber != n && n > 0;
        enabled[int(NavigateButton::First)] = up;
        enabled[int(NavigateButton::Prior)] = up;
        enabled[int(NavigateButton::Next)] = down;
        enabled[int(NavigateButton::Last)] = down;
        enabled[int(NavigateButton::Insert)] = modifiable;
        enabled[int(NavigateButton::Delete)] = modifiable && !empty;
        enabled[int(NavigateButton::Edit)] = modifiable && !editing;
        enabled[int(NavigateButton::Post)] = editing;
        enabled[int(NavigateButton::Cancel)] = editing;
        enabled[int(NavigateButton::Refresh)] = true;
    }
    for (int i = 0; i < kButtonCount; ++i)
        m_buttons[i]->setEnabled(enabled[i]);
}

bool DBNavigator::btnClick(NavigateButton b)
{
    // done is what runReported returns; onClick below only runs when it is true.
    const bool done = runReported([&] {
        db::DataSource *src = m_link->dataSource();
        if (!m_link->isActive() || !src)
            return;
        if (beforeAction)
            beforeAction(b);
        db::DataSet &ds = *src->dataSet();
        switch (b) {
        case NavigateButton::First: ds.first(); break;
        case NavigateButton::Prior: ds.prior(); break;
        case NavigateButton::Next: ds.next(); break;
        case NavigateButton::Last: ds.last(); break;
        case NavigateButton::Insert: ds.insert(); break;
        case NavigateButton::Delete:
            if (confirmDelete)
                deleteAsking(ds, deleteQuestion);
            else
                ds.deleteRecord();
            break;
        case NavigateButton::Edit: ds.edit(); break;
        case NavigateButton::Post: ds.post(); break;
        case NavigateButton::Cancel: ds.cancel(); break;
        case NavigateButton::Refresh: ds.refresh(); break;
        }
    });
    // Refreshed even after a refused or failed action, since the dataset may have changed state
    // anyway.
    updateButtons();
    if (done && onClick)
        runReported([&] { onClick(b); });
    return done;
}

void deleteAsking(db::DataSet &ds, const QString &question)
{
    // Only a stored record asks: a record being inserted, or an empty dataset, goes straight to
    // deleteRecord.
    const bool stored = ds.state() != db::DataSetState::Insert && !ds.isEmpty();
    // beforeDeleteQuestions skips the question; a No answer throws EAbort, so the record stays.
    if (stored && !ds.beforeDeleteQuestions && !ui::current().askYesNo(question))
        throw EAbort();
    ds.deleteRecord();
}

} // namespace tarix::dbctrl
