#pragma once
// One column of a report sheet, as the sheets' column tables list them.
#include <Qt>

namespace tarix::reports {

struct SheetColumn {
    const char *caption;              // UTF-8; the column head
    const char *field = nullptr;      // the printed field; null: the row number
    double width = 0;                 // mm
    Qt::Alignment alignment = Qt::AlignRight;
    const char *mask = nullptr;       // the display mask; null: the field's own
    bool summed = false;              // its sum printed in the totals line
    double left = 0;                  // mm from the band's left edge, where columns are placed by hand
    const char *name = nullptr;       // the column's part of its controls' names, where no field gives it
};

} // namespace tarix::reports
