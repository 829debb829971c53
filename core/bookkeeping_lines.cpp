/*
 * Checks and builds new bookkeeping code lines from the dialog's inputs, and routes the user's
 * choice of one through two replaceable function slots. chooseNewPuLine asks the installed choice
 * first, then the dialog, and gives nothing when both are empty; ScopedPuLineChoice swaps the
 * first slot for the length of a scope.
 */
#include "core/bookkeeping_lines.h"

#include "core/helpers/messages.h"
#include "platform/errors.h"

#include <iterator>
#include <utility>

namespace tarix::core {

namespace {
// Separate function-local statics: the test seam and the dialog never overwrite each other.
PuLineChoice &puLineChoice()
{
    static PuLineChoice v;
    return v;
}

PuLineChoice &dialog()
{
    static PuLineChoice v;
    return v;
}
} // namespace

bool isAddedPuLine(double id)
{
    return id == 29 || id == 34 || id == 35 || id == 43;
}

QStringList puLineTypeItems()
{
    return {QStringLiteral("Zdravotná poisťovňa - zam."), QStringLiteral("Zdravotná poisťovňa - firma"),
            QStringLiteral("DDP - zam."), QStringLiteral("DDP - firma")};
}

QString newPuLineText(int id)
{
    return id == 29 || id == 35 ? QStringLiteral("zdrav. poistenie ZP č.") : QStringLiteral("DDP č.");
}

NewPuLine newPuLineParameters(int polozka, const QString &kod)
{
    static constexpr struct {
        int id;
        char16_t side;
    } kRiadky[] = {{29, u'Z'}, {35, u'F'}, {34, u'Z'}, {43, u'F'}};
    // Rows follow puLineTypeItems' order: item 1, the firm's health insurer, gives id 35, side F.
    if (polozka < 0 || polozka >= int(std::size(kRiadky)))
        throw EMyError(Msg(65112));
    if (kod.isEmpty())
        throw EMyError(Msg(65113));
    // Only digits pass, so toInt below fails only on a number too large for an int; "007" gives 7.
    for (QChar c : kod) {
        if (c < u'0' || c > u'9')
            throw EMyError(Msg(65114));
    }
    bool ok = false;
    const int cislo = kod.toInt(&ok);
    if (!ok)
        throw EMyError(Msg(65114));
    NewPuLine r;
    r.id = kRiadky[polozka].id;
    r.side = QChar(kRiadky[polozka].side);
    r.number = cislo;
    r.text = newPuLineText(r.id);
    return r;
}

std::optional<NewPuLine> chooseNewPuLine()
{
    if (puLineChoice())
        return puLineChoice()();
    if (dialog())
        return dialog()();
    return std::nullopt;
}

void setPuLineDialog(PuLineChoice v) { dialog() = std::move(v); }

void setPuLineChoice(PuLineChoice v) { puLineChoice() = std::move(v); }

ScopedPuLineChoice::ScopedPuLineChoice(PuLineChoice v) : m_previous(std::move(puLineChoice()))
{
    puLineChoice() = std::move(v);
}

ScopedPuLineChoice::~ScopedPuLineChoice() { puLineChoice() = std::move(m_previous); }

} // namespace tarix::core
