/*
 * Implements a data module's store of components. Each add call builds a table, query or data
 * source, names it, and files it under its upper-cased component name; every lookup upper-cases
 * the name it is given, so matching ignores case. A module enrols in the module registry when it
 * is constructed and withdraws when it is destroyed. Before its components are freed, the tables
 * it owns or handed over are removed from DMA()'s list.
 */
#include "core/data_module.h"

#include "core/dm_all.h"
#include "core/module_registry.h"

#include <algorithm>
#include <stdexcept>

namespace tarix::core {

namespace {
// Returns the raw pointer that the map's unique_ptr holds for the upper-cased name, or null when
// there is none; the return type follows the map's element type, so one helper serves tables,
// queries and sources.
template <class Map>
auto findIn(const Map &map, const QString &name) -> decltype(map.begin()->second.get())
{
    const auto it = map.find(name.toUpper());
    return it == map.end() ? nullptr : it->second.get();
}
} // namespace

DataModule::DataModule(const QString &name) : m_name(name) { moduleRegistry().enrol(this); }

DataModule::~DataModule()
{
    // Out of the registry first, so that nothing finds a module half torn down; then the
    // sources, which hold links into the datasets.
    moduleRegistry().withdraw(this);
    // watchTables admits only the module's own tables, so the firm tables also appear in m_tables
    // and the list may hold duplicates; forgetTables only tests membership, so duplicates do no
    // harm.
    std::vector<db::Table *> own = m_watched.firm;
    for (const auto &[name, table] : m_tables)
        own.push_back(table.get());
    DMA().forgetTables(own);
    // Sources go before the datasets they point at, and m_watched is emptied before m_tables frees
    // the tables it points at.
    m_screenSources.clear();
    m_watched = {};
    m_sources.clear();
    m_queries.clear();
    m_tables.clear();
}

db::Table *DataModule::table(const QString &component) const { return findIn(m_tables, component); }
db::Query *DataModule::query(const QString &component) const { return findIn(m_queries, component); }

db::DataSet *DataModule::dataSet(const QString &component) const
{
    // Tables are searched before queries, so a name used by both yields the table.
    if (db::Table *t = table(component))
        return t;
    return query(component);
}

db::DataSource *DataModule::dataSource(const QString &component) const
{
    return findIn(m_sources, component);
}

QStringList DataModule::queryNames() const
{
    QStringList names;
    // std::map keeps its keys sorted, so the names come in ascending order of the upper-cased
    // keys.
    for (const auto &[name, query] : m_queries)
        names << name;
    return names;
}

db::Table &DataModule::addTable(const QString &component, const QString &alias,
                                const QString &tableName)
{
    auto t = std::make_unique<db::Table>();
    t->setObjectName(component);
    t->setDatabaseName(alias);
    t->setTableName(tableName);
    db::Table &ref = *t;
    // A second table of the same name, in any case, replaces the earlier one, which is destroyed
    // here.
    m_tables[component.toUpper()] = std::move(t);
    return ref;
}

db::Query &DataModule::addQuery(const QString &component, const QString &alias)
{
    auto q = std::make_unique<db::Query>();
    q->setObjectName(component);
    // An empty alias leaves the query's database name as the query sets it by default.
    if (!alias.isEmpty())
        q->setDatabaseName(alias);
    db::Query &ref = *q;
    m_queries[component.toUpper()] = std::move(q);
    return ref;
}

db::DataSource &DataModule::addDataSource(const QString &component, db::DataSet &dataSet)
{
    // The source keeps a pointer to dataSet, which must outlive it; the destructor clears the
    // sources first for that reason.
    auto s = std::make_unique<db::DataSource>(&dataSet);
    db::DataSource &ref = *s;
    m_sources[component.toUpper()] = std::move(s);
    return ref;
}

void DataModule::addScreenSources(std::initializer_list<db::DataSource *> sources)
{
    // Appends, so repeated calls accumulate in call order, and duplicates are kept.
    m_screenSources.insert(m_screenSources.end(), sources);
}

void DataModule::watchTables(WatchedTables tables)
{
    // A table counts as the module's own only if it is non-null and held in m_tables; each check
    // scans all of the module's tables.
    auto own = [this](const db::Table *t) {
        return t && std::ranges::any_of(m_tables, [t](const auto &entry) { return entry.second.get() == t; });
    };
    for (const std::vector<db::Table *> *list :
         {&tables.firm, &tables.guarded, &tables.droppedOnStartPage, &tables.followingEmployee})
        if (!std::ranges::all_of(*list, own))
            throw std::logic_error(m_name.toStdString() + " hands the core a table it does not have");
    // Assigned only after all four lists pass, so a throw leaves the previously watched tables in
    // place.
    m_watched = std::move(tables);
}

} // namespace tarix::core
