// Pagination: lays the bands of a form out into prepared pages, row by row.
//
// Pages are opened lazily, when the first band of a page is about to be placed, so that
// the page header prints with the driving source standing on the page's first row and a
// ForceNewPage never leaves an empty page behind. A band is measured first; when it does
// not fit it moves whole to a new page, and only then do the aggregates add its row (so a
// page total never counts a row printed on the next page).
//
// The pass over the rows decides what prints where: the texts of the row, the band and
// the page it goes to. Where a band's controls stand and how its texts measure is worked
// out afterwards, for a finished page at a time, on the report's threads while the pass
// goes on. So each band print takes a copy of its controls' state with it (handlers may
// change captions, Enabled or sizes for the next row); bands whose controls did not change
// share one copy. Only a band that stretches is measured during the pass, where its
// height decides the page break.
#include "platform/errors.h"
#include "platform/format/clock.h"
#include "platform/report/expression.h"
#include "platform/report/layout.h"
#include "platform/report/maskformat.h"
#include "platform/report/prepared.h"
#include "platform/report/text_measurer.h"
#include "platform/report/worker_group.h"
#include <QHash>
#include <QSet>
#include <algorithm>
#include <deque>
#include <memory>

namespace tarix::rpt {

namespace {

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

ControlState::ControlState(const ReportControl &c)
    : kind(c.kind()), name(c.name), left(c.left), top(c.top), width(c.width), height(c.height), font(c.font),
      fontColor(c.fontColor), color(c.color), transparent(c.transparent), alignment(c.alignment),
      alignToBand(c.alignToBand), autoSize(c.autoSize), autoStretch(c.autoStretch), wordWrap(c.wordWrap),
      frame(c.frame)
{
    if (kind == ElementKind::DBText)
        mask = static_cast<const ReportDBText &>(c).mask;
    else if (kind == ElementKind::Expression)
        mask = static_cast<const ReportExpr &>(c).mask;
    if (kind == ElementKind::Shape) {
        const auto &s = static_cast<const ReportShape &>(c);
        shape = s.shape;
        penWidthScreen = s.penWidthScreen;
        penWidthPaper = s.penWidthPaper;
        penStyle = s.penStyle;
        penColor = s.penColor;
        brushColor = s.brushColor;
    }
}

bool ControlState::matches(const ReportControl &c) const
{
    if (!(kind == c.kind() && left == c.left && top == c.top && width == c.width && height == c.height
          && font == c.font && fontColor == c.fontColor && color == c.color && transparent == c.transparent
          && alignment == c.alignment && alignToBand == c.alignToBand && autoSize == c.autoSize
          && autoStretch == c.autoStretch && wordWrap == c.wordWrap && frame == c.frame && name == c.name))
        return false;
    switch (kind) {
    case ElementKind::DBText:
        return mask == static_cast<const ReportDBText &>(c).mask;
    case ElementKind::Expression:
        return mask == static_cast<const ReportExpr &>(c).mask;
    case ElementKind::Shape: {
        const auto &s = static_cast<const ReportShape &>(c);
        return shape == s.shape && penWidthScreen == s.penWidthScreen && penWidthPaper == s.penWidthPaper
               && penStyle == s.penStyle && penColor == s.penColor && brushColor == s.brushColor;
    }
    default:
        return true;
    }
}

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

    std::vector<ExprState> exprs;
    QHash<const ReportExpr *, ExprState *> exprOf;
    QHash<const Band *, std::shared_ptr<Expression>> groupExprs;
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

std::vector<Band *> Engine::groupsOf(Band *data) const
{
    std::vector<Band *> out;
    for (Band *b : f.bands())
        if (b->bandKind() == BandKind::GroupHeader && (b->master == data || (!b->master && isMainDetail(data))))
            out.push_back(b);
    return out;
}

std::vector<Band *> Engine::subDetailsOf(Band *master) const
{
    std::vector<Band *> out;
    for (Band *b : f.bands())
        if (b->bandKind() == BandKind::SubDetail && (b->master == master || (!b->master && isMainDetail(master))))
            out.push_back(b);
    return out;
}

QVariant Engine::field(const QString &qualifier, const QString &name, ReportDataSource *preferred)
{
    const std::pair<const QString *, ReportDataSource *> key(&name, preferred);
    auto route = fieldRoutes.constFind(key);
    ReportDataSource *src = nullptr;
    const auto same = [](const QString &a, const QString &b) { return a.isSharedWith(b) || a == b; };
    if (route != fieldRoutes.cend() && same(route->name, name) && same(route->qualifier, qualifier))
        src = route->source;
    if (!src) {
        if (!qualifier.isEmpty()) {
            src = f.dataSource(qualifier);
            if (!src)
                throw EMyError(QStringLiteral("Neznámy zdroj údajov %1 vo výraze.").arg(qualifier));
            if (src->isEmpty())
                return {};
            if (!src->hasField(name))
                throw EMyError(QStringLiteral("Pole %1.%2 sa nenašlo.").arg(qualifier, name));
        } else {
            std::vector<ReportDataSource *> order;
            if (preferred)
                order.push_back(preferred);
            if (f.mainDataSource)
                order.push_back(f.mainDataSource);
            for (const auto &s : f.dataSources())
                order.push_back(s.second);
            bool anyEmpty = false;
            for (ReportDataSource *s : order) {
                if (!s)
                    continue;
                if (s->hasField(name)) {
                    src = s;
                    break;
                }
                anyEmpty = anyEmpty || s->isEmpty();
            }
            if (!src) {
                if (anyEmpty)
                    return {};
                throw EMyError(QStringLiteral("Pole %1 sa nenašlo.").arg(name));
            }
        }
        fieldRoutes.insert(key, FieldRoute{qualifier, name, src});
    }
    if (src->isEmpty())
        return {};
    return src->value(name);
}

QVariant Engine::groupKey(Band *header, ReportDataSource *src)
{
    auto it = groupExprs.find(header);
    if (it == groupExprs.end())
        it = groupExprs.insert(header, std::make_shared<Expression>(header->expression));
    return it.value()->evaluate(resolver(src));
}

PreparedReport Engine::run()
{
    out.title = f.title;
    out.previewZoom = f.previewZoom;

    bool print = true;
    if (f.beforePrint)
        f.beforePrint(f, print);
    if (!print) {
        out.printed = false;
        return finish();
    }

    date = f.printDate.isValid() ? f.printDate : fmt::today();
    detail = f.band(BandKind::Detail);
    pageHeader = f.band(BandKind::PageHeader);
    pageFooter = f.band(BandKind::PageFooter);
    title = f.band(BandKind::Title);
    columnHeader = f.band(BandKind::ColumnHeader);
    summary = f.band(BandKind::Summary);

    for (ReportExpr *e : f.all<ReportExpr>()) {
        if (e->expression.trimmed().isEmpty())
            continue;
        ExprState st;
        st.control = e;
        st.expr = std::make_unique<Expression>(e->expression);
        st.master = e->master ? e->master : detail;
        exprs.push_back(std::move(st));
    }
    for (ExprState &st : exprs)
        exprOf.insert(st.control, &st);

    bool hadRows = false;
    if (f.moreData) {
        while (f.moreData(f)) {
            hadRows = true;
            printDataRow(detail);
        }
    } else if (f.mainDataSource) {
        f.mainDataSource->first();
        if (!f.mainDataSource->eof()) {
            hadRows = true;
            runDataLoop(detail, f.mainDataSource);
        }
    } else {
        hadRows = true;   // a form without data prints its bands once
        printDataRow(detail);
    }

    if (!hadRows && !f.printIfEmpty)
        return finish();

    ensurePage();
    printBand(summary);
    finishPage(true);
    return finish();
}

PreparedReport Engine::finish()
{
    threads.wait();
    out.pages.reserve(pages.size());
    for (PendingPage &p : pages)
        out.pages.push_back(std::move(p.page));
    pages.clear();
    return std::move(out);
}

void Engine::runDataLoop(Band *data, ReportDataSource *src)
{
    const std::vector<Band *> groups = groupsOf(data);
    src->first();
    if (src->eof())
        return;
    std::vector<QVariant> keys(groups.size());
    for (size_t g = 0; g < groups.size(); ++g) {
        keys[g] = groupKey(groups[g], src);
        printBand(groups[g]);
    }
    for (;;) {
        const QVariant mark = src->bookmark();
        printDataRow(data);
        src->next();
        if (src->eof())
            break;
        int level = -1;
        for (size_t g = 0; g < groups.size(); ++g)
            if (groupKey(groups[g], src) != keys[g]) {
                level = int(g);
                break;
            }
        if (level < 0)
            continue;
        // The footers print with the group's last row current.
        const QVariant markNext = src->bookmark();
        const bool back = mark.isValid() && markNext.isValid();
        if (back)
            src->gotoBookmark(mark);
        for (int g = int(groups.size()) - 1; g >= level; --g)
            printBand(groups[size_t(g)]->footer);
        if (back)
            src->gotoBookmark(markNext);
        for (size_t g = size_t(level); g < groups.size(); ++g) {
            keys[g] = groupKey(groups[g], src);
            printBand(groups[g]);
        }
    }
    for (int g = int(groups.size()) - 1; g >= 0; --g)
        printBand(groups[size_t(g)]->footer);
}

void Engine::printDataRow(Band *data)
{
    if (!data)
        return;
    printBand(data);
    for (Band *sub : subDetailsOf(data))
        runSubDetail(sub);
}

void Engine::runSubDetail(Band *sub)
{
    if (!sub->enabled || !sub->dataSource)
        return;
    ReportDataSource *src = sub->dataSource;
    src->reopen();
    src->first();
    if (src->eof()) {
        if (sub->printIfEmpty) {
            printBand(sub->header);
            printBand(sub->footer);
        }
        return;
    }
    printBand(sub->header);
    runDataLoop(sub, src);
    printBand(sub->footer);
}

bool Engine::stretches(Band *b)
{
    for (ReportControl *c : b->controls())
        if (c->enabled && c->autoStretch && c->kind() != ElementKind::Shape)
            return true;
    return false;
}

bool Engine::hasDynamicText(Band *b)
{
    for (ReportControl *c : b->controls())
        if (c->kind() == ElementKind::Expression || c->kind() == ElementKind::SysData)
            return true;
    return false;
}

bool Engine::printBand(Band *b)
{
    if (!b || !b->enabled)
        return false;
    bool print = true;
    if (b->beforePrint)
        b->beforePrint(*b, print);
    if (!print || !b->enabled)
        return false;

    const BandKind kind = b->bandKind();
    if (b->forceNewPage && pageHasBody)
        finishPage(false);
    ensurePage();

    // A band whose texts change with the aggregates and the page is laid out for good only
    // once they are known; before that only its height matters, which a band without
    // stretching controls has fixed.
    const bool dynamic = hasDynamicText(b);
    BandPrint bandPrint;
    double height = 0;
    if (dynamic && !stretches(b)) {
        height = std::max(0.0, b->height);
    } else {
        bandPrint = snapshot(b);
        measureIfStretching(bandPrint);
        height = bandPrint.height();
    }
    if (y + height > bodyBottom + kEpsilon && pageHasBody) {
        finishPage(false);
        ensurePage();
    }
    if (isMainDetail(b))
        ++detailNo;
    accumulateFor(b);
    if (dynamic) {
        bandPrint = snapshot(b);
        measureIfStretching(bandPrint);
    }
    const bool placesAnything = bandPrint.placesAnything();
    const double placedHeight = bandPrint.height();
    place(std::move(bandPrint), y);
    y += placedHeight;
    if (placesAnything)
        pageHasBody = pageHasBody || (kind != BandKind::PageHeader && kind != BandKind::PageFooter
                                      && kind != BandKind::ColumnHeader && kind != BandKind::Title);
    resetAfterPrint(b);
    printBand(b->child);
    return true;
}

void Engine::accumulateFor(Band *b)
{
    for (ExprState &st : exprs)
        if (st.master == b && st.expr->hasAggregates())
            st.expr->accumulate(resolver(b->dataSource));
}

void Engine::resetAfterPrint(Band *b)
{
    for (ReportControl *c : b->controls())
        if (c->kind() == ElementKind::Expression && c->enabled) {
            auto *e = static_cast<ReportExpr *>(c);
            if (e->resetAfterPrint)
                if (ExprState *st = exprOf.value(e))
                    st->expr->reset();
        }
}

// Headers and footers placed where the page wants them, without page breaks.
void Engine::printFixed(Band *b, double at)
{
    if (!b || !b->enabled)
        return;
    bool print = true;
    if (b->beforePrint)
        b->beforePrint(*b, print);
    if (!print || !b->enabled)
        return;
    accumulateFor(b);
    BandPrint bandPrint = snapshot(b);
    measureIfStretching(bandPrint);
    const double height = bandPrint.height();
    const double top = b->bandKind() == BandKind::PageFooter ? at - height : at;
    place(std::move(bandPrint), top);
    if (b->bandKind() != BandKind::PageFooter)
        y = top + height;
    resetAfterPrint(b);
    if (b->child && b->bandKind() != BandKind::PageFooter)
        printFixed(b->child, y);
}

void Engine::ensurePage()
{
    if (pageIndex >= 0)
        return;
    PendingPage &p = pages.emplace_back();
    p.page.size = f.page.paperSize();
    p.page.orientation = f.page.orientation;
    pageIndex = int(pages.size()) - 1;
    ++pageNo;
    pageHasBody = false;
    y = f.page.topMargin;
    bodyBottom = f.page.paperSize().height() - f.page.bottomMargin;
    if (pageFooter && pageFooter->enabled)
        bodyBottom -= pageFooter->height;
    if (pageHeader && (pageNo > 1 || f.firstPageHeader))
        printFixed(pageHeader, y);
    if (title && !titlePrinted) {
        titlePrinted = true;
        printFixed(title, y);
    }
    if (columnHeader)
        printFixed(columnHeader, y);
}

void Engine::finishPage(bool last)
{
    if (pageIndex < 0)
        return;
    if (pageFooter && (!last || f.lastPageFooter))
        printFixed(pageFooter, f.page.paperSize().height() - f.page.bottomMargin);
    // Nothing more comes onto this page: its bands are laid out meanwhile.
    PendingPage *done = &pages[size_t(pageIndex)];
    threads.submit([done](LayoutThread &t) { placeBands(*done, t.measure); });
    pageIndex = -1;
    pageHasBody = false;
}

void Engine::place(BandPrint &&print, double top)
{
    print.left = f.page.leftMargin;
    print.top = top;
    pages[size_t(pageIndex)].bands.push_back(std::move(print));
}

// The state of the band's enabled controls now: the last one kept when nothing changed.
std::shared_ptr<const BandState> Engine::stateOf(Band *b)
{
    std::shared_ptr<const BandState> &last = bandStates[b];
    const double width = f.page.paperSize().width() - f.page.leftMargin - f.page.rightMargin;
    if (last && last->height == b->height && last->width == width && last->color == b->color
        && last->frame == b->frame && last->name == b->name) {
        size_t i = 0;
        bool same = true;
        for (ReportControl *c : b->controls()) {
            if (!c->enabled)
                continue;
            if (i >= last->controls.size() || !last->controls[i].matches(*c)) {
                same = false;
                break;
            }
            ++i;
        }
        if (same && i == last->controls.size())
            return last;
    }
    auto state = std::make_shared<BandState>();
    state->name = b->name;
    state->height = b->height;
    state->width = width;
    state->color = b->color;
    state->frame = b->frame;
    for (ReportControl *c : b->controls())
        if (c->enabled)
            state->controls.emplace_back(*c);
    last = std::move(state);
    return last;
}

BandPrint Engine::snapshot(Band *b)
{
    BandPrint print;
    print.state = stateOf(b);
    print.texts.reserve(print.state->controls.size());
    for (ReportControl *c : b->controls())
        if (c->enabled)
            print.texts.push_back(c->kind() == ElementKind::Shape ? ControlText() : textOf(c));
    return print;
}

void Engine::measureIfStretching(BandPrint &print)
{
    if (print.state->stretches()) {
        auto l = std::make_shared<BandLayout>();
        l->height = layOut(print, measure, l->items, {});
        print.laidOut = std::move(l);
    }
}

bool BandPrint::placesAnything() const
{
    if (laidOut)
        return laidOut->height > kEpsilon || !laidOut->items.empty();
    // The items layOut would make: none in a band without height.
    const double h = std::max(0.0, state->height);
    if (h > kEpsilon)
        return true;
    if (h <= 0)
        return false;
    if (state->color.isValid() || state->frame.any())
        return true;
    for (const ControlState &c : state->controls)
        if (c.top <= h + kEpsilon)
            return true;
    return false;
}

void placeBands(PendingPage &pending, TextMeasurer &measure)
{
    size_t most = 0;
    for (const BandPrint &print : pending.bands)
        most += print.laidOut ? print.laidOut->items.size() : print.state->mostItems();
    std::vector<PreparedItem> &items = pending.page.items;
    items.reserve(items.size() + most);
    for (BandPrint &print : pending.bands) {
        const QPointF at(print.left, print.top);
        if (!print.laidOut) {
            layOut(print, measure, items, at);
            continue;
        }
        for (PreparedItem &item : print.laidOut->items) {
            item.rect.translate(at);
            item.line.translate(at);
            items.push_back(std::move(item));
        }
    }
    pending.bands.clear();
    pending.bands.shrink_to_fit();
}

ControlText Engine::textOf(ReportControl *c)
{
    const auto text = [](QString t) { return ControlText{std::move(t), {}, false, nullptr}; };
    const auto value = [](QVariant v) { return ControlText{{}, std::move(v), true, nullptr}; };
    switch (c->kind()) {
    case ElementKind::Label:
        return text(static_cast<ReportLabel *>(c)->caption);
    case ElementKind::Memo:
        return text(static_cast<ReportMemo *>(c)->lines.join(QLatin1Char('\n')));
    case ElementKind::DBText: {
        auto *t = static_cast<ReportDBText *>(c);
        ReportDataSource *src = t->dataSource ? t->dataSource : f.mainDataSource;
        if (!src)
            throw EMyError(QStringLiteral("Pole %1 nemá zdroj údajov.").arg(t->field));
        if (src->isEmpty())
            return {};
        if (!checkedFields.contains(t)) {
            if (!src->hasField(t->field))
                throw EMyError(QStringLiteral("Pole %1 sa nenašlo.").arg(t->field));
            checkedFields.insert(t);
        }
        if (!t->mask.isEmpty())
            return value(src->value(t->field));
        if (const DisplayFormat *format = src->displayFormat(t->field))
            return ControlText{{}, src->value(t->field), false, format};
        return text(src->displayText(t->field));
    }
    case ElementKind::Expression: {
        auto *e = static_cast<ReportExpr *>(c);
        ExprState *st = exprOf.value(e);
        if (!st)
            return {};
        return value(st->expr->evaluate(resolver(e->band() ? e->band()->dataSource : nullptr)));
    }
    case ElementKind::SysData: {
        auto *s = static_cast<ReportSysData *>(c);
        switch (s->data) {
        case SysDataKind::PageNumber:
            return text(s->prefix + QString::number(pageNo));
        case SysDataKind::DetailNumber:
            return text(s->prefix + QString::number(detailNo));
        case SysDataKind::Date:
            return text(s->prefix + formatValue(QString(), date));
        }
        return text(s->prefix);
    }
    default:
        return {};
    }
}

void addFrame(std::vector<PreparedItem> &items, const QRectF &r, const Frame &fr, const QString &name, ElementKind src)
{
    if (!fr.any())
        return;
    PreparedItem it;
    it.type = PreparedItem::Line;
    it.pen.widthScreen = it.pen.widthPaper = fr.width;
    it.pen.style = fr.style;
    it.pen.color = fr.color;
    it.name = name;
    it.source = src;
    auto add = [&](QPointF a, QPointF b) {
        it.line = QLineF(a, b);
        items.push_back(it);
    };
    if (fr.top)
        add(r.topLeft(), r.topRight());
    if (fr.bottom)
        add(r.bottomLeft(), r.bottomRight());
    if (fr.left)
        add(r.topLeft(), r.bottomLeft());
    if (fr.right)
        add(r.topRight(), r.bottomRight());
}

double layOut(const BandPrint &print, TextMeasurer &measure, std::vector<PreparedItem> &items, QPointF at)
{
    const BandState &band = *print.state;
    const size_t first = items.size();
    const double bandWidth = band.width;
    double height = std::max(0.0, band.height);

    struct TextBox {
        const ControlState *c;
        QRectF rect;
        QStringList lines;
        std::vector<double> widths;
        const MeasuredFont *fd;
    };
    std::vector<TextBox> boxes;
    std::vector<const ControlState *> shapes;

    for (size_t i = 0; i < band.controls.size(); ++i) {
        const ControlState *c = &band.controls[i];
        if (c->kind == ElementKind::Shape) {
            shapes.push_back(c);
            continue;
        }
        const QString text = print.texts[i].make(*c);
        const MeasuredFont &fd = measure.font(c->font);
        double x = c->left;
        double w = std::max(0.0, c->width);
        QStringList lines;
        auto addParagraph = [&](QString para) {
            if (para.endsWith(QLatin1Char('\r')))
                para.chop(1);
            if (c->wordWrap)
                lines << fd.wrap(para, w);
            else
                lines << para;
        };
        if (text.contains(QLatin1Char('\n'))) {
            const QStringList paras = text.split(QLatin1Char('\n'));
            for (const QString &para : paras)
                addParagraph(para);
        } else {
            addParagraph(text);
        }
        std::vector<double> widths;
        widths.reserve(size_t(lines.size()));
        double textWidth = 0;
        for (const QString &line : lines) {
            widths.push_back(fd.width(line));
            textWidth = std::max(textWidth, widths.back());
        }
        if (c->autoSize && !c->wordWrap) {
            if (c->alignment & Qt::AlignRight)
                x = c->left + w - textWidth;
            else if (c->alignment & Qt::AlignHCenter)
                x = c->left + (w - textWidth) / 2;
            w = textWidth;
        }
        switch (c->alignToBand) {
        case BandAlign::None:
            break;
        case BandAlign::Left:
            x = 0;
            break;
        case BandAlign::Center:
            x = (bandWidth - w) / 2;
            break;
        case BandAlign::Right:
            x = bandWidth - w;
            break;
        }
        double h = std::max(0.0, c->height);
        if (c->autoStretch) {
            h = std::max(h, fd.lineHeight() * lines.size());
            height = std::max(height, c->top + h);
        }
        boxes.push_back({c, QRectF(x, c->top, w, h), lines, std::move(widths), &fd});
    }

    // Background and frames of the band, shapes, then the texts over them: a filled shape
    // never hides data.
    const QRectF bandRect(0, 0, bandWidth, height);
    if (band.color.isValid() && height > 0) {
        PreparedItem fill;
        fill.type = PreparedItem::Fill;
        fill.rect = bandRect;
        fill.brush = band.color;
        fill.name = band.name;
        items.push_back(fill);
    }
    for (const ControlState *s : shapes) {
        if (height <= 0 || s->top > height + kEpsilon)
            continue;   // outside the band (a zero-height band shows nothing)
        PreparedItem it;
        it.name = s->name;
        it.source = ElementKind::Shape;
        it.pen.widthScreen = s->penWidthScreen;
        it.pen.widthPaper = s->penWidthPaper;
        it.pen.style = s->penStyle;
        it.pen.color = s->penColor;
        it.brush = s->brushColor;
        const QRectF r(s->left, s->top, s->width, s->height);
        switch (s->shape) {
        case ShapeType::Rectangle:
            it.type = PreparedItem::Rect;
            it.rect = r;
            items.push_back(it);
            break;
        case ShapeType::Circle:
            it.type = PreparedItem::Ellipse;
            it.rect = r;
            items.push_back(it);
            break;
        case ShapeType::HorizontalLine:
            it.type = PreparedItem::Line;
            it.line = QLineF(r.left(), r.center().y(), r.right(), r.center().y());
            items.push_back(it);
            break;
        case ShapeType::VerticalLine:
            it.type = PreparedItem::Line;
            it.line = QLineF(r.center().x(), r.top(), r.center().x(), r.bottom());
            items.push_back(it);
            break;
        case ShapeType::LeftAndRightLines:
            it.type = PreparedItem::Line;
            it.line = QLineF(r.topLeft(), r.bottomLeft());
            items.push_back(it);
            it.line = QLineF(r.topRight(), r.bottomRight());
            items.push_back(it);
            break;
        }
    }
    for (TextBox &box : boxes) {
        const ControlState *c = box.c;
        if (height <= 0 || c->top > height + kEpsilon)
            continue;
        if (!c->transparent && c->color.isValid()) {
            PreparedItem fill;
            fill.type = PreparedItem::Fill;
            fill.rect = box.rect;
            fill.brush = c->color;
            fill.name = c->name;
            fill.source = c->kind;
            items.push_back(fill);
        }
        PreparedItem t;
        t.type = PreparedItem::Text;
        t.rect = box.rect;
        t.lines = std::move(box.lines);
        t.lineWidths = std::move(box.widths);
        t.font = box.fd->font();
        t.color = c->fontColor;
        t.alignment = c->alignment;
        t.lineHeight = box.fd->lineHeight();
        t.ascent = box.fd->ascent();
        t.name = c->name;
        t.source = c->kind;
        items.push_back(std::move(t));
        addFrame(items, box.rect, c->frame, c->name, c->kind);
    }
    if (height > 0)
        addFrame(items, bandRect, band.frame, band.name, ElementKind::Band);
    for (size_t i = first; i < items.size(); ++i) {
        items[i].rect.translate(at);
        items[i].line.translate(at);
    }
    return height;
}

} // namespace

PreparedReport ReportForm::prepare()
{
    Engine e(*this);
    return e.run();
}

std::vector<const PreparedItem *> PreparedPage::texts() const
{
    std::vector<const PreparedItem *> out;
    for (const PreparedItem &it : items)
        if (it.type == PreparedItem::Text)
            out.push_back(&it);
    return out;
}

const PreparedItem *PreparedPage::findText(const QString &name, int occurrence) const
{
    for (const PreparedItem &it : items)
        if (it.type == PreparedItem::Text && it.name == name && occurrence-- == 0)
            return &it;
    return nullptr;
}

std::vector<const PreparedItem *> PreparedPage::itemsNamed(const QString &name) const
{
    std::vector<const PreparedItem *> out;
    for (const PreparedItem &it : items)
        if (it.name == name)
            out.push_back(&it);
    return out;
}

} // namespace tarix::rpt
