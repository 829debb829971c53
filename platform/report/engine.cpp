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
//
// This file holds the pass; engine_band_layout.cpp what a band keeps of its controls and
// how its items are laid out.
#include "platform/errors.h"
#include "platform/format/clock.h"
#include "platform/report/engine_parts.h"

namespace tarix::rpt {

namespace pagination {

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

namespace {

// The source a qualified field name names; null with `blank` set while it has no rows.
ReportDataSource *qualifiedSource(ReportForm &f, const QString &qualifier, const QString &name, bool &blank)
{
    ReportDataSource *src = f.dataSource(qualifier);
    if (!src)
        throw EMyError(QStringLiteral("Neznámy zdroj údajov %1 vo výraze.").arg(qualifier));
    if (src->isEmpty()) {
        blank = true;
        return nullptr;
    }
    if (!src->hasField(name))
        throw EMyError(QStringLiteral("Pole %1.%2 sa nenašlo.").arg(qualifier, name));
    return src;
}

// The first source that has the field: the preferred one, the main one, then the others in
// order; null with `blank` set when none has it but one of them has no rows.
ReportDataSource *sourceWithField(ReportForm &f, const QString &name, ReportDataSource *preferred, bool &blank)
{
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
        if (s->hasField(name))
            return s;
        anyEmpty = anyEmpty || s->isEmpty();
    }
    if (!anyEmpty)
        throw EMyError(QStringLiteral("Pole %1 sa nenašlo.").arg(name));
    blank = true;
    return nullptr;
}

} // namespace

QVariant Engine::field(const QString &qualifier, const QString &name, ReportDataSource *preferred)
{
    const std::pair<const QString *, ReportDataSource *> key(&name, preferred);
    auto route = fieldRoutes.constFind(key);
    ReportDataSource *src = nullptr;
    const auto same = [](const QString &a, const QString &b) { return a.isSharedWith(b) || a == b; };
    if (route != fieldRoutes.cend() && same(route->name, name) && same(route->qualifier, qualifier))
        src = route->source;
    if (!src) {
        bool blank = false;
        src = qualifier.isEmpty() ? sourceWithField(f, name, preferred, blank)
                                  : qualifiedSource(f, qualifier, name, blank);
        if (blank)
            return {};
        fieldRoutes.insert(key, FieldRoute{qualifier, name, src});
    }
    if (src->isEmpty())
        return {};
    return src->value(name);
}

QVariant Engine::groupKey(Band *header, ReportDataSource *src)
{
    auto it = groupExpressions.find(header);
    if (it == groupExpressions.end())
        it = groupExpressions.insert(header, std::make_shared<Expression>(header->expression));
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
        expressions.push_back(std::move(st));
    }
    for (ExprState &st : expressions)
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
    for (ExprState &st : expressions)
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

} // namespace pagination

PreparedReport ReportForm::prepare()
{
    pagination::Engine e(*this);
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
