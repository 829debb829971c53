/*
 * Shared pieces for the payroll report forms. TReportList gives each form the query Q0_ as its
 * registered main data source. assemble puts Q0_ first in the list of queries whose columns are
 * checked against the layout's fields.
 */
#include "reports/lists/report_list.h"

#include "core/helpers/periods.h"
#include "core/helpers/text_routines.h"
#include "core/session.h"
#include "platform/db/session.h"
#include "reports/dataset_source.h"
#include "reports/report_fonts.h"

namespace tarix::reports::pay_lists {

QString monthAndYear(int obdobie, bool velke)
{
    // obdobie is read as year times 100 plus month: 200703 gives month 3 and year 2007.
    return MyConsts::Nazov_mesiaca(obdobie % 100, velke) + u' ' + QString::number(obdobie / 100);
}

QString nameSurnameTitle(const QString &meno, const QString &priezvisko, const QString &titul)
{
    // The 100-character cut matches the size of the CALC_MPT fields filled with it.
    return MyConsts::Cele_meno(meno, priezvisko, titul).left(100);
}

TReportList::TReportList()
{
    Q0_.setObjectName(QStringLiteral("Q0_"));
    Q0_.setDatabaseName(core::kAliasData);
    m_q0Source.setDataSet(&Q0_);
    mainDataSource = &m_q0Source;
    registerDataSource(QStringLiteral("Q0_"), &m_q0Source);
}

TReportList::~TReportList() = default;

void TReportList::assemble(const rpt::LayoutDesc &popis, const rpt::BlockLibrary &bloky,
                           const std::vector<std::pair<const rpt::ReportDataSource *, db::Query *>> &ine)
{
    // Q0_ always comes first, followed by the form's other sources.
    std::vector<std::pair<const rpt::ReportDataSource *, db::Query *>> zdroje{{&m_q0Source, &Q0_}};
    zdroje.insert(zdroje.end(), ine.begin(), ine.end());
    rpt::buildReportForm(*this, popis, bloky, checkFields(zdroje));
}

rpt::ControlDesc titleBlock(rpt::Box box, Qt::Alignment alignment)
{
    rpt::ControlDesc c = rpt::label(QStringLiteral("QRLabel_titul"), box, {}, reportFont(10, true), alignment);
    c.tag = 1;
    return c;
}

const rpt::BlockLibrary &noBlocks()
{
    // A single static empty library, returned by reference to every caller.
    static const rpt::BlockLibrary k;
    return k;
}

} // namespace tarix::reports::pay_lists
