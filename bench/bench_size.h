#pragma once
// The size a benchmark measures: the large firm it is written for, or the smaller number of
// employees (records) that TARIX_BENCH_SIZE names for a run that only shows each benchmark
// runs through and its program ends cleanly (CI's smoke run of every benchmark program).
#include <QtGlobal>

namespace tarix::bench {

inline int benchSize(int full)
{
    const int small = qEnvironmentVariableIntValue("TARIX_BENCH_SIZE");
    return small > 0 && small < full ? small : full;
}

} // namespace tarix::bench
