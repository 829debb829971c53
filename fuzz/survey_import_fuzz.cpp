// The survey-takers' wage rows (filings/survey_import): the month's "yymm.txt" of the
// import folder read by the menu's command on the open demo firm, the clerk agreeing to
// every question. Whatever the file holds, the command ends with its result: the rows it
// could not take listed, the month's payrolls either stored or left as they were.
#include "demo_firm.h"
#include "fuzz_support.h"

#include "core/dm_main.h"
#include "core/helpers/app_paths.h"
#include "filings/survey_import.h"

using namespace tarix;
using namespace Qt::Literals::StringLiterals;
namespace survey = tarix::filings::survey_import;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::openDemoFirm();
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const int period = core::DM().Aktualne_obdobie();

    // The centres the file names: ascending, each once, 1 to 99.
    const QString centers = survey::costCenters(bytes, period);
    int last = 0;
    for (const QString &c : centers.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int center = c.toInt(&ok);
        fuzz::require(ok && center > last && center <= 99, "the centres are not ascending numbers 1 to 99", centers);
        last = center;
    }

    fuzz::writeInput(core::appPaths().importFolder + survey::inputFileName(period), bytes);
    const survey::ImportResult v = survey::mnu_imp2Click();
    fuzz::require(v.started, "the import did not read the rows");
    fuzz::require(!v.cancelled, "a database error ended the import", v.errors.join(u'\n'));
    fuzz::require(v.imported >= 0, "a negative count of payrolls");
    return 0;
}
