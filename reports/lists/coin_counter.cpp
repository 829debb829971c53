#include "reports/lists/coin_counter.h"

#include <cmath>

namespace tarix::reports {

void CoinCounter::addAmount(double suma)
{
    // Whole crowns only; counted in hundredths so that 6789.50 does not become 6789.4999.
    if (!(suma >= 1))
        return;
    long long zostatok = std::llround(suma * 100) / 100;
    for (int i = 0; i < kCount; ++i) {
        const int d = kValues[size_t(i)];
        if (d <= zostatok) {
            const long long pocet = zostatok / d;
            zostatok -= pocet * d;
            m_counts[size_t(i)] += int(pocet);
        }
    }
}

} // namespace tarix::reports
