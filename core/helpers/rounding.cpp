#include "core/helpers/rounding.h"

#include "core/helpers/messages.h"
#include "core/helpers/text_routines.h"
#include "platform/errors.h"
#include "platform/format/decimal.h"

#include <cmath>
#include <iterator>

namespace tarix::MyConsts {

using fmt::Rounding;

namespace {

// Amounts carry a few decimals at most; whatever a sum or a difference leaves below this
// place is binary noise, so the rounding decides on the value snapped here. Eight places
// still hold the noise of a difference of amounts up to about 33 million (one unit in the
// last place of 2^25 is 3.7e-9), the whole range of amounts rounded to hundredths.
constexpr int kAmountSnapDecimals = 8;

// An amount whose remainder at the place lies clearly inside a unit of the place (at least
// kClear from every point where a mode's decision changes: none, a half, a whole unit), under
// 1e9 units and at -6..3 decimals: its decimal digits decide as its binary value does. The
// 15 significant digits differ from the value by at most 5e-15 of it (5e-6 units here), the
// snap to eight decimals moves them by at most 5e-9 (5e-6 units at three decimals), and
// the product with the place's power of ten is off by at most a unit of its last binary
// place (1.2e-7 units): together far under kClear. The result is the whole number of units
// over the exact power of ten, one correctly rounded operation: the double nearest that
// decimal (0 without its sign), as the decimal rounding gives it. False: decide on the
// digits.
// The powers of ten of the places the shortcuts below take.
constexpr double kPowersOf10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
static_assert(std::size(kPowersOf10) == kAmountSnapDecimals + 1);

bool roundClearRemainder(double value, int decimals, Rounding mode, double &result)
{
    static constexpr double kClear = 1e-4;
    if (decimals < -6 || decimals > 3)
        return false;
    const bool negative = value < 0;
    const double magnitude = std::fabs(value);
    const double scaled = decimals >= 0 ? magnitude * kPowersOf10[decimals] : magnitude / kPowersOf10[-decimals];
    if (!(scaled < 1e9)) // also not a number
        return false;
    const double whole = std::floor(scaled);
    const double rest = scaled - whole; // exact
    if (rest < kClear || rest > 1 - kClear || std::fabs(rest - 0.5) < kClear)
        return false;
    bool up = false;
    switch (mode) {
    case Rounding::HalfAwayFromZero:
    case Rounding::HalfEven:
    case Rounding::HalfTowardZero: up = rest > 0.5; break;
    case Rounding::AwayFromZero: up = true; break;
    case Rounding::TowardZero: up = false; break;
    case Rounding::Floor: up = negative; break;
    case Rounding::Ceiling: up = !negative; break;
    }
    const double units = whole + (up ? 1 : 0);
    const double rounded = decimals >= 0 ? units / kPowersOf10[decimals] : units * kPowersOf10[-decimals];
    result = (negative ? -rounded : rounded) + 0.0;
    return true;
}

double roundAmount(double value, int decimals, Rounding mode)
{
    // A whole number (most amounts of a payroll are 0) has nothing below a place of units
    // or decimals to round in any mode; below 1e15 it is exact and comes back as itself
    // (0 without its sign), as the decimal rounding gives it.
    if (decimals >= 0 && std::fabs(value) < 1e15 && value == std::trunc(value))
        return value + 0.0;
    // An amount already at the place (most amounts of a payroll are whole cents): its
    // product with the place's power of ten rounds to a whole number N under 10^14. The
    // product is then within 2^-53 of N relatively, far inside half a unit of the 15th
    // digit, so the amount's 15 significant digits are those of N / 10^decimals, which
    // no rounding of any mode moves: the result is the double nearest it (0 without its
    // sign), as the decimal rounding gives it.
    if (decimals > 0 && decimals <= kAmountSnapDecimals) {
        const double scaled = value * kPowersOf10[decimals];
        if (std::fabs(scaled) < 1e14 && scaled == std::trunc(scaled))
            return scaled / kPowersOf10[decimals] + 0.0;
    }
    double clear = 0;
    if (roundClearRemainder(value, decimals, mode, clear))
        return clear;
    return fmt::roundDecimalSnapped(value, decimals, mode, kAmountSnapDecimals);
}

} // namespace

double Zaokruhli_sumu(int places, int mode, double value)
{
    const int decimals = -places;
    switch (mode) {
    case Up:
        return roundAmount(value, decimals, Rounding::AwayFromZero);
    case Down:
        return roundAmount(value, decimals, Rounding::TowardZero);
    case Normal:
        return roundAmount(value, decimals, Rounding::HalfEven);
    case Do50hDole:
        return roundAmount(value, decimals,
                           value < 0 ? Rounding::TowardZero : Rounding::HalfTowardZero);
    default:
        return value;
    }
}

double Vacsia_hodnota(double a, double b)
{
    return a > b ? a : b;
}

double Mensia_hodnota(double a, double b)
{
    return a < b ? a : b;
}

double Variant_na_sumu(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return 0;
    double v = 0;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        v = value.toDouble();
        break;
    case QMetaType::QString:
        v = Text_na_realne_cislo(value.toString());
        break;
    default:
        throw EMyError(Msg(65194));
    }
    // The fixed-point amount of four decimals holds about +-922 337 203 685 477.
    if (!std::isfinite(v) || std::fabs(v) > 922337203685477.0)
        throw EMyError(Msg(65194));
    return fmt::roundDecimal(v, 4, Rounding::HalfEven);
}

} // namespace tarix::MyConsts
