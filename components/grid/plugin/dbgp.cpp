/*
 * Implements the grid plug-in frame: a host grid owns its columns, each column owns its sections,
 * each section owns one visio, and the grid owns one designer. Writing a name to a plug-in's Name
 * looks the class up in the process-wide registry and builds a new instance on the same owner. The
 * new instance takes over the old one's settings and is swapped in through replaceDesigner or
 * replaceVisio; the row heights are then recomputed and the grid invalidated, and only then is the
 * old instance destroyed. The geometry helpers turn data columns, sections and rows into pixel
 * rectangles for invalidation and painting.
 */
#include "components/grid/plugin/dbgp.h"

#include "core/helpers/messages.h"
#include "platform/db/dataset.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace tarix::grid {

// Reads the button colour from the application palette when a QGuiApplication exists; before one
// exists it falls back to a fixed light grey, so styles built early still get a valid colour.
QColor btnFaceColor()
{
    if (qGuiApp)
        return QGuiApplication::palette().color(QPalette::Button);
    return QColor(0xF0, 0xF0, 0xF0);
}

// ---- class-level information -----------------------------------------------------------------

QString GridPlugInClass::getInfo(int index) const
{
    switch (index) {
    case InfoName: return name;
    case InfoSuite: return suite;
    case InfoComment: return comment;
    case InfoVersion: return version;
    case InfoCopyright: return QStringLiteral("TARIX grid plug-in suite");
    default: return QStringLiteral("*unknown*");
    }
}

// ---- sections, columns, host grid ------------------------------------------------------------

GridSection::GridSection(GridColumn &column, int index)
    : m_column(column), m_index(index), m_visio(std::make_unique<TSectionVisio>(*this))
{
}

GridSection::~GridSection() = default;

// After the swap the previous visio sits in `fresh` and is returned, so the caller decides when it
// dies; swapTo keeps it alive until the new visio is installed and the layout is recomputed.
std::unique_ptr<TSectionVisio> GridSection::replaceVisio(std::unique_ptr<TSectionVisio> fresh)
{
    std::swap(m_visio, fresh);
    return fresh;
}

// Builds a path from the grid's display name: for a grid named Grid1, column 2 and section 0 give
// "Grid1.Columns[2].Sections[0]". A visio's GetDisplayName appends its class name to this.
QString GridSection::displayName() const
{
    return QStringLiteral("%1.Columns[%2].Sections[%3]")
        .arg(m_column.grid().displayName())
        .arg(m_column.index())
        .arg(m_index);
}

// The dataset is repositioned only for a row other than the current one, and only when it is
// active and not empty. Otherwise fn runs on whatever record is current, so with no dataset fn
// still runs once.
void HostGrid::withDataRow(int row, const std::function<void()> &fn)
{
    db::DataSet *ds = dataSet();
    // The current row is read from the record itself, so that an edit under way shows.
    if (ds && ds->isActive() && !ds->isEmpty() && row != currentRow())
        ds->withRowAt(row, fn);
    else
        fn();
}

GridColumn::GridColumn(HostGrid &grid, int index) : m_grid(grid), m_index(index) {}

GridColumn::~GridColumn() = default;

GridSection &GridColumn::section(int index) const
{
    if (index < 0 || index >= sectionCount())
        throw EGridPlugIn(QStringLiteral("Section index out of range"));
    return *m_sections[size_t(index)];
}

GridSection &GridColumn::addSection()
{
    // The index is taken from the count before push_back, so the first section gets 0 and each
    // later one gets its position in the vector.
    m_sections.push_back(std::make_unique<GridSection>(*this, sectionCount()));
    return *m_sections.back();
}

HostGrid::HostGrid() = default;

HostGrid::~HostGrid() = default;

// Columns go first, destroying their sections and with them their visios; the designer goes after.
// Each plug-in destructor notifies listeners, so this must run while the host is still whole.
void HostGrid::releasePlugIns()
{
    m_columns.clear();
    m_designer.reset();
}

// Uses the same hand-back pattern as replaceVisio: the returned pointer holds the former designer.
std::unique_ptr<TGridDesigner> HostGrid::replaceDesigner(std::unique_ptr<TGridDesigner> fresh)
{
    std::swap(m_designer, fresh);
    return fresh;
}

GridColumn &HostGrid::column(int index) const
{
    if (index < 0 || index >= columnCount())
        throw EGridPlugIn(QStringLiteral("Column index out of range"));
    return *m_columns[size_t(index)];
}

GridColumn &HostGrid::addColumn(int width, int kind)
{
    // Like addSection, the index is the count before appending. Width and kind are set after
    // construction because the constructor takes only the grid and the index.
    m_columns.push_back(std::make_unique<GridColumn>(*this, columnCount()));
    m_columns.back()->width = width;
    m_columns.back()->kind = kind;
    return *m_columns.back();
}

// ---- plug-in base ----------------------------------------------------------------------------

TGridPlugIn::~TGridPlugIn()
{
    // A plug-in can outlive freeGPGlobal, so the notification is sent only while a registry
    // exists. Code 2 tells listeners that this plug-in is going away and must not be kept.
    if (TGPGlobal *g = GPGlobal())
        g->NotifyListeners(2, this);
}

void TGridPlugIn::setName(const QString &newName)
{
    // "OGP" is accepted only on write. The comparison with Name() is case-sensitive, unlike the
    // registry lookup, so writing "standard" to a plug-in named "Standard" still rebuilds it,
    // while writing "OGP" to it returns unchanged.
    const QString name = newName == QLatin1String("OGP") ? QStringLiteral("Standard") : newName;
    if (name == Name() || !GetOwnerObject())
        return;
    swapTo(name);
}

void TGridPlugIn::UnlockInvalidate()
{
    // Locks nest: each LockInvalidate needs one matching unlock, and an extra unlock raises
    // instead of letting the count go negative.
    if (m_lockCount == 0)
        throw EGridPlugIn(QStringLiteral("Unable to unlock Invalidate method due to it did not lock"));
    --m_lockCount;
}

bool TGridPlugIn::mayInvalidate() const
{
    // Invalidation is suppressed when there is no grid, while any lock of this plug-in is held,
    // while the grid is in its own update lock, and while it loads.
    return m_grid && m_lockCount == 0 && !m_grid->inUpdateLock() && !m_grid->isLoading();
}

QString TGridPlugIn::GetDisplayName() const
{
    const PlugInOwner *owner = GetOwnerObject();
    // For example, a base visio in section 0 of column 2 of Grid1 reads
    // "Grid1.Columns[2].Sections[0].TSectionVisio".
    return owner ? owner->displayName() + u'.' + designerClassName() : designerClassName();
}

// ---- registry --------------------------------------------------------------------------------

namespace {

// Null until createGPGlobal and again after freeGPGlobal; the callers in this file check
// GPGlobal() for null before use.
std::unique_ptr<TGPGlobal> g_registry;

template <class Class>
const Class *findByName(const std::vector<const Class *> &table, const QString &name)
{
    // A linear scan on the registered Name, not className, compared without regard to case, so
    // "standard" finds "Standard". Registration refuses duplicates, so the first match is the only
    // one.
    for (const Class *cls : table)
        if (cls->getInfo(InfoName).compare(name, Qt::CaseInsensitive) == 0)
            return cls;
    return nullptr;
}

} // namespace

TGPGlobal *GPGlobal()
{
    return g_registry.get();
}

void createGPGlobal()
{
    // Calling this again replaces the registry and drops every class and listener registered so
    // far.
    g_registry = std::make_unique<TGPGlobal>();
}

void freeGPGlobal()
{
    g_registry.reset();
}

TGPGlobal::TGPGlobal()
{
    // The base classes are present from construction and cannot be unregistered, which keeps the
    // last designer slot and the first visio slot fixed.
    m_designers.push_back(&TGridDesigner::staticClass());
    m_visios.push_back(&TSectionVisio::staticClass());
}

void TGPGlobal::RegisterDesigner(const DesignerClass &cls)
{
    // Two classes with different className but the same registered Name collide here.
    if (FindDesignerClass(cls.getInfo(InfoName)))
        throw EGridPlugIn(QStringLiteral("Designer \"%1\" already registered").arg(cls.className));
    // The tables have fixed room in the original; a full one refuses instead of growing.
    if (int(m_designers.size()) >= kMaxDesigners)
        throw EGridPlugIn(QStringLiteral("Unable to register Designer \"%1\": the registry holds %2 designers at most")
                              .arg(cls.className)
                              .arg(kMaxDesigners));
    // New designers stand before the base, which stays last.
    m_designers.insert(m_designers.end() - 1, &cls);
}

void TGPGlobal::RegisterVisio(const VisioClass &cls)
{
    if (FindVisioClass(cls.getInfo(InfoName)))
        throw EGridPlugIn(QStringLiteral("Visio \"%1\" already registered").arg(cls.className));
    if (int(m_visios.size()) >= kMaxVisios)
        throw EGridPlugIn(QStringLiteral("Unable to register Visio \"%1\": the registry holds %2 visios at most")
                              .arg(cls.className)
                              .arg(kMaxVisios));
    // Visios are appended, which leaves the base visio in front.
    m_visios.push_back(&cls);
}

void TGPGlobal::UnregisterDesigner(const DesignerClass &cls)
{
    const DesignerClass *found = FindDesignerClass(cls.getInfo(InfoName));
    // The class found under cls's name is the one removed, which need not be cls itself. The base
    // is refused even when cls only shares its name.
    if (!found || found == &TGridDesigner::staticClass())
        throw EGridPlugIn(QStringLiteral("Unable to unregister Designer \"%1\"").arg(cls.className));
    std::erase(m_designers, found);
}

void TGPGlobal::UnregisterVisio(const VisioClass &cls)
{
    const VisioClass *found = FindVisioClass(cls.getInfo(InfoName));
    if (!found || found == &TSectionVisio::staticClass())
        throw EGridPlugIn(QStringLiteral("Unable to unregister Visio \"%1\"").arg(cls.className));
    std::erase(m_visios, found);
}

const DesignerClass *TGPGlobal::FindDesignerClass(const QString &name) const
{
    return findByName(m_designers, name);
}

const VisioClass *TGPGlobal::FindVisioClass(const QString &name) const
{
    return findByName(m_visios, name);
}

int TGPGlobal::addListener(ListenerHandler handler, std::initializer_list<int> codes)
{
    // Codes outside 0 to 7 are dropped silently: {2, 9} gives the set 0b00000100, and a listener
    // given only such codes never fires.
    quint8 set = 0;
    for (int code : codes)
        if (code >= 0 && code < 8)
            set |= quint8(1u << code);
    m_listeners.push_back({m_nextListenerId, std::move(handler), set});
    // Ids start at 1 and only increase, so an id that was never handed out removes nothing.
    return m_nextListenerId++;
}

void TGPGlobal::removeListener(int id)
{
    std::erase_if(m_listeners, [id](const Listener &l) { return l.id == id; });
}

void TGPGlobal::NotifyListeners(int eventCode, TGridPlugIn *plugIn)
{
    // An 8-bit set has no bit for other codes, and shifting by a negative or large count is
    // undefined, so such codes return early.
    if (eventCode < 0 || eventCode >= 8)
        return;
    // A handler may remove listeners: call a copy.
    const std::vector<Listener> listeners = m_listeners;
    // Because the loop runs over a copy, a listener removed by an earlier handler is still called
    // in this round.
    for (const Listener &l : listeners)
        if (l.codes & (1u << eventCode))
            l.handler(eventCode, plugIn);
}

// ---- state styles ----------------------------------------------------------------------------

TStateStyles::TStateStyles(TGridDesigner *designer)
    : m_designer(designer),
      m_selectedTitleColor(0, 0, 0x80),
      m_pushedTitleColor(0, 0, 0x80),
      m_editSurfaceColor(btnFaceColor())
{
}

void TStateStyles::changed()
{
    // Every setter and Assign funnels through here. Without a designer, or while the designer has
    // no grid, a change is stored without invalidating anything.
    if (m_designer && m_designer->Grid())
        m_designer->Invalidate();
}

void TStateStyles::Assign(const TStateStyles &other)
{
    // Copies every colour and style field but not m_designer, then invalidates once instead of
    // once per field as the setters would.
    m_selectedTitleColor = other.m_selectedTitleColor;
    m_selectedTitleStyle = other.m_selectedTitleStyle;
    m_selectedSectColor = other.m_selectedSectColor;
    m_selectedSectStyle = other.m_selectedSectStyle;
    m_unFocusedColor = other.m_unFocusedColor;
    m_pushedTitleColor = other.m_pushedTitleColor;
    m_editSurfaceColor = other.m_editSurfaceColor;
    changed();
}

// ---- base designer ---------------------------------------------------------------------------

TGridDesigner::TGridDesigner(HostGrid *grid, const GridPlugInClass &cls)
    : TGridPlugIn(grid, cls), m_stateStyles(this)
{
}

const DesignerClass &TGridDesigner::staticClass()
{
    // The function-local static is built on the first call and lives until program end, so its
    // address is a stable identity; Unregister compares against it to protect the base.
    static const DesignerClass cls = [] {
        DesignerClass c;
        c.className = QStringLiteral("TGridDesigner");
        c.create = [](HostGrid *grid) { return std::make_unique<TGridDesigner>(grid); };
        return c;
    }();
    return cls;
}

void TGridDesigner::Paint(const TGridPaintInfo &info)
{
    // Without a painter or a grid nothing is drawn. Otherwise the whole client rectangle, not only
    // info.rect, is filled and labelled.
    if (!info.canvas || !Grid())
        return;
    QPainter &p = *info.canvas;
    const QRect client = Grid()->clientRect().toQRect();
    p.fillRect(client, info.background);
    QFont font = Grid()->font();
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0x80, 0, 0));
    p.drawText(client, Qt::AlignCenter,
               QStringLiteral("It's Designer by default!\nPlease specify Designer.Name property !"));
}

void TGridDesigner::Invalidate()
{
    if (mayInvalidate())
        Grid()->invalidateRect(Grid()->clientRect());
}

void TGridDesigner::swapTo(const QString &newName)
{
    // Runs on the designer being replaced; an unknown name raises before anything changes. The new
    // designer copies settings from this one before it is installed. After the swap `old` owns
    // this object, so the layout is recomputed with the new designer's margins and the new
    // designer invalidates before BeforeReplace and destruction.
    HostGrid &grid = *Grid();
    const DesignerClass *cls = GPGlobal() ? GPGlobal()->FindDesignerClass(newName) : nullptr;
    if (!cls)
        RaiseGridPlugInError(Msg(65008, newName), designerClassName(), QStringLiteral("SetName"));
    std::unique_ptr<TGridDesigner> fresh = cls->create(&grid);
    fresh->TakeOverFrom(*this);
    TGridDesigner *now = fresh.get();
    std::unique_ptr<TGridDesigner> old = grid.replaceDesigner(std::move(fresh));
    recomputeLayout(grid);
    now->Invalidate();
    // `old` is this plug-in: nothing of it is touched after it goes.
    old->BeforeReplace();
    old.reset();
}

// ---- base visio ------------------------------------------------------------------------------

TSectionVisio::TSectionVisio(GridSection &section, const GridPlugInClass &cls)
    : TGridPlugIn(&section.column().grid(), cls), m_section(section)
{
}

const VisioClass &TSectionVisio::staticClass()
{
    static const VisioClass cls = [] {
        VisioClass c;
        c.className = QStringLiteral("TSectionVisio");
        c.create = [](GridSection &s) { return std::make_unique<TSectionVisio>(s); };
        return c;
    }();
    return cls;
}

void TSectionVisio::Invalidate()
{
    if (!mayInvalidate())
        return;
    HostGrid &grid = *Grid();
    // Invalidates only the section's column, from the top over the full client height, so its
    // title and every row repaint; a column scrolled out to the left (-1) is skipped. With
    // fixedCols 1 and leftCol 3, data column 5 is grid column 3, whose left edge is the sum of the
    // widths of data columns 0, 3 and 4.
    const int gridCol = gridColumnOf(grid, m_section.column().index());
    if (gridCol < 0)
        return;
    const int left = gridColumnLeft(grid, gridCol);
    grid.invalidateRect({left, 0, left + m_section.column().width, grid.clientRect().bottom});
}

void TSectionVisio::swapTo(const QString &newName)
{
    // Follows the same sequence as the designer's swap, going through the section, which outlives
    // this visio.
    GridSection &section = m_section;
    HostGrid &grid = *Grid();
    const VisioClass *cls = GPGlobal() ? GPGlobal()->FindVisioClass(newName) : nullptr;
    if (!cls)
        RaiseGridPlugInError(Msg(65008, newName), designerClassName(), QStringLiteral("SetName"));
    std::unique_ptr<TSectionVisio> fresh = cls->create(section);
    fresh->TakeOverFrom(*this);
    TSectionVisio *now = fresh.get();
    std::unique_ptr<TSectionVisio> old = section.replaceVisio(std::move(fresh));
    recomputeLayout(grid);
    now->Invalidate();
    old->BeforeReplace();
    old.reset();
}

// ---- geometry --------------------------------------------------------------------------------

int gridColumnOf(const HostGrid &grid, int dataCol)
{
    // Fixed columns map to themselves and scrollable ones shift by leftCol. With fixedCols 1 and
    // leftCol 4, data 0 gives 0, data 2 gives -1 and data 6 gives 3; columns past the right edge
    // are not clipped.
    if (dataCol < grid.fixedCols())
        return dataCol;
    if (dataCol < grid.leftCol())
        return -1;
    return dataCol - grid.leftCol() + grid.fixedCols();
}

int dataColumnOf(const HostGrid &grid, int gridCol)
{
    // For visible columns this is the inverse of gridColumnOf: with fixedCols 1 and leftCol 4,
    // grid column 3 gives data column 6.
    if (gridCol < grid.fixedCols())
        return gridCol;
    return gridCol - grid.fixedCols() + grid.leftCol();
}

int fixedAreaWidth(const HostGrid &grid)
{
    int width = 0;
    // The loop stops at the column count, so a fixedCols larger than the number of columns sums
    // only the columns that exist.
    for (int c = 0; c < grid.fixedCols() && c < grid.columnCount(); ++c)
        width += grid.column(c).width;
    return width;
}

int gridColumnLeft(const HostGrid &grid, int gridCol)
{
    int x = 0;
    // Maps each earlier grid column back to its data column and sums the widths; column() raises
    // if a mapped column does not exist.
    for (int g = 0; g < gridCol; ++g)
        x += grid.column(dataColumnOf(grid, g)).width;
    return x;
}

GridRect sectionRect(const GridRect &area, int kind, int index, int widthShare, int heightShare)
{
    GridRect r = area;
    // Kind 0 ignores the shares and gives every section the whole area.
    if (kind == 0)
        return r;
    if (widthShare != 100) {
        const int width = r.width();
        // On a 100-pixel area, a left section with share 30 gets right 100-70-1 = 29, and a right
        // section with share 70 gets left 100-70 = 30, leaving one pixel column between them.
        // Heights are split the same way.
        const bool left = index == 0 || (index == 2 && (kind == 5 || kind == 6))
                          || (index == 3 && kind == 1);
        if (left)
            r.right -= width * (100 - widthShare) / 100 + 1;
        else
            r.left = r.right - width * widthShare / 100;
    }
    if (heightShare != 100) {
        const int height = r.height();
        const bool upper = index == 0 || (index == 1 && (kind == 1 || kind == 4 || kind == 7));
        if (upper)
            r.bottom -= height * (100 - heightShare) / 100 + 1;
        else
            r.top = r.bottom - height * heightShare / 100;
    }
    return r;
}

GridRect shrink(const GridRect &rect, const Margins &m)
{
    // Nothing is clamped: margins larger than the rectangle give a negative width or height.
    return {rect.left + m.left, rect.top + m.top, rect.right - m.right, rect.bottom - m.bottom};
}

GridRect cellRect(const HostGrid &grid, int dataCol, int sectionIndex, int row)
{
    const int gridCol = gridColumnOf(grid, dataCol);
    if (gridCol < 0)
        return {};
    const GridColumn &column = grid.column(dataCol);
    const GridSection &section = column.section(sectionIndex);
    const int left = gridColumnLeft(grid, gridCol);
    // Rows are stacked below the title band, each sectionHeight high. With titleHeight 20 and
    // sectionHeight 18, row 2 starts at 20+36 = 56.
    const int top = (grid.layout.titleShown ? grid.layout.titleHeight : 0)
                    + row * grid.layout.sectionHeight;
    return sectionRect({left, top, left + column.width, top + grid.layout.sectionHeight},
                       column.kind, sectionIndex, section.widthShare, section.heightShare);
}

void recomputeLayout(HostGrid &grid)
{
    if (grid.isLoading() || !grid.designer())
        return;
    const Margins tm = grid.designer()->GetTitleMargins();
    const Margins sm = grid.designer()->GetSectionMargins();
    // Both heights start at a floor of 5 and take the largest visio height plus the margins over
    // every section of every column. Title margins of 2 and 3 with a visio title height of 14 give
    // 19.
    int title = 5;
    int section = 5;
    for (int c = 0; c < grid.columnCount(); ++c) {
        const GridColumn &column = grid.column(c);
        for (int s = 0; s < column.sectionCount(); ++s) {
            const TSectionVisio *v = column.section(s).visio();
            title = std::max(title, v->GetTitleHeight() + tm.top + tm.bottom);
            section = std::max(section, v->GetSectionHeight() + sm.top + sm.bottom);
        }
    }
    // Unchanged heights return early, so a swap that keeps the heights does not call setRowHeights
    // or invalidate the whole grid.
    if (title == grid.layout.titleHeight && section == grid.layout.sectionHeight)
        return;
    grid.layout.titleHeight = title;
    grid.layout.sectionHeight = section;
    grid.setRowHeights(title, section);
    grid.designer()->Invalidate();
}

void paintColumn(HostGrid &grid, QPainter &canvas, int dataCol, const GridRect &columnRect,
                 bool titles, int firstRow, int lastRow)
{
    // Titles are always painted, while cells are painted only when the grid reports its data
    // paintable. Without a designer the margins are zero.
    if (!titles && !grid.cellsPaintable())
        return;
    const GridColumn &column = grid.column(dataCol);
    const TGridDesigner *designer = grid.designer();
    const Margins margins = !designer     ? Margins{}
                            : titles      ? designer->GetTitleMargins()
                                          : designer->GetSectionMargins();
    for (int s = 0; s < column.sectionCount(); ++s) {
        GridSection &section = column.section(s);
        // The brush is reset before each visio so that one visio's fill does not carry over into
        // the next section.
        canvas.setBrush(Qt::NoBrush);
        const GridRect rect = shrink(sectionRect(columnRect, column.kind, s, section.widthShare,
                                                 section.heightShare),
                                     margins);
        if (titles)
            section.visio()->PaintTitle(canvas, rect);
        else
            section.visio()->PaintSection(canvas, rect, firstRow, lastRow);
    }
}

} // namespace tarix::grid
