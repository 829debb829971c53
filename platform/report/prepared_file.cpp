#include "platform/report/prepared_file.h"

#include "platform/library_reasons.h"
#include "platform/report/fonts.h"

#include "platform/errors.h"
#include "platform/shell/atomic_file.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QIODevice>

namespace tarix::rpt {

namespace {

constexpr char kSignature[] = "TARIXZOS";
constexpr int kSignatureSize = 8;
constexpr int kDigestSize = 32;   // SHA-256
constexpr int kHeaderSize = kSignatureSize + 4 + 8 + kDigestSize;
// The stream format is pinned so a file written by a later Qt reads the same.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;

QString shown(const QString &fileName) { return QDir::toNativeSeparators(fileName); }

QString damaged(const QString &fileName)
{
    return QStringLiteral("Súbor %1 je poškodený alebo neúplný, tlačovú zostavu z neho nemožno načítať.")
        .arg(shown(fileName));
}

// A file whose digest is right but which holds what the program never writes: made by hand
// or by another program. `what` says what, for the clerk and the help desk.
QString foreignFile(const QString &fileName, const QString &what)
{
    return QStringLiteral("Súbor %1 nie je tlačová zostava uložená týmto programom (%2), tlačovú zostavu z neho "
                          "nemožno načítať.")
        .arg(shown(fileName), what);
}

void fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// NaN and the infinities are outside every range.
bool within(double v, double low, double high) { return v >= low && v <= high; }

bool within(const QPointF &p, const QRectF &reach)
{
    return within(p.x(), reach.left(), reach.right()) && within(p.y(), reach.top(), reach.bottom());
}

QString textProblem(const PreparedItem &it, const QRectF &reach)
{
    if (it.lines.size() > kMaxTextLines || it.lineWidths.size() > size_t(it.lines.size()))
        return QStringLiteral("text s viac ako %L1 riadkami").arg(kMaxTextLines);
    if (!within(it.lineHeight, 0, kMaxLineHeightMm) || !within(it.ascent, 0, kMaxLineHeightMm)
        || !within(it.rect.top() + it.lines.size() * it.lineHeight, reach.top(), reach.bottom()))
        return QStringLiteral("výška riadku textu mimo strany");
    for (double w : it.lineWidths)
        if (!within(w, 0, reach.width()))
            return QStringLiteral("šírka riadku textu mimo strany");
    if ((it.alignment.toInt() & ~int(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)) != 0)
        return QStringLiteral("neznáme zarovnanie textu");
    return {};
}

// What in the item is beyond the limits (prepared_file.h), empty when nothing is.
QString itemProblem(const PreparedItem &it, const QRectF &reach)
{
    if (!within(it.rect.topLeft(), reach) || !within(it.rect.bottomRight(), reach) || !within(it.line.p1(), reach)
        || !within(it.line.p2(), reach))
        return QStringLiteral("poloha alebo rozmer mimo strany");
    if (!within(it.pen.widthScreen, 0, kMaxPenWidth) || !within(it.pen.widthPaper, 0, kMaxPenWidth))
        return QStringLiteral("hrúbka čiary mimo 0 až %1 bodov").arg(kMaxPenWidth);
    // The text's values of the other items are the defaults: they too are in range.
    return textProblem(it, reach);
}

QString pageProblem(const PreparedPage &page)
{
    // The paper of every page the program prints: A4, its sides as the orientation turns them.
    if (page.size != PageSetup{.orientation = page.orientation}.paperSize())
        return QStringLiteral("rozmer iný ako A4");
    if (page.items.size() > size_t(kMaxPageItems))
        return QStringLiteral("viac ako %L1 prvkov").arg(kMaxPageItems);
    const QRectF reach = QRectF(QPointF(0, 0), page.size).adjusted(-kItemReachMm, -kItemReachMm, kItemReachMm, kItemReachMm);
    for (const PreparedItem &it : page.items)
        if (QString problem = itemProblem(it, reach); !problem.isEmpty())
            return problem;
    return {};
}

// What in the report is beyond the limits, naming the page; empty when nothing is.
QString reportProblem(const PreparedReport &r)
{
    if (!within(r.previewZoom, kMinPreviewZoom, kMaxPreviewZoom))
        return QStringLiteral("zväčšenie náhľadu mimo %1 až %2 %").arg(kMinPreviewZoom).arg(kMaxPreviewZoom);
    if (r.pages.size() > size_t(kMaxPreparedPages))
        return QStringLiteral("viac ako %L1 strán").arg(kMaxPreparedPages);
    for (size_t p = 0; p < r.pages.size(); ++p)
        if (QString problem = pageProblem(r.pages[p]); !problem.isEmpty())
            return QStringLiteral("strana %1: %2").arg(p + 1).arg(problem);
    return {};
}

void writePen(QDataStream &s, const PreparedPen &p)
{
    s << p.widthScreen << p.widthPaper << qint32(p.style) << p.color;
}

void writeItem(QDataStream &s, const PreparedItem &it)
{
    s << qint32(it.type) << it.rect << it.line;
    writePen(s, it.pen);
    s << it.brush << it.lines << quint32(it.lineWidths.size());
    for (double w : it.lineWidths)
        s << w;
    s << it.font << it.color << qint32(it.alignment.toInt()) << it.lineHeight << it.ascent << it.name
      << qint32(it.source);
}

// Reads an enumeration stored as a number; false when it is outside [0, last].
template <class E>
bool readEnum(QDataStream &s, E &out, int last)
{
    qint32 v = -1;
    s >> v;
    if (s.status() != QDataStream::Ok || v < 0 || v > last)
        return false;
    out = E(v);
    return true;
}

// A count read from the file can never exceed the bytes left: every element takes at least
// one byte. This keeps a damaged count from driving a huge allocation or loop.
bool readCount(QDataStream &s, quint32 &n)
{
    s >> n;
    return s.status() == QDataStream::Ok && qint64(n) <= s.device()->bytesAvailable();
}

// The first fault found in what is read is the one named.
void note(QString &foreign, const QString &what)
{
    if (foreign.isEmpty())
        foreign = what;
}

// A colour as the stream writes it (its kind, alpha, red, green, blue, padding), read by
// hand: the library's own reading keeps a kind of any number, which no colour may have. The
// engine's colours are RGB ones, and a fill or shape without a brush has none; any other
// kind leaves the colour none and names the fault in `foreign` (the first one found).
void readColor(QDataStream &s, QColor &c, bool noneAllowed, const QString &what, QString &foreign)
{
    qint8 kind = 0;
    quint16 alpha = 0, red = 0, green = 0, blue = 0, pad = 0;
    s >> kind >> alpha >> red >> green >> blue >> pad;
    c = QColor();
    if (kind == qint8(QColor::Rgb) && pad == 0)
        c = QColor::fromRgba64(red, green, blue, alpha);
    else if (kind != qint8(QColor::Invalid) || !noneAllowed)
        note(foreign, what);
}

// A list of strings: its count can never exceed the bytes left.
bool readStrings(QDataStream &s, QStringList &out)
{
    quint32 n = 0;
    if (!readCount(s, n))
        return false;
    out.clear();
    for (quint32 i = 0; i < n; ++i) {
        QString text;
        s >> text;
        if (s.status() != QDataStream::Ok)
            return false;
        out.append(text);
    }
    return true;
}

QByteArray fontBytes(const QFont &font)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setVersion(kStreamVersion);
    s << font;
    return bytes;
}

// A font as the stream writes it, read field by field: the library's own reading reserves
// room for as many family names as the file claims. A text's font must be, byte for byte,
// one the engine makes (makeFont) in a size of the limits; the other items draw no text and
// keep the default font. A fault leaves the default font and is named in `foreign`; false
// when the bytes do not make a font.
bool readFont(QDataStream &s, QFont &font, bool text, QString &foreign)
{
    const qint64 start = s.device()->pos();
    QString family, styleName;
    double pointSize = 0;
    qint32 pixelSize = 0, letterSpacing = 0, wordSpacing = 0;
    quint8 styleHint = 0, bits = 0, extendedBits = 0, hinting = 0, capitalization = 0;
    quint16 strategy = 0, weight = 0, stretch = 0;
    s >> family >> styleName >> pointSize >> pixelSize >> styleHint >> strategy >> weight >> bits >> stretch
        >> extendedBits >> letterSpacing >> wordSpacing >> hinting >> capitalization;
    QStringList families;
    if (!readStrings(s, families))
        return false;
    font = QFont();
    if (!text)
        return true;
    if (pixelSize != -1 || !within(pointSize, kMinFontPointSize, kMaxFontPointSize)) {
        note(foreign, QStringLiteral("veľkosť písma mimo %1 až %2 bodov").arg(kMinFontPointSize).arg(kMaxFontPointSize));
        return true;
    }
    const QFont made = makeFont({weight == QFont::Black ? QStringLiteral("Arial Black") : family, pointSize,
                                 weight == QFont::Bold, (bits & 0x01) != 0, (bits & 0x02) != 0, (bits & 0x04) != 0});
    const qint64 end = s.device()->pos();
    s.device()->seek(start);
    const QByteArray read = s.device()->read(end - start);
    if (read == fontBytes(made))
        font = made;
    else
        note(foreign, QStringLiteral("písmo, aké tlačové zostavy nepoužívajú"));
    return true;
}

bool readPen(QDataStream &s, PreparedPen &p, QString &foreign)
{
    s >> p.widthScreen >> p.widthPaper;
    if (!readEnum(s, p.style, int(Qt::CustomDashLine)))
        return false;
    readColor(s, p.color, false, QStringLiteral("neplatná farba čiary"), foreign);
    return s.status() == QDataStream::Ok;
}

bool readItem(QDataStream &s, PreparedItem &it, QString &foreign)
{
    if (!readEnum(s, it.type, int(PreparedItem::Ellipse)))
        return false;
    s >> it.rect >> it.line;
    if (!readPen(s, it.pen, foreign))
        return false;
    readColor(s, it.brush, true, QStringLiteral("neplatná farba výplne"), foreign);
    if (!readStrings(s, it.lines))
        return false;
    quint32 widths = 0;
    if (!readCount(s, widths))
        return false;
    it.lineWidths.resize(widths);
    for (double &w : it.lineWidths)
        s >> w;
    qint32 alignment = 0;
    if (!readFont(s, it.font, it.type == PreparedItem::Text, foreign))
        return false;
    readColor(s, it.color, false, QStringLiteral("neplatná farba textu"), foreign);
    s >> alignment >> it.lineHeight >> it.ascent >> it.name;
    it.alignment = Qt::Alignment::fromInt(alignment);
    return readEnum(s, it.source, int(ElementKind::Shape));
}

// False when the bytes do not make a report; a colour or font no report has is named in
// `foreign` with its page.
bool readReport(QDataStream &s, PreparedReport &r, QString &foreign)
{
    qint32 zoom = 0;
    quint32 pages = 0;
    s >> r.printed >> r.title >> zoom;
    r.previewZoom = zoom;
    if (!readCount(s, pages))
        return false;
    for (quint32 p = 0; p < pages; ++p) {
        PreparedPage page;
        s >> page.size;
        if (!readEnum(s, page.orientation, int(Orientation::Landscape)))
            return false;
        quint32 items = 0;
        if (!readCount(s, items))
            return false;
        QString odd;
        for (quint32 i = 0; i < items; ++i) {
            PreparedItem it;
            if (!readItem(s, it, odd))
                return false;
            page.items.push_back(std::move(it));
        }
        if (!odd.isEmpty())
            note(foreign, QStringLiteral("strana %1: %2").arg(p + 1).arg(odd));
        r.pages.push_back(std::move(page));
    }
    return s.status() == QDataStream::Ok && s.atEnd();
}

} // namespace

QByteArray preparedReportBytes(const PreparedReport &report)
{
    QByteArray payload;
    {
        QDataStream s(&payload, QIODevice::WriteOnly);
        s.setVersion(kStreamVersion);
        s << report.printed << report.title << qint32(report.previewZoom) << quint32(report.pages.size());
        for (const PreparedPage &page : report.pages) {
            s << page.size << qint32(page.orientation) << quint32(page.items.size());
            for (const PreparedItem &it : page.items)
                writeItem(s, it);
        }
    }
    QByteArray out;
    QDataStream h(&out, QIODevice::WriteOnly);
    h.setVersion(kStreamVersion);
    h.writeRawData(kSignature, kSignatureSize);
    h << kPreparedFileVersion << quint64(payload.size());
    const QByteArray digest = QCryptographicHash::hash(payload, QCryptographicHash::Sha256);
    h.writeRawData(digest.constData(), int(digest.size()));
    h.writeRawData(payload.constData(), int(payload.size()));
    return out;
}

std::optional<PreparedReport> preparedReportFromBytes(const QByteArray &bytes, const QString &fileName, QString *error)
{
    if (!bytes.startsWith(QByteArray(kSignature, kSignatureSize))) {
        fail(error, QStringLiteral("Súbor %1 nie je uložená tlačová zostava.").arg(shown(fileName)));
        return std::nullopt;
    }
    if (bytes.size() < kHeaderSize) {
        fail(error, damaged(fileName));
        return std::nullopt;
    }
    QDataStream h(bytes);
    h.setVersion(kStreamVersion);
    h.skipRawData(kSignatureSize);
    quint32 version = 0;
    quint64 length = 0;
    h >> version >> length;
    if (version == 0 || version > kPreparedFileVersion) {
        fail(error, QStringLiteral("Súbor %1 je uložený vo formáte verzie %2, ktorý tento program nepozná.")
                        .arg(shown(fileName))
                        .arg(version));
        return std::nullopt;
    }
    const QByteArray payload = bytes.mid(kHeaderSize);
    if (quint64(payload.size()) != length
        || QCryptographicHash::hash(payload, QCryptographicHash::Sha256) != bytes.mid(kHeaderSize - kDigestSize, kDigestSize)) {
        fail(error, damaged(fileName));
        return std::nullopt;
    }
    QDataStream s(payload);
    s.setVersion(kStreamVersion);
    PreparedReport report;
    QString foreign;
    if (!readReport(s, report, foreign)) {
        fail(error, damaged(fileName));
        return std::nullopt;
    }
    if (const QString problem = foreign.isEmpty() ? reportProblem(report) : foreign; !problem.isEmpty()) {
        fail(error, foreignFile(fileName, problem));
        return std::nullopt;
    }
    return report;
}

bool savePreparedReport(const PreparedReport &report, const QString &fileName, QString *error)
{
    try {
        shell::writeFileAtomically(fileName, preparedReportBytes(report));
        return true;
    } catch (const EMyError &e) {
        fail(error, fileFailureText(fileName, QFileDevice::WriteError, e.text(), true));
        return false;
    }
}

std::optional<PreparedReport> loadPreparedReport(const QString &fileName, QString *error)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        fail(error, fileFailureText(f, fileName, false));
        return std::nullopt;
    }
    return preparedReportFromBytes(f.readAll(), fileName, error);
}

} // namespace tarix::rpt
