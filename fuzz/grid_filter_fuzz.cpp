// The grid's filter bar (components/grid/grid_menu): the value a clerk types over a column
// tested against a field's text. Folding is stable (folding twice changes nothing), and a
// clerk who types a part of a text finds it: any piece of the text without "*", alone or as
// a pattern, is accepted on a text field. The input is the field's text; its first bytes
// pick the piece.
#include "fuzz_support.h"

#include "components/grid/grid_menu.h"

using namespace tarix;
using namespace Qt::Literals::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const QString text = fuzz::textOf(data + 2, size - 2);
    const QString folded = grid::foldForFilter(text);
    fuzz::require(grid::foldForFilter(folded) == folded, "folding a folded text changes it", text);

    // Every text is a filter value too, on either kind of column: no crash.
    grid::filterAccepts(text, text, true);
    grid::filterAccepts(text, text, false);

    if (text.isEmpty())
        return 0;
    const qsizetype from = data[0] % text.size();
    const QString piece = text.mid(from, data[1] % (text.size() - from + 1));
    if (piece.contains(u'*'))
        return 0;
    const QString detail = u"text <"_s + text + u"> piece <"_s + piece + u'>';
    fuzz::require(grid::filterAccepts(piece, text, false), "a piece of the text does not find it", detail);
    fuzz::require(grid::filterAccepts(u'*' + piece + u'*', text, false), "a pattern of a piece does not find it",
                  detail);
    fuzz::require(grid::filterAccepts(u'*' + piece, text, true), "a pattern on a number column does not find it",
                  detail);
    if (!text.contains(u'*'))
        fuzz::require(grid::filterAccepts(text, text, true), "a number column's text does not find itself", detail);
    return 0;
}
