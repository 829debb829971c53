// TExDBGrid: the rules kept apart from the widget, its construction, options and
// properties, the rows it reads from the dataset, and its columns with the layout they make.
// Drawing, selection, the keyboard and the mouse, fitting, and the pop-up menu with the
// filter bar and the BLOB editor have files of their own (ex_db_grid_*.cpp).
#include "components/grid/ex_db_grid_parts.h"

#include "platform/db/datasource.h"
#include "platform/dbctrl/field_link.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>

namespace tarix::grid {

// ---- the rules ---------------------------------------------------------------------------------

int minimumIndicatorWidth(int checkBoxWidth, int glyphWidth, bool columnAndRowLines)
{
    // The width is the check box plus the row glyph plus a margin, which is 4 px when both column
    // and row lines are drawn and 8 px otherwise. For example, a 13 px box with an 11 px glyph and
    // no lines gives 32.
    return checkBoxWidth + glyphWidth + (columnAndRowLines ? 4 : 8);
}

// The requested width is raised to the check-box minimum only while check-box selection is on, and
// it never goes below kMinIndicatorWidth.
int effectiveIndicatorWidth(int requested, bool checkBoxSelect, int minimum)
{
    int width = requested;
    if (checkBoxSelect)
        width = std::max(width, minimum);
    return std::max(width, TExDBGrid::kMinIndicatorWidth);
}

QVector<int> bestFitWidths(const QVector<int> &wanted, int available)
{
    qint64 sum = 0;
    for (int w : wanted)
        sum += w;
    QVector<int> widths;
    widths.reserve(wanted.size());
    // The products are taken in 64 bits so that w*available cannot overflow, and the division
    // truncates. With wanted widths of 100 and 300 and 200 available, the result is 50 and 150.
    // When every width is zero, the widths come back unchanged.
    for (int w : wanted)
        widths << (sum == 0 ? w : int(qint64(w) * available / sum));
    return widths;
}

QVector<int> simpleFitWidths(const QVector<int> &widths, int clientWidth)
{
    qint64 sum = 0;
    for (int w : widths)
        sum += w;
    const qint64 difference = clientWidth - sum;
    // A sum that is not positive, or one that already falls 0 to 2 px short of the client width,
    // is kept. A wider sum is always scaled down. For example, 100+100 into 201 is kept, while
    // 100+100 into 203 becomes 101 and 101.
    if (sum <= 0 || (difference >= 0 && difference <= 2))
        return widths;
    QVector<int> fitted;
    fitted.reserve(widths.size());
    for (int w : widths)
        fitted << int(qint64(w) * clientWidth / sum);
    return fitted;
}

std::optional<QColor> zebraColor(const TExDBGridStyle &style, int visiblePosition)
{
    if (style.style == gsNormal)
        return std::nullopt;
    // Positions count from 0, so the first row shown (position 0) takes oddColor and the second
    // takes evenColor. The normal style gives no colour at all.
    return visiblePosition % 2 == 0 ? style.oddColor : style.evenColor;
}

QString recordHintText(int recordNumber, int recordCount)
{
    return QStringLiteral("rec. %1 of %2").arg(recordNumber).arg(recordCount);
}

// A text exactly as wide as its space already counts as needing the hint.
bool textNeedsHint(int textWidth, int space) { return textWidth >= space; }

// ---- the grid -----------------------------------------------------------------------------------

TExDBGrid::TExDBGrid(QWidget *parent) : dbctrl::DBGrid(parent)
{
    m_bandsFont = font();
    m_style.oddColor = m_style.evenColor = palette().base().color();
    m_style.filterColor = palette().base().color();
    m_footerColor = palette().button().color();
    m_registryKey = QStringLiteral("Software\\TARIX");
    m_registrySection = QStringLiteral("ExDBGrid");
    // This height is read from the stock vertical header before the indicator replaces it. It
    // becomes the default pixel title height and the indicator's section size.
    m_defaultRowHeight = verticalHeader()->defaultSectionSize();
    m_titleHeight.pixelCount = m_defaultRowHeight;

    m_indicator = new Indicator(*this);
    setVerticalHeader(m_indicator);
    m_indicator->setSectionResizeMode(QHeaderView::Fixed);
    // A minimum of 1 lets row heights go below the header's usual minimum.
    m_indicator->setMinimumSectionSize(1);
    m_indicator->setDefaultSectionSize(m_defaultRowHeight);
    m_indicator->viewport()->installEventFilter(this);
    // The cell under the mouse is followed without a button pressed (hot tracking).
    m_indicator->viewport()->setMouseTracking(true);
    viewport()->setMouseTracking(true);
    m_titleHeader = new TitleHeader(*this);
    setHorizontalHeader(m_titleHeader);
    connect(m_titleHeader, &QHeaderView::sectionClicked, this, [this](int section) {
        const TExDBColumn *c = column(section);
        // A title without a column object reports an empty field name.
        emit titleClicked(section, c ? c->FieldName() : QString());
    });
    horizontalHeader()->viewport()->installEventFilter(this);
    // The top-left cell opens the menu with any button.
    if (auto *corner = findChild<QAbstractButton *>())
        corner->installEventFilter(this);
    m_footer = new Footer(*this);
    m_filterBox = new QComboBox(this);
    m_filterBox->setObjectName(QStringLiteral("TFilterComboBox"));
    m_filterBox->setEditable(true);
    m_filterBox->setFrame(false);
    m_filterBox->setMaxVisibleItems(10);
    // With NoInsert, texts typed into the filter box are never added to its list of items.
    m_filterBox->setInsertPolicy(QComboBox::NoInsert);
    m_filterBox->hide();
    m_filterBox->installEventFilter(this);
    connect(m_filterBox->lineEdit(), &QLineEdit::returnPressed, this, [this] { takeFilterText(); });
    connect(m_filterBox, &QComboBox::activated, this, [this] { takeFilterText(); });
    // With eoAnyKeyFilter, every edit applies the filter, but only while the box is shown, so a
    // text change made while the box is hidden applies nothing.
    connect(m_filterBox, &QComboBox::editTextChanged, this, [this] {
        if (hasExOption(eoAnyKeyFilter) && m_filterBox->isVisible())
            takeFilterText();
    });
    buildPopupMenu();
    m_delegate = new Delegate(*this);
    setItemDelegate(m_delegate);

    connect(m_indicator, &QHeaderView::sectionResized, this, [this](int, int, int newSize) {
        // Heights set by the fitting code (m_fitting) are not taken as user sizing, and neither
        // are row resizes made while row sizing is not allowed.
        if (!m_fitting && hasExOption(eoRowSizing))
            rowHeightChangedByUser(newSize);
    });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int newSize) {
        // During pushColumns the widths are not stored here, because pushColumns stores them all
        // afterwards. For the same reason, the callback and the title refit are skipped.
        if (!m_pushing)
            if (TExDBColumn *c = column(section))
                c->storeWidth(newSize);
        // The m_fitting check stops fitColumnsToClientWidth from re-entering through its own
        // resizes.
        if (!m_fitting && hasExOption(eoAutoWidth))
            fitColumnsToClientWidth();
        if (OnColWidthsChanged && !m_pushing)
            OnColWidthsChanged(*this);
        m_footer->update();
        if (m_titleHeight.kind == hkAuto && !m_pushing)
            updateTitleHeight();
    });
    // The rows' bookmarks are read again after the rows change; a closed dataset takes its
    // selection with it.
    QAbstractItemModel *m = gridModel();
    auto rowsChanged = [this] {
        // The cached row-to-record ids may no longer match the rows, so they are always dropped.
        m_rowIds.clear();
        if (showsNoData()) {
            m_selected.clear();
            m_anchor = {};
            m_keyAnchorPosition = -1;
        }
    };
    connect(m, &QAbstractItemModel::modelReset, this, rowsChanged);
    connect(m, &QAbstractItemModel::rowsInserted, this, rowsChanged);
    connect(m, &QAbstractItemModel::rowsRemoved, this, rowsChanged);
    connect(m, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &a, const QModelIndex &b) {
        // A change confined to one row keeps the cache, while a change spanning several rows drops
        // it.
        if (a.row() != b.row())
            m_rowIds.clear();
        fitRowHeights();
    });
    connect(m, &QAbstractItemModel::modelReset, this, [this] { fitRowHeights(); });
    connect(m, &QAbstractItemModel::rowsInserted, this, [this] { fitRowHeights(); });
    connect(m, &QAbstractItemModel::rowsRemoved, this, [this] { fitRowHeights(); });
    connect(verticalScrollBar(), &QScrollBar::sliderMoved, this, [this](int value) {
        if (!hasExOption(eoShowRecNo))
            return;
        // With eoShowRecNo, dragging the slider moves the current row along with it and shows the
        // record hint, which sliderReleased hides again.
        moveToRow(value);
        showRecordHint();
    });
    connect(verticalScrollBar(), &QScrollBar::sliderReleased, this, [this] {
        if (m_recordHint)
            m_recordHint->hide();
    });

    // setExOptions returns early when nothing changed, so kDefaultExOptions takes effect here only
    // if it differs from the initial value; the calls after it apply the plain options and the
    // indicator width in any case.
    setExOptions(kDefaultExOptions);
    applyOptions();
    applyIndicatorWidth();
}

TExDBGrid::~TExDBGrid()
{
    if (hasExOption(eoAutoSave))
        dbctrl::runReported([&] { SaveLayout(); });
    // The filter callback is dropped before the data source is left.
    dropFilterCallback();
    // Leaving the source resets the rows; that must reach this grid while it is still whole,
    // and nothing of the model may reach it afterwards.
    DBGrid::setDataSource(nullptr);
    gridModel()->disconnect(this);
    delete m_recordHint;
}

db::DataSet *TExDBGrid::activeDataSet() const
{
    db::DataSource *src = dataSource();
    db::DataSet *ds = src ? src->dataSet() : nullptr;
    // The result is non-null only when the source is set and enabled and its dataset exists and is
    // open; GetRecordCount, rowBookmark, cellValue and editable depend on this.
    return src && src->isEnabled() && ds && ds->isActive() ? ds : nullptr;
}

bool TExDBGrid::editable() const
{
    db::DataSet *ds = activeDataSet();
    // Editing needs all four: an open dataset, a grid that is not read-only, the GridEditing
    // option and a dataset that can be modified.
    return ds && !isReadOnly() && m_options.testFlag(GridEditing) && ds->canModify();
}

// ---- options and properties --------------------------------------------------------------------

TGridOptions TExDBGrid::Options() const
{
    TGridOptions o = m_options;
    // Multi-selection is kept in its own flag, outside m_options, and merged back in when the
    // options are read.
    o.setFlag(GridMultiSelect, m_multiSelect);
    return o;
}

void TExDBGrid::setOptions(TGridOptions options)
{
    const bool multi = options.testFlag(GridMultiSelect);
    m_options = options & ~TGridOptions(GridMultiSelect);
    // When multi-selection is switched off, m_multiSelect is cleared first, and only then are the
    // rows already selected cleared.
    if (m_multiSelect && !multi) {
        m_multiSelect = false;
        clearSelectedRows();
    }
    m_multiSelect = multi;
    applyOptions();
}

void TExDBGrid::applyOptions()
{
    horizontalHeader()->setVisible(m_options.testFlag(GridTitles));
    m_indicator->setVisible(m_options.testFlag(GridIndicator));
    horizontalHeader()->setSectionResizeMode(m_options.testFlag(GridColumnResize) ? QHeaderView::Interactive
                                                                               : QHeaderView::Fixed);
    // The grid is drawn when either kind of line is wanted.
    setShowGrid(m_options.testFlag(GridColumnLines) || m_options.testFlag(GridRowLines));
    setTabKeyNavigation(m_options.testFlag(GridTabs));
    applyIndicatorWidth();
    viewport()->update();
}

void TExDBGrid::setExOptions(TExOptions options)
{
    if (options == m_exOptions)
        return;
    const bool hadCheckBoxes = m_exOptions.testFlag(eoCheckBoxSelect);
    const bool hadAutofit = m_exOptions.testFlag(eoRowHeightAutofit);
    m_exOptions = options;
    m_indicator->setSectionResizeMode(options.testFlag(eoRowSizing) ? QHeaderView::Interactive : QHeaderView::Fixed);
    const int minimum = checkBoxIndicatorWidth();
    // The indicator width switches between kMinIndicatorWidth and the check-box minimum only while
    // it still has the other default, so a width set through setWidthOfIndicator is kept.
    if (!hadCheckBoxes && options.testFlag(eoCheckBoxSelect) && m_widthOfIndicator == kMinIndicatorWidth)
        m_widthOfIndicator = minimum;
    else if (hadCheckBoxes && !options.testFlag(eoCheckBoxSelect) && m_widthOfIndicator == minimum)
        m_widthOfIndicator = kMinIndicatorWidth;
    applyIndicatorWidth();
    // The scroll bars are set again because eoAutoWidth turns the horizontal bar off.
    setScrollBars(m_scrollBars);
    if (options.testFlag(eoAutoWidth))
        bestFitColumns();
    layoutChanged();
    // The loop sets m_fitting, so these resizes are not recorded as user row sizing.
    if (hadAutofit && !options.testFlag(eoRowHeightAutofit)) {
        // The rows go back to the height they all share.
        m_fitting = true;
        for (int r = 0; r < m_indicator->count(); ++r)
            m_indicator->resizeSection(r, m_defaultRowHeight);
        m_fitting = false;
    }
}

int TExDBGrid::checkBoxIndicatorWidth() const
{
    const int checkBox = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this);
    return minimumIndicatorWidth(checkBox, kGlyphWidth,
                                 m_options.testFlag(GridColumnLines) && m_options.testFlag(GridRowLines));
}

void TExDBGrid::setWidthOfIndicator(int width)
{
    m_widthOfIndicator = effectiveIndicatorWidth(width, hasExOption(eoCheckBoxSelect), checkBoxIndicatorWidth());
    applyIndicatorWidth();
}

void TExDBGrid::applyIndicatorWidth()
{
    // Nothing happens before the indicator exists.
    if (m_indicator)
        m_indicator->setFixedWidth(m_widthOfIndicator);
}

void TExDBGrid::setFlat(bool flat)
{
    m_flat = flat;
    setFrameShape(flat ? QFrame::Box : QFrame::StyledPanel);
}

void TExDBGrid::setGridStyleKind(TExGridStyleKind kind)
{
    if (kind == m_style.style)
        return;
    m_style.style = kind;
    if (kind == gsNormal) {
        m_style.oddColor = m_style.evenColor = palette().base().color();
    } else if (const std::optional<StylePreset> preset = stylePreset(kind)) {
        m_style.oddColor = toQColor(preset->odd, palette());
        m_style.evenColor = toQColor(preset->even, palette());
    }
    viewport()->update();
}

void TExDBGrid::setGridStyle(const TExDBGridStyle &style)
{
    m_style = style;
    // The filter box takes its background through a style sheet.
    m_filterBox->setStyleSheet(QStringLiteral("QComboBox { background: %1; }").arg(style.filterColor.name()));
    viewport()->update();
    horizontalHeader()->viewport()->update();
    m_footer->update();
}

void TExDBGrid::setTitleHeight(const TExDBGTitleHeight &height)
{
    m_titleHeight = height;
    updateTitleHeight();
}

void TExDBGrid::setScrollBars(TScrollStyle style)
{
    m_scrollBars = style;
    // Fitted columns never need a horizontal bar, so eoAutoWidth suppresses it whatever the style
    // asks for.
    const bool horizontal = (style == TScrollStyle::Horizontal || style == TScrollStyle::Both)
                            && !hasExOption(eoAutoWidth);
    const bool vertical = style == TScrollStyle::Vertical || style == TScrollStyle::Both;
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

QWidget *TExDBGrid::indicator() const { return m_indicator; }

// ---- data ---------------------------------------------------------------------------------------

int TExDBGrid::GetRecordCount() const
{
    db::DataSet *ds = activeDataSet();
    int count = ds ? ds->recordCount() : 0;
    // The handler may replace the count, and without an open dataset it receives 0.
    if (OnGetRecordCount)
        OnGetRecordCount(const_cast<TExDBGrid &>(*this), count);
    return count;
}

void TExDBGrid::RefreshData()
{
    db::DataSource *src = dataSource();
    db::DataSet *ds = src ? src->dataSet() : nullptr;
    if (!ds)
        return;
    // A pending edit is posted, and the position is remembered, before the dataset is closed and
    // reopened. The dataset goes back to that position only if the bookmark is still valid. An
    // inactive dataset gives an empty bookmark.
    if (ds->isEditing() && ds->canModify())
        ds->post();
    const db::Bookmark current = ds->isActive() ? ds->bookmark() : db::Bookmark{};
    ds->close();
    ds->open();
    if (ds->bookmarkValid(current))
        ds->gotoBookmark(current);
}

db::Bookmark TExDBGrid::rowBookmark(int row) const
{
    db::DataSet *ds = activeDataSet();
    if (!ds)
        return {};
    // The current row's bookmark comes straight from the dataset, except while inserting, when the
    // row is new.
    if (row == currentRow() && ds->state() != db::DataSetState::Insert)
        return ds->bookmark();
    const int pos = gridModel()->positionOfRow(row);
    // A row outside the record range gives an empty bookmark, and so does a failed read; neither
    // result is cached.
    if (pos < 0 || pos >= ds->recordCount())
        return {};
    // Other rows are cached in m_rowIds by row number and filled through withRowAt. The cache is
    // dropped whenever the model's rows change.
    auto it = m_rowIds.constFind(row);
    if (it != m_rowIds.constEnd())
        return db::Bookmark{*it};
    qint64 id = -1;
    try {
        ds->withRowAt(pos, [&] { id = ds->currentRecord().id; });
    } catch (const std::exception &) {
        return {};
    }
    m_rowIds.insert(row, id);
    return db::Bookmark{id};
}

bool TExDBGrid::showsNoData() const
{
    db::DataSource *src = dataSource();
    return !src || !src->dataSet() || !src->dataSet()->isActive();
}

QVariant TExDBGrid::cellValue(int row, int index) const
{
    db::DataSet *ds = activeDataSet();
    db::Field *f = gridModel()->columnField(index);
    if (!ds || !f)
        return {};
    // The current row reads the field directly, while other rows visit their record through
    // withRowAt. These values are never cached, and a read that throws gives an empty value.
    if (row == currentRow())
        return f->value();
    const int pos = gridModel()->positionOfRow(row);
    if (pos < 0 || pos >= ds->recordCount())
        return {};
    QVariant v;
    try {
        ds->withRowAt(pos, [&] { v = f->value(); });
    } catch (const std::exception &) {
        return {};
    }
    return v;
}

// ---- columns ------------------------------------------------------------------------------------

TExDBColumn *TExDBGrid::column(int index) const
{
    // An out-of-range index, including a negative one, gives null.
    return index >= 0 && index < int(m_columns.size()) ? m_columns[size_t(index)].get() : nullptr;
}

namespace {

template <class Column>
Column &addTo(std::vector<std::unique_ptr<TExDBColumn>> &columns, TExDBGrid &grid)
{
    auto c = std::make_unique<Column>();
    TExFont font;
    font.font = grid.font();
    c->setTitleFont(font);
    c->setFont(font);
    // The fonts are set before the column is attached, so those setters do not ask the grid for a
    // layout. The returned reference stays valid because the vector holds the column by
    // unique_ptr.
    c->attach(&grid);
    Column &ref = *c;
    columns.push_back(std::move(c));
    return ref;
}

} // namespace

TExDBColumn &TExDBGrid::addExColumn()
{
    TExDBColumn &c = addTo<TExDBColumn>(m_columns, *this);
    layoutChanged();
    return c;
}

TExDBCheckboxColumn &TExDBGrid::addCheckboxColumn()
{
    TExDBCheckboxColumn &c = addTo<TExDBCheckboxColumn>(m_columns, *this);
    layoutChanged();
    return c;
}

void TExDBGrid::removeAllColumns()
{
    if (m_filterColumn >= 0) {
        // The column being filtered goes away, so the filter box is closed.
        m_filterColumn = -1;
        m_filterBox->hide();
    }
    m_columns.clear();
    layoutChanged();
}

void TExDBGrid::setColumns(const QVector<dbctrl::DBGridColumn> &columns)
{
    // Inside the batch, each setter's Structure change only marks a layout as pending.
    beginLayout();
    m_columns.clear();
    for (const dbctrl::DBGridColumn &d : columns) {
        TExDBColumn &c = addTo<TExDBColumn>(m_columns, *this);
        c.setFieldName(d.fieldName);
        c.setTitleCaption(d.title);
        c.setWidth(d.width);
        c.setReadOnly(d.readOnly);
    }
    // This forces a layout at endLayout even when the list is empty and no setter ran.
    m_layoutPending = true;
    endLayout();
}

void TExDBGrid::addColumn(const QString &fieldName, const QString &title, int width)
{
    beginLayout();
    TExDBColumn &c = addExColumn();
    c.setFieldName(fieldName);
    c.setTitleCaption(title);
    c.setWidth(width);
    endLayout();
}

void TExDBGrid::setDataSource(db::DataSource *source)
{
    dropFilterCallback();
    // The filter callback is dropped before the base grid changes source.
    DBGrid::setDataSource(source);
}

QString TExDBGrid::columnCaption(int index) const
{
    return gridModel()->headerData(index, Qt::Horizontal, Qt::DisplayRole).toString();
}

Qt::Alignment TExDBGrid::columnAlignment(int index) const
{
    // An alignment set on the column wins; otherwise numeric fields align right and everything
    // else aligns left.
    if (const TExDBColumn *c = column(index); c && c->Alignment())
        return *c->Alignment();
    const db::Field *f = gridModel()->columnField(index);
    return f && db::isNumericType(f->type()) ? Qt::AlignRight : Qt::AlignLeft;
}

void TExDBGrid::columnChanged(TExDBColumn &c, TExDBColumn::Change change)
{
    switch (change) {
    case TExDBColumn::Change::Structure:
        layoutChanged();
        break;
    case TExDBColumn::Change::Sort:
        if (OnSortChanged)
            OnSortChanged(*this, c);
        // A sort change notifies OnSortChanged first and then updates the titles like a title
        // change, because the arrow is drawn in the title.
        [[fallthrough]];
    case TExDBColumn::Change::Title:
        // Inside a layout batch, the title update is deferred to the layout that endLayout runs.
        if (m_layoutDepth > 0)
            m_layoutPending = true;
        else
            updateTitleHeight();
        break;
    case TExDBColumn::Change::Footer:
        m_footer->update();
        break;
    case TExDBColumn::Change::Cells:
        viewport()->update();
        break;
    }
}

void TExDBGrid::endLayout()
{
    // The guard stops an unmatched end from making the depth negative. The pending layout runs
    // only when the outermost batch closes.
    if (m_layoutDepth > 0)
        --m_layoutDepth;
    if (m_layoutDepth == 0 && m_layoutPending)
        layoutChanged();
}

TExDBGrid::LayoutLoad::LayoutLoad(TExDBGrid &grid) : m_grid(grid)
{
    m_grid.beginLayout();
    // While loading, layoutChanged hands the columns down without best-fitting them.
    m_grid.m_layoutInProgress = true;
}

TExDBGrid::LayoutLoad::~LayoutLoad()
{
    m_grid.m_layoutInProgress = false;
    // The pending flag guarantees that a layout runs when the load ends.
    m_grid.m_layoutPending = true;
    m_grid.endLayout();
}

void TExDBGrid::pushColumns()
{
    QVector<dbctrl::DBGridColumn> base;
    for (const auto &c : m_columns)
        base.append({c->FieldName(), c->titleCaption(), c->Width(), c->ReadOnly()});
    // m_pushing stops the sectionResized handler from storing widths, refitting titles or calling
    // OnColWidthsChanged during the hand-down.
    m_pushing = true;
    DBGrid::setColumns(base);
    m_pushing = false;
    // What the base grid shows is what each column keeps.
    for (int i = 0; i < int(m_columns.size()) && i < gridModel()->columnCount(); ++i)
        m_columns[size_t(i)]->storeWidth(columnWidth(i));
}

void TExDBGrid::layoutChanged()
{
    if (m_layoutDepth > 0) {
        m_layoutPending = true;
        return;
    }
    m_layoutPending = false;
    // The column objects exist before the base grid has them: hand them down once.
    bool same = gridModel()->columns().size() == int(m_columns.size());
    for (int i = 0; same && i < int(m_columns.size()); ++i) {
        const dbctrl::DBGridColumn &b = gridModel()->columns()[i];
        const TExDBColumn &c = *m_columns[size_t(i)];
        same = b.fieldName == c.FieldName() && b.title == c.titleCaption() && b.readOnly == c.ReadOnly()
               && (c.Width() < 0 || columnWidth(i) == c.Width());
    }
    if (!same) {
        pushColumns();
        // Columns are best-fitted only when they were actually handed down and no layout is
        // loading.
        if (!m_layoutInProgress && hasExOption(eoAutoWidth))
            bestFitColumns();
    }
    updateTitleHeight();
    updateGeometries();
    fitRowHeights();
    viewport()->update();
    m_footer->update();
}

// ---- bands, groupings, footer colour and lines --------------------------------------------------

void TExDBGrid::setBands(const QStringList &bands)
{
    m_bands = bands;
    layoutChanged();
}

void TExDBGrid::setBandsFont(const QFont &font)
{
    m_bandsFont = font;
    layoutChanged();
}

void TExDBGrid::setGroupings(const QVector<TExGrouping> &groupings)
{
    m_groupings = groupings;
    viewport()->update();
}

TExGrouping TExDBGrid::newGrouping(const QString &expression) const
{
    TExGrouping g;
    g.expression = expression;
    g.font = font();
    g.font.setBold(true);
    return g;
}

void TExDBGrid::setFooterColor(const QColor &color)
{
    m_footerColor = color;
    layoutChanged();
}

void TExDBGrid::setFooterHeight(int height)
{
    // A negative height is stored as 0.
    m_footerHeight = std::max(0, height);
    layoutChanged();
}

void TExDBGrid::setGridLineWidth(int width)
{
    m_gridLineWidth = width;
    layoutChanged();
}

void TExDBGrid::loaded()
{
    if (hasExOption(eoAutoLoad))
        dbctrl::runReported([&] { restoreLayout(); });
    // The load flag is cleared only after the saved layout has been restored, so restoring does
    // not best-fit; autoFit then runs once.
    m_layoutInProgress = false;
    autoFit();
}

} // namespace tarix::grid
