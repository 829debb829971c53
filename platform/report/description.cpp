/*
 * Builds a ReportForm from a LayoutDesc, expanding named blocks from a BlockLibrary into controls.
 * build() copies the page settings, then calls addBand for each band, either directly or through a
 * block of bands. placeItems walks a band's items: controls go to placeControl, and block uses go
 * to placeUse, which places the block's items again inside a nested Scope. Scopes chain outwards
 * and carry the offset, the placeholder values and the patches. Links between bands and the
 * expressions' masters are stored by name and resolved only once every band exists, and every
 * error throws through fail() with the layout's name and a path to the item.
 */
#include "platform/report/description.h"

#include "platform/errors.h"
#include "platform/report/expression.h"

#include <QHash>
#include <QRectF>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace tarix::rpt {

// The base every helper below starts from: the others call it and change only the kind and their
// own extra field, so fields not set here keep ControlDesc's defaults.
ControlDesc label(const QString &name, Box box, const QString &caption, const FontSpec &font,
                  Qt::Alignment alignment)
{
    ControlDesc c;
    c.kind = ElementKind::Label;
    c.name = name;
    c.box = box;
    c.text = caption;
    c.font = font;
    c.alignment = alignment;
    return c;
}

// The caption holds the field reference, either "source.field" or a bare field; addFieldText
// splits it when the control is placed.
ControlDesc dbText(const QString &name, Box box, const QString &field, const FontSpec &font,
                   Qt::Alignment alignment, const QString &mask)
{
    ControlDesc c = label(name, box, field, font, alignment);
    c.kind = ElementKind::DBText;
    c.mask = mask;
    return c;
}

ControlDesc expression(const QString &name, Box box, const QString &expression, const FontSpec &font,
                       Qt::Alignment alignment, const QString &mask)
{
    ControlDesc c = label(name, box, expression, font, alignment);
    c.kind = ElementKind::Expression;
    c.mask = mask;
    return c;
}

// The lines travel as one text; addControl splits them again on '\n' for addMemo.
ControlDesc memo(const QString &name, Box box, const QString &lines, const FontSpec &font)
{
    ControlDesc c = label(name, box, lines, font);
    c.kind = ElementKind::Memo;
    return c;
}

// The caption is passed to addSysData as the prefix written before the system value.
ControlDesc sysData(const QString &name, Box box, SysDataKind data, const FontSpec &font,
                    const QString &prefix, Qt::Alignment alignment)
{
    ControlDesc c = label(name, box, prefix, font, alignment);
    c.kind = ElementKind::SysData;
    c.sysData = data;
    return c;
}

ControlDesc shape(const QString &name, Box box, ShapeType type)
{
    ControlDesc c;
    c.kind = ElementKind::Shape;
    c.name = name;
    c.box = box;
    c.shape = type;
    return c;
}

// Names match case-insensitively and the first match wins when names repeat. The pointer points
// into `blocks` and stays valid only while that vector is unchanged.
const Block *BlockLibrary::block(const QString &name) const
{
    for (const Block &b : blocks)
        if (b.name.compare(name, Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

const BandBlock *BlockLibrary::bandBlock(const QString &name) const
{
    for (const BandBlock &b : bandBlocks)
        if (b.name.compare(name, Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

namespace {

// A width or height of zero or less means "not given" in blocks and uses; the measuring code then
// takes it from the content.
struct Size {
    double width = 0;
    double height = 0;
};

// One patch of one block use, with its name and text already filled with the enclosing scope's
// placeholders; `used` records a match so that closeScope can report a patch that found nothing.
struct ActivePatch {
    const ControlPatch *patch;
    QString name;                     // placeholders filled
    std::optional<QString> text;
    bool used = false;
};

// Where items are being placed: the place of a block use (or the band itself), the size
// the block was drawn for, its filled placeholders and the patches of this use. Scopes
// chain outwards, so that a layout's patch reaches controls of nested blocks.
struct Scope {
    // Scopes live on the callers' stacks, so an inner scope is used only while the outer one's
    // frame is still running.
    const Scope *outer = nullptr;
    QString where;                    // for messages
    double x = 0;
    // The offset added to every item box, in band coordinates.
    double y = 0;
    Size place;
    // place minus drawn is the change that followAnchors applies to anchored controls.
    Size drawn;
    // The placeholders' values (keys in lower case); a band inside a block of bands takes
    // those of the block.
    bool ownsArgs = false;
    QHash<QString, QString> args;
    // Mutable because fill() is const yet must record each key it consumes, for closeScope.
    mutable QSet<QString> usedArgs;
    // Points at a vector owned by the caller of useScope; it stays null for the top scope and for
    // band scopes.
    std::vector<ActivePatch> *patches = nullptr;
};

class Builder {
public:
    Builder(ReportForm &form, const LayoutDesc &layout, const BlockLibrary &library, const FieldCheck &check)
        : m_form(form), m_layout(layout), m_library(library), m_check(check)
    {
    }

    void build();

private:
    // Link names stay as text because a band may name a master or header that appears later in the
    // layout; resolveLinks looks them up after all bands are added.
    struct PendingBand {
        Band *band;
        QString where;
        QString master, header, dataSource;
    };
    struct PendingExpr {
        ReportExpr *expr;
        QString master;
        QString where;
    };
    // gap is the distance the control keeps from the band's bottom; its height is set only after
    // the band's height is final.
    struct Stretch {
        ReportControl *control;
        double gap;
        QString where;
    };

    // Always throws EMyError, so callers need no return after it.
    [[noreturn]] void fail(const QString &where, const QString &what) const;

    QString fill(const QString &text, const Scope &scope) const;
    Scope useScope(const Scope &outer, const QString &where, double x, double y, Size place, Size drawn,
                   const BlockArgs &args, const std::vector<ControlPatch> &patches,
                   std::vector<ActivePatch> &active) const;
    void closeScope(const Scope &scope, const QString &block) const;

    const Block &blockNamed(const QString &name, const QString &where) const;
    Size blockSize(const Block &b, const QString &where);
    Size extent(const std::vector<LayoutItem> &items, const QString &where);

    void addBand(const BandDesc &d, const Scope &scope);
    void placeItems(Band *band, const std::vector<LayoutItem> &items, const Scope &scope);
    void placeUse(Band *band, const BlockUse &use, double x, double y, double defaultWidth, const Scope &scope);
    void placeControl(Band *band, const ControlDesc &d, const Scope &scope);
    static void applyPatch(ControlDesc &d, const ActivePatch &a);
    static bool applyPatches(ControlDesc &d, const Scope &scope);
    static void followAnchors(ControlDesc &d, const Scope &scope);
    ReportControl *addControl(Band *band, const ControlDesc &d, const QRectF &r, const Scope &scope,
                              const QString &where);
    ReportControl *addFieldText(Band *band, const ControlDesc &d, const QRectF &r, const QString &where);
    ReportControl *addExpression(Band *band, const ControlDesc &d, const QRectF &r, const Scope &scope,
                                 const QString &where);
    static void copyAppearance(ReportControl &c, const ControlDesc &d);
    void resolveLinks();
    Band *bandNamed(const QString &name, const QString &where) const;
    QString sourceName(const ReportDataSource *source) const;

    ReportForm &m_form;
    const LayoutDesc &m_layout;
    const BlockLibrary &m_library;
    const FieldCheck &m_check;
    QStringList m_blockPath;          // blocks being measured, against a block inside itself
    QStringList m_placePath;          // blocks being placed, likewise
    // Measured sizes, keyed by the block's address in the library, so each block is measured only
    // once.
    QHash<const Block *, Size> m_sizes;
    std::vector<PendingBand> m_bands;
    std::vector<PendingExpr> m_expressions;
    std::vector<Stretch> m_stretches;
};

void Builder::fail(const QString &where, const QString &what) const
{
    throw EMyError(QStringLiteral("Popis zostavy %1: %2 (%3).").arg(m_layout.name, what, where));
}

// Replaces {name} placeholders with the values of the nearest scope that owns values. For example,
// with values {"col": "Sum"}, the text "x{Col}y" looks up "col" and gives "xSumy". A text without
// '{' comes back unchanged, and braces that do not match the identifier pattern stay literal. A
// missing value throws.
QString Builder::fill(const QString &text, const Scope &at) const
{
    if (!text.contains(u'{'))
        return text;
    const Scope *owner = &at;
    // A band scope owns no values, so a band inside a block of bands reads those of the block's
    // scope.
    while (!owner->ownsArgs && owner->outer)
        owner = owner->outer;
    const Scope &scope = *owner;
    static const QRegularExpression placeholder(QStringLiteral("\\{([A-Za-z_][A-Za-z0-9_]*)\\}"));
    QString out;
    qsizetype from = 0;
    auto it = placeholder.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString key = m.captured(1).toLower();
        const auto value = scope.args.constFind(key);
        if (value == scope.args.constEnd())
            fail(at.where, QStringLiteral("chýba hodnota {%1}").arg(m.captured(1)));
        // Recorded so that closeScope accepts this value as consumed.
        scope.usedArgs.insert(key);
        out += QStringView(text).mid(from, m.capturedStart() - from);
        out += *value;
        from = m.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out;
}

// Builds the scope of one block use. The argument values and the patch names and texts are filled
// against the outer scope, so they can pass on the placeholders of the block they are written in.
// Keys are lowered, so two keys that differ only in case count as a duplicate and fail.
Scope Builder::useScope(const Scope &outer, const QString &where, double x, double y, Size place, Size drawn,
                        const BlockArgs &args, const std::vector<ControlPatch> &patches,
                        std::vector<ActivePatch> &active) const
{
    Scope s;
    s.outer = &outer;
    s.where = where;
    s.x = x;
    s.y = y;
    s.place = place;
    s.drawn = drawn;
    s.ownsArgs = true;
    for (const auto &[key, value] : args) {
        const QString k = key.toLower();
        if (s.args.contains(k))
            fail(where, QStringLiteral("hodnota {%1} je daná dvakrát").arg(key));
        // The values may use the placeholders of the block the use is written in.
        s.args.insert(k, fill(value, outer));
    }
    // `active` is owned by the caller and must outlive the returned scope, which points into it.
    active.clear();
    for (const ControlPatch &p : patches) {
        ActivePatch a{&p, fill(p.name, outer), std::nullopt, false};
        if (p.text)
            a.text = fill(*p.text, outer);
        active.push_back(std::move(a));
    }
    s.patches = &active;
    return s;
}

// Runs after the block's items are placed. Every value must have been used by some fill within
// this scope, and every patch must have matched at least one control, including controls of nested
// blocks, since applyPatches walks outwards.
void Builder::closeScope(const Scope &scope, const QString &block) const
{
    for (auto it = scope.args.cbegin(); it != scope.args.cend(); ++it)
        if (!scope.usedArgs.contains(it.key()))
            fail(scope.where, QStringLiteral("blok %1 nemá miesto pre hodnotu {%2}").arg(block, it.key()));
    for (const ActivePatch &p : *scope.patches)
        if (!p.used)
            fail(scope.where, QStringLiteral("úprava %1 nenašla v bloku %2 žiadny prvok").arg(p.name, block));
}

const Block &Builder::blockNamed(const QString &name, const QString &where) const
{
    const Block *b = m_library.block(name);
    if (!b)
        fail(where, QStringLiteral("blok %1 neexistuje").arg(name));
    return *b;
}

// A size given on the block wins; a missing dimension comes from the extent of the items. For
// example, width 0 and height 10 with items reaching x=50 gives {50, 10}. m_blockPath catches a
// block that contains itself, directly or through others, before the recursion would loop.
Size Builder::blockSize(const Block &b, const QString &where)
{
    if (auto it = m_sizes.constFind(&b); it != m_sizes.constEnd())
        return *it;
    if (m_blockPath.contains(b.name, Qt::CaseInsensitive))
        fail(where, QStringLiteral("blok %1 sa používa sám v sebe").arg(b.name));
    m_blockPath << b.name;
    Size s{b.width, b.height};
    if (s.width <= 0 || s.height <= 0) {
        const Size e = extent(b.items, where + QStringLiteral(" › blok ") + b.name);
        if (s.width <= 0)
            s.width = e.width;
        if (s.height <= 0)
            s.height = e.height;
    }
    m_blockPath.removeLast();
    m_sizes.insert(&b, s);
    return s;
}

// The right and bottom edges of what the items hold, in their own coordinates.
Size Builder::extent(const std::vector<LayoutItem> &items, const QString &where)
{
    Size e;
    const auto grow = [&](double right, double bottom) {
        e.width = std::max(e.width, right);
        e.height = std::max(e.height, bottom);
    };
    for (const LayoutItem &item : items) {
        if (const auto *c = std::get_if<ControlDesc>(&item)) {
            grow(c->box.left + c->box.width, c->box.top + (c->toBandBottom ? 0 : c->box.height));
        } else if (const auto *u = std::get_if<BlockUse>(&item)) {
            const Size s = blockSize(blockNamed(u->block, where), where);
            grow(u->place.left + (u->place.width > 0 ? u->place.width : s.width),
                 u->place.top + (u->place.height > 0 ? u->place.height : s.height));
        } else if (const auto *st = std::get_if<Stack>(&item)) {
            double bottom = st->top;
            for (const BlockUse &line : st->lines) {
                const Size s = blockSize(blockNamed(line.block, where), where);
                bottom += line.place.top + (line.place.height > 0 ? line.place.height : s.height);
            }
            grow(st->left + st->width, bottom);
        }
    }
    return e;
}

// One patch's changes on a control.
void Builder::applyPatch(ControlDesc &d, const ActivePatch &a)
{
    const ControlPatch &p = *a.patch;
    if (p.left)
        d.box.left = *p.left;
    if (p.top)
        d.box.top = *p.top;
    if (p.width)
        d.box.width = *p.width;
    if (p.height)
        d.box.height = *p.height;
    if (a.text)
        d.text = *a.text;
    if (p.font)
        d.font = *p.font;
    if (p.alignment)
        d.alignment = *p.alignment;
    if (p.mask)
        d.mask = *p.mask;
    if (p.tag)
        d.tag = *p.tag;
}

// Patches of the innermost use first, so that the layout's own have the last word. Returns
// whether one of them removes the control.
bool Builder::applyPatches(ControlDesc &d, const Scope &scope)
{
    bool removed = false;
    for (const Scope *s = &scope; s; s = s->outer) {
        if (!s->patches)
            continue;
        for (ActivePatch &a : *s->patches) {
            if (a.name.compare(d.name, Qt::CaseInsensitive) != 0)
                continue;
            a.used = true;
            removed = removed || a.patch->remove;
            applyPatch(d, a);
        }
    }
    return removed;
}

// The anchors follow the place's difference from the size the block was drawn for.
void Builder::followAnchors(ControlDesc &d, const Scope &scope)
{
    const double dw = scope.place.width - scope.drawn.width;
    const double dh = scope.place.height - scope.drawn.height;
    if (d.anchors & kAnchorRight) {
        if (d.anchors & kAnchorLeft)
            d.box.width += dw;
        else
            d.box.left += dw;
    }
    if (d.anchors & kAnchorBottom) {
        if (d.anchors & kAnchorTop)
            d.box.height += dh;
        else
            d.box.top += dh;
    }
}

// A data field's text: "source.field", or the field of the form's main source.
ReportControl *Builder::addFieldText(Band *band, const ControlDesc &d, const QRectF &r, const QString &where)
{
    const qsizetype dot = d.text.indexOf(u'.');
    const QString sourceText = dot < 0 ? QString() : d.text.left(dot);
    const QString field = dot < 0 ? d.text : d.text.mid(dot + 1);
    ReportDataSource *src = sourceText.isEmpty() ? m_form.mainDataSource : m_form.dataSource(sourceText);
    if (!src) {
        if (sourceText.isEmpty())
            fail(where, QStringLiteral("pole %1 nemá zdroj údajov").arg(field));
        fail(where, QStringLiteral("zdroj údajov %1 neexistuje").arg(sourceText));
    }
    if (field.isEmpty() || !(m_check ? m_check(*src, field) : src->hasField(field)))
        fail(where, QStringLiteral("pole %1 v zdroji údajov %2 neexistuje").arg(field, sourceName(src)));
    return band->addDBText(r.left(), r.top(), r.width(), r.height(), src, field, d.mask, d.name);
}

// An expression, checked now so that a broken one names its place in the layout.
ReportControl *Builder::addExpression(Band *band, const ControlDesc &d, const QRectF &r, const Scope &scope,
                                      const QString &where)
{
    // Constructing the Expression parses it; a parse error is thrown again with the control's
    // place in the layout.
    try {
        Expression check(d.text);
    } catch (const EMyError &e) {
        fail(where, e.text());
    }
    ReportExpr *e = band->addExpr(r.left(), r.top(), r.width(), r.height(), d.text, d.mask, d.name);
    e->resetAfterPrint = d.resetAfterPrint;
    // The master is kept by name, because its band may not exist yet; resolveLinks sets it.
    if (!d.master.isEmpty())
        m_expressions.push_back({e, fill(d.master, scope), where});
    return e;
}

// The band's control of the description's kind, in the rectangle.
ReportControl *Builder::addControl(Band *band, const ControlDesc &d, const QRectF &r, const Scope &scope,
                                   const QString &where)
{
    const double l = r.left();
    const double t = r.top();
    const double w = r.width();
    const double h = r.height();
    switch (d.kind) {
    case ElementKind::Label:
        return band->addLabel(l, t, w, h, d.text, d.name);
    case ElementKind::DBText:
        return addFieldText(band, d, r, where);
    case ElementKind::Expression:
        return addExpression(band, d, r, scope, where);
    case ElementKind::Memo:
        return band->addMemo(l, t, w, h, d.text.split(u'\n'), d.name);
    case ElementKind::SysData:
        return band->addSysData(l, t, w, h, d.sysData, d.text, d.name);
    case ElementKind::Shape: {
        ReportShape *s = band->addShape(l, t, w, h, d.shape, d.name);
        s->setPenWidth(d.penWidth);
        s->brushColor = d.brushColor;
        return s;
    }
    case ElementKind::Band:
        break;
    }
    fail(where, QStringLiteral("pásmo nemôže byť prvkom pásma"));
}

// The look and behaviour the description gives every kind of control.
void Builder::copyAppearance(ReportControl &c, const ControlDesc &d)
{
    c.font = d.font;
    c.fontColor = d.fontColor;
    c.color = d.color;
    c.transparent = d.transparent;
    c.alignment = d.alignment;
    c.alignToBand = d.alignToBand;
    c.autoSize = d.autoSize;
    c.autoStretch = d.autoStretch;
    c.wordWrap = d.wordWrap;
    c.frame = d.frame;
    c.tag = d.tag;
}

// The order matters. Placeholders are filled first, so patches match filled names and their text
// replaces the filled text. Anchors come after patches, so a patched box still follows the place.
// The scope offset is added last, turning block coordinates into band coordinates.
void Builder::placeControl(Band *band, const ControlDesc &source, const Scope &scope)
{
    ControlDesc d = source;
    d.name = fill(d.name, scope);
    d.text = fill(d.text, scope);
    d.mask = fill(d.mask, scope);
    if (applyPatches(d, scope))
        return;
    followAnchors(d, scope);
    const QRectF r(scope.x + d.box.left, scope.y + d.box.top, d.box.width, d.box.height);
    const QString where = scope.where + (d.name.isEmpty() ? QString() : QStringLiteral(" › ") + d.name);
    ReportControl *c = addControl(band, d, r, scope, where);
    copyAppearance(*c, d);
    // Only recorded here; addBand sets the height once the band's height is final.
    if (d.toBandBottom)
        m_stretches.push_back({c, *d.toBandBottom, where});
}

// The width follows a precedence: the use's own width, then the width a stack passes in, then the
// drawn width. The height is the use's own or the drawn one. m_placePath guards placement against
// a block inside itself, separately from the measuring guard.
void Builder::placeUse(Band *band, const BlockUse &use, double x, double y, double defaultWidth, const Scope &scope)
{
    const QString blockName = fill(use.block, scope);
    const Block &b = blockNamed(blockName, scope.where);
    const Size drawn = blockSize(b, scope.where);
    Size place{use.place.width > 0 ? use.place.width : (defaultWidth > 0 ? defaultWidth : drawn.width),
               use.place.height > 0 ? use.place.height : drawn.height};
    if (m_placePath.contains(b.name, Qt::CaseInsensitive))
        fail(scope.where, QStringLiteral("blok %1 sa používa sám v sebe").arg(b.name));
    std::vector<ActivePatch> active;
    const Scope inner = useScope(scope, scope.where + QStringLiteral(" › blok ") + b.name, x, y, place, drawn,
                                 use.args, use.patches, active);
    m_placePath << b.name;
    placeItems(band, b.items, inner);
    m_placePath.removeLast();
    // Checked only after placing, so that values and patches used by nested blocks count as used.
    closeScope(inner, b.name);
}

// Controls keep the scope. A block use is offset by its place, and a stack lays its lines one
// below the other.
void Builder::placeItems(Band *band, const std::vector<LayoutItem> &items, const Scope &scope)
{
    for (const LayoutItem &item : items) {
        if (const auto *c = std::get_if<ControlDesc>(&item)) {
            placeControl(band, *c, scope);
        } else if (const auto *u = std::get_if<BlockUse>(&item)) {
            placeUse(band, *u, scope.x + u->place.left, scope.y + u->place.top, 0, scope);
        } else if (const auto *st = std::get_if<Stack>(&item)) {
            // Without its own width, a stack takes what remains of the place to the right of its
            // left edge, and each line gets that as its default width.
            const double width = st->width > 0 ? st->width : scope.place.width - st->left;
            double y = scope.y + st->top;
            for (const BlockUse &line : st->lines) {
                const Block &b = blockNamed(fill(line.block, scope), scope.where);
                const double height = line.place.height > 0 ? line.place.height : blockSize(b, scope.where).height;
                placeUse(band, line, scope.x + st->left + line.place.left, y + line.place.top, width, scope);
                // Each line advances y by its own top offset plus its height. For example, lines
                // with top 2 and heights 10 and 12 start at top+2 and top+14.
                y += line.place.top + height;
            }
        }
    }
}

// The band is added to the form at once; its links to other bands are queued in m_bands for
// resolveLinks.
void Builder::addBand(const BandDesc &d, const Scope &scope)
{
    const QString name = fill(d.name, scope);
    Band *band = m_form.addBand(d.kind, d.height, name);
    band->forceNewPage = d.forceNewPage;
    band->expression = fill(d.expression, scope);
    band->printIfEmpty = d.printIfEmpty;
    band->color = d.color;
    band->frame = d.frame;
    const QString where = scope.where + QStringLiteral(" › pásmo ") + name;
    m_bands.push_back({band, where, fill(d.master, scope), fill(d.header, scope), fill(d.dataSource, scope)});

    // The band is the place of its own items: as wide as the page inside the margins.
    Scope s;
    s.outer = &scope;
    s.where = where;
    const QSizeF paper = m_form.page.paperSize();
    s.place = {paper.width() - m_form.page.leftMargin - m_form.page.rightMargin, d.height};
    s.drawn = s.place;
    // These indexes limit the fit and stretch passes below to the controls and stretches of this
    // band.
    const size_t firstStretch = m_stretches.size();
    const size_t firstControl = band->controls().size();
    placeItems(band, d.items, s);

    // The band's height becomes the lowest bottom of its non-stretching controls plus fitBelow.
    // For example, bottoms at 12 and 20 with fitBelow 3 give 23. Stretching controls are left out
    // because their heights are set only afterwards.
    if (d.fitBelow) {
        double bottom = 0;
        const auto &controls = band->controls();
        for (size_t i = firstControl; i < controls.size(); ++i) {
            const ReportControl *c = controls[i];
            const bool stretches = std::any_of(m_stretches.begin() + long(firstStretch), m_stretches.end(),
                                               [&](const Stretch &st) { return st.control == c; });
            if (!stretches)
                bottom = std::max(bottom, c->top + c->height);
        }
        band->height = bottom + *d.fitBelow;
    }
    // Each stretching control reaches down to gap above the band's bottom: a band of 23 with top 5
    // and gap 2 gives height 16. A negative result is an error.
    for (size_t i = firstStretch; i < m_stretches.size(); ++i) {
        const Stretch &st = m_stretches[i];
        const double h = band->height - st.gap - st.control->top;
        if (h < 0)
            fail(st.where, QStringLiteral("prvok siaha pod spodok pásma"));
        st.control->height = h;
    }
}

// Searches every band of the form, case-insensitively, and takes the first match.
Band *Builder::bandNamed(const QString &name, const QString &where) const
{
    for (Band *b : m_form.bands())
        if (b->name.compare(name, Qt::CaseInsensitive) == 0)
            return b;
    fail(where, QStringLiteral("pásmo %1 neexistuje").arg(name));
}

// Used only in messages. A source not registered under a name, such as the main one, gets a fixed
// word instead.
QString Builder::sourceName(const ReportDataSource *source) const
{
    for (const auto &[name, s] : m_form.dataSources())
        if (s == source)
            return name;
    return QStringLiteral("hlavnom");
}

// Group footers need a header; sub-details, their headers and footers, and child bands need a
// master. Header and footer links are set on both sides. Other kinds take a master only when one
// is named.
void Builder::resolveLinks()
{
    for (const PendingBand &p : m_bands) {
        Band *b = p.band;
        Band *master = p.master.isEmpty() ? nullptr : bandNamed(p.master, p.where);
        switch (b->bandKind()) {
        case BandKind::GroupHeader:
            b->master = master;
            break;
        case BandKind::GroupFooter: {
            if (p.header.isEmpty())
                fail(p.where, QStringLiteral("pätičke skupiny chýba hlavička"));
            Band *h = bandNamed(p.header, p.where);
            b->header = h;
            h->footer = b;
            break;
        }
        case BandKind::SubDetail: {
            if (!master)
                fail(p.where, QStringLiteral("vnorenému pásmu chýba nadradené pásmo"));
            b->master = master;
            if (!p.dataSource.isEmpty()) {
                b->dataSource = m_form.dataSource(p.dataSource);
                if (!b->dataSource)
                    fail(p.where, QStringLiteral("zdroj údajov %1 neexistuje").arg(p.dataSource));
            }
            break;
        }
        case BandKind::SubDetailHeader:
        case BandKind::SubDetailFooter:
            if (!master)
                fail(p.where, QStringLiteral("pásmu chýba vnorené pásmo, ku ktorému patrí"));
            b->master = master;
            (b->bandKind() == BandKind::SubDetailHeader ? master->header : master->footer) = b;
            break;
        case BandKind::Child:
            if (!master)
                fail(p.where, QStringLiteral("pripojenému pásmu chýba pásmo, ku ktorému patrí"));
            b->master = master;
            master->child = b;
            break;
        default:
            if (master)
                b->master = master;
            break;
        }
    }
    // Runs after all bands are linked, since an expression may name any band.
    for (const PendingExpr &e : m_expressions)
        e.expr->master = bandNamed(e.master, e.where);
}

void Builder::build()
{
    m_form.title = m_layout.title;
    m_form.page = m_layout.page;
    m_form.firstPageHeader = m_layout.firstPageHeader;
    m_form.lastPageFooter = m_layout.lastPageFooter;
    m_form.printIfEmpty = m_layout.printIfEmpty;
    m_form.previewZoom = m_layout.previewZoom;

    // The top scope owns values but has none, so a placeholder written directly in the layout's
    // bands fails as a missing value.
    Scope top;
    top.where = QStringLiteral("zostava");
    top.ownsArgs = true;
    for (const LayoutBand &lb : m_layout.bands) {
        if (const auto *d = std::get_if<BandDesc>(&lb)) {
            addBand(*d, top);
        } else if (const auto *u = std::get_if<BandBlockUse>(&lb)) {
            const BandBlock *bb = m_library.bandBlock(u->block);
            if (!bb)
                fail(top.where, QStringLiteral("skupina pásiem %1 neexistuje").arg(u->block));
            std::vector<ActivePatch> active;
            // A block of bands has no place or drawn size; its bands measure themselves through
            // their own band scopes.
            const Scope s = useScope(top, QStringLiteral("skupina pásiem ") + bb->name, 0, 0, {}, {}, u->args,
                                     u->patches, active);
            for (const BandDesc &d : bb->bands)
                addBand(d, s);
            closeScope(s, bb->name);
        }
    }
    // Only here do all bands exist, so named links can be found.
    resolveLinks();
}

} // namespace

// knowsField may be empty, in which case addFieldText falls back to the source's hasField.
void buildReportForm(ReportForm &form, const LayoutDesc &layout, const BlockLibrary &library,
                     const FieldCheck &knowsField)
{
    Builder(form, layout, library, knowsField).build();
}

} // namespace tarix::rpt
