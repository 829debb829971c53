#include "reports/sheets/sheet_report.h"

#include "core/helpers/text_routines.h"
#include "core/session.h"
#include "platform/db/session.h"
#include "reports/dataset_source.h"
#include "reports/report_fonts.h"

namespace tarix::reports::sheets {

using namespace Qt::Literals::StringLiterals;

QString nameSurnameTitle(const QString &meno, const QString &priezvisko, const QString &titul)
{
    return MyConsts::Cele_meno(meno, priezvisko, titul).left(100);
}

QString sheetAddress(const QString &ulica, const QString &psc, const QString &mesto)
{
    if (ulica.trimmed().isEmpty())
        return psc + u' ' + mesto;
    return ulica + u", "_s + psc + u' ' + mesto;
}

int sheetCalendarDays(const QDate &od, const QDate &po)
{
    if (!od.isValid() || !po.isValid())
        return 0;
    return int(od.daysTo(po)) + 1;
}

QDate sheetFirstDay(int obdobie) { return QDate(obdobie / 100, obdobie % 100, 1); }

QDate sheetLastDay(int obdobie)
{
    const QDate d = sheetFirstDay(obdobie);
    return QDate(d.year(), d.month(), d.daysInMonth());
}

SheetReport::SheetReport()
{
    prepareQuery(Q0_, u"Q0_"_s, {});
    m_q0Source.setDataSet(&Q0_);
    mainDataSource = &m_q0Source;
    registerDataSource(u"Q0_"_s, &m_q0Source);
}

SheetReport::~SheetReport() = default;

void SheetReport::prepareQuery(db::Query &q, const QString &meno, const QString &text)
{
    q.setObjectName(meno);
    q.setDatabaseName(core::kAliasData);
    if (!text.isEmpty())
        q.setSql(text);
}

void SheetReport::assemble(const rpt::LayoutDesc &popis, const rpt::BlockLibrary &bloky,
                         const std::vector<std::pair<const rpt::ReportDataSource *, db::Query *>> &ine)
{
    std::vector<std::pair<const rpt::ReportDataSource *, db::Query *>> zdroje{{&m_q0Source, &Q0_}};
    zdroje.insert(zdroje.end(), ine.begin(), ine.end());
    rpt::buildReportForm(*this, popis, bloky, checkFields(zdroje));
}

} // namespace tarix::reports::sheets

namespace tarix::reports::sheets {

using namespace Qt::Literals::StringLiterals;

rpt::BandDesc sheetPageFooter(double width)
{
    return rpt::BandDesc{.kind = rpt::BandKind::PageFooter,
                         .name = u"pata"_s,
                         .height = 5,
                         .items = {rpt::BlockUse{.block = u"pata_strany"_s, .place = {0, 0, width, 5}}}};
}

const rpt::BlockLibrary &sheetBlocks()
{
    using namespace rpt;
    static const BlockLibrary k{
        .blocks =
            {
                // The page footer: "Spracované" with the print date at the left, the
                // program line at the right edge of whatever width it is put in.
                Block{
                    .name = u"pata_strany"_s,
                    .width = 190,
                    .height = 5,
                    .items =
                        {
                            horizontalLine(u"QRS_pata"_s, {0, 0, 190, 0.5}).anchored(kAnchorLeft | kAnchorRight | kAnchorTop),
                            label(u"QRL_spracovane"_s, {0, 1, 18, 3.5}, u"Spracované:"_s, reportFont(7)),
                            sysData(u"QRSD_datum"_s, {18, 1, 30, 3.5}, SysDataKind::Date, reportFont(7)),
                            label(u"QRL_tarix"_s, {110, 1, 80, 3.5}, u"Generované programom TARIX"_s, reportFont(7),
                                  Qt::AlignRight)
                                .anchored(kAnchorRight | kAnchorTop),
                        },
                },
            },
    };
    return k;
}

} // namespace tarix::reports::sheets
