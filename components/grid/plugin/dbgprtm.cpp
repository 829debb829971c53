/*
 * Holds the grid plug-in suite's error raising, a walk-back record count and a data link that
 * forwards each notification to its bound handler. The link remembers the last record number so
 * that scroll notifications can report how far the cursor moved.
 */
#include "components/grid/plugin/dbgprtm.h"

#include "platform/db/dataset.h"

namespace tarix::grid {

void RaiseGridPlugInError(const QString &msg, const QString &className, const QString &methodName)
{
    throw EGridPlugIn(QStringLiteral("%1\r\r[%2.%3]").arg(msg, className, methodName));
}

void RaiseGridPlugInErrorFmt(const QString &pattern, std::initializer_list<fmt::FormatArg> args,
                             const QString &className, const QString &methodName)
{
    RaiseGridPlugInError(fmt::format(pattern, args), className, methodName);
}

int GetRecordNumber(db::DataSet *dataSet)
{
    if (!dataSet || !dataSet->isActive())
        throw EMyError(QStringLiteral("\"GetRecordNumber\" fail. \"DataSet\" is unassigned or inactive"));
    const int n = dataSet->recordNumber();
    if (n == 0)
        return -1;
    // Asking for one step more than recordNumber makes sure the walk reaches the first record;
    // moveBy's result is negative for a backward move, so negating it gives the count.
    return -dataSet->moveBy(-(n + 1));
}

int TGPDataLink::currentRecordNumber() const
{
    db::DataSet *ds = dataSet();
    // 0 stands for no dataset or a closed one, so the scroll baseline has a defined value.
    return ds && ds->isActive() ? ds->recordNumber() : 0;
}

void TGPDataLink::activeChanged()
{
    // Resetting the baseline here keeps the next scroll from measuring against a dataset that was
    // closed or replaced.
    m_lastRecordNumber = currentRecordNumber();
    if (OnActiveChanged)
        OnActiveChanged(*this);
}

void TGPDataLink::dataSetChanged()
{
    m_lastRecordNumber = currentRecordNumber();
    if (OnDataSetChanged)
        OnDataSetChanged(*this);
}

void TGPDataLink::dataSetScrolled()
{
    const int now = currentRecordNumber();
    // For example, a baseline of 3 and a current number of 7 report a distance of 4; a move back
    // to 1 afterwards reports -6.
    const int distance = now - m_lastRecordNumber;
    m_lastRecordNumber = now;
    if (OnDataSetScrolled)
        OnDataSetScrolled(*this, distance);
}

void TGPDataLink::recordChanged(db::Field *field)
{
    if (OnRecordChanged)
        OnRecordChanged(*this, field);
}

void TGPDataLink::editingChanged()
{
    if (OnEditingChanged)
        OnEditingChanged(*this);
}

void TGPDataLink::updateData()
{
    if (OnUpdateData)
        OnUpdateData(*this);
}

void TGPDataLink::focusControl(db::Field *&field)
{
    if (!OnFocusControl)
        return;
    // The handler works on a copy, so it can clear the request but cannot point the caller at
    // another field.
    db::Field *copy = field;
    OnFocusControl(*this, copy);
    if (!copy)
        field = nullptr;
}

void TGPDataLink::layoutChanged()
{
    if (OnLayoutChanged)
        OnLayoutChanged(*this);
}

} // namespace tarix::grid
