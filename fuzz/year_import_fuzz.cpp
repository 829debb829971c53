// The year data import (core/period_rules): a year file "ROKyyyy.INI" with its tax bands,
// parameters and set-up values read and written into the open demo firm's year as the
// period dialog does it. Whatever the file holds, the import either stores it or refuses it
// with the program's error (EMyError) and nothing changed; what it stores is a number, never
// an infinity or "not a number".
#include "demo_firm.h"
#include "fuzz_support.h"

#include "core/dm_main.h"
#include "core/session.h"
#include "core/period_rules.h"
#include "platform/db/session.h"
#include "platform/db/sql_result.h"
#include "platform/errors.h"

#include <cmath>

using namespace tarix;
using namespace Qt::Literals::StringLiterals;

namespace {

// Whether the year's numbers the import writes are all numbers: the bands (always given,
// a "not a number" would be stored as a blank) and the parameters.
bool storedNumbersHold()
{
    db::Session &s = core::session();
    const db::SqlResult bands = s.run(QStringLiteral("select d_od, d_sadzba, d_sumaplus from \":tarix_comm:dzp\""));
    for (int row = 0; row < bands.rowCount(); ++row)
        for (int col = 0; col < bands.columnCount(); ++col)
            if (bands.isNull(row, col) || !std::isfinite(bands.asFloat(row, col)))
                return false;
    const db::SqlResult parameters = s.run(QStringLiteral("select hodnota from \":tarix_comm:cis_par\""));
    for (int row = 0; row < parameters.rowCount(); ++row)
        if (!parameters.isNull(row, 0) && !std::isfinite(parameters.asFloat(row, 0)))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString root = fuzz::openDemoFirm();
    const QString path = root + core::yearFile(2003);
    fuzz::writeInput(path, fuzz::bytesOf(data, size));
    try {
        core::importYear(core::DM(), {path, true, true});
    } catch (const EMyError &) {
        return 0; // refused, nothing written (the module's tests show that)
    }
    fuzz::require(storedNumbersHold(), "the import stored a value that is no number");
    return 0;
}
