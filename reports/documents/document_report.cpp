/*
 * Holds the shared set-up of the document reports: the constructor prepares the main query Q0_ on
 * the data alias and registers its source as "Q0_", and assemble builds a layout with Q0_'s source
 * first among those checked. Derived constructors set Q0_'s text and their own queries before
 * calling assemble.
 */
#include "reports/documents/document_report.h"

#include "core/session.h"
#include "reports/report_fonts.h"

namespace tarix::reports::documents {

using namespace Qt::Literals::StringLiterals;

DocumentReport::DocumentReport()
{
    prepareQuery(Q0_, u"Q0_"_s, {});
    m_q0Source.setDataSet(&Q0_);
    mainDataSource = &m_q0Source;
    registerDataSource(u"Q0_"_s, &m_q0Source);
}

DocumentReport::~DocumentReport() = default;

void DocumentReport::prepareQuery(db::Query &q, const QString &meno, const QString &text)
{
    q.setObjectName(meno);
    q.setDatabaseName(core::kAliasData);
    // An empty text leaves the query's SQL for the caller to set.
    if (!text.isEmpty())
        q.setSql(text);
}

void DocumentReport::assemble(const rpt::LayoutDesc &popis,
                            const std::vector<std::pair<const rpt::ReportDataSource *, db::Query *>> &ine)
{
    std::vector<std::pair<const rpt::ReportDataSource *, db::Query *>> zdroje{{&m_q0Source, &Q0_}};
    zdroje.insert(zdroje.end(), ine.begin(), ine.end());
    // checkFields matches the printed fields against the queries paired here, Q0_ always first.
    rpt::buildReportForm(*this, popis, {}, checkFields(zdroje));
}

void DocumentReport::setLabelText(const QString &meno, const QString &text)
{
    if (auto *l = findAs<rpt::ReportLabel>(meno))
        l->caption = text;
}

} // namespace tarix::reports::documents
