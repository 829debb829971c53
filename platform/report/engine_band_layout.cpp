// The report engine's bands as they print: the state of a band's controls kept from print
// to print, and the layout of a band's items (texts measured and placed, shapes, fills and
// frames), done for a finished page at a time on the report's threads.
#include "platform/report/engine_parts.h"

namespace tarix::rpt::pagination {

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

// The state of the band's enabled controls now: the last one kept when nothing changed.
std::shared_ptr<const BandState> Engine::stateOf(Band *b)
{
    // A reference into the cache: operator[] inserts an empty pointer the first time a band is
    // seen, which fails the check below, and assigning to `last` later replaces the band's kept
    // state in place.
    std::shared_ptr<const BandState> &last = bandStates[b];
    // The band spans the page inside its margins. For example, 210 mm paper with 20 and 15 mm
    // margins gives 175. A change of paper or margins between prints therefore makes a new state
    // even when the band itself is unchanged.
    const double width = f.page.paperSize().width() - f.page.leftMargin - f.page.rightMargin;
    if (last && last->height == b->height && last->width == width && last->color == b->color
        && last->frame == b->frame && last->name == b->name) {
        // `i` walks the kept controls in step with the band's enabled controls. Disabled controls
        // were never kept, so skipping them here keeps both sequences aligned.
        size_t i = 0;
        bool same = true;
        for (ReportControl *c : b->controls()) {
            if (!c->enabled)
                continue;
            // Running past the kept list means a control was enabled or added since the last
            // print. Any mismatch ends the comparison early.
            if (i >= last->controls.size() || !last->controls[i].matches(*c)) {
                same = false;
                break;
            }
            ++i;
        }
        // The count check catches the opposite case: fewer enabled controls now than were kept,
        // such as one disabled since.
        if (same && i == last->controls.size())
            return last;
    }
    // A fresh state is built rather than edited. Earlier prints hold the old one through their own
    // shared pointers, so it stays alive for them after the cache moves on.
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

// Texts are pushed in the same order and with the same enabled filter as stateOf keeps controls.
// layOut indexes `texts` by the control's position, so both lists must stay the same length.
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
    // Only a stretching band is laid out now, since its height is known only after measuring and
    // decides where the next band goes. Other bands wait for placeBands.
    if (print.state->stretches()) {
        auto l = std::make_shared<BandLayout>();
        // The empty point puts the items relative to the band's top-left corner. placeBands shifts
        // them once the band's place is set.
        l->height = layOut(print, measure, l->items, {});
        print.laidOut = std::move(l);
    }
}

bool BandPrint::placesAnything() const
{
    // Mirrors what layOut would add, without measuring the texts.
    if (laidOut)
        return laidOut->height > kEpsilon || !laidOut->items.empty();
    // The items layOut would make: none in a band without height.
    const double h = std::max(0.0, state->height);
    if (h > kEpsilon)
        return true;
    // Heights above zero but within kEpsilon fall through. In layOut such a band still gets its
    // fill and frame, and a control counts if its top is within height plus kEpsilon.
    if (h <= 0)
        return false;
    if (state->color.isValid() || state->frame.any())
        return true;
    for (const ControlState &c : state->controls)
        if (c.top <= h + kEpsilon)
            return true;
    return false;
}

// Counts items first so the page's list grows once. Then each band is either laid out at its
// position or has its ready items shifted and moved in.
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
        // The items are moved out, so a BandLayout serves one placement only.
        for (PreparedItem &item : print.laidOut->items) {
            // Each item keeps its geometry in `rect` or `line` depending on its type. Both are
            // shifted so no type check is needed.
            item.rect.translate(at);
            item.line.translate(at);
            items.push_back(std::move(item));
        }
    }
    // Releasing the prints drops their texts and their share of the band states once the page
    // holds its items.
    pending.bands.clear();
    pending.bands.shrink_to_fit();
}

namespace {

// Adds one Line item per side that is set, up to four, with the frame width used both on screen
// and on paper.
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
    // The lambda captures `it` by reference, so each push copies the item with the line just set.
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

// A text control measured and placed in its band.
struct TextBox {
    // Points into the band state's controls; it is valid while the BandPrint lives.
    const ControlState *c;
    QRectF rect;
    QStringList lines;
    std::vector<double> widths;
    // A font from the thread's measurer; it must outlive the box.
    const MeasuredFont *measured;
};

// The text's lines: its paragraphs, each wrapped to the width when the control wraps words.
QStringList textLines(const QString &text, const ControlState &c, const MeasuredFont &measured, double w)
{
    QStringList lines;
    // Splitting on '\n' and chopping a trailing '\r' treats CRLF like LF. An empty text still
    // yields one empty line, so it takes one line height when stretching.
    for (QString para : text.split(QLatin1Char('\n'))) {
        if (para.endsWith(QLatin1Char('\r')))
            para.chop(1);
        if (c.wordWrap)
            lines << measured.wrap(para, w);
        else
            lines << para;
    }
    return lines;
}

// The control's text measured: an auto-sized control shrinks to its text (keeping its
// alignment's edge), one aligned to the band moves there, a stretching one grows to its lines.
TextBox measureText(const ControlState *c, const QString &text, const MeasuredFont &measured, double bandWidth)
{
    double x = c->left;
    double w = std::max(0.0, c->width);
    const QStringList lines = textLines(text, *c, measured, w);
    std::vector<double> widths;
    widths.reserve(size_t(lines.size()));
    double textWidth = 0;
    for (const QString &line : lines) {
        widths.push_back(measured.width(line));
        textWidth = std::max(textWidth, widths.back());
    }
    // Auto-size applies only without wrapping, because wrapped lines depend on the set width. For
    // example, left 10, width 50 and a 20 mm widest line give x = 40 when right-aligned, x = 25
    // when centered, then w = 20.
    if (c->autoSize && !c->wordWrap) {
        if (c->alignment & Qt::AlignRight)
            x = c->left + w - textWidth;
        else if (c->alignment & Qt::AlignHCenter)
            x = c->left + (w - textWidth) / 2;
        w = textWidth;
    }
    // Band alignment is applied after auto-size and overrides x. For example, a band 175 wide with
    // w = 20 and Center gives x = 77.5.
    switch (c->alignToBand) {
    case BandAlign::None: break;
    case BandAlign::Left: x = 0; break;
    case BandAlign::Center: x = (bandWidth - w) / 2; break;
    case BandAlign::Right: x = bandWidth - w; break;
    }
    double h = std::max(0.0, c->height);
    // Stretching only grows the box. For example, 3 lines of 4.5 mm give 13.5 when the control is
    // shorter, but a 20 mm control stays 20.
    if (c->autoStretch)
        h = std::max(h, measured.lineHeight() * lines.size());
    return {c, QRectF(x, c->top, w, h), lines, std::move(widths), &measured};
}

// Rectangles and circles make one item, the single lines one each, and LeftAndRightLines two. Two
// is the count mostItems reserves per shape.
void addShape(std::vector<PreparedItem> &items, const ControlState &s)
{
    PreparedItem it;
    it.name = s.name;
    it.source = ElementKind::Shape;
    it.pen.widthScreen = s.penWidthScreen;
    it.pen.widthPaper = s.penWidthPaper;
    it.pen.style = s.penStyle;
    it.pen.color = s.penColor;
    it.brush = s.brushColor;
    const QRectF r(s.left, s.top, s.width, s.height);
    switch (s.shape) {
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
        // The line runs across the rectangle's vertical middle; the vertical line below runs down
        // its horizontal middle.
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

// A text control: its background unless transparent, the text, the frame.
void addText(std::vector<PreparedItem> &items, TextBox &box)
{
    const ControlState *c = box.c;
    // The fill is made only for an opaque control with a valid color. mostItems still counts room
    // for it either way.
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
    // Lines and widths are moved out, so a TextBox is spent once added.
    t.lines = std::move(box.lines);
    t.lineWidths = std::move(box.widths);
    t.font = box.measured->font();
    t.color = c->fontColor;
    t.alignment = c->alignment;
    t.lineHeight = box.measured->lineHeight();
    t.ascent = box.measured->ascent();
    t.name = c->name;
    t.source = c->kind;
    items.push_back(std::move(t));
    addFrame(items, box.rect, c->frame, c->name, c->kind);
}

} // namespace

// Items before `first` belong to earlier bands; only the ones this call appends are shifted by
// `at`.
double layOut(const BandPrint &print, TextMeasurer &measure, std::vector<PreparedItem> &items, QPointF at)
{
    const BandState &band = *print.state;
    const size_t first = items.size();
    const double bandWidth = band.width;
    double height = std::max(0.0, band.height);

    std::vector<TextBox> boxes;
    std::vector<const ControlState *> shapes;
    for (size_t i = 0; i < band.controls.size(); ++i) {
        const ControlState *c = &band.controls[i];
        if (c->kind == ElementKind::Shape) {
            shapes.push_back(c);
            continue;
        }
        // The text is made here from the row's value and the mask. With placeBands this runs when
        // the page is finished, possibly on a layout thread.
        boxes.push_back(measureText(c, print.texts[i].make(*c), measure.font(c->font), bandWidth));
        // The band grows to the bottom of its tallest stretched text. For example, top 10 with a
        // measured height of 13.5 makes the band at least 23.5.
        if (c->autoStretch)
            height = std::max(height, c->top + boxes.back().rect.height());
    }

    // Background and frames of the band, shapes, then the texts over them: a filled shape
    // never hides data.
    const QRectF bandRect(0, 0, bandWidth, height);
    // The order of appends is the paint order: band fill, then shapes, then texts, then the band's
    // frame on top.
    if (band.color.isValid() && height > 0) {
        PreparedItem fill;
        fill.type = PreparedItem::Fill;
        fill.rect = bandRect;
        fill.brush = band.color;
        fill.name = band.name;
        items.push_back(fill);
    }
    // A control below the band's end is outside it; a zero-height band shows nothing.
    const auto outside = [height](const ControlState &c) { return height <= 0 || c.top > height + kEpsilon; };
    for (const ControlState *s : shapes)
        if (!outside(*s))
            addShape(items, *s);
    for (TextBox &box : boxes)
        if (!outside(*box.c))
            addText(items, box);
    if (height > 0)
        addFrame(items, bandRect, band.frame, band.name, ElementKind::Band);
    // Both geometries are shifted for the same reason as in placeBands.
    for (size_t i = first; i < items.size(); ++i) {
        items[i].rect.translate(at);
        items[i].line.translate(at);
    }
    return height;
}

} // namespace tarix::rpt::pagination
