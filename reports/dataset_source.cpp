/*
 * Adapts a database dataset to the report engine's data source interface, and checks a layout's
 * field names against queries. Field lookups are cached in two ways. KnownFields keys by a C
 * string's address. DataSetSource keys by a QString's address and also compares the text. Both
 * confirm a cached field with isCurrentField before using it, so rebuilt field lists are looked up
 * again. Reading methods return empty values when the dataset is missing, closed or empty.
 * reopen() reloads a detail query's parameters from its master's current row before rewinding.
 * queryFields() and checkFields() collect column names from a prepared statement for checking a
 * layout.
 */
#include "reports/dataset_source.h"

#include "platform/db/query.h"
#include "platform/db/session.h"

namespace tarix::reports {

bool isCurrentField(const db::DataSet &dataSet, const db::Field *field)
{
    // Checks run in this order: not null, bound, index within the dataset's field count, and the
    // dataset's field at that index being this very object. A null pointer gives false.
    return field && field->isBound() && field->index() < dataSet.fieldCount() && &dataSet.field(field->index()) == field;
}

db::Field &KnownFields::operator()(db::DataSet &dataSet, const char *name)
{
    // operator[] inserts a default entry with a null dataset on first use. That entry fails the
    // check below, so the first call for each name always looks it up.
    Known &known = m_known[name];
    if (known.dataSet != &dataSet || !isCurrentField(dataSet, known.field))
        known = Known{&dataSet, &dataSet.fieldByName(QString::fromLatin1(name))};
    return *known.field;
}

DataSetSource::DataSetSource(db::DataSet *dataSet, db::DataSet *master)
    : m_dataSet(dataSet), m_master(master)
{
}

db::Field *DataSetSource::field(const QString &name) const
{
    if (!m_dataSet)
        return nullptr;
    // The entry is keyed by the address of the caller's QString. If a different string later sits
    // at the same address, the name comparison catches it. isSharedWith only saves the text
    // comparison when both strings share their data.
    KnownField &known = m_known[&name];
    if (known.dataSet == m_dataSet && isCurrentField(*m_dataSet, known.field)
        && (known.name.isSharedWith(name) || known.name == name))
        return known.field;
    // A null result is stored as well, but it fails isCurrentField on the next call. A name the
    // dataset lacks is therefore searched for again every time.
    db::Field *f = m_dataSet->findField(name);
    known = KnownField{name, m_dataSet, f};
    return f;
}

void DataSetSource::first()
{
    if (active())
        m_dataSet->first();
}

void DataSetSource::next()
{
    // At eof nothing moves, so the last row stays current, as the engine expects.
    if (active() && !m_dataSet->eof())
        m_dataSet->next();
}

bool DataSetSource::eof() const
{
    // An inactive or empty dataset reads as eof even if its own eof flag is false.
    return !active() || m_dataSet->isEmpty() || m_dataSet->eof();
}

bool DataSetSource::isEmpty() const
{
    return !active() || m_dataSet->isEmpty();
}

bool DataSetSource::hasField(const QString &name) const
{
    return field(name) != nullptr;
}

QVariant DataSetSource::value(const QString &name) const
{
    // An empty dataset, an unknown field and an unbound field all give an invalid QVariant.
    if (isEmpty())
        return {};
    db::Field *f = field(name);
    return f && f->isBound() ? f->value() : QVariant();
}

QString DataSetSource::displayText(const QString &name) const
{
    if (isEmpty())
        return {};
    db::Field *f = field(name);
    return f && f->isBound() ? f->displayText() : QString();
}

struct DataSetSource::FieldFormat : rpt::DisplayFormat {
    FieldFormat(db::FieldType t, QString f) : type(t), format(std::move(f)) {}
    // Formats with the type and format captured when the object was made, so later changes to the
    // field do not affect texts made through it.
    QString text(const QVariant &value) const override { return db::formatDisplay(value, type, format); }

    db::FieldType type;
    QString format;
};

DataSetSource::~DataSetSource() = default;

const rpt::DisplayFormat *DataSetSource::displayFormat(const QString &name) const
{
    // A field with OnGetText gets no format, which leaves its text to displayText().
    db::Field *f = isEmpty() ? nullptr : field(name);
    if (!f || !f->isBound() || f->onGetText)
        return nullptr;
    // operator[] inserts a null entry for a new field, so the first call always creates a format.
    const FieldFormat *&known = m_formatOf[f];
    const QString format = f->displayFormat();
    // A change of the field's type or display format creates a new object. The old one stays in
    // m_formats, so every pointer handed out remains valid until the source is destroyed.
    if (!known || known->type != f->type() || known->format != format) {
        m_formats.push_back(std::make_unique<FieldFormat>(f->type(), format));
        known = m_formats.back().get();
    }
    return known;
}

void DataSetSource::reopen()
{
    if (!m_dataSet)
        return;
    // Only a db::Query with a master set gets new parameters. Any other dataset is not closed here
    // and is only rewound by first().
    if (auto *q = dynamic_cast<db::Query *>(m_dataSet); q && m_master) {
        // The master's values are read before the detail closes: both may share a session
        // but never a cursor.
        db::Params values;
        // With the master closed or empty, each matched parameter is set to an invalid QVariant.
        const bool masterHasRow = m_master->isActive() && !m_master->isEmpty();
        // Only parameters whose names are fields of the master are set. The others keep the values
        // they already had.
        for (const QString &name : q->parameterNames()) {
            db::Field *mf = m_master->findField(name);
            if (mf)
                values.set(name, masterHasRow ? mf->value() : QVariant());
        }
        q->close();
        for (const auto &[name, v] : values.values())
            q->setParam(name, v);
        q->open();
    }
    // Rewinds whether or not the dataset was reopened. first() does nothing if the dataset is not
    // active.
    first();
}

int DataSetSource::recordCount() const
{
    // A closed dataset, or no dataset, counts as 0 records.
    return active() ? m_dataSet->recordCount() : 0;
}

QVariant DataSetSource::bookmark() const
{
    if (isEmpty())
        return {};
    const db::Bookmark b = m_dataSet->bookmark();
    // An invalid bookmark gives an invalid QVariant. gotoBookmark() reads the id back with
    // toLongLong().
    return b.isValid() ? QVariant::fromValue(b.id) : QVariant();
}

void DataSetSource::gotoBookmark(const QVariant &mark)
{
    if (!mark.isValid() || isEmpty())
        return;
    m_dataSet->gotoBookmark(db::Bookmark{mark.toLongLong()});
}

QSet<QString> queryFields(db::Query &q)
{
    QSet<QString> polia;
    db::Session &session = q.session();
    // The SQL is first rewritten by the session for the query's database name, and the rewritten
    // text is what gets prepared.
    const db::SqlRewrite rw = session.rewrite(q.sqlText(), q.databaseName());
    {
        // The lease lives only inside this block, so the statement is released before the declared
        // fields are read.
        db::Session::Lease st(session, rw.sql);
        for (int i = 0; i < st->columnCount(); ++i)
            polia.insert(st->columnName(i).toLower());
    }
    // Adds the query's own fields as well, so a name found in either set passes the check.
    for (const db::Field *f : q.fields())
        polia.insert(f->name().toLower());
    return polia;
}

rpt::FieldCheck checkFields(const std::vector<std::pair<const rpt::ReportDataSource *, db::Query *>> &zdroje)
{
    std::vector<std::pair<const rpt::ReportDataSource *, QSet<QString>>> polia;
    // The name sets are gathered once, when checkFields() is called. The returned check copies
    // them and does not consult the queries again.
    for (const auto &[zdroj, dotaz] : zdroje)
        polia.emplace_back(zdroj, queryFields(*dotaz));
    // Names are compared in lower case, so a source whose query has the column n_brutto accepts
    // N_BRUTTO. A source not in the list is asked through hasField() instead, which uses
    // findField.
    return [polia](const rpt::ReportDataSource &zdroj, const QString &pole) {
        for (const auto &[z, p] : polia)
            if (z == &zdroj)
                return p.contains(pole.toLower());
        return zdroj.hasField(pole);
    };
}

} // namespace tarix::reports
