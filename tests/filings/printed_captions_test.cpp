// Every printed form carries its captions, memos and fixed texts, readable: each case of the
// report walk (every_report_walk.h) that shows a preview is run on the firm of every case,
// on either backend, and its prepared pages must hold every caption the layout's row of
// printed_captions.h lists (the form's own words), no two texts may cover one another, and
// no line or frame may run through a text.
#include "every_report_walk.h"
#include "printed_captions.h"

#include "platform/report/render.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QRectF>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <tuple>

using namespace tarix;
using namespace tarix::reports;
using filings::fixtures::WalkCase;
using namespace Qt::StringLiterals;

namespace {

using filings::fixtures::printedCaptions;

QString collapsed(QString s)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return s.replace(space, QStringLiteral(" ")).trimmed();
}

// The part of a text line its letters cover: from the baseline up to most of the ascent,
// across the measured width, a little inside on either side.
QRectF inkOf(const rpt::PreparedItem &t, int line)
{
    const double base = t.baseline(line);
    const double left = t.lineLeft(line);
    return QRectF(left + 0.15, base - t.ascent * 0.7, std::max(0.0, t.lineWidth(line) - 0.3), t.ascent * 0.7);
}

// The letters of a text, each where it is drawn with the box its ink covers: a value
// written on a caption's dotted line is readable, one written across its letters is not.
struct Glyphs {
    const rpt::PreparedItem *item;
    QRectF line;                 // the line's ink as a whole, to find candidates quickly
    std::vector<QRectF> letters;
};

std::vector<Glyphs> glyphsOf(const rpt::PreparedPage &page)
{
    std::vector<Glyphs> out;
    for (const rpt::PreparedItem *t : page.texts()) {
        const QFontMetricsF fm(t->font);
        for (int i = 0; i < t->lines.size(); ++i) {
            const QString &text = t->lines.at(i);
            const double advance = fm.horizontalAdvance(text);
            if (text.trimmed().isEmpty() || advance <= 0 || t->lineWidth(i) <= 0)
                continue;
            const double scale = t->lineWidth(i) / advance; // font units to millimetres
            Glyphs g{t, {}, {}};
            for (int k = 0; k < text.size(); ++k) {
                if (text.at(k).isSpace())
                    continue;
                const QRectF ink = fm.tightBoundingRect(text.at(k));
                const QRectF r(t->lineLeft(i) + (fm.horizontalAdvance(text.left(k)) + ink.x()) * scale,
                               t->baseline(i) + ink.y() * scale, ink.width() * scale, ink.height() * scale);
                g.letters.push_back(r.adjusted(0.05, 0.05, -0.05, -0.05));
                g.line |= g.letters.back();
            }
            out.push_back(std::move(g));
        }
    }
    return out;
}

bool lettersMeet(const Glyphs &a, const Glyphs &b)
{
    if (!a.line.intersects(b.line))
        return false;
    for (const QRectF &x : a.letters)
        for (const QRectF &y : b.letters)
            if (x.intersects(y))
                return true;
    return false;
}

struct Ink {
    const rpt::PreparedItem *item;
    QRectF rect;
};

std::vector<Ink> inksOf(const rpt::PreparedPage &page)
{
    std::vector<Ink> out;
    for (const rpt::PreparedItem *t : page.texts())
        for (int i = 0; i < t->lines.size(); ++i)
            if (!t->lines.at(i).trimmed().isEmpty() && t->lineWidth(i) > 0)
                out.push_back({t, inkOf(*t, i)});
    return out;
}

// The lines a page draws: its lines and the edges of its frames.
std::vector<std::pair<const rpt::PreparedItem *, QLineF>> strokesOf(const rpt::PreparedPage &page)
{
    std::vector<std::pair<const rpt::PreparedItem *, QLineF>> out;
    for (const rpt::PreparedItem &i : page.items) {
        if (i.pen.style == Qt::NoPen)
            continue;
        if (i.type == rpt::PreparedItem::Line)
            out.push_back({&i, i.line});
        else if (i.type == rpt::PreparedItem::Rect) {
            const QRectF r = i.rect;
            out.push_back({&i, QLineF(r.topLeft(), r.topRight())});
            out.push_back({&i, QLineF(r.bottomLeft(), r.bottomRight())});
            out.push_back({&i, QLineF(r.topLeft(), r.bottomLeft())});
            out.push_back({&i, QLineF(r.topRight(), r.bottomRight())});
        }
    }
    return out;
}

// An upright or level segment crosses a rectangle (the forms draw no slanted lines through texts).
bool crosses(const QLineF &l, const QRectF &r)
{
    if (qFuzzyCompare(l.x1(), l.x2())) {
        const double top = std::min(l.y1(), l.y2()), bottom = std::max(l.y1(), l.y2());
        return l.x1() > r.left() && l.x1() < r.right() && bottom > r.top() && top < r.bottom();
    }
    if (qFuzzyCompare(l.y1(), l.y2())) {
        const double left = std::min(l.x1(), l.x2()), right = std::max(l.x1(), l.x2());
        return l.y1() > r.top() && l.y1() < r.bottom() && right > r.left() && left < r.right();
    }
    return false;
}

// What makes a page's text unreadable: letters of two texts on one another, a line or a
// frame's edge through a text's letters.
QStringList unreadableTexts(const rpt::PreparedPage &page)
{
    QStringList faults;
    const auto named = [](const rpt::PreparedItem *t) { return u'"' + t->text() + u"\" ("_s + t->name + u')'; };
    const std::vector<Glyphs> glyphs = glyphsOf(page);
    for (size_t a = 0; a < glyphs.size(); ++a)
        for (size_t b = a + 1; b < glyphs.size(); ++b)
            if (glyphs[a].item != glyphs[b].item && lettersMeet(glyphs[a], glyphs[b]))
                faults << named(glyphs[a].item) + u" and "_s + named(glyphs[b].item) + u" overlap"_s;
    const std::vector<Ink> inks = inksOf(page);
    for (const auto &[stroke, line] : strokesOf(page))
        for (const Ink &ink : inks)
            if (crosses(line, ink.rect))
                faults << named(ink.item) + u" crossed by "_s + stroke->name;
    faults.removeDuplicates();
    return faults;
}

// A case of the walk on one backend: the captions come from the layouts, the values
// beside them from the firm's tables.
using PrintedCase = std::tuple<WalkCase, test::Backend>;

class PrintedForm : public filings::fixtures::EveryReportRun, public ::testing::WithParamInterface<PrintedCase> {
protected:
    PrintedForm() : EveryReportRun(std::get<1>(GetParam())) {}
};

TEST_P(PrintedForm, CarriesItsCaptionsReadably)
{
    const WalkCase &c = std::get<0>(GetParam());
    const filings::fixtures::CaseOutcome out = runCase(c);
    ASSERT_FALSE(HasFatalFailure());
    if (!out.shown)
        GTEST_SKIP() << "writes files, prints no page";
    // To look at the forms: their pages written to PDF into the folder this names.
    if (const QString folder = qEnvironmentVariable("TARIX_CAPTIONS_PDF"); !folder.isEmpty())
        rpt::writePdf(*out.shown, folder + u'/' + QString::fromStdString(c.name) + u".pdf"_s);
    const ReportChoice choice = chooseReport(c.code, c.period, [&] { return c.shortLayout ? 1 : 0; });
    const QString layout = choice.name;

    QString printed;
    for (const rpt::PreparedPage &page : out.shown->pages)
        for (const rpt::PreparedItem *t : page.texts())
            printed += t->text() + u' ';
    printed = collapsed(printed);
    if (const QString folder = qEnvironmentVariable("TARIX_CAPTIONS_PDF"); !folder.isEmpty()) {
        QFile f(folder + u'/' + QString::fromStdString(c.name) + u".txt"_s);
        if (f.open(QIODevice::WriteOnly))
            f.write((layout + u'\n' + printed).toUtf8());
    }
    const auto row = printedCaptions().find(layout);
    ASSERT_NE(row, printedCaptions().end()) << layout.toStdString() << " prints, but the table has no row of its captions";
    for (const QString &caption : row->second)
        EXPECT_TRUE(printed.contains(collapsed(caption)))
            << layout.toStdString() << " lacks \"" << caption.toStdString() << '"';

    int pageNo = 0;
    for (const rpt::PreparedPage &page : out.shown->pages) {
        ++pageNo;
        for (const QString &fault : unreadableTexts(page))
            ADD_FAILURE() << layout.toStdString() << " page " << pageNo << ": " << fault.toStdString();
    }
}

// The check finds what it must: a value printed across a caption, a frame's edge through a
// caption; and lets pass a value written on a caption's dotted line and a caption inside its
// frame.
TEST(PrintedCaptions, TheCheckSeesTextsOnTextsAndLinesThroughThem)
{
    const auto text = [](const QString &name, QRectF box, const QString &t) {
        rpt::PreparedItem i;
        i.type = rpt::PreparedItem::Text;
        i.name = name;
        i.rect = box;
        i.lines = QStringList{t};
        i.font = QFont(QStringLiteral("Liberation Sans"));
        i.font.setPointSizeF(9);
        const QFontMetricsF fm(i.font);
        const double k = 9 * 25.4 / 72 / fm.height(); // the font's units in millimetres
        i.lineWidths = {fm.horizontalAdvance(t) * k};
        i.lineHeight = fm.height() * k;
        i.ascent = fm.ascent() * k;
        return i;
    };
    rpt::PreparedPage page;
    page.size = {210, 297};
    page.items.push_back(text("QRL_za", {10, 10, 80, 5}, "Kalendárny štvrťrok ....................."));
    page.items.push_back(text("QRLab_q", {50, 8.5, 10, 5}, "4"));   // on the dots, above them
    page.items.push_back(text("QRL_a", {10, 30, 80, 5}, "Meno a priezvisko"));
    page.items.push_back(text("QRLab_b", {14, 30.5, 40, 5}, "Ján Hudák"));   // across the caption
    rpt::PreparedItem frame;
    frame.type = rpt::PreparedItem::Rect;
    frame.name = "QRS_ramcek";
    frame.rect = QRectF(8, 49, 60, 7);   // round a caption
    page.items.push_back(frame);
    page.items.push_back(text("QRL_c", {10, 50, 50, 5}, "Poistné spolu"));
    rpt::PreparedItem line;
    line.type = rpt::PreparedItem::Line;
    line.name = "QRS_ciara";
    line.line = QLineF(15, 70, 15, 80);   // through the next caption
    page.items.push_back(line);
    page.items.push_back(text("QRL_d", {10, 72, 50, 5}, "Obdobie"));

    const QStringList faults = unreadableTexts(page);
    EXPECT_EQ(faults.size(), 2) << faults.join('\n').toStdString();
    EXPECT_TRUE(faults.join('\n').contains("\"Meno a priezvisko\" (QRL_a) and \"Ján Hudák\" (QRLab_b) overlap"));
    EXPECT_TRUE(faults.join('\n').contains("\"Obdobie\" (QRL_d) crossed by QRS_ciara"));
}

// Every layout of the table is one the dispatcher runs: a renamed layout would leave its
// row unchecked.
TEST(PrintedCaptions, EveryRowIsALayoutOfTheDispatcher)
{
    for (const auto &[layout, captions] : printedCaptions()) {
        const std::vector<DispatchWindow> windows = dispatchWindows();
        const bool known = std::any_of(windows.begin(), windows.end(), [&](const DispatchWindow &w) {
            return w.routine == layout || w.shortRoutine == layout;
        });
        EXPECT_TRUE(known) << layout.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Walk, PrintedForm,
                         ::testing::Combine(::testing::ValuesIn(filings::fixtures::walkCases()),
                                            ::testing::Values(test::Backend::Embedded, test::Backend::Server)),
                         [](const ::testing::TestParamInfo<PrintedCase> &info) {
                             return std::get<0>(info.param).name
                                    + (std::get<1>(info.param) == test::Backend::Server ? "_Server" : "_Embedded");
                         });

} // namespace
