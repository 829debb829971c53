#pragma once
// What the files of the report engine share: the state a band prints with (its controls
// as they stood, each control's text), the pages waiting to be laid out, and the engine
// that makes the pass over the rows. Only the engine's own files include this.
#include "platform/report/expression.h"
#include "platform/report/layout.h"
#include "platform/report/mask_format.h"
#include "platform/report/prepared.h"
#include "platform/report/text_measurer.h"
#include "platform/report/worker_group.h"
#include <QHash>
#include <QSet>
#include <algorithm>
#include <deque>
#include <memory>

namespace tarix::rpt::pagination {

constexpr double kEpsilon = 1e-6;

struct BandLayout {
    double height = 0;
    std::vector<PreparedItem> items;   // relative to the band's top-left corner
};

// What the page needs of an enabled control when its band prints (its text apart).
struct ControlState {
    explicit ControlState(const ReportControl &c);
    // Whether the control still stands so: compared in place, band print after band print.
    bool matches(const ReportControl &c) const;

    ElementKind kind;
    QString name;
    double left, top, width, height;
    FontSpec font;
    QColor fontColor;
    QColor color;
    bool transparent;
    Qt::Alignment alignment;
    BandAlign alignToBand;
    bool autoSize;
    bool autoStretch;
    bool wordWrap;
    Frame frame;
    QString mask;                      // data texts and expressions
    // Shapes.
    ShapeType shape = ShapeType::Rectangle;
    double penWidthScreen = 0;
    double penWidthPaper = 0;
    Qt::PenStyle penStyle = Qt::SolidLine;
    QColor penColor;
    QColor brushColor;
};


// A band as it printed: its own look and its enabled controls in their order.
struct BandState {
    QString name;
    double height = 0;
    double width = 0;                  // the page's width inside its margins
    QColor color;
    Frame frame;
    std::vector<ControlState> controls;

    bool stretches() const
    {
        for (const ControlState &c : controls)
            if (c.autoStretch && c.kind != ElementKind::Shape)
                return true;
        return false;
    }

    // The most items the band can make: a page reserves its room once.
    size_t mostItems() const
    {
        const auto sides = [](const Frame &f) { return size_t(f.left) + f.top + f.right + f.bottom; };
        size_t n = 1 + sides(frame);
        for (const ControlState &c : controls)
            n += c.kind == ElementKind::Shape ? 2 : 2 + sides(c.frame);
        return n;
    }
};

// A control's text as the row gave it: the text itself, or the value that its mask makes
// the text of where the band is laid out.
struct ControlText {
    QString text;
    QVariant value;
    bool underMask = false;
    const DisplayFormat *format = nullptr;   // the source's format of the value

    QString make(const ControlState &c) const
    {
        if (format)
            return format->text(value);
        return underMask ? formatValue(c.mask, value) : text;
    }
};

// One print of a band: its state, each control's text, where it goes.
struct BandPrint {
    std::shared_ptr<const BandState> state;
    std::vector<ControlText> texts;    // one per control of the state (shapes: none)
    double left = 0;                   // mm from the paper's corner
    double top = 0;
    std::shared_ptr<BandLayout> laidOut;   // a band that stretches is laid out at once

    double height() const { return laidOut ? laidOut->height : std::max(0.0, state->height); }
    bool placesAnything() const;
};

// A page whose bands are known; its items are laid out once it is finished.
struct PendingPage {
    PreparedPage page;
    std::vector<BandPrint> bands;
};

// What a thread needs to lay bands out: its own measurer.
struct LayoutThread {
    TextMeasurer measure;
};

// Lays the band out with its top-left corner at `at` (mm from the paper's corner): its items
// are appended to `items`. Returns the band's height.
double layOut(const BandPrint &print, TextMeasurer &measure, std::vector<PreparedItem> &items, QPointF at);
void placeBands(PendingPage &page, TextMeasurer &measure);

struct ExprState {
    ReportExpr *control = nullptr;
    std::unique_ptr<Expression> expr;
    Band *master = nullptr;
};

class Engine {
public:
    explicit Engine(ReportForm &form) : f(form) {}

    PreparedReport run();

private:
    // Band bookkeeping
    std::vector<Band *> groupsOf(Band *data) const;
    std::vector<Band *> subDetailsOf(Band *master) const;
    bool isMainDetail(Band *b) const { return b && b == detail; }

    // Data
    QVariant field(const QString &qualifier, const QString &name, ReportDataSource *preferred);
    FieldResolver resolver(ReportDataSource *preferred)
    {
        return [this, preferred](const QString &q, const QString &n) { return field(q, n, preferred); };
    }
    QVariant groupKey(Band *header, ReportDataSource *src);

    // Printing
    void runDataLoop(Band *data, ReportDataSource *src);
    void printDataRow(Band *data);
    void runSubDetail(Band *sub);
    bool printBand(Band *b);
    void printFixed(Band *b, double y);
    void ensurePage();
    void finishPage(bool last);
    void place(BandPrint &&print, double y);
    BandPrint snapshot(Band *b);
    std::shared_ptr<const BandState> stateOf(Band *b);
    void measureIfStretching(BandPrint &print);
    PreparedReport finish();
    ControlText textOf(ReportControl *c);
    void accumulateFor(Band *b);
    void resetAfterPrint(Band *b);
    static bool hasDynamicText(Band *b);
    static bool stretches(Band *b);

    ReportForm &f;
    PreparedReport out;
    TextMeasurer measure;
    std::deque<PendingPage> pages;   // a deque: the threads fill pages the pass has left
    int pageIndex = -1;      // the open page in pages, -1 when none is open
    int pageNo = 0;
    double y = 0;
    double bodyBottom = 0;
    bool pageHasBody = false;
    bool titlePrinted = false;
    int detailNo = 0;
    QDate date;

    Band *detail = nullptr;
    Band *pageHeader = nullptr;
    Band *pageFooter = nullptr;
    Band *title = nullptr;
    Band *columnHeader = nullptr;
    Band *summary = nullptr;

    std::vector<ExprState> expressions;
    QHash<const ReportExpr *, ExprState *> exprOf;
    QHash<const Band *, std::shared_ptr<Expression>> groupExpressions;
    // The source each field reference of the expressions reads, found once: by the address
    // of the name asked for (an expression's own) and the preferred source, the names kept
    // to tell another reference that comes to stand at the same address.
    struct FieldRoute {
        QString qualifier;
        QString name;
        ReportDataSource *source = nullptr;
    };
    QHash<std::pair<const QString *, ReportDataSource *>, FieldRoute> fieldRoutes;
    QSet<const ReportDBText *> checkedFields;
    QHash<const Band *, std::shared_ptr<const BandState>> bandStates;   // each band's last
    // Declared last: it ends (waiting for its threads) before the pages they fill.
    WorkerGroup<LayoutThread> threads;
};

} // namespace tarix::rpt::pagination
