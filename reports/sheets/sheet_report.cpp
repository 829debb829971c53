/*
 * Shared groundwork for the column sheets. It holds text helpers for calculated fields, date
 * helpers for a yyyymm period, the SheetReport base and builders for layout items. The base
 * constructor names Q0_, binds it to the firm's data and registers it as the main source "Q0_". A
 * derived report then sets its SQL, prepares its own queries with prepareQuery and builds its
 * bands from sheetHeading, sheetColumns and sheetPageFooter. Last, it calls assemble with
 * sheetBlocks() and its other query pairs, so the fields are checked against every query before
 * the form is built.
 */
#include "reports/sheets/sheet_report.h"

#include "core/helpers/text_routines.h"
#include "core/session.h"
#include "platform/db/session.h"
#include "reports/dataset_source.h"
#include "reports/report_fonts.h"

namespace tarix::reports::sheets {

using namespace Qt::Literals::StringLiterals;

// Cele_meno does the joining; only the cut to the first 100 characters happens here.
QString nameSurnameTitle(const QString &meno, const QString &priezvisko, const QString &titul)
{
    return MyConsts::Cele_meno(meno, priezvisko, titul).left(100);
}

// A street made only of blanks counts as empty; the zip and city are not checked, so ("", "01001",
// "Žilina") gives "01001 Žilina" and three empty parts give a lone blank.
QString sheetAddress(const QString &ulica, const QString &psc, const QString &mesto)
{
    if (ulica.trimmed().isEmpty())
        return psc + u' ' + mesto;
    return ulica + u", "_s + psc + u' ' + mesto;
}

// daysTo counts from od to po, so 1 to 31 March gives 30 + 1 = 31; a po before od gives 0 or less,
// e.g. 5 to 3 March gives -2 + 1 = -1.
int sheetCalendarDays(const QDate &od, const QDate &po)
{
    if (!od.isValid() || !po.isValid())
        return 0;
    return int(od.daysTo(po)) + 1;
}

// 202403 splits into year 2024 and month 3; a month part outside 1..12 yields an invalid QDate.
QDate sheetFirstDay(int obdobie) { return QDate(obdobie / 100, obdobie % 100, 1); }

// The month's length comes from daysInMonth, so leap years are handled: 202402 gives 29 February
// 2024.
QDate sheetLastDay(int obdobie)
{
    const QDate d = sheetFirstDay(obdobie);
    return QDate(d.year(), d.month(), d.daysInMonth());
}

// Q0_ gets no SQL here, because the text passed is empty; the derived report supplies it.
// Registering it under "Q0_" lets layout expressions such as "SUM(Q0_.x)" reach it.
SheetReport::SheetReport()
{
    prepareQuery(Q0_, u"Q0_"_s, {});
    m_q0Source.setDataSet(&Q0_);
    mainDataSource = &m_q0Source;
    registerDataSource(u"Q0_"_s, &m_q0Source);
}

SheetReport::~SheetReport() = default;

// An empty text leaves the query's current SQL untouched, so a query can be named and bound to the
// data alias before its statement is known.
void SheetReport::prepareQuery(db::Query &q, const QString &meno, const QString &text)
{
    q.setObjectName(meno);
    q.setDatabaseName(core::kAliasData);
    if (!text.isEmpty())
        q.setSql(text);
}

// The pairs handed to checkFields always start with Q0_, followed by `ine` in the order given, so
// each field of the layout is checked against the query it names.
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

// The label boxes take the top and height of titleBox and firmBox but start at x = 0 and are
// labelWidth wide. The title and firm boxes are not shifted, so the caller must place them to the
// right of the labels.
std::vector<rpt::LayoutItem> sheetHeading(const SheetHeading &h)
{
    using namespace rpt;
    std::vector<LayoutItem> v;
    if (h.labelWidth > 0)
        v.push_back(label(u"QRL_vykaz"_s, {0, h.titleBox.top, h.labelWidth, h.titleBox.height}, u"VÝKAZ:"_s, h.titleFont));
    ControlDesc nadpis = label(u"QRL_nadpis"_s, h.titleBox, h.title, h.titleFont);
    nadpis.tag = 1;
    v.push_back(nadpis);
    v.push_back(sysData(u"QRSD_strana"_s, h.pageNumberBox, SysDataKind::PageNumber, reportFont(8), u"Strana č. "_s,
                        Qt::AlignRight));
    if (h.labelWidth > 0)
        v.push_back(label(u"QRL_firma"_s, {0, h.firmBox.top, h.labelWidth, h.firmBox.height}, u"FIRMA:"_s, reportFont(9)));
    v.push_back(dbText(u"QRDB_CALC_FIRMA"_s, h.firmBox, u"CALC_FIRMA"_s, reportFont(9, true)));
    // Both rules run from x = 0 across h.width mm, 0.5 mm high, at upperRule and lowerRule mm
    // below the band's top.
    v.push_back(horizontalLine(u"QRS_hore"_s, {0, h.upperRule, h.width, 0.5}));
    v.push_back(horizontalLine(u"QRS_dole"_s, {0, h.lowerRule, h.width, 0.5}));
    return v;
}

// labelWidth is left at 0, so no "VÝKAZ:"/"FIRMA:" labels. The page number sits at 237..277 mm,
// right-aligned to the 277 mm rules.
std::vector<rpt::LayoutItem> landscapeSheetHeading(const QString &title)
{
    return sheetHeading({.title = title,
                         .titleBox = {0, 0, 200, 6},
                         .titleFont = reportFont(12, true),
                         .pageNumberBox = {237, 0, 40, 5},
                         .firmBox = {0, 7, 200, 4.5},
                         .upperRule = 12.5,
                         .lowerRule = 19,
                         .width = 277});
}

// Without placedByHand, columns sit side by side from p.left. With left 10, gap 0.5 and widths 20
// and 30, the first column gets left 10.5 and width 19, the second left 30.5 and width 29.
SheetColumnItems sheetColumns(std::span<const SheetColumn> columns, const SheetColumnPlacement &p)
{
    using namespace rpt;
    SheetColumnItems out;
    double x = p.left;
    for (const SheetColumn &s : columns) {
        const double left = (p.placedByHand ? s.left : x) + p.gap;
        const double width = s.width - 2 * p.gap;
        const QString field = s.field ? QString::fromLatin1(s.field) : QString();
        // The control name falls back from name to field to "cislo"; a column without a field
        // prints the running detail number instead of a value.
        const QString name = s.name ? QString::fromLatin1(s.name) : s.field ? field : u"cislo"_s;
        const QString mask = s.mask ? QString::fromLatin1(s.mask) : QString();
        // Only left-aligned columns keep their alignment for the caption when captionsCentered is
        // set; a right-aligned amount column gets a centred caption.
        const Qt::Alignment head = p.captionsCentered && s.alignment != Qt::AlignLeft ? Qt::AlignCenter : s.alignment;
        ControlDesc caption = label(u"QRL_"_s + name, {left, p.captionTop, width, p.captionHeight},
                                    QString::fromUtf8(s.caption), p.captionFont, head);
        caption.wordWrap = p.captionsWrap;
        out.captions.push_back(caption);
        // Values sit 0.3 mm below the line's top and sums 1 mm below, each p.valueHeight high,
        // within the band each is put in.
        const Box box{left, 0.3, width, p.valueHeight};
        if (s.field)
            out.values.push_back(dbText(u"QRDB_"_s + name, box, p.source + field, reportFont(8), s.alignment, mask));
        else
            out.values.push_back(sysData(u"QRSD_cislo"_s, box, SysDataKind::DetailNumber, reportFont(8), {}, Qt::AlignRight));
        if (s.summed) {
            ControlDesc sum = expression(u"QRE_"_s + name, {left, 1, width, p.valueHeight}, u"SUM(%1)"_s.arg(p.source + field),
                                         reportFont(8, true), Qt::AlignRight, mask);
            // With sumsRestart the sum is reset after it is printed, so a group footer shows each
            // group's own total instead of a running one.
            sum.resetAfterPrint = p.sumsRestart;
            out.sums.push_back(sum);
        }
        // x advances by the full width even when columns are placed by hand, but it is only read
        // when they are not.
        x += s.width;
    }
    return out;
}

// The footer places the 190 mm "pata_strany" block across `width`. The block's rule is anchored
// left and right and the program line to the right, so a wider band stretches the rule and moves
// the line to the right edge.
rpt::BandDesc sheetPageFooter(double width)
{
    return rpt::BandDesc{.kind = rpt::BandKind::PageFooter,
                         .name = u"pata"_s,
                         .height = 5,
                         .items = {rpt::BlockUse{.block = u"pata_strany"_s, .place = {0, 0, width, 5}}}};
}

// The function-local static is built on the first call only, and the reference stays valid for the
// rest of the program.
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
