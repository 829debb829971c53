/*
 * Saves a dataset's filter, its current row and, for a table, its order, range and master link
 * when a CursorStateGuard is made, and puts them back when the guard ends. The constructor copies
 * these into a State that the guard owns. The destructor first cancels any pending edit, then
 * restores the table settings and then the filter. Only after that does it re-read the rows once
 * and find the saved row again by its id.
 */
#include "platform/db/dataset.h"
#include "platform/db/table.h"

namespace tarix::db {

struct CursorStateGuard::State {
    QString filterText;
    bool filtered = false;
    std::function<bool(DataSet &)> callback;
    Bookmark position;
    bool active = false;
    // tables
    bool isTable = false;
    QString indexName, indexFieldNames;
    std::optional<QVariantList> rangeStart, rangeEnd;
    bool rangeEquals = false;
    DataSource *master = nullptr;
    QString masterFields;
};

CursorStateGuard::CursorStateGuard(DataSet &ds) : m_dataSet(ds), m_state(std::make_unique<State>())
{
    State &s = *m_state;
    s.filterText = ds.m_filterText;
    s.filtered = ds.m_filtered;
    s.callback = ds.m_filterCallback;
    s.active = ds.isActive();
    s.position = ds.bookmark();
    // Only a Table carries an index, a range and a master link; any other dataset keeps isTable
    // false, and its restore skips that part.
    if (auto *t = dynamic_cast<Table *>(&ds)) {
        s.isTable = true;
        s.indexName = t->m_indexName;
        s.indexFieldNames = t->m_indexFieldNames;
        s.rangeStart = t->m_rangeStart;
        s.rangeEnd = t->m_rangeEnd;
        s.rangeEquals = t->m_rangeEquals;
        s.master = t->masterSource();
        s.masterFields = t->m_masterFieldsText;
    }
}

CursorStateGuard::~CursorStateGuard()
{
    State &s = *m_state;
    try {
        if (m_dataSet.isEditing())
            m_dataSet.cancel();
        if (s.isTable) {
            auto &t = static_cast<Table &>(m_dataSet);
            // The rows are read once below, for the order, range and link as they were.
            if (!s.indexFieldNames.isEmpty()) {
                // setOrder runs only when the saved order differs from the present one. A saved
                // field list wins; otherwise the index name is set again, which also happens when
                // field names now order the table.
                if (s.indexFieldNames != t.m_indexFieldNames)
                    t.setOrder(QString(), s.indexFieldNames);
            } else if (s.indexName != t.m_indexName || !t.m_indexFieldNames.isEmpty()) {
                t.setOrder(s.indexName, QString());
            }
            t.m_masterLink.setDataSource(s.master);
            t.m_masterFieldsText = s.masterFields;
            // Split as the table's own text is: on ';', empty parts dropped and each name trimmed,
            // so "A; B" gives A and B.
            t.m_masterFields = s.masterFields.split(u';', Qt::SkipEmptyParts);
            for (QString &f : t.m_masterFields)
                f = f.trimmed();
            t.m_rangeStart = s.rangeStart;
            t.m_rangeEnd = s.rangeEnd;
            t.m_rangeEquals = s.rangeEquals;
            // An open table reads its master's current values again, so the rows read below follow
            // the restored link.
            if (t.isActive())
                t.m_masterLinked = t.readMasterValues(t.m_masterValues);
        }
        m_dataSet.m_filterCallback = s.callback;
        m_dataSet.m_filterText = s.filterText;
        m_dataSet.m_filtered = s.filtered;
        m_dataSet.m_filterExpr = s.filtered ? FilterExpression::parse(s.filterText) : FilterExpression();
        // A dataset that was closed when the guard was made is closed again, and its rows are not
        // read.
        if (!s.active) {
            m_dataSet.close();
            return;
        }
        if (!m_dataSet.isActive())
            m_dataSet.open();
        m_dataSet.reloadRows();
        // The saved row is found again by its id. When it is gone, or no row was current, the
        // first row becomes current, or none in an empty result. For example, saved id 42 no
        // longer present among 5 rows gives position 0.
        const int p = s.position.isValid() ? m_dataSet.positionOfId(s.position.id) : -1;
        m_dataSet.m_position = p >= 0 ? p : (m_dataSet.rowCount() > 0 ? 0 : -1);
        m_dataSet.loadCurrent();
        // bof holds on the first row and also with no row (-1).
        m_dataSet.m_bof = m_dataSet.m_position <= 0;
        m_dataSet.m_eof = m_dataSet.rowCount() == 0;
        m_dataSet.notifyDataSetChanged();
    } catch (...) {
        // Restoring must not throw out of a destructor; the dataset keeps what it has.
    }
}

} // namespace tarix::db
