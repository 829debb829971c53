#pragma once
// The report engine reads the report forms' queries and tables through this adapter.
//
// The dataset's cursor is the report's cursor: first() and next() move the dataset itself
// (so calculated fields are computed for the row the band prints, and detail queries
// linked through a data source follow), next() on the last row sets eof() and keeps that
// row current, as the engine expects. A closed dataset reads as a source without rows.
//
// A sub-detail source is re-opened for every row of its master band: with a master
// dataset set, the detail query is closed, each of its parameters that names a field of
// the master takes that field's value in the master's current row, and it is opened again.
// A query linked to its master through a data source re-runs by itself when the master
// moves; its source only rewinds.
#include "platform/db/dataset.h"
#include "platform/report/datasource.h"
#include "platform/report/description.h"

#include <QHash>
#include <QSet>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tarix::db {
class Query;
}

namespace tarix::reports {

// Whether `field` is still the dataset's field at its place: a field found once stays
// right while the dataset keeps its fields (a re-opened query keeps them by name).
bool isCurrentField(const db::DataSet &dataSet, const db::Field *field);

// The fields a report's calculation reads and sets row after row, each found by its name
// once: by the address of the name's literal.
class KnownFields {
public:
    // Throws as fieldByName() does for a name the dataset has not.
    db::Field &operator()(db::DataSet &dataSet, const char *name);

private:
    struct Known {
        db::DataSet *dataSet = nullptr;
        db::Field *field = nullptr;
    };
    QHash<const char *, Known> m_known;
};

class DataSetSource : public rpt::ReportDataSource {
public:
    explicit DataSetSource(db::DataSet *dataSet = nullptr, db::DataSet *master = nullptr);
    ~DataSetSource() override;

    void setDataSet(db::DataSet *dataSet) { m_dataSet = dataSet; }
    db::DataSet *dataSet() const { return m_dataSet; }

    // The master whose current row gives the detail query its parameters on reopen().
    void setMaster(db::DataSet *master) { m_master = master; }
    db::DataSet *master() const { return m_master; }

    void first() override;
    void next() override;
    bool eof() const override;
    bool isEmpty() const override;
    bool hasField(const QString &field) const override;
    QVariant value(const QString &field) const override;
    // The field's display text: its OnGetText, else its value by its display format.
    QString displayText(const QString &field) const override;
    // The field's type and display format, for a field without OnGetText.
    const rpt::DisplayFormat *displayFormat(const QString &field) const override;
    void reopen() override;
    int recordCount() const override;
    QVariant bookmark() const override;
    void gotoBookmark(const QVariant &mark) override;

private:
    bool active() const { return m_dataSet && m_dataSet->isActive(); }
    db::Field *field(const QString &name) const;

    // The engine reads the same fields row after row, each name from a string of its
    // layout: the field is looked up once per string (by its address, its text compared)
    // and used as long as it is still the dataset's field at its place.
    struct KnownField {
        QString name;
        db::DataSet *dataSet = nullptr;
        db::Field *field = nullptr;
    };
    mutable QHash<const QString *, KnownField> m_known;
    // The formats handed out, one per field; one whose field changed its format stays
    // (texts waiting to be made may use it) beside the new one.
    struct FieldFormat;
    mutable QHash<const db::Field *, const FieldFormat *> m_formatOf;
    mutable std::vector<std::unique_ptr<FieldFormat>> m_formats;

    db::DataSet *m_dataSet = nullptr;
    db::DataSet *m_master = nullptr;
};

// The names (lower case) of a query's result columns and declared fields, read from its
// prepared statement without running it: what a layout may bind to.
QSet<QString> queryFields(db::Query &q);
// A field check for the layout builder: the queries' sources by their known fields, any
// other source asked itself.
rpt::FieldCheck checkFields(const std::vector<std::pair<const rpt::ReportDataSource *, db::Query *>> &zdroje);

} // namespace tarix::reports
