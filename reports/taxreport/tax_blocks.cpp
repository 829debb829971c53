// The rows of the tax office's forms: a frame round the row, the row's number, its caption
// wrapped in the middle and the value box (one, or one per month of the quarter) at the right.
#include "reports/taxreport/tax_blocks.h"

#include "platform/errors.h"
#include "platform/format/format.h"
#include "platform/report/layout.h"

namespace tarix::reports::tax_blocks {

using namespace Qt::Literals::StringLiterals;
using rpt::label;

namespace {

// The frame follows the row on every edge, while the lines and captions below keep their left edge
// and only stretch in height, so a taller row keeps its columns.
constexpr unsigned kAnchorAll = rpt::kAnchorLeft | rpt::kAnchorRight | rpt::kAnchorTop | rpt::kAnchorBottom;
constexpr unsigned kAnchorFullHeight = rpt::kAnchorLeft | rpt::kAnchorTop | rpt::kAnchorBottom;
// The three month boxes are 24 wide with a line between them: A runs 113 to 137, B 139 to 163 and
// C 165 to 189, inside the 190 page.
constexpr double kCaption = 112; // where the value boxes begin

// {k}, {cislo}, {popis} and {text} are filled from each BlockUse's args, so one template serves
// every row; the value labels are named {k} or {k}_A to {k}_C so the set-up can find them.
rpt::BlockLibrary makeLibrary()
{
    rpt::BlockLibrary k;
    k.blocks = {
        {.name = u"riadok"_s,
         .width = kPageWidth,
         .height = 9,
         .items = {
             rpt::rectangle(u"QRS_{k}"_s, {0, 0, kPageWidth, 9}).anchored(kAnchorAll),
             label(u"QRL_{k}_cislo"_s, {1, 2.2, 9, 4.5}, u"{cislo}"_s, kArial8b, Qt::AlignHCenter),
             rpt::verticalLine(u"QRS_{k}_1"_s, {11, 0, 0, 9}).anchored(kAnchorFullHeight),
             wrappedCaption(u"QRL_{k}"_s, {12, 0.6, 138, 8}, u"{popis}"_s, kArial7).anchored(kAnchorFullHeight),
             rpt::verticalLine(u"QRS_{k}_2"_s, {151, 0, 0, 9}).anchored(kAnchorFullHeight),
             filledLabel(u"{k}"_s, {152, 2.2, 36, 4.5}, kArial9, Qt::AlignRight),
         }},
        {.name = u"riadok3"_s,
         .width = kPageWidth,
         .height = 9,
         .items = {
             rpt::rectangle(u"QRS_{k}"_s, {0, 0, kPageWidth, 9}).anchored(kAnchorAll),
             label(u"QRL_{k}_cislo"_s, {1, 2.2, 9, 4.5}, u"{cislo}"_s, kArial8b, Qt::AlignHCenter),
             rpt::verticalLine(u"QRS_{k}_1"_s, {11, 0, 0, 9}).anchored(kAnchorFullHeight),
             wrappedCaption(u"QRL_{k}"_s, {12, 0.6, 99, 8}, u"{popis}"_s, kArial6).anchored(kAnchorFullHeight),
             rpt::verticalLine(u"QRS_{k}_2"_s, {kCaption, 0, 0, 9}).anchored(kAnchorFullHeight),
             filledLabel(u"{k}_A"_s, {kCaption + 1, 2.2, 24, 4.5}, kArial9, Qt::AlignRight),
             rpt::verticalLine(u"QRS_{k}_3"_s, {kCaption + 26, 0, 0, 9}).anchored(kAnchorFullHeight),
             filledLabel(u"{k}_B"_s, {kCaption + 27, 2.2, 24, 4.5}, kArial9, Qt::AlignRight),
             rpt::verticalLine(u"QRS_{k}_4"_s, {kCaption + 52, 0, 0, 9}).anchored(kAnchorFullHeight),
             filledLabel(u"{k}_C"_s, {kCaption + 53, 2.2, 24, 4.5}, kArial9, Qt::AlignRight),
         }},
        {.name = u"nadpis"_s,
         .width = kPageWidth,
         .height = 6,
         .items = {
             rpt::rectangle(u"QRS_{k}"_s, {0, 0, kPageWidth, 6}).anchored(kAnchorAll),
             label(u"QRL_{k}"_s, {1, 0.8, 150, 4.5}, u"{text}"_s, kArial9b),
         }},
    };
    return k;
}

} // namespace

// A plain label with word wrap turned on, so a long caption breaks within its box instead of
// running past it.
rpt::ControlDesc wrappedCaption(const QString &meno, rpt::Box box, const QString &text, const rpt::FontSpec &font)
{
    rpt::ControlDesc c = label(meno, box, text, font);
    c.wordWrap = true;
    return c;
}

// The place sets only the height; the default h of 9 is the block's own height, and a larger h
// gives the wrapped caption, anchored top and bottom, more lines.
rpt::BlockUse yearlyRow(const QString &meno, const QString &cislo, const QString &popis, double h)
{
    return {.block = u"riadok"_s,
            .place = {0, 0, 0, h},
            .args = {{u"k"_s, meno}, {u"cislo"_s, cislo}, {u"popis"_s, popis}}};
}

// Takes the same arguments as yearlyRow; the block appends _A, _B and _C to meno, so "r01" gives
// the labels r01_A, r01_B and r01_C.
rpt::BlockUse quarterRow(const QString &meno, const QString &cislo, const QString &popis, double h)
{
    return {.block = u"riadok3"_s,
            .place = {0, 0, 0, h},
            .args = {{u"k"_s, meno}, {u"cislo"_s, cislo}, {u"popis"_s, popis}}};
}

// Unlike the rows, the heading is placed by y and spans kPageWidth.
rpt::BlockUse titleHeading(const QString &meno, const QString &text, double y)
{
    return {.block = u"nadpis"_s, .place = {0, y, kPageWidth, 0}, .args = {{u"k"_s, meno}, {u"text"_s, text}}};
}

// Built on the first call and then returned to every caller as the same library.
const rpt::BlockLibrary &taxBlocks()
{
    static const rpt::BlockLibrary k = makeLibrary();
    return k;
}

// Visits every label of the form; labels whose tag is 0 are left as they are.
void markFilledLabels(rpt::ReportForm &form)
{
    for (rpt::ReportLabel *l : form.all<rpt::ReportLabel>())
        if (l->tag != 0)
            l->dataRole = true;
}

// Throws EMyError naming the label when the form has none of that name, instead of printing
// without that value.
void setBlock(rpt::ReportForm &form, const QString &meno, const QString &text)
{
    auto *l = form.findAs<rpt::ReportLabel>(meno);
    if (!l)
        throw EMyError(QStringLiteral("Formulár nemá pole %1.").arg(meno));
    l->caption = text;
}

// Delegates to fmt::general.
QString sumLabel(double v) { return fmt::general(v); }

} // namespace tarix::reports::tax_blocks
