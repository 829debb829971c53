/*
 * Binds two combo boxes to a dataset field through m_link, the DataControl's link, whose callbacks
 * redisplay the field and write chosen values. DBComboBox matches the field's edit text against a
 * fixed list of texts; a choice or a typed text goes into m_pending, which onUpdateData writes
 * into the field when updateRecord runs. DBLookupComboBox fills m_model from a lookup dataset
 * through ListLink and keeps m_keys parallel to the model's rows; the shown row is the one whose
 * key equals the key field's value, and a chosen row's key goes into that field the same way.
 * Popup, wheel and choosing keys are ignored whenever the link takes no input.
 */
#include "platform/dbctrl/db_combo_box.h"

#include "platform/db/dataset.h"
#include "platform/errors.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

namespace tarix::dbctrl {

namespace {

// True for the navigation keys and F4, and for any key whose text starts with a printable
// character, which the combo uses for keyboard search; Tab gives "\t", which is not printable, so
// it returns false.
bool changesChoice(const QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_F4:
        return true;
    default:
        return !e->text().isEmpty() && e->text().at(0).isPrint();
    }
}

} // namespace

// ---- DBComboBox ------------------------------------------------------------------------------

DBComboBox::DBComboBox(QWidget *parent) : QComboBox(parent)
{
    // Typed texts are not added as items, so the combo's rows stay index for index with m_items.
    setInsertPolicy(QComboBox::NoInsert);
    m_link.onDataChange = [this] { showFieldValue(); };
    m_link.onEditingChange = [this] {
        if (QLineEdit *le = lineEdit())
            le->setReadOnly(!m_link.acceptsInput());
    };
    // m_pending is set by chooseItem or commit just before they call updateRecord.
    m_link.onUpdateData = [this] { field()->setText(m_pending); };
    connect(this, &QComboBox::activated, this, [this](int index) {
        // Qt has already moved to the refused item; showing the field again puts back its real
        // value.
        if (!chooseItem(index))
            showFieldValue();
    });
}

DBComboBox::~DBComboBox()
{
    // Cleared so that no callback capturing this runs once the widget is being destroyed.
    m_link.onDataChange = nullptr;
    m_link.onEditingChange = nullptr;
    m_link.onUpdateData = nullptr;
}

void DBComboBox::setItems(const QStringList &items)
{
    m_items = items;
    // No index or text signals while the list is rebuilt and the field redisplayed.
    const QSignalBlocker block(this);
    clear();
    addItems(items);
    showFieldValue();
}

void DBComboBox::setEditable(bool editable)
{
    if (editable == isEditable())
        return;
    QComboBox::setEditable(editable);
    // The line edit exists only while editable; textEdited fires for user typing only, not for
    // setEditText.
    if (QLineEdit *le = lineEdit()) {
        le->setReadOnly(!m_link.acceptsInput());
        connect(le, &QLineEdit::textEdited, this, &DBComboBox::userEdited);
    }
    showFieldValue();
}

void DBComboBox::showFieldValue()
{
    const QString t = dbctrl::displayText(field(), TextForm::Edit);
    const QSignalBlocker block(this);
    int index = -1;
    // The first case-insensitive match wins: a field holding "abc" with items {"ABC", "abc"}
    // selects index 0; no match gives -1, an empty display.
    for (int i = 0; i < m_items.size() && index < 0; ++i)
        if (m_items[i].compare(t, Qt::CaseInsensitive) == 0)
            index = i;
    setCurrentIndex(index);
    // An editable combo shows the field's text even when no item matches it.
    if (isEditable())
        setEditText(t);
}

void DBComboBox::userEdited(const QString &typed)
{
    // The first keystroke starts the record's edit; if that is refused, reset drops the typed
    // text.
    if (!m_link.isEditing()) {
        if (!m_link.edit()) {
            m_link.reset();
            return;
        }
        // The typed text is set again so that the display after the edit begins still shows what
        // was typed.
        setEditText(typed);
    }
    m_link.setModified();
}

bool DBComboBox::chooseItem(int index)
{
    if (index < 0 || index >= m_items.size())
        return false;
    // Each check stops the choice before anything is written; the caller then redisplays the
    // field.
    if (!m_link.acceptsInput() || !m_link.edit())
        return false;
    m_pending = m_items[index];
    m_link.setModified();
    return m_link.updateRecord();
}

bool DBComboBox::commit()
{
    // Only a typed change replaces m_pending; an unmodified combo writes what m_pending already
    // holds.
    if (isEditable() && m_link.isModified())
        m_pending = currentText();
    return m_link.updateRecord();
}

void DBComboBox::showPopup()
{
    if (m_link.acceptsInput())
        QComboBox::showPopup();
}

void DBComboBox::keyPressEvent(QKeyEvent *event)
{
    // Esc drops an unwritten change and goes no further; without a change it reaches QComboBox.
    if (event->key() == Qt::Key_Escape && m_link.isModified()) {
        m_link.reset();
        event->accept();
        return;
    }
    // Enter writes the typed text, then still reaches QComboBox.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && isEditable())
        commit();
    // A read-only, non-editable combo swallows keys that would change the current item; an
    // editable one relies on its read-only line edit.
    if (!isEditable() && changesChoice(event) && !m_link.acceptsInput()) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DBComboBox::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
    if (movesBetweenFields(event))
        emit entered();
}

void DBComboBox::focusOutEvent(QFocusEvent *event)
{
    // Decided before the base handler runs, so that a typed text is written before focus leaves
    // and before exited is emitted.
    const bool leaving = movesBetweenFields(event);
    if (leaving && isEditable())
        commit();
    QComboBox::focusOutEvent(event);
    if (leaving)
        emit exited();
}

void DBComboBox::wheelEvent(QWheelEvent *event)
{
    // The wheel would otherwise change the chosen item of a combo that takes no input.
    if (!m_link.acceptsInput())
        return;
    QComboBox::wheelEvent(event);
}

// ---- DBLookupComboBox ------------------------------------------------------------------------

class DBLookupComboBox::ListLink : public db::DataLink {
public:
    explicit ListLink(DBLookupComboBox &c) : m_combo(c) {}
    // Any change of the lookup dataset's state or rows rebuilds the list and the key table.
    void activeChanged() override { m_combo.reloadList(); }
    void dataSetChanged() override { m_combo.reloadList(); }

private:
    DBLookupComboBox &m_combo;
};

DBLookupComboBox::DBLookupComboBox(QWidget *parent)
    : QComboBox(parent), m_listLink(std::make_unique<ListLink>(*this))
{
    m_model = new QStandardItemModel(this);
    setModel(m_model);
    m_link.setLookupWritable(true);
    m_link.onDataChange = [this] {
        applyLookupDefinition();
        showFieldValue();
    };
    m_link.onUpdateData = [this] {
        // With no field to hold the key, EAbort stops the update; a row outside m_keys writes an
        // invalid value.
        db::Field *target = keyTarget();
        if (!target)
            throw EAbort();
        target->setValue(m_keys.value(m_pendingRow));
    };
    connect(this, &QComboBox::activated, this, [this](int row) {
        if (!chooseRow(row))
            showFieldValue();
    });
}

DBLookupComboBox::~DBLookupComboBox()
{
    m_link.onDataChange = nullptr;
    m_link.onUpdateData = nullptr;
    // Detached before the members it calls back into are destroyed.
    m_listLink->setDataSource(nullptr);
}

void DBLookupComboBox::setListSource(db::DataSource *source)
{
    m_givenSource = source;
    m_listLink->setDataSource(source);
}


void DBLookupComboBox::setKeyField(const QString &name)
{
    m_keyField = name;
    reloadList();
}

void DBLookupComboBox::setListField(const QString &names)
{
    // "Kod; Nazov;;" becomes {"Kod", "Nazov"}: empty parts are skipped and names trimmed.
    m_listFields = names.split(u';', Qt::SkipEmptyParts);
    for (QString &n : m_listFields)
        n = n.trimmed();
    reloadList();
}

void DBLookupComboBox::setListFieldIndex(int index)
{
    m_listFieldIndex = index;
    reloadList();
}

void DBLookupComboBox::applyLookupDefinition()
{
    // Bound to a lookup field without a list of its own: the field's definition gives it.
    db::Field *f = field();
    // A source set through setListSource wins over the field's lookup definition.
    if (m_givenSource || !f || !f->isLookup())
        return;
    const db::Field::LookupDef &d = f->lookupDef();
    if (!d.dataSet || d.lookupKeyFields.isEmpty())
        return;
    if (!m_ownSource)
        m_ownSource = std::make_unique<db::DataSource>();
    // Runs on every data change; without this check the list would be rebuilt each time.
    const bool changed = m_ownSource->dataSet() != d.dataSet || m_keyField != d.lookupKeyFields.first()
                         || m_listFields != QStringList{d.resultField};
    if (!changed)
        return;
    m_keyField = d.lookupKeyFields.first();
    m_listFields = QStringList{d.resultField};
    m_listFieldIndex = 0;
    m_ownSource->setDataSet(d.dataSet);
    if (!d.dataSet->isActive())
        runReported([&] { d.dataSet->open(); });
    // A new data source on the link reloads the list itself; the same source needs an explicit
    // reload.
    if (m_listLink->dataSource() != m_ownSource.get())
        m_listLink->setDataSource(m_ownSource.get()); // reloads the list
    else
        reloadList();
}

db::Field *DBLookupComboBox::keyTarget() const
{
    db::Field *f = field();
    if (!f)
        return nullptr;
    if (f->isLookup()) {
        const QStringList &keys = f->lookupDef().keyFields;
        // A lookup field writes its key into the first key field of its own dataset.
        return keys.isEmpty() ? nullptr : f->dataSet().findField(keys.first());
    }
    return f;
}

QVariant DBLookupComboBox::keyValue() const
{
    db::Field *target = keyTarget();
    if (!target)
        return {};
    // A value that cannot be read counts as blank, so no row is shown.
    try {
        return target->value();
    } catch (const std::exception &) {
        return {};
    }
}

int DBLookupComboBox::rowOfKey(const QVariant &key) const
{
    if (!key.isValid() || m_keys.isEmpty())
        return -1;
    db::DataSet *list = m_listLink->dataSet();
    db::Field *listKey = list ? list->findField(m_keyField) : nullptr;
    QVariant wanted;
    try {
        // The key is brought to the list key field's type before comparing; a key that cannot be
        // converted finds no row.
        wanted = listKey ? db::normalizeValue(listKey->type(), key, 0) : key;
    } catch (const std::exception &) {
        return -1; // not even a value of the key's type
    }
    for (int i = 0; i < m_keys.size(); ++i) {
        const QVariant &k = m_keys[i];
        if (!k.isValid())
            continue;
        // If either side is a double, both are compared as numbers, so an integer 5 matches a
        // stored 5.0.
        if (k.typeId() == QMetaType::Double || wanted.typeId() == QMetaType::Double) {
            if (db::variantToDouble(k) == db::variantToDouble(wanted))
                return i;
        } else if (k == wanted) {
            return i;
        }
    }
    return -1;
}

void DBLookupComboBox::reloadList()
{
    m_model->clear();
    m_keys.clear();
    // An inactive list link leaves the model and m_keys empty.
    db::DataSet *list = m_listLink->isActive() ? m_listLink->dataSet() : nullptr;
    db::Field *keyF = list ? list->findField(m_keyField) : nullptr;
    QList<db::Field *> listF;
    if (list)
        for (const QString &n : m_listFields)
            if (db::Field *f = list->findField(n))
                listF << f;
    if (list && keyF && !listF.isEmpty()) {
        const int n = list->recordCount();
        m_keys.reserve(n);
        for (int pos = 0; pos < n; ++pos) {
            QList<QStandardItem *> row;
            QVariant key;
            try {
                // A row that throws while read is skipped and its items deleted; a key and a model
                // row are appended only together, so m_keys[i] stays the key of row i.
                list->withRowAt(pos, [&] {
                    key = keyF->value();
                    for (db::Field *f : listF)
                        row << new QStandardItem(dbctrl::displayText(f));
                });
            } catch (const std::exception &) {
                qDeleteAll(row);
                continue;
            }
            m_keys << key;
            m_model->appendRow(row);
        }
    }
    // The index is clamped to the list fields present: 3 with two fields gives 1, a negative index
    // gives 0.
    const int column = qBound(0, m_listFieldIndex, qMax(0, int(listF.size()) - 1));
    setModelColumn(column);
    // Several list fields get a table popup, one column per field; it is created only once.
    if (listF.size() > 1 && !qobject_cast<QTableView *>(view())) {
        auto *table = new QTableView(this);
        table->horizontalHeader()->hide();
        table->verticalHeader()->hide();
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setShowGrid(false);
        setView(table);
    }
    if (auto *table = qobject_cast<QTableView *>(view()))
        table->resizeColumnsToContents();
    showFieldValue();
}

void DBLookupComboBox::showFieldValue()
{
    const QSignalBlocker block(this);
    // Signals are blocked so that showing the field's value is never taken for a user's choice.
    setCurrentIndex(rowOfKey(keyValue()));
}

bool DBLookupComboBox::chooseRow(int row)
{
    if (row < 0 || row >= m_keys.size())
        return false;
    // Without a field to write to, input allowed and an edit begun, the choice is refused.
    if (!keyTarget() || !m_link.acceptsInput() || !m_link.edit())
        return false;
    m_pendingRow = row;
    m_link.setModified();
    return m_link.updateRecord();
}

void DBLookupComboBox::showPopup()
{
    if (m_link.acceptsInput())
        QComboBox::showPopup();
}

void DBLookupComboBox::wheelEvent(QWheelEvent *event)
{
    if (!m_link.acceptsInput())
        return;
    QComboBox::wheelEvent(event);
}

void DBLookupComboBox::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
    if (movesBetweenFields(event))
        emit entered();
}

void DBLookupComboBox::focusOutEvent(QFocusEvent *event)
{
    // Nothing is committed on leaving: a choice is written as soon as it is made.
    QComboBox::focusOutEvent(event);
    if (movesBetweenFields(event))
        emit exited();
}

void DBLookupComboBox::keyPressEvent(QKeyEvent *event)
{
    // A combo that takes no input ignores keys that would change its row.
    if (changesChoice(event) && !m_link.acceptsInput()) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

} // namespace tarix::dbctrl
