/*
 * Formats an amount as a whole number for the form texts.
 */
#include "reports/number_texts.h"

#include "platform/format/format_pattern.h"

namespace tarix::reports {

QString wholeNumberText(double v) { return fmt::format(u"%0.0f", {v}); }

} // namespace tarix::reports
