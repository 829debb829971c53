#pragma once
// Number texts the form-data, XML and template files share.
#include <QString>

namespace tarix::reports {

// A whole amount without separators ("%0.0f"): the forms' fields take whole crowns.
QString wholeNumberText(double v);

} // namespace tarix::reports
