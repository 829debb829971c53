// The firm's name read from a server backup's SQL before a restore asks its questions
// (core::detail::textInDump on the header table "inf", column "nazov"): anything is refused
// with the program's error or gives a text without control characters, no longer than the
// SQL it was read from.
#include "fuzz_support.h"

#include "core/firm_store.h"
#include "platform/errors.h"

#include <algorithm>

using namespace tarix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString sql = fuzz::textOf(data, size);
    QString name;
    try {
        name = core::detail::textInDump(sql, QStringLiteral("Inf"), QStringLiteral("nazov"));
    } catch (const EMyError &) {
        return 0;
    }
    fuzz::require(name.size() <= sql.size(), "a name longer than the SQL it was read from", name);
    fuzz::require(std::none_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x20; }),
                  "a name with a control character", name);
    return 0;
}
