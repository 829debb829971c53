/*
 * Builds a font spec of any point size in Arial or Arial Narrow, plain unless bold is set.
 */
#include "reports/report_fonts.h"

namespace tarix::reports {

rpt::FontSpec reportFont(double body, bool bold) { return rpt::FontSpec{QStringLiteral("Arial"), body, bold}; }
rpt::FontSpec narrowFont(double body, bool bold) { return rpt::FontSpec{QStringLiteral("Arial Narrow"), body, bold}; }

} // namespace tarix::reports
