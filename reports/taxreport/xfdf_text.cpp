/*
 * Cuts a year's text to its fourth character, so 2004 gives "4".
 */
#include "reports/taxreport/xfdf_text.h"

namespace tarix::reports::tax_blocks {

QString lastDigit(int rok) { return QString::number(rok).mid(3, 1); }

} // namespace tarix::reports::tax_blocks
