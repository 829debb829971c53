#pragma once
// The captions, memos and fixed texts each printed layout carries, copied from the form it
// prints (its own words and spelling, with the misspellings the program corrects corrected),
// by the routine the dispatcher runs; printed_captions_test.cpp looks for them on the pages
// of the report walk. Whitespace is compared collapsed, so a caption wrapped in its box still
// matches.
#include "printed_captions_payroll.h"
#include "printed_captions_statements.h"
#include "printed_captions_tax.h"

#include <QString>
#include <QStringList>
#include <map>

namespace tarix::filings::fixtures {

inline const std::map<QString, QStringList> &printedCaptions()
{
    static const std::map<QString, QStringList> table = [] {
        std::map<QString, QStringList> t;
        addPayrollCaptions(t);
        addStatementsCaptions(t);
        addTaxCaptions(t);
        return t;
    }();
    return table;
}

} // namespace tarix::filings::fixtures
