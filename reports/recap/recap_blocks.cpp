/*
 * Builds and fills the small pieces the recap forms share. captionedBox and boxFields add items to
 * a layout vector before the form is built, naming each value box `meno` and its frame and caption
 * "QRS_" and "QRL_" plus that name. setRecapBox and fillBoxes later find those boxes by name on
 * the built form and set their text. trimmedField and prepareInformation supply the firm-header
 * texts the forms fill in.
 */
#include "reports/recap/recap_blocks.h"

#include "core/session.h"
#include "reports/report_query.h"

namespace tarix::reports::recap {

using namespace Qt::Literals::StringLiterals;

void captionedBox(std::vector<rpt::LayoutItem> &items, const QString &meno, double y, const QString &popis,
            const QString &jednotka, bool tucne)
{
    // A row is 7 high across the page: the caption starts at x 2, the value box spans 144..178 and
    // is right-aligned, and the optional unit sits at 179.
    items.push_back(rpt::rectangle(u"QRS_"_s + meno, {0, y, kPageWidth, 7}));
    items.push_back(rpt::label(u"QRL_"_s + meno, {2, y + 1.5, 140, 4}, popis, tucne ? kArial8b : kArial8));
    items.push_back(filledLabel(meno, {144, y + 1.2, 34, 4.5}, tucne ? kArial9b : kArial9, Qt::AlignRight));
    if (!jednotka.isEmpty())
        items.push_back(rpt::label(u"QRL_j_"_s + meno, {179, y + 1.5, 10, 4}, jednotka, kArial8));
}

void boxFields(std::vector<rpt::LayoutItem> &items, const QString &predpona, int n, double x, double y, double w)
{
    // Boxes are numbered from 1 and box i starts at x+(i-1)*w. For example, ("VS", 12, 56, 6)
    // gives VS1 at 56 and VS12 at 122, ending at 128.
    for (int i = 1; i <= n; ++i) {
        const QString k = predpona + QString::number(i);
        items.push_back(rpt::rectangle(u"QRS_"_s + k, {x + (i - 1) * w, y, w, 6}));
        items.push_back(filledLabel(k, {x + (i - 1) * w + 0.5, y + 1, w - 1, 4.5}, kArial9, Qt::AlignHCenter));
    }
}

void setRecapBox(rpt::ReportForm &form, const QString &meno, const QString &text)
{
    // A name the form lacks is ignored, so callers may set boxes that only some layouts contain.
    if (auto *l = form.findAs<rpt::ReportLabel>(meno))
        l->caption = text;
}

void fillBoxes(rpt::ReportForm &form, const QString &predpona, int n, const QString &text)
{
    // Text longer than n is cut off, and shorter text leaves the remaining boxes empty. For
    // example, "1234" into 12 boxes fills VS1..VS4 and clears VS5..VS12.
    for (int i = 1; i <= n; ++i)
        setRecapBox(form, predpona + QString::number(i), i <= text.size() ? text.mid(i - 1, 1) : QString());
}

void prepareInformation(db::Query &q)
{
    prepareQuery(q, u"T0_"_s, core::kAliasData, u"select * from inf"_s);
}

QString trimmedField(const db::DataSet &ds, const char *name)
{
    return ds.fieldByName(QString::fromLatin1(name)).asString().trimmed();
}

} // namespace tarix::reports::recap
