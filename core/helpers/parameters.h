#pragma once
// The statutory parameters of the open year: the rows of the year's Cis_par (alias
// TARIX_COMM) held in 99 process-wide slots indexed by the row's id, and their mirror in
// PARAM.INI. Calculations read a slot's value by id; Hodnota_parametra finds one by its
// abbreviation.
#include <QString>

#include <array>

namespace tarix::db {
class Session;
}
namespace tarix::ini {
class IniFile;
}

namespace tarix::statutory {

// The slots of the statutory parameters the program reads, by their id in the year's
// table; the code of each slot's row stands beside it.
constexpr int kTransportAllowanceMax = 1;     // DOPRAVNE_MAX
constexpr int kTransportGrossLimit = 4;       // DOPRAVNE_HRAN
constexpr int kTransportExtraordinary = 5;    // DOPRAVNE_MIMOR
constexpr int kPayslipsOnOnePage = 12;        // VP_NA_STRANU (1: several on a page)
constexpr int kPaymentOrderItemsPerPage = 17; // HP_POLOZIEK
constexpr int kMinLiabilityPremium = 18;      // MIN_POIST_SKODA (quarterly)
constexpr int kMaxBaseHealth = 19;            // MAX_VZ_ZP
constexpr int kMaxBaseSickness = 20;          // MAX_VZ_NP
constexpr int kMaxBasePension = 21;           // MAX_VZ_DP
constexpr int kMaxBaseUnemployment = 22;      // MAX_VZ_PVN
constexpr int kTaxAllowanceMonthly = 23;      // NCZD_MESACNE
constexpr int kChildAllowance = 24;           // PRIDAV_NA_DIETA
constexpr int kSupplementaryPensionBase = 26; // DDP_ZAKLAD (1: gross wage, else base wage)
constexpr int kPensionCutPerChild = 27;       // ZNIZ_DP_DIETA (%)
constexpr int kTaxBonusPerChild = 28;         // DANOVY_BONUS
constexpr int kReducedHealthRateFrom = 29;    // ZPS_HRANICA (% of lost ability)
constexpr int kMinimumWage = 30;              // MIN_MZDA
constexpr int kWithholdingTaxLimit = 31;      // ZRAZ_DAN_LIMIT
constexpr int kWithholdingTaxShifted = 32;    // ZRAZ_DAN_POSUN (1: a month later)
constexpr int kSurchargeBaseIsAverage = 33;   // POCITANIE_PRIPL (1: the average earnings)
} // namespace tarix::statutory

namespace tarix::MyConsts {

struct Parameter {
    int Id = 0; // id of the row loaded into the slot; 0 = slot unused
    QString Skratka;
    double Hodnota = 0;
    QString Popis;
};

inline constexpr int kFirstParameter = 1;
inline constexpr int kLastParameter = 99;
inline constexpr int kMaxAbbreviationLength = 16;
inline constexpr int kMaxDescriptionLength = 60;

// The slots; index 0 is never used. Parametre(id) throws std::out_of_range for an id
// outside 1..99.
std::array<Parameter, 100> &Parametre();
Parameter &Parametre(int id);

// Loads the parameters of the year that the alias TARIX_COMM of the session points at.
// Every slot is emptied first (id, abbreviation, value and description), so that a
// parameter the year lacks raises its error instead of giving an earlier year's value.
// Rows with an id outside 1..99 are ignored; abbreviations are cut to 16 characters,
// descriptions to 60; a NULL value loads as 0.
// Then PARAM.INI is rewritten as a whole to mirror the year: one section "PARAMETER <id>"
// per used slot, in id order, with the keys POPIS, SKRATKA and HODNOTA (the shortest
// general text with a decimal point: "400", "40.01"). Sections of other years' ids do not
// stay behind. A missing year table throws the database layer's error; the slots stay
// empty and PARAM.INI is not touched.
void Nacitaj_parametre(db::Session &session, ini::IniFile &paramIni);

// The value of the first used slot whose abbreviation equals the argument, letter case
// ignored. Throws EMyError with message 65128 ("Nenašiel sa parameter %s.") when none does.
double Hodnota_parametra(const QString &skratka);

// The tax bonus of slot 28 for the open period (yyyymm), where the law changed it within
// the year: 2005 400 to August and 450 from September, 2007 540 to June and 555 from July,
// 2008 555 to June and 582 from July.
// Other years keep the value loaded from the table.
void adjustParameter28(int period);

} // namespace tarix::MyConsts
