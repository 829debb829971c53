/*
 * Implements the state visios, which map a field's integer, string or boolean value to a list of
 * state items that each carry a display text, an image index and a font. Drawing looks up the item
 * matching the field's current value, and activation cycles the field to the next item in the
 * list. Every change to an item or to the list invalidates the owning visio through
 * TCustomStates::changed, so the grid repaints. The concrete I-, S- and B-State visios differ only
 * in the field types they accept and in how SetState writes the chosen item's value back.
 */
#include "components/grid/plugin/suite_state.h"

#include "platform/db/dataset.h"

namespace tarix::grid {

// Sets or clears one bit of the owner visio's activationFlags; when the bit already has the
// requested value, nothing is written.
void TXStateParams::setFlag(quint16 flag, bool value)
{
    quint16 &flags = ownerVisio().activationFlags;
    if (bool(flags & flag) == value)
        return;
    flags = value ? quint16(flags | flag) : quint16(flags & ~flag);
}

// ---- items -----------------------------------------------------------------------------------

TCustomStateItem::TCustomStateItem(TCustomStates &states)
    : m_states(states), m_font(states.ownerVisio().SectionAttr().font())
{
}

// Linear search through the collection, so it returns -1 if the item is not in its owner's list.
int TCustomStateItem::Index() const
{
    return m_states.indexOf(this);
}

// Items do not repaint themselves; they forward to the collection, which invalidates the visio.
void TCustomStateItem::changed()
{
    m_states.changed();
}

void TCustomStateItem::setDisplayText(const QString &text)
{
    if (text == m_displayText)
        return;
    m_displayText = text;
    changed();
}

void TCustomStateItem::setImageIndex(int index)
{
    if (index == m_imageIndex)
        return;
    m_imageIndex = index;
    changed();
}

// An explicit font detaches the item from the section font: when parentFont was set it is cleared.
// Either way a repaint is triggered unless m_updatingFont is set.
void TCustomStateItem::setFont(const QFont &font)
{
    m_font = font;
    if (!m_updatingFont && m_parentFont) {
        m_parentFont = false;
        changed();
    } else if (!m_updatingFont) {
        changed();
    }
}

// Switching the flag reloads the font from the section attributes, so turning it back on discards
// any custom font.
void TCustomStateItem::setParentFont(bool value)
{
    if (value == m_parentFont)
        return;
    m_parentFont = value;
    m_updatingFont = true;
    m_font = m_states.ownerVisio().SectionAttr().font();
    m_updatingFont = false;
    changed();
}

// Setting an item as the null value clears the flag on every other item, so through this setter
// only one item stands for a null field. Clearing the flag touches no other item.
void TCustomStateItem::setNullValue(bool value)
{
    if (value == m_nullValue)
        return;
    m_nullValue = value;
    if (value)
        for (int i = 0; i < m_states.count(); ++i)
            if (&m_states.Item(i) != this)
                m_states.Item(i).setNullValue(false);
    changed();
}

// While the item follows the parent font, it keeps its own section font instead of copying the
// other item's font. The copy bypasses setNullValue, so other items keep their null flags.
void TCustomStateItem::Assign(const TCustomStateItem &other)
{
    m_displayText = other.m_displayText;
    m_imageIndex = other.m_imageIndex;
    m_parentFont = other.m_parentFont;
    m_nullValue = other.m_nullValue;
    if (!m_parentFont)
        m_font = other.m_font;
    changed();
}

void TIState::setFieldValue(int value)
{
    if (value == m_value)
        return;
    m_value = value;
    changed();
}

// The value is copied only when the source is also an integer state; for a different kind, only
// the common attributes change.
void TIState::Assign(const TCustomStateItem &other)
{
    TCustomStateItem::Assign(other);
    if (auto *same = dynamic_cast<const TIState *>(&other))
        setFieldValue(same->m_value);
}

void TSState::setFieldValue(const QString &value)
{
    if (value == m_value)
        return;
    m_value = value;
    changed();
}

void TSState::Assign(const TCustomStateItem &other)
{
    TCustomStateItem::Assign(other);
    if (auto *same = dynamic_cast<const TSState *>(&other))
        setFieldValue(same->m_value);
}

void TBState::setFieldValue(bool value)
{
    if (value == m_value)
        return;
    m_value = value;
    changed();
}

void TBState::Assign(const TCustomStateItem &other)
{
    TCustomStateItem::Assign(other);
    if (auto *same = dynamic_cast<const TBState *>(&other))
        setFieldValue(same->m_value);
}

// ---- collection ------------------------------------------------------------------------------

int TCustomStates::indexOf(const TCustomStateItem *item) const
{
    // Identity comparison by pointer, not by value.
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == item)
            return int(i);
    return -1;
}

TCustomStateItem &TCustomStates::addItem()
{
    m_items.push_back(createItem());
    changed();
    return *m_items.back();
}

void TCustomStates::deleteItem(int index)
{
    // There is no range check; the index must be in [0, count).
    m_items.erase(m_items.begin() + index);
    changed();
}

void TCustomStates::clearItems()
{
    m_items.clear();
    changed();
}

TCustomStateItem *TCustomStates::nullItem() const
{
    // Scans from the back, so if several items are flagged, the last one wins.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
        if ((*it)->NullValue())
            return it->get();
    return nullptr;
}

void TCustomStates::changed()
{
    m_visio.Invalidate();
}

// ---- the state visio -------------------------------------------------------------------------

TCustomStateVisio::TCustomStateVisio(GridSection &section, const GridPlugInClass &cls, StateValueKind kind)
    : TFieldVisio(section, cls), m_kind(kind)
{
    // The cell switches in place: no edit form.
    m_flagEditForm = false;
    // Double click, push/release and switch clicks all activate the cell, and each activation
    // advances the state.
    activationFlags = ActivationDoubleClick | ActivationPushRelease | ActivationSwitchClicks;
    switch (kind) {
    case StateValueKind::Integer: m_states = std::make_unique<TIStates>(*this); break;
    case StateValueKind::String: m_states = std::make_unique<TSStates>(*this); break;
    case StateValueKind::Boolean: m_states = std::make_unique<TBStates>(*this); break;
    default: throw EMyError(QStringLiteral("CreateStates fail"));
    }
    // Runs after m_states has been created for the chosen kind.
    initEditParams();
}

std::unique_ptr<TEditParams> TCustomStateVisio::CreateEditParams()
{
    return std::make_unique<TXStateParams>(*this);
}

// Decodes the bit mask: for example, soDrawImages alone shows images, hides text and makes the
// null state unreachable by clicking.
void TCustomStateVisio::setOptions(int options)
{
    DrawImages = options & soDrawImages;
    DrawText = options & soDrawText;
    stateParams().NullSwitchable = options & soNullSwitchable;
    Invalidate();
}

// The incoming value is converted to the visio's kind before comparing, and an invalid QVariant
// never matches. With duplicate values the first item wins.
TCustomStateItem *TCustomStateVisio::FindState(const QVariant &value) const
{
    for (int i = 0; i < m_states->count(); ++i) {
        TCustomStateItem &item = m_states->Item(i);
        const QVariant own = item.fieldValue();
        bool equal = false;
        switch (m_kind) {
        case StateValueKind::Integer: equal = value.isValid() && db::variantToInteger(value) == own.toInt(); break;
        case StateValueKind::String: equal = value.isValid() && db::variantToString(value) == own.toString(); break;
        case StateValueKind::Boolean: equal = value.isValid() && db::variantToBool(value) == own.toBool(); break;
        }
        if (equal)
            return &item;
    }
    return nullptr;
}

bool TCustomStateVisio::IsFieldValid() const
{
    if (!TFieldVisio::IsFieldValid())
        return false;
    const db::FieldType type = visioField()->type();
    switch (m_kind) {
    // The integer kind accepts Integer, SmallInt and AutoInc fields; each other kind accepts
    // exactly one field type.
    case StateValueKind::Integer:
        return type == db::FieldType::Integer || type == db::FieldType::SmallInt
               || type == db::FieldType::AutoInc;
    case StateValueKind::String: return type == db::FieldType::String;
    case StateValueKind::Boolean: return type == db::FieldType::Boolean;
    }
    return false;
}

void TCustomStateVisio::GetVisioData(int &imageIndex, QString &text, CellFont &font)
{
    db::Field *field = visioField();
    TCustomStateItem *item = nullptr;
    if (field)
        item = field->isNull() ? m_states->nullItem() : FindState(field->value());
    // With no field, or no matching item, the cell shows no image and the text "? <...>" around
    // the field's raw text, so unmapped values stay visible.
    if (!item) {
        imageIndex = -1;
        text = QStringLiteral("? <%1>").arg(field ? field->text() : QString());
        return;
    }
    imageIndex = item->ImageIndex();
    text = item->DisplayText();
    if (!item->ParentFont())
        font.font = item->Font();
}

// Example with items [A, Null, B] where Null is not switchable: on A the next index is 1, which is
// null, so it moves one step on to 2 (B). On B it wraps to 0. When the field is null, it goes from
// the null item to 2. With an unmatched value and no null item, it starts at 0.
int TCustomStateVisio::nextStateIndex() const
{
    const int count = m_states->count();
    db::Field *field = visioField();
    TCustomStateItem *current = field && !field->isNull() ? FindState(field->value()) : nullptr;
    int next = -1;
    if (current)
        next = current->Index() + 1 < count ? current->Index() + 1 : 0;
    else if (TCustomStateItem *null = m_states->nullItem())
        next = null->Index() + 1 < count ? null->Index() + 1 : 0;
    else
        next = count > 0 ? 0 : -1;
    // A null item is skipped by one step only; with a single item that is null, there is nothing
    // to switch to and -1 is returned.
    if (next >= 0 && m_states->Item(next).NullValue() && !stateParams().NullSwitchable) {
        next = next + 1;
        if (next >= count)
            next = count == 1 ? -1 : 0;
    }
    return next;
}

bool TCustomStateVisio::doActivate(int, const QString &)
{
    const int next = nextStateIndex();
    if (next < 0 || !visioField())
        return false;
    db::DataSet &ds = visioField()->dataSet();
    // The dataset is put into edit mode before the field is written. Posting is left to the
    // dataset.
    if (!ds.isEditing())
        ds.edit();
    if (m_states->Item(next).NullValue())
        visioField()->clear();
    else
        SetState(next);
    Invalidate();
    // Activation always reports false, including after the value has been changed.
    return false;
}

TIStateVisio::TIStateVisio(GridSection &section)
    : TCustomStateVisio(section, staticClass(), StateValueKind::Integer)
{
}

// Uses the integer-typed view of the states, and the index comes from nextStateIndex, so it is
// within range.
void TIStateVisio::SetState(int index)
{
    visioField()->setAsInteger(intStates()[index].FieldValue());
}

TSStateVisio::TSStateVisio(GridSection &section)
    : TCustomStateVisio(section, staticClass(), StateValueKind::String)
{
}

void TSStateVisio::SetState(int index)
{
    visioField()->setAsString(stringStates()[index].FieldValue());
}

TBStateVisio::TBStateVisio(GridSection &section)
    : TCustomStateVisio(section, staticClass(), StateValueKind::Boolean)
{
}

void TBStateVisio::SetState(int index)
{
    visioField()->setAsBoolean(boolStates()[index].FieldValue());
}

const VisioClass &TIStateVisio::staticClass()
{
    // Built once on the first call and then shared by every later call.
    static const VisioClass cls = makeVisioClass<TIStateVisio>(
        "TIStateVisio", "I-State", "State Visios", "The State visio based on integer data type.", "1.2");
    return cls;
}

const VisioClass &TSStateVisio::staticClass()
{
    static const VisioClass cls = makeVisioClass<TSStateVisio>(
        "TSStateVisio", "S-State", "State Visios", "The State visio based on string data type.", "1.2");
    return cls;
}

const VisioClass &TBStateVisio::staticClass()
{
    static const VisioClass cls = makeVisioClass<TBStateVisio>(
        "TBStateVisio", "B-State", "State Visios", "The State visio based on boolean data type.", "1.2");
    return cls;
}

} // namespace tarix::grid
