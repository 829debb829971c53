/*
 * Lays out a cell's image and keeps a cell's drawing attributes. placeImage picks the image
 * rectangle for an ImageLayout and shrinks the caller's cell to the room left for text. TDrawAttr
 * holds alignment, layouts and font. Its setters call changed(), and through it onChanged, only
 * when a value really changes. Font changes also call onFontChanged. While the parent-font flag is
 * set, the font comes from the provider given at construction.
 */
#include "components/grid/plugin/dbgpaint.h"

#include <algorithm>

namespace tarix::grid {

GridRect placeImage(ImageLayout layout, GridRect &cell, QSize image)
{
    // Clamping keeps an image larger than the cell from spilling out. For example, a 40-pixel-wide
    // image in a 30-pixel-wide cell is laid out as 30 wide.
    const int iw = std::min(image.width(), cell.width());
    const int ih = std::min(image.height(), cell.height());
    // w and h add one pixel of spacing to the image size; only positions and the shrunk cell use
    // them, and the returned rectangle keeps the image size. For example, a 16-wide image in a
    // 100-wide cell gives centerX = left + (100 - 17) / 2 = left + 41.
    const int w = iw + 1;
    const int h = ih + 1;
    const int centerX = cell.left + (cell.width() - w) / 2;
    const int centerY = cell.top + (cell.height() - h) / 2;
    int left = cell.left;
    int top = cell.top;
    switch (layout) {
    case ImageLayout::ilLeft:
        top = centerY;
        // The text area then starts one pixel past the spacing: left + 18 for a 16-wide image.
        cell.left = left + w + 1;
        break;
    case ImageLayout::ilLeftTop:
        cell.top = top + h + 1;
        break;
    case ImageLayout::ilTop:
        left = centerX;
        cell.top = top + h + 1;
        break;
    case ImageLayout::ilRightTop:
        left = cell.right - w;
        cell.top = top + h + 1;
        break;
    case ImageLayout::ilRight:
        left = cell.right - w;
        top = centerY;
        cell.right = left - 1;
        break;
    case ImageLayout::ilRightBottom:
        left = cell.right - w;
        top = cell.bottom - h;
        cell.bottom = top - 1;
        break;
    case ImageLayout::ilBottom:
        left = centerX;
        top = cell.bottom - h;
        cell.bottom = top - 1;
        break;
    case ImageLayout::ilLeftBottom:
        top = cell.bottom - h;
        cell.bottom = top - 1;
        break;
    case ImageLayout::ilCenter:
        left = centerX;
        top = centerY;
        // ilCenter leaves the cell unchanged, so text is drawn over the same area as the image.
        break;
    }
    return {left, top, left + iw, top + ih};
}

TDrawAttr::TDrawAttr(std::function<QFont()> parentFont) : m_parent(std::move(parentFont))
{
    // Without a provider the font stays default-constructed until setFont is called.
    if (m_parent)
        m_font = m_parent();
}

void TDrawAttr::changed()
{
    if (onChanged)
        onChanged();
}

void TDrawAttr::setTextAlignment(TextAlignment value)
{
    if (value == m_textAlignment)
        return;
    m_textAlignment = value;
    changed();
}

void TDrawAttr::setTextLayout(TextLayout value)
{
    if (value == m_textLayout)
        return;
    m_textLayout = value;
    changed();
}

void TDrawAttr::setParentFont(bool value)
{
    if (value == m_parentFont)
        return;
    m_parentFont = value;
    // Switching the flag off keeps the current font; only switching it on re-reads the parent's
    // font.
    if (value && m_parent) {
        m_font = m_parent();
        if (onFontChanged)
            onFontChanged();
    }
    changed();
}

void TDrawAttr::setFont(const QFont &font)
{
    // An equal font still goes through while parent-font mode is on, because setting it must take
    // the font off the parent.
    if (font == m_font && !m_parentFont)
        return;
    m_font = font;
    m_parentFont = false;
    if (onFontChanged)
        onFontChanged();
    changed();
}

void TDrawAttr::setImageLayout(ImageLayout value)
{
    if (value == m_imageLayout)
        return;
    m_imageLayout = value;
    changed();
}

void TDrawAttr::Assign(const TDrawAttr &other)
{
    m_textAlignment = other.m_textAlignment;
    m_textLayout = other.m_textLayout;
    m_imageLayout = other.m_imageLayout;
    m_parentFont = other.m_parentFont;
    // The font follows this object's own provider, not other's, when parent-font mode is copied
    // in. Both callbacks fire even when nothing differs.
    m_font = m_parentFont && m_parent ? m_parent() : other.m_font;
    if (onFontChanged)
        onFontChanged();
    changed();
}

} // namespace tarix::grid
