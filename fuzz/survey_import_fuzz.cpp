// The survey-takers' wage rows (filings/import_anketari): the month's "yymm.txt" of the
// import folder read by the menu's command on the open demo firm, the clerk agreeing to
// every question. Whatever the file holds, the command ends with its result: the rows it
// could not take listed, the month's payrolls either stored or left as they were.
#include "demo_firm.h"
#include "fuzz_support.h"

#include "core/dm_main.h"
#include "core/helpers/app_paths.h"
#include "filings/import_anketari.h"

using namespace tarix;
using namespace Qt::Literals::StringLiterals;
namespace survey = tarix::filings::survey_import;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::openDemoFirm();
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const int period = core::DM().Aktualne_obdobie();

    // The centres the file names: ascending, each once, 1 to 99.
    const QString centres = survey::costCenters(bytes, period);
    int last = 0;
    for (const QString &c : centres.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int centre = c.toInt(&ok);
        fuzz::require(ok && centre > last && centre <= 99, "the centres are not ascending numbers 1 to 99", centres);
        last = centre;
    }

    fuzz::writeInput(core::appPaths().importFolder + survey::Vstupny_subor(period), bytes);
    const survey::Vysledok v = survey::mnu_imp2Click();
    fuzz::require(v.spustene, "the import did not read the rows");
    fuzz::require(!v.zrusene, "a database error ended the import", v.chyby.join(u'\n'));
    fuzz::require(v.importovane >= 0, "a negative count of payrolls");
    return 0;
}
