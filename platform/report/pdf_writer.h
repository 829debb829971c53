#pragma once
// The report's own PDF writer.
//
// Each page becomes a content stream of its own, drawn from the prepared items alone, so
// the pages are written on the report's threads at the same time; the document around
// them (page tree, fonts, cross references) is put together afterwards in page order.
// The bytes depend only on the pages (and the clock's date in the document's
// information), never on the number of threads or on which thread wrote which page.
//
// Texts are drawn with the glyphs Qt shapes for them in the prepared font at 600 dpi (the
// resolution the pages were measured at), with each face embedded once, cut down to the
// glyphs the document uses, and a character map, so that the text can be selected and
// searched. The page is the A4 paper of its orientation, as Qt gives it in points.
#include "platform/report/prepared.h"

class QIODevice;

namespace tarix::rpt {

// Writes the report's pages; false with the reason when the device refuses the bytes.
bool writePdfDocument(const PreparedReport &report, QIODevice *device, QString *error);

} // namespace tarix::rpt
