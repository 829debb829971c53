/*
 * Builds the layout of a one-page annual tax settlement form with rows 01 to 15, and the report
 * that prints it on the shared settlement base. reportLayout fills an RzForm description (heading
 * lines, law line, name caption, rows, the Payer footer and its own two signature lines) and hands
 * it to settlement::rzLayout, which turns it into a single detail band. The constructor passes an
 * overpayment mask to SettlementReport and then assembles that layout. Each row's field name binds
 * to a field of the base's Q0_ query: either a settlement column or a calculated one such as
 * CALC_PREPLATOK.
 */
#include "reports/settlement/rexrz3.h"

namespace tarix::reports {

using namespace Qt::Literals::StringLiterals;
using settlement::RzForm;
using settlement::RzFooter;

rpt::LayoutDesc TReportRZ3::reportLayout()
{
    // A row's fourth value is the amount's display mask and its fifth is the number of caption
    // lines. A value of 2 makes that row 2 × 3.6 + 1.8 = 9 units high. The "Úhrn a) + b)" row has
    // an empty number but does have a field, so it is still drawn as a numbered row with an empty
    // number box, not as a heading.
    RzForm f{
        .name = u"TReportRZ3"_s,
        .title = u"Ročné zúčtovanie preddavkov na daň"_s,
        .headingLines = {u"ROČNÉ ZÚČTOVANIE PREDDAVKOV NA DAŇ"_s, u"Z PRÍJMOV ZO ZÁVISLEJ ČINNOSTI A Z FUNKČNÝCH"_s,
                   u"POŽITKOV ZA ROK"_s},
        .lawLine = u"(Podľa zákona č. 366/1999 Z. z. o daniach z príjmov v znení neskorších predpisov - ďalej len "
                 u"\"zákon\".)"_s,
        .nameCaption = u"Meno a priezvisko daňovníka:"_s,
        .rows =
            {
                {u"01 a)"_s, u"a) čiastkový základ dane u platiteľa, ktorý vykonáva ročné zúčtovanie dane"_s,
                 u"Ciastzd1"_s},
                {u"b)"_s,
                 u"b] súčet čiastkových základov dane od ďalších platiteľov vyplývajúci z priložených potvrdení od "
                 u"týchto platiteľov"_s,
                 u"Ciastzd2"_s, u",0"_s, 2},
                {{}, u"Úhrn a) + b)"_s, u"Ciastzd_spolu"_s},
                {u"02"_s, u"Nezdaniteľné časti základu dane:  a) na daňovníka"_s, u"Nc_minimum"_s},
                {u"03"_s, u"b) na vyživované dieťa (deti)"_s, u"Nc_deti"_s},
                {u"04"_s, u"c) na manželku (manžela)"_s, u"Nc_partner"_s},
                {u"05"_s, u"d) pober. čiastočného invalidného dôchodku"_s, u"Nc_invalid_ciast"_s},
                {u"06"_s, u"e) pober. invalidného dôchodku"_s, u"Nc_invalid_ztp"_s},
                {u"07"_s, u"hodnota daru (úhrn), ktorú možno uznat na danové úcely (ods. 10)"_s, u"Nc_dary"_s},
                {u"08"_s, u"Spolu  (r. 02 až r. 07)"_s, u"Nc_spolu"_s},
                {u"09"_s,
                 u"Zdaniteľná mzda:  základ dane znížený o nezdaniteľné časti základu dane a o hodnotu darov "
                 u"(úhrn z r. 01 - r.08)"_s,
                 u"Zdanmzda"_s},
                {u"10"_s, u"Zdaniteľná mzda zaokrúhlená na celé stovky Sk nadol (z riadku 9)"_s, u"Zdanmzda_round"_s},
                {u"11"_s, u"Daň - vypočítaná ročnou sadzbou dane podľa § 13 zákona"_s, u"Dan"_s},
                {u"12"_s, u"Úhrn zrazených preddavkov od všetkých platiteľov"_s, u"Uhrn_preddavkov"_s},
                {u"13"_s,
                 u"Úhrn nepeňažných príjmov podľa § 6 ods. 4 zákona, z ktorých nebolo možné podľa § 41 ods. 3 "
                 u"písm. a) zákona zrážku dane vykonať"_s,
                 u"Uhrn_nepenaznych"_s, u",0"_s, 2},
                {u"14"_s, u"Nedoplatok dane z nepeňažných príjmov uvedených v r. 13"_s, u"Nedoplatok_nepenaznych"_s},
                {u"15"_s,
                 u"Nedoplatok (r.11 - r.12 + r.14 je väčší ako nula) označený -\n"
                 u"Preplatok (r.11 - r.12 + r.14 je menší ako nula) označený +"_s,
                 u"CALC_PREPLATOK"_s, {}, 2},
            },
        .footer = RzFooter::Payer,
        // The 2001 form has the payer's stamp without "dane".
        .signatureLines = {u"Podpis a odtlačok"_s, u"pečiatky platiteľa"_s},
    };
    rpt::LayoutDesc l = settlement::rzLayout(f);
    return l;
}

// The mask "0 Sk" is what overpaymentText uses to format Preplatok into the CALC_PREPLATOK text
// shown in row 15. That text gets "+ " in front unless the amount is negative.
TReportRZ3::TReportRZ3() : SettlementReport(u"0 Sk"_s)
{
    // assemble runs after the base constructor has prepared Q0_ and QINF_. The layout's controls
    // are checked against the fields of those two queries.
    assemble(reportLayout());
}

TReportRZ3::~TReportRZ3() = default;

} // namespace tarix::reports
