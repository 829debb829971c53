/*
 * Saves a grid's columns into a section of a TRegistryIniFile and builds them back from it. The
 * section holds a Count value and, for each column index, a main value of field name, width,
 * caption and read-only mark. For a TExDBGrid it also holds "_Title", "_Data", "_Sort" and
 * "_Footer" values carrying fonts, colours, alignment, sort, band, editor, footer and tag. Text
 * fields go through a comma-and-quote codec (layoutField and takeLayoutField), while font records
 * are split on bare commas. Loading rebuilds the columns from scratch only when a positive count
 * is found, and a missing or unreadable field keeps the column's current value.
 */
#include "components/grid/grid_layout.h"

#include "components/grid/ex_db_grid.h"
#include "components/grid/registry_ini_file.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace tarix::grid {

// ---- the codec ------------------------------------------------------------------------------------

QString layoutField(const QString &text)
{
    // Line breaks of any kind become '|' so the field stays on one line; they are not turned back
    // on reading.
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("|"));
    t.replace(u'\n', u'|');
    t.replace(u'\r', u'|');
    // Only a field holding a comma or a quote is quoted, with inner quotes doubled: a,b becomes
    // "a,b" and say "x" becomes "say ""x""".
    if (!t.contains(u',') && !t.contains(u'"'))
        return t;
    t.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + t + u'"';
}

QString takeLayoutField(QString &rest)
{
    QString field;
    // A quoted field runs to the next lone quote; a doubled quote inside stands for one quote, and
    // the scan goes on past it.
    if (rest.startsWith(u'"')) {
        qsizetype i = 1;
        for (;;) {
            const qsizetype q = rest.indexOf(u'"', i);
            // Without a closing quote, everything left is the field.
            if (q < 0) {
                field += rest.mid(i);
                rest.clear();
                return field;
            }
            if (q + 1 < rest.size() && rest[q + 1] == u'"') {
                field += rest.mid(i, q - i) + u'"';
                i = q + 2;
                continue;
            }
            field += rest.mid(i, q - i);
            // After the closing quote, anything up to the next comma is dropped, so "a,b"xy,64
            // gives a,b and leaves 64.
            const qsizetype comma = rest.indexOf(u',', q + 1);
            rest = comma < 0 ? QString() : rest.mid(comma + 1);
            return field;
        }
    }
    // An unquoted field runs to the first comma. With no comma, the whole rest is the field and
    // rest becomes empty, so further calls return empty strings.
    const qsizetype comma = rest.indexOf(u',');
    if (comma < 0) {
        field = rest;
        rest.clear();
    } else {
        field = rest.left(comma);
        rest = rest.mid(comma + 1);
    }
    return field;
}

namespace {

int alignmentCode(Qt::Alignment a)
{
    // Right is tested before centre, so a value with both bits stores 1; anything else stores 0
    // for left.
    if (a & Qt::AlignRight)
        return 1;
    if (a & Qt::AlignHCenter)
        return 2;
    return 0;
}

Qt::Alignment alignmentOf(int code)
{
    // Codes other than 1 and 2 read back as left.
    return code == 1 ? Qt::AlignRight : code == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
}

int styleBits(const QFont &f)
{
    // Bold is 1, italic 2, underline 4 and strike-out 8, so bold underlined text stores 5.
    return (f.bold() ? 1 : 0) | (f.italic() ? 2 : 0) | (f.underline() ? 4 : 0) | (f.strikeOut() ? 8 : 0);
}

int pointSize(const QFont &f)
{
    if (f.pointSize() > 0)
        return f.pointSize();
    // A font sized in pixels is converted at 72/96, so 16 pixels store 12 points; a font with
    // neither size stores 8.
    return f.pixelSize() > 0 ? qRound(f.pixelSize() * 72.0 / 96.0) : 8;
}

bool readInt(const QString &text, int &out)
{
    // out is written only when the trimmed text is a whole integer, so callers keep their current
    // value on bad input.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (ok)
        out = n;
    return ok;
}

int intOr(const QString &text, int def)
{
    int n = def;
    return readInt(text, n) ? n : def;
}

} // namespace

QString fontRecord(const TExFont &font, TColor background, Qt::Alignment alignment)
{
    // Seven fields in the order applyFontRecord reads them. None goes through layoutField, so they
    // are split on bare commas when read.
    return QStringLiteral("%1,%2,%3,%4,%5,%6,%7")
        .arg(font.font.family())
        .arg(font.charset)
        .arg(font.color)
        .arg(pointSize(font.font))
        .arg(styleBits(font.font))
        .arg(background)
        .arg(alignmentCode(alignment));
}

void applyFontRecord(const QString &record, TExFont &font, TColor &background, Qt::Alignment &alignment)
{
    QString rest = record;
    for (int field = 0; field < 7; ++field) {
        QString item;
        // Each of the first six fields needs a following comma; the seventh is whatever follows
        // the sixth comma.
        if (field < 6) {
            const qsizetype comma = rest.indexOf(u',');
            if (comma < 0)
                return; // a field without its comma is not there
            item = rest.left(comma).trimmed();
            rest = rest.mid(comma + 1);
        } else {
            item = rest.trimmed();
        }
        // Each field changes its target only if it parses, so a partial or damaged record updates
        // what it can and leaves the rest as passed in.
        int n = 0;
        switch (field) {
        case 0:
            if (!item.isEmpty())
                font.font.setFamily(item);
            break;
        case 1:
            if (readInt(item, n))
                font.charset = n;
            break;
        case 2:
            if (readInt(item, n))
                font.color = n;
            break;
        case 3:
            // A size of zero or less is ignored.
            if (readInt(item, n) && n > 0)
                font.font.setPointSize(n);
            break;
        case 4:
            if (readInt(item, n)) {
                font.font.setBold(n & 1);
                font.font.setItalic(n & 2);
                font.font.setUnderline(n & 4);
                font.font.setStrikeOut(n & 8);
            }
            break;
        case 5:
            if (readInt(item, n))
                background = n;
            break;
        case 6:
            if (readInt(item, n))
                alignment = alignmentOf(n);
            break;
        }
    }
}

// ---- storing ------------------------------------------------------------------------------------

namespace {

// The main value of a column: field name, width, title caption, "R" when read-only.
struct MainValue {
    QString fieldName;
    int width = -1; // negative: the column's default width
    QString caption;
    bool readOnly = false;
};

// Stored under the column's index as field, width, caption, then R or nothing, with the two text
// fields encoded by layoutField.
void writeMain(TRegistryIniFile &reg, const QString &section, int i, const MainValue &v)
{
    reg.writeRegistryString(section, QString::number(i),
                    QStringLiteral("%1,%2,%3,%4")
                        .arg(layoutField(v.fieldName))
                        .arg(v.width)
                        .arg(layoutField(v.caption))
                        .arg(v.readOnly ? QStringLiteral("R") : QString()));
}

// None when the value is missing or empty (the number is skipped).
std::optional<MainValue> readMain(const TRegistryIniFile &reg, const QString &section, int i)
{
    // The fields are taken in write order. An unreadable width becomes 64, and any R in the fourth
    // field marks the column read-only.
    QString rest = reg.readRegistryString(section, QString::number(i), QString());
    if (rest.isEmpty())
        return std::nullopt;
    MainValue v;
    v.fieldName = takeLayoutField(rest);
    v.width = intOr(takeLayoutField(rest), 64);
    v.caption = takeLayoutField(rest);
    v.readOnly = takeLayoutField(rest).contains(u'R');
    return v;
}

void saveExParts(TRegistryIniFile &reg, const QString &section, TExDBGrid &grid, int i)
{
    const TExDBColumn &c = *grid.column(i);
    const QString n = QString::number(i);
    // _Title and _Data are font records; the data alignment is taken from the grid, not the
    // column.
    reg.writeRegistryString(section, n + QStringLiteral("_Title"), fontRecord(c.titleFont(), c.TitleColor(), c.titleAlignment()));
    reg.writeRegistryString(section, n + QStringLiteral("_Data"), fontRecord(c.Font(), c.Color(), grid.columnAlignment(i)));
    const QVariant footer = c.FooterValue();
    // loadExColumn reads the seven _Sort fields back in this order. An invalid or null footer
    // value is stored empty.
    reg.writeRegistryString(section, n + QStringLiteral("_Sort"),
                    QStringLiteral("%1,%2,%3,%4,%5,%6,%7")
                        .arg(int(c.SortType()))
                        .arg(layoutField(c.SortCaption()))
                        .arg(c.BandIndex())
                        .arg(int(c.InplaceEditor()))
                        .arg(layoutField(footer.isValid() && !footer.isNull() ? footer.toString() : QString()))
                        .arg(int(c.FooterType()))
                        .arg(c.Tag()));
    // _Footer is written only for non-empty text, so when it is absent on load, the new column's
    // footer text stays as created.
    if (!c.FooterText().isEmpty())
        reg.writeRegistryString(section, n + QStringLiteral("_Footer"), layoutField(c.FooterText()));
}

void loadExColumn(const TRegistryIniFile &reg, const QString &section, TExDBGrid &grid, int i, const MainValue &v)
{
    const QString n = QString::number(i);
    // The column is appended, so its position follows load order, while its extra values are still
    // read under the saved index i.
    TExDBColumn &c = grid.addExColumn();
    c.setFieldName(v.fieldName);
    if (v.width >= 0)
        c.setWidth(v.width);
    c.setTitleCaption(v.caption);
    c.setReadOnly(v.readOnly);

    const QString title = reg.readRegistryString(section, n + QStringLiteral("_Title"), QString());
    // Each extra part is applied only when present, starting from the new column's current values
    // so that missing fields keep them.
    if (!title.isEmpty()) {
        TExFont font = c.titleFont();
        TColor color = c.TitleColor();
        Qt::Alignment alignment = c.titleAlignment();
        applyFontRecord(title, font, color, alignment);
        c.setTitleFont(font);
        c.setTitleColor(color);
        c.setTitleAlignment(alignment);
    }
    const QString data = reg.readRegistryString(section, n + QStringLiteral("_Data"), QString());
    if (!data.isEmpty()) {
        TExFont font = c.Font();
        TColor color = c.Color();
        // The column just added is the last one, so the grid's alignment for it seeds the record.
        Qt::Alignment alignment = grid.columnAlignment(grid.columnCount() - 1);
        applyFontRecord(data, font, color, alignment);
        c.setFont(font);
        c.setColor(color);
        c.setAlignment(alignment);
    }
    QString sort = reg.readRegistryString(section, n + QStringLiteral("_Sort"), QString());
    if (!sort.isEmpty()) {
        // Enum values are clamped to their ranges (sort 0 to 2, editor 0 to 6, footer type 0 to
        // 5), so an out-of-range number becomes the nearest end.
        c.setSortType(TExSortType(qBound(0, intOr(takeLayoutField(sort), 0), 2)));
        c.setSortCaption(takeLayoutField(sort));
        c.setBandIndex(intOr(takeLayoutField(sort), 0));
        c.setInplaceEditor(TExInplaceEditorType(qBound(0, intOr(takeLayoutField(sort), 0), 6)));
        const QString footer = takeLayoutField(sort);
        // An empty footer field loads as an invalid QVariant, matching how an invalid or null
        // value was saved.
        c.setFooterValue(footer.isEmpty() ? QVariant() : QVariant(footer));
        c.setFooterType(TExFooterType(qBound(0, intOr(takeLayoutField(sort), 0), 5)));
        c.setTag(intOr(takeLayoutField(sort), 0));
    }
    QString footerText = reg.readRegistryString(section, n + QStringLiteral("_Footer"), QString());
    if (!footerText.isEmpty())
        c.setFooterText(takeLayoutField(footerText));
}

} // namespace

void SaveLayout(dbctrl::DBGrid &grid, const QString &key, const QString &section)
{
    TRegistryIniFile reg(key);
    // The extended grid saves its own columns and extra parts. Any other grid saves the model's
    // effective columns with the view's widths and the header captions.
    auto *ex = dynamic_cast<TExDBGrid *>(&grid);
    const dbctrl::DBGridModel &model = *grid.gridModel();
    const int count = ex ? ex->columnCount() : model.columnCount();
    reg.writeRegistryInteger(section, QStringLiteral("Count"), count);
    for (int i = 0; i < count; ++i) {
        if (ex) {
            const TExDBColumn &c = *ex->column(i);
            writeMain(reg, section, i, {c.FieldName(), c.Width(), ex->columnCaption(i), c.ReadOnly()});
            saveExParts(reg, section, *ex, i);
        } else {
            const dbctrl::DBGridColumn &c = model.effectiveColumns()[i];
            writeMain(reg, section, i,
                      {c.fieldName, grid.columnWidth(i), model.headerData(i, Qt::Horizontal).toString(), c.readOnly});
        }
    }
    // commit is called only after Count and every column have been written.
    reg.commit();
}

void LoadLayout(dbctrl::DBGrid &grid, const QString &key, const QString &section)
{
    const TRegistryIniFile reg(key);
    auto *ex = dynamic_cast<TExDBGrid *>(&grid);
    // For an extended grid, the LayoutLoad object is made before any column is removed and lives
    // until the function returns.
    std::optional<TExDBGrid::LayoutLoad> load;
    if (ex)
        load.emplace(*ex);
    // Each column has a value of its own in the section: a larger count names columns that
    // are not there.
    const int count = std::min(reg.readRegistryInteger(section, QStringLiteral("Count"), 0),
                               reg.registryValueCount(section));
    // The count is the smaller of Count and the number of values in the section, so Count 10 with
    // 6 values gives 6. Zero or less returns with the grid's columns untouched.
    if (count <= 0)
        return;
    if (ex)
        ex->removeAllColumns();
    QVector<dbctrl::DBGridColumn> plain;
    for (int i = 0; i < count; ++i) {
        // A missing or empty main value skips that index without stopping the loop, so later
        // columns still load.
        const std::optional<MainValue> v = readMain(reg, section, i);
        if (!v)
            continue;
        if (ex)
            loadExColumn(reg, section, *ex, i, *v);
        else
            plain.append({v->fieldName, v->caption, v->width >= 0 ? v->width : -1, v->readOnly});
    }
    // A plain grid gets all its columns in one setColumns call after the loop, whereas an extended
    // grid had them added one by one.
    if (!ex)
        grid.setColumns(plain);
}

} // namespace tarix::grid
