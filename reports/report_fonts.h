#pragma once
// The fonts the report layouts are drawn in: Arial and Arial Narrow at a size in points,
// plain or bold; the constants name the sizes the forms use most.
#include "platform/report/description.h"

namespace tarix::reports {

rpt::FontSpec reportFont(double body, bool bold = false);
rpt::FontSpec narrowFont(double body, bool bold = false);

inline const rpt::FontSpec kArial6{QStringLiteral("Arial"), 6};
inline const rpt::FontSpec kArial7{QStringLiteral("Arial"), 7};
inline const rpt::FontSpec kArial7b{QStringLiteral("Arial"), 7, true};
inline const rpt::FontSpec kArial8{QStringLiteral("Arial"), 8};
inline const rpt::FontSpec kArial8b{QStringLiteral("Arial"), 8, true};
inline const rpt::FontSpec kArial9{QStringLiteral("Arial"), 9};
inline const rpt::FontSpec kArial9b{QStringLiteral("Arial"), 9, true};
inline const rpt::FontSpec kArial10b{QStringLiteral("Arial"), 10, true};
inline const rpt::FontSpec kArial11b{QStringLiteral("Arial"), 11, true};
inline const rpt::FontSpec kArial12b{QStringLiteral("Arial"), 12, true};
inline const rpt::FontSpec kArial14b{QStringLiteral("Arial"), 14, true};
inline const rpt::FontSpec kNarrow6{QStringLiteral("Arial Narrow"), 6};
inline const rpt::FontSpec kNarrow7{QStringLiteral("Arial Narrow"), 7};
inline const rpt::FontSpec kNarrow7b{QStringLiteral("Arial Narrow"), 7, true};
inline const rpt::FontSpec kNarrow8{QStringLiteral("Arial Narrow"), 8};
inline const rpt::FontSpec kNarrow8b{QStringLiteral("Arial Narrow"), 8, true};

} // namespace tarix::reports
