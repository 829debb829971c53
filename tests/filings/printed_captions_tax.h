/*
 * Fills the caption table with the fixed texts of the tax layouts: the tax-bonus request, work
 * contracts and agreements, monthly tax-advance overviews, income certificates, annual tax
 * settlements, the employer's yearly tax reports and bulk payment orders. The one function assigns
 * 25 keys, each with operator[] and a braced QStringList. Each key's previous list is replaced,
 * and all other keys stay as they were. Its keys do not overlap those of addStatementsCaptions, so
 * calling both in either order fills one map with both sets. Long legal sentences are split over
 * several consecutive captions, each piece a separate entry.
 */
#pragma once
// The tax forms: income certificates, annual tax settlements, the employer's yearly tax reports, the tax-advance overviews, the tax bonus request, contracts and agreements, and the payment-order printouts.
// One row a layout: see printed_captions.h.
#include <QString>
#include <QStringList>
#include <map>

namespace tarix::filings::fixtures {

// Writes only into the map it is given and returns nothing. The order of the assignments does not
// affect the result: std::map sorts keys by QString's UTF-16 code-unit comparison. For example,
// "TReportRZ3" and "TReportRZ4" iterate before "TReportRZ_2004" because '3' (0x33) and '4' (0x34)
// sort below '_' (0x5F). Lookups are case-sensitive. The backslash-escaped quotes in the tax-bonus
// request, around "daňový bonus", leave plain quotation marks in the stored text.
inline void addTaxCaptions(std::map<QString, QStringList> &table)
{
    // The tax-bonus request.
    table["TReportBO2005"] =
        {"Žiadosť o poukázanie sumy daňového bonusu",
         "na vyživované dieťa (\"daňový bonus\") podľa zákona č. 595/2003 Z. z. o dani z príjmov, vyplateného za príslušný",
         "kalendárny mesiac (mesiace) oprávneným zamestnancom z prostriedkov zamestnávateľa, ktorý je platiteľom dane",
         "Mesiac (mesiace):", "Adresa daňového úradu:", "Došlo dňa: (vyplní správca dane):",
         "Meno a adresa zamestnávateľa, ktorý je platiteľom dane:", "Tel.:", "IČO platiteľa dane:",
         "DIČ platiteľa dane:", "Tab.1", "Obdobie:", "Sk",
         "Daňový bonus vyplatený všetkým oprávneným zamestnancom v úhrnnej sume, z toho",
         "- daňový bonus vyplatený z úhrnu zrazených preddavkov na daň",
         "- daňový bonus vyplatený z prostriedkov zamestnávateľa, ktorý je platiteľom dane",
         "Žiadame poukázať sumu daňového bonusu v sume ( z riadku 03 )", "Tab.2 - opravná",
         "Dátum vyplatenia mzdy a daňového bonusu:", "Číslo účtu zamestnávateľa, ktorý je platiteľom dane:",
         "Názov peňažného ústavu:", "V", "Dňa:", "Podpis a odtlačok pečiatky", "zamestnávateľa, ktorý je platiteľom dane"};

    // Contracts and agreements.
    table["TReportDBPS"] =
        {"DOHODA O BRIGÁDNICKEJ PRÁCI ŠTUDENTOV", "Zamestnávateľ", "1. Dohodnutá práca (druh práce):",
         "2. Dohodnutá odmena:", "3. Dohodnutý rozsah pracovného času:", "4. Doba na ktorú sa dohoda uzatvára:",
         "5. Zamestnanec bude vykonávať práce:", "6. Odmena za vykonanú prácu je splatná :",
         "7. Ďaľšie dohodnuté podmienky (§ 224 Zákonníka práce):", "Potvrdzujeme, že", "nar."};
    // Nine captions for the agreement on work activity: title, employer, then points 1 to 7, each
    // stored with its number and punctuation. Points 1, 2 and 7 match TReportDBPS word for word,
    // but points 3 to 6 differ in commas, colons and spacing. For example, "3. Dohodnutý rozsah
    // pracovného času :" has a space before the colon where DBPS has none, so the two lists are
    // not interchangeable. DBPS adds two more captions, "Potvrdzujeme, že" and "nar.", for 11 in
    // all.
    table["TReportDPC2"] =
        {"DOHODA O PRACOVNEJ ČINNOSTI", "Zamestnávateľ", "1. Dohodnutá práca (druh práce):", "2. Dohodnutá odmena:",
         "3. Dohodnutý rozsah pracovného času :", "4. Doba, na ktorú sa dohoda uzatvára",
         "5. Zamestnanec bude vykonávať práce", "6. Odmena za vykonanú prácu je splatná:",
         "7. Ďaľšie dohodnuté podmienky (§ 224 Zákonníka práce):"};
    // Nine captions for the agreement to perform a work task, on the same frame as TReportDPC2:
    // title, employer and points 1 to 7. Only points 2 and 7 repeat the DPC2 text exactly. Point 6
    // here is a full sentence stating when the pay falls due, ending in a full stop rather than a
    // colon.
    table["TReportDVP2"] =
        {"DOHODA O VYKONANÍ PRÁCE", "Zamestnávateľ", "1. Dohodnutá pracovná úloha:", "2. Dohodnutá odmena:",
         "3. Doba, v ktorej sa má pracovná úloha vykonať",
         "4. Predpokladaný rozsah práce (pracovnej úlohy) v hodinách spolu", "5. Zamestnanec vykoná pracovnú úlohu",
         "6. Odmena za vykonanie pracovnej úlohy je splatná pod dokončení a odovzdaní práce.",
         "7. Ďaľšie dohodnuté podmienky (§ 224 Zákonníka práce):"};
    // Eight captions for the employment contract. The numbering jumps from point 3 to point 6. The
    // last three entries are sentence fragments, "(ďalej pracovník).", ", bytom" and ", nar.",
    // each keeping its leading comma or closing full stop.
    table["TReportZML"] =
        {"Zamestnávateľ", "1. Pracovník nastúpi do práce dňa", "2. Pracovný pomer je dohodnutý na dobu",
         "3. So skúšobnou dobou", "6. Ďalšie dohodnuté podmienky", "(ďalej pracovník).", ", bytom", ", nar."};
    // Unlike TReportZML, this list numbers points 2 to 8 and then 10, skipping 9, for 12 captions
    // in all. It keeps the same three closing fragments. Point 2 ends in a trailing space after
    // its bracketed hint.
    table["TReportZML2"] =
        // One layout prints the contract ("ZML2") and its amendment ("ZMLD"): the title, the
        // parties' line and point 1, which name the one or the other, are left out here.
        {"Zamestnávateľ", "2. Zamestnanec bude vykonávať (uviesť druh práce) ",
         "3. Miesto výkonu práce (uviesť konkrétne pracovisko)", "4. Pracovný pomer je dohodnutý na dobu",
         "5. Mzdové podmienky a výplatné termíny", "6. Ustanovený týždenný pracovný čas u zamestnávateľa je",
         "7. Zamestnancovi patrí dovolenka za kalendárny rok vo výmere",
         "8. Zamestnávateľ a zamestnanec sa dohodli na skúšobnej lehote v trvaní", "10. Ďalšie dohodnuté podmienky",
         "(ďalej pracovník).", ", bytom", ", nar."};

    // The tax-advance overviews by month.
    table["TReportDNS2"] =
        {"Riadok číslo", "Rok", "Mesiac",
         "Zrazené preddavky na daň zo zúčtovaných a vyplatených miezd vrátane nepeňažného plnenia za mesiac",
         "Zrazené nedoplatky na dani z ročného zúčtovania za predchádzajúce zdaňovacie obdobie",
         "Vrátené preplatky na dani z ročného zúčtovania za predchádzajúce zdaňovacie obdobie",
         "Nedoplatky (+) a preplatky (-) za predchádzajúce zdaňovacie obdobia podľa § 40j zákona",
         "Nedoplatky dane za predchádzajúce zdaňovacie obdobia", "Preplatky dane za predchádzajúce zdaňovacie obdobia",
         "Odvodová povinnosť riadok 1+2+3+(-)4+5-6", "Odvedené",
         "Osobitná sadzba dane podľa § 36 zákona o daniach z príjmov", "Zrazené",
         "Spolu na preddavkoch na daň a na dani odvedené riadok 8+10",
         "Vyhlasujem, že všetky údaje uvedené v tomto prehľade sú pravdivé a úplné.", "Vypracoval:", "Telefón:",
         "V ...........................................", "Dňa:", "Pečiatka a podpis platiteľa",
         "Záznamy daňového úradu"};
    // Monthly tax-advance overview whose row captions carry their formulas as text, such as "(r.1
    // + r.2 - r.3 ± r4)" after a run of spaces. Tax-bonus rows follow the payment-obligation row.
    // Against TReportDNS2 above, it drops the row-number, month and special-rate captions and adds
    // "Dátum" and "Suma". Its declaration ends "správne a úplné" where DNS2 has "pravdivé a
    // úplné", so the two are distinct strings.
    table["TReportDNS2A"] =
        {"Rok",
         "Zrazené preddavky na daň zo zúčtovaných a vyplatených zdaniteľných miezd (vrátane príjmov zo sociálneho fondu v peňažnej aj v nepeňažnej forme za mesiac)",
         "Dátum", "Suma", "Zrazené nedoplatky na dani z ročného zúčtovania za predchádzajúce zdaňovacie obdobie",
         "Vrátené preplatky na dani z ročného zúčtovania za predchádzajúce zdaňovacie obdobie",
         "Nedoplatky na dani (+) a preplatky na dani (-) za predchádzajúce zdaňovacie obdobia podľa § 40 zákona",
         "Úhrn riadkov 1 až 4       (r.1 + r.2 - r.3 ± r4)",
         "Priznaná a vyplatená suma daňového bonusu (-) a vybratá suma daňového bonusu (+), o ktorú sa znižuje (zvyšuje) úhrnná suma preddavkov na daň a dane (vrátane vyplateného a vybratého daňového bonusu z ročného zúčtovania alebo vykonaných opráv)",
         "Úhrn riadkov 5 a 6       (r.5 ± r6)", "Odvedené nedoplatky na dani z predchádzajúcich zdaňovacích období",
         "Uplatnené preplatky na dani z predchádzajúcich zdaňovacích období", "Odvodová povinnosť       (r.7 + r8 - r.9)",
         "Odvedené", "Celková vyplatená suma daňového bonusu",
         "Suma daňového bonusu vyplatená z úhrnu zrazených preddavkov na daň a dane",
         "Suma daňového bonusu vyplatená z prostriedkov zamestnávateľa",
         "Suma vyplateného daňového bonusu vyžiadaná od miestne príslušného správcu dane na poukázanie",
         "Vyhlasujem, že všetky údaje uvedené v tomto prehľade sú správne a úplné.", "Vyhotovil (meno a podpis)",
         "Telefón", "Podpis a odtlačok pečiatky zamestnávateľa, ktorý je platiteľom dane"};
    // Monthly overview variant with a tax identifier and a month caption whose allowed range, "(01
    // - 12)", is a caption of its own. It folds the prior-period underpayment and overpayment into
    // one row. A separate block covers tax withheld at source, with its own payment-obligation row
    // "(r. 8 - r. 9)", and the list ends with "Suma rozdielu daňového bonusu".
    table["TReportPR2007"] =
        {"DIČ", "Rok", "Kalendárny mesiac", "(01 - 12)",
         "Zrazené preddavky na daň zo zúčtovaných a vyplatených zdaniteľných miezd (vrátane príjmov zo sociálneho fondu) v peňažnej aj v nepeňažnej forme za mesiac",
         "Zrazené daňové nedoplatky (+) a vrátené daňové preplatky (-)   z RZ za predchádzajúce zdaňovacie obdobie",
         "Daňové nedoplatky (+) a daňové preplatky (-) za predchádzajúce zdaňovacie obdobia podľa § 40 zákona",
         "Úhrn riadkov 1 až 3       (r.1 ± r.2 ± r3)",
         "Priznaná a vyplatená suma daňového bonusu (-) a vybratá suma daňového bonusu (+), o ktorú sa znižuje (zvyšuje) úhrnná suma preddavkov na daň a dane (vrátane vyplateného a vybratého daňového bonusu z RZ alebo vykonaných opráv)",
         "Odvodová povinnosť - preddavky na daň (r. 4 ± r. 5)",
         "Odvedené (posledný dátum odvodu podľa účtovníctva zamestnávateľa, ktorý je platiteľom dane)",
         "Daň vybraná zrážkou [§ 43 ods. 3 písm. j) zákona] v mesiaci",
         "Priznaná a vyplatená suma daňového bonusu (-), o ktorú sa znižuje úhrnná suma dane vybranej zrážkou, o ktorú nebola znížená suma z r. 4",
         "Odvodová povinnosť - daň vybraná zrážkou (r. 8 - r. 9)", "Celková vyplatená suma daňového bonusu",
         "Suma daňového bonusu vyplatená z úhrnu zrazených preddavkov na daň a dane",
         "Suma daňového bonusu vyplatená z prostriedkov zamestnávateľa", "Suma rozdielu daňového bonusu"};

    // The income certificates.
    table["TReportPZ2"] =
        {"P O T V R D E N I E",
         "podľa zákona č. 366/1999 Z. z. o daniach z príjmov v znení neskorších predpisov (ďalej len \"zákon\")",
         "o zúčtovaných a vyplatených príjmoch fyzických osôb zo závislej činnosti a o funkčných",
         " požitkoch, o zrazených preddavkoch  na  daň  z  týchto príjmov a  o  nedoplatku dane  z ",
         " nepeňažných príjmov, ktoré sú samostatným základom na zdanenie osobitnou sadzbou dane",
         "za obdobie (kalendárny rok):", "Meno a priezvisko daňovníka:", "Rodné číslo  :", "Adresa trvalého pobytu:",
         "PSČ:", "Úhrn  zúčtovaných  a  vyplatených  príjmov ", "zo   závislej   činnosti   a   funkčných",
         "Zúčtované v mesiacoch (uveďte ich číselné označenie)", "a) povinné poistné", "§ 6 ods. 12 zákona",
         "b) zaplatené príspevky na doplnkové dôchodkové poistenie", "1. uplatnené", "2. neuplatnené",
         "c) úhrn a) + b) bod 1", "Čiastkový základ dane", "[r. 01 - r. 03 c) ]", "Úhrn zrazených preddavkov na daň",
         "Úhrn nepeňažných príjmov podľa § 6 ods. 4 a 5 zákona, z ktorých nebolo možné",
         "podľa § 41 ods. 3 písm. a) zákona zrážku dane vykonať",
         "Nepeňažné príjmy uvedené v r. 06 boli vyplatené, poukázané, pripísané",
         "daňovníkovi k dobru v mesiacoch (uveďte číselné označenie)", "Nedoplatok dane z", "príjmov z r. 06",
         "Zníženie základu dane podľa § 12 zákona ", "(uveďte číselné označenie mesiacov a úhrnnú sumu v Sk)",
         "a) na daňovníka",
         "b) na vyživované deti   - ťažké zdravotné postihnutie  , meno, priezvisko, narodený (á)",
         "d) poberateľ čiastočného invalidného dôchodku", "e) poberateľ invalidného dôchodku",
         "- invalidný (čiastočne inavlidný) držiteľ preukazu ŤZP", "DIČ platiteľa dane:",
         "Meno a adresa platiteľa dane:", "Vypracoval:", "Dňa:", "Číslo telefónu:", "Podpis a odtlačok",
         "pečiatky platiteľa dane"};
    // Income certificate under the act named in its second caption, which differs from the one
    // named by TReportPZ2 above. Against PZ2, it drops the non-cash-income rows and the reductions
    // by kind. It keeps only "a) na daňovníka" with the bare markers "I." and "II.", and adds
    // tax-bonus rows for children. Runs of spaces inside captions such as "Úhrn  zúčtovaných  a
    // vyplatených  príjmov " belong to each string.
    table["TReportPZ3"] =
        {"P O T V R D E N I E", "podľa zákona č. 595/2003 Z. z. o dani z príjmov (ďalej len \"zákon\")",
         "o zúčtovaných a vyplatených príjmoch fyzických osôb zo závislej činnosti, o zrazených",
         "preddavkoch  na  daň  z  týchto príjmov a  o priznanom a vyplatenom daňovom bonuse na",
         "vyživované deti (\"daňový bonus\") za obdobie (kalendárny rok):", "Meno a priezvisko daňovníka:",
         "Rodné číslo  :", "Adresa trvalého pobytu:", "PSČ:", "Úhrn  zúčtovaných  a  vyplatených  príjmov ",
         "zo   závislej   činnosti   (§ 5 zákona)", "Zúčtované v mesiacoch (uveďte ich číselné označenie)",
         "a) (povinné) poistné a príspevky", "§ 5 ods. 8 zákona",
         "b) zaplatené príspevky na doplnkové dôchodkové poistenie", "1. uplatnené", "2. neuplatnené",
         "c) úhrn a) + b) bod 1", "Čiastkový základ dane", "[r. 01 - r. 03 c) ]", "Úhrn zrazených preddavkov na daň",
         "bez uplatnenia daň. bonusu", "Zníženie základu dane podľa § 11 zákona ", "a) na daňovníka", "I.", "II.",
         "Priznaný a vyplatený daňový bonus podľa § 33 zákona", "- meno, priezvisko dieťaťa,  narodený (á)",
         "DIČ platiteľa dane:", "Meno a adresa zamestnávateľa, ktorý je platiteľom dane:", "Vypracoval:", "Dňa:",
         "Číslo telefónu:"};
    // Certificate variant that spells out over three more captions what the income total includes,
    // and folds the split insurance rows into one "Poistné a príspevky" row. It ends with four
    // footnote sentences as separate entries, one of which names rows 06 and 07 by number. "Spolu
    // 07" is a plain caption, not a computed value.
    table["TReportPZ2005"] =
        {"P O T V R D E N I E",
         "o zúčtovaných a vyplatených príjmoch fyzickej osoby zo závislej činnosti, o zrazených",
         "preddavkoch na daň z týchto príjmov a o priznanom a vyplatenom daňovom bonuse na",
         "vyživované deti (\"daňový bonus\") za obdobie (kalendárny rok):", "Meno a priezvisko daňovníka:",
         "Rodné číslo  :", "Adresa trvalého pobytu:", "PSČ:", "Úhrn  zúčtovaných  a  vyplatených  príjmov ",
         "zo závislej činnosti (§ 5 zákona)",
         "v penažnej i v nepeňažnej forme, vrátane príjmov zo sociálneho fondu a vrátane",
         "doplatkov za minulé roky, okrem príjmov, ktoré nie sú predmetom dane a príjmov", "od dane oslobodených",
         "Zúčtované a vyplatené za mesiace (uvedie sa ich číselné označenie)",
         "Poistné a príspevky  (§ 5 ods. 8 zákona)", "Čiastkový základ dane", "(r. 01 - r. 03)", "Úhrn preddavkov",
         "na daň zrazených podľa § 35 zákona", "(bez uplatnenia daňového bonusu)",
         "Zníženie základu dane podľa § 11 zákona ", "a) na daňovníka",
         "Priznaný a vyplatený daňový bonus podľa § 33 zákona", "- meno, priezvisko dieťaťa,  narodený (á)",
         "Spolu 07", "Zrazené a odvedené príspevky na doplnkové dôchodkové sporenie (poistenie)",
         "Označenie mesiacov, v ktorých sa na priznanie daňového bonusu zohľadnila nižšia min. mzda",
         "Vypracoval:", "Dňa:", "Číslo telefónu:", "DIČ, meno a adresa zamestnávateľa, ktorý je platiteľom dane:",
         "Podpis a odtlačok pečiatky", "zamestnávateľa, ktorý je", "platiteľom dane",
         "Potvrdenie vyplní zamestnávateľ, ktorý je platiteľom dane a v riadkoch 06 a 07 uvedie číselé označenie mesiacov a úhrnnú sumu v Sk.",
         "U cudzích štátnych príslušníkov sa uvedie dátum narodenia.",
         "V prípade uplatnenia ďaľších detí sa uvedú údaje na druhej strane tlačiva v členení podľa tabuľky.",
         "§ 2 ods. 1 písm. c) a d) zákona č. 90/1996 Z. z. o minimálnej mzde v znení neskorších predpisov."};
    // Certificate variant with an "(v Sk)" caption, a title prefix for the taxpayer's name and the
    // health-insurance share of the premiums. It adds a months-and-amount pair for the non-taxable
    // part and a second block for income taxed at source. That block repeats "Úhrn  zúčtovaných  a
    // vyplatených  príjmov ", so the list holds two identical entries. QStringList keeps both, and
    // indexOf finds only the first.
    table["TReportPZ2006"] =
        {"P O T V R D E N I E",
         "o príjmoch fyzickej osoby zo závislej činnosti, o preddavkoch na daň, o dani vybranej zrážkou z týchto",
         "príjmov a o daňovom bonuse na vyživované deti (\"daňový bonus\") za obdobie (kalendárny rok):", "(v Sk)",
         "Titul, meno a priezvisko daňovníka:", "Rodné číslo  :", "Adresa trvalého pobytu:", "PSČ:",
         "Úhrn  zúčtovaných  a  vyplatených  príjmov ", "zo závislej činnosti (§ 5 zákona)",
         "Zúčtované a vyplatené za mesiace (uvedie sa ich číselné označenie)",
         "Poistné a príspevky  (§ 5 ods. 8 zákona)", "z toho poistné na verejné zdravotné poistenie",
         "Čiastkový základ dane", "(r. 01 - r. 03)", "Úhrn preddavkov", "na daň zrazených podľa § 35 zákona",
         "(bez uplatnenia daňového bonusu)", "Nezdaniteľná časť na daňovníka", "kal.  mesiace", "suma",
         "Priznaný a vyplatený daňový bonus podľa § 33 zákona", "- meno, priezvisko dieťaťa,  narodený (á)",
         "Spolu 07", "Zrazené príspevky na doplnkové dôch. sporenie (poistenie) [§ 11 ods. 1 písm. c) zákona]",
         "Príspevky na doplnkové dôch. sporenie (poistenie)  [§ 11 ods. 1 písm. c) zákona",
         "platené zamestnávateľom za zamestnanca  [§ 19 ods. 3 písm. l) zákona] - zahrnuté v r. 01",
         "Označenie mesiacov, v ktorých sa na priznanie daňového bonusu zohľadnila nižšia min. mzda",
         "Daň vyberaná zrážkou podľa § 43 ods. 3 písm. j) zákona", "Úhrn  zúčtovaných  a  vyplatených  príjmov ",
         "zo závislej činnosti [§ 5 ods. 1 písm. a) až", "§ 43 zákona",
         "Poistné a príspevky  (§ 5 ods. 8 zákona) z príjmov z r. 12 celkom", "Úhrnná suma dane,",
         "ktorá bola z príjmov z r. 12 vybraná zrážkou podľa 43 zákona", "Vypracoval:", "Dňa:", "Číslo telefónu:",
         "DIČ, meno a adresa zamestnávateľa, ktorý je platiteľom dane:", "Podpis a odtlačok pečiatky",
         "zamestnávateľa, ktorý je", "platiteľom dane"};

    // The annual tax settlements.
    table["TReportRZ3"] =
        {"ROČNÉ ZÚČTOVANIE PREDDAVKOV NA DAŇ", "Z PRÍJMOV ZO ZÁVISLEJ ČINNOSTI A Z FUNKČNÝCH", "POŽITKOV ZA ROK",
         "(Podľa zákona č. 366/1999 Z. z. o daniach z príjmov v znení neskorších predpisov - ďalej len \"zákon\".)",
         "Meno a priezvisko daňovníka:", "Rodné číslo  :", "Adresa trvalého pobytu:", "PSČ:",
         "a) čiastkový základ dane u platiteľa, ktorý vykonáva ročné zúčtovanie dane",
         "b] súčet čiastkových základov dane od ďalších platiteľov vyplývajúci z priložených potvrdení od týchto platiteľov",
         "Úhrn a) + b)", "a) na daňovníka", "b) na vyživované dieťa (deti)", "c) na manželku (manžela)",
         "d) pober. čiastočného invalidného dôchodku", "e) pober. invalidného dôchodku",
         "hodnota daru (úhrn), ktorú možno uznat na", "danové úcely", "ods. 10", "Spolu  (r. 02 až r. 07)",
         "Zdaniteľná mzda: ", "základ dane znížený o nezdaniteľné časti základu",
         "dane a o hodnotu darov (úhrn z r. 01 - r.08)", "zaokrúhlená na celé stovky Sk nadol (z riadku 9)",
         "- vypočítaná ročnou sadzbou dane podľa § 13 zákona", "Úhrn zrazených preddavkov", "od všetkých platiteľov",
         "Úhrn nepeňažných príjmov", "podľa § 6 ods. 4 zákona, z ktorých",
         "nebolo možné podľa § 41 ods. 3 písm. a) zákona zrážku dane vykonať", "Nedoplatok dane z",
         "nepeňažných príjmov uvedených v r. 13", "Nedoplatok", "(r.11 - r.12 + r.14 je väčší ako nula)",
         "označený -", "Preplatok", "(r.11 - r.12 + r.14 je menší ako nula)", "označený +", "DIČ platiteľa dane:",
         "Meno a adresa platiteľa, ktorý ročné zúčtovanie vykonal.", "Ročné zúčtovanie vykonal", "Dňa",
         "Podpis a odtlačok", "pečiatky platiteľa"};
    // Annual settlement variant that, against TReportRZ3 above, starts from total income and
    // compulsory premiums instead of partial tax bases. It adds two rows for income taxed at a
    // special rate and ends with a note caption. As in RZ3, each condition caption "(r.11 - r.12 +
    // r.14 ...)" is followed by its own sign marker, "označený -" or "označený +".
    table["TReportRZ4"] =
        {"ROČNÉ  ZÚČTOVANIE  PREDDAVKOV  NA  DAŇ", "Z PRÍJMOV FYZICKÝCH OSÔB ZO ZÁVISLEJ ČINNOSTI A Z FUNKČNÝCH",
         "POŽITKOV ZA ROK",
         "podľa zákona č. 366/1999 Z. z. o daniach z príjmov v znení neskorších predpisov (ďalej len \"zákon\")",
         "Meno a priezvisko daňovníka:", "Rodné číslo  :", "Adresa trvalého pobytu:", "PSČ:",
         "Úhrn  zúčtovaných  a  vyplatených  príjmov ", "zo   závislej   činnosti   a   funkčných",
         "a) povinné poistné", "§ 6 ods. 12", "zákona",
         "b) zaplatené a uplatnené príspevky na doplnkové dôchodkové poistenie", "Základ dane", "a) na daňovníka",
         "b) na vyživované dieťa (deti)", "c) na manželku (manžela)", "d) pober. čiastočného invalidného dôchodku",
         "e) pober. invalidného dôchodku", "hodnota daru (úhrn), ktorú možno uznat na", "danové úcely", "ods. 10",
         "Spolu  (r. 02 až r. 07)", "Zdaniteľná mzda: ", "základ dane znížený o nezdaniteľné časti základu",
         "dane a o hodnotu darov (úhrn z r. 01 - r.08)", "Zdaniteľná mzda",
         "zaokrúhlená na celé stovky Sk nadol (z riadku 9)", "Daň",
         "- vypočítaná ročnou sadzbou dane podľa § 13 zákona", "Úhrn zrazených preddavkov na daň",
         "Úhrn nepeňažných príjmov", "podľa § 6 ods. 4  a 5 zákona, z ktorých",
         "nebolo možné podľa § 41 ods. 3 písm. a) zákona zrážku dane vykonať",
         "Nedoplatok dane z nepeňažných príjmov uvedených v r.13", "Nedoplatok",
         "(r.11 - r.12 + r.14 je väčší ako nula)", "označený -", "Preplatok", "(r.11 - r.12 + r.14 je menší ako nula)",
         "označený +", "Úhrn zúčtovaných a vyplatených príjmov, z ktorých bola vybraná daň osobitnou sadzbou",
         "Daň - vybratá z úhrnu príjmov uvedených v  r.16 (osobitná sadzba dane podľa § 36 zákona)",
         "DIČ platiteľa dane:", "Meno a adresa platiteľa, ktorý ročné zúčtovanie vykonal.", "Ročné zúčtovanie vykonal",
         "Dňa", "Podpis a odtlačok", "pečiatky platiteľa dane",
         "Poznámka: Tlačivo slúži pre daňovníka aj ako doklad podľa § 45 ods. 4 zákona."};
    // Annual settlement with tax bonus, in parts "I. časť" and "II. časť". The captions state the
    // bonus rule as text. A positive difference of rows 05 and 06 is paid out to the employee, and
    // a negative one is collected. The result row reads "(r. 04 - r. 05 + r. 06 - r. 09)". Part II
    // restates the result without the bonus, split by the sign of r. 04 - r. 09.
    table["TReportRZ_2004"] =
        {"ROČNÉ  ZÚČTOVANIE  PREDDAVKOV  NA  DAŇ", "Z PRÍJMOV FYZICKÝCH OSÔB ZO ZÁVISLEJ ČINNOSTI A DAŇOVÝ BONUS",
         "ZA ROK",
         "podľa zákona č. 595/2003 Z. z. o daniach z príjmov v znení neskorších predpisov (ďalej len \"zákon\")",
         "Meno a priezvisko zamestnanca :", "Rodné číslo  :", "Adresa trvalého pobytu:", "PSČ:", "I. časť",
         "Úhrn  zúčtovaných  a  vyplatených  príjmov ", "zo závislej činnosti  ( §  5   zákona)  v peňažnej",
         "a) poistné a príspevky (§ 5 ods. 8 zákona)",
         "b) zaplatené a uplatnené príspevky na doplnkové dôchodkové poistenie (§ 52 ods. 35 zákona)", "Základ dane",
         "zaokrúhlený na celé koruny nadol [úhrn príjmov z r. 00 znížený o sumu a) a o sumu b)]", "a) na daňovníka",
         "b) na manželku (manžela)", "Spolu  a) + b)", "Zdaniteľná mzda", "(r. 01 - r. 02)", "Daň",
         "podľa § 15 zákona, zaokrúhlená na celé koruny nadol", "Nárok na daňový bonus",
         "(v úhrne na všetky vyživované deti podľa § 33 zákona)", "Daňový bonus priznaný a vyplatený",
         "všetkými zamestnávateľmi, ktorí sú platiteľmi dane", "Daňový bonus na vyplatenie",
         "zamestnancovi po vykonaní ročného zúčtovania (r. 05 - r. 06 > 0)", "Daňový bonus na vybratie",
         "od zamestnanca po vykonaní ročného zúčtovania (r. 05 - r. 06 < 0)", "Úhrn preddavkov na daň",
         "zrazených všetkými zamestnávateľmi, ktorí sú platiteľmi dane", "(§ 35 zákona), neupravený o daňový bonus",
         "Daň na úhradu - nedoplatok dane", "(r. 04 - r. 05 + r. 06 - r. 09)",
         "Preplatok dane - rozdiel v prospech zamestnanca", "II. časť",
         "Nedoplatok z ročného zúčtovania neupravený o daňový bonus (r. 04 - r. 09 > 0)",
         "Preplatok z ročného zúčtovania neupravený o daňový bonus (r. 04 - r. 09 < 0)",
         "Údaje o zamestnávateľovi, ktorý je platiteľom dane, ktorý toto ročné zúčtovanie vykonal:", "DIČ:", "Tel:",
         "Obchodné meno a adresa", "Ročné zúčtovanie vykonal", "Dňa", "Podpis a odtlačok",
         "pečiatky zamestnávateľa,", "ktorý je platiteľom dane",
         "Poznámka: Tlačivo slúži pre zamestnanca aj ako doklad na účely podľa § 39 ods. 5 a 6 zákona."};
    // Second page of that settlement: a page marker "- 2 -", part III filled in on the employee's
    // request, and a small table of amounts withheld and returned. That table's captions refer
    // back to rows 07, 08 and 10 to 13. "xx" is a caption of its own, and the request sentence
    // keeps its run of dots inside one string.
    table["TReportRZ_2004B"] =
        {"- 2 -", "III. časť", "Vyplní  na  žiadosť  zamestnanca",
         "podáva za toto zdaňovacie obdobie daňové priznanie (§ 39 ods. 6 zákona).",
         "Na základe žiadosti zamestnanca, doručenej dňa ......................., zamestnávateľ, ktorý je",
         "platiteľom dane, týmto doplňuje doklad o vykonanom ročnom zúčtovaní za rok", "takto:", "Dňa",
         "V sume (Sk)", "Zostatok", "Zamestnancovi (meno a priezvisko)", "zrazené", "v úhrne (z r.10)",
         "- daňový bonus (z r. 08)", "- nedoplatok (z r. 12)", "vrátené", "v úhrne (z r.11)",
         "- daňový bonus (z r. 07)", "- preplatok (z r. 13)", "xx", "V", "Dňa:"};
    // Annual settlement variant that expands the non-taxable part into items a) to f). A cap is
    // stated in the caption "Spolu   c) + d) + e) = max. 12 000 Sk". It adds the footnote markers
    // "1)" and "2)" and three footnote captions before the closing note. "f) " keeps its trailing
    // space, and the signed results carry separate "(+)" and "(-)" entries.
    table["TReportRZ_2005"] =
        {"ROČNÉ  ZÚČTOVANIE  PREDDAVKOV  NA  DAŇ", "Z PRÍJMOV FYZICKEJ OSOBY ZO ZÁVISLEJ ČINNOSTI A DAŇOVÝ BONUS",
         "ZA ROK",
         "podľa zákona č. 595/2003 Z. z. o daniach z príjmov v znení neskorších predpisov (ďalej len \"zákon\")",
         "Meno a priezvisko zamestnanca :", "Rodné číslo  :", "1)", "Adresa trvalého pobytu:", "PSČ:", "I. časť",
         "Úhrn  zúčtovaných  a  vyplatených  príjmov ", "zo závislej činnosti  ( §  5   zákona)  v peňažnej",
         "i v nepenažnej forme, vrátane príjmov zo sociálneho fondu, doplatkov za minulé roky, okrem príjmov ktoré",
         "nie sú predmetom dane a príjmov oslobodených od dane.", "Poistné a príspevky (§ 5 ods. 8 zákona)",
         "Základ dane", "zaokrúhlený na celé koruny nadol [úhrn príjmov z r. 00 znížený o poistné a príspevky]",
         "Nezdaniteľné časti základu dane", "podľa § 11 zákona", "ods. 1 písm.", "a)  na daňovníka",
         "b)  na manželku (manžela)",
         "c)  zaplatené a uplatnené príspevky na doplnkové dôchodkové sporenie (poistenie)",
         "d)  zaplatená a uplatnená suma fin. prostriedkov na účelové sporenie",
         "e)  zaplatená a uplatnená suma fin. prostriedkov na životné poistenie", "f) ",
         "Spolu   c) + d) + e) = max. 12 000 Sk", "Spolu  a) + b) + f)", "Zdaniteľná mzda", "(r. 01 - r. 02)", "Daň",
         "podľa § 15 zákona, zaokrúhlená na celé koruny nadol", "2)", "Nárok na daňový bonus",
         "(v úhrne na všetky vyživované deti podľa § 33 zákona)", "Daňový bonus priznaný a vyplatený",
         "všetkými zamestnávateľmi, ktorí sú platiteľmi dane", "(na všetky vyživované deti podľa § 33 zákona)",
         "Daňový bonus na vyplatenie", "zamestnancovi po vykonaní ročného zúčtovania (r. 05 - r. 06 > 0)",
         "Daňový bonus na vybratie", "od zamestnanca po vykonaní ročného zúčtovania (r. 05 - r. 06 < 0)",
         "Úhrn preddavkov na daň", "zrazených všetkými zamestnávateľmi, ktorí sú platiteľmi dane",
         "(§ 35 zákona), neupravený o daňový bonus", "Daň na úhradu - nedoplatok dane",
         "(r. 04 - r. 05 + r. 06 - r. 09)", "(+)", "Preplatok dane - rozdiel v prospech zamestnanca", "(-)",
         "II. časť", "Nedoplatok z ročného zúčtovania neupravený o daňový bonus (r. 04 - r. 09 > 0)",
         "Preplatok z ročného zúčtovania neupravený o daňový bonus (r. 04 - r. 09 < 0)",
         "Údaje o zamestnávateľovi, ktorý je platiteľom dane, ktorý toto ročné zúčtovanie vykonal:", "DIČ:", "Tel:",
         "Obchodné meno a adresa", "Ročné zúčtovanie vykonal", "Dňa", "Podpis a odtlačok",
         "pečiatky zamestnávateľa,", "ktorý je platiteľom dane",
         "U cudzích štátnych príslušníkov sa uvedie dátum narodenia.",
         "Na účely použitia 2% podielu zaplatenej dane na osobitné účely podľa § 50 zákona sa použije rozdiel riadkov 04 a 05",
         "(§ 50 ods. 2 zákona - daň znížená o daňový bonus).",
         "Poznámka: Tlačivo slúži pre zamestnanca aj ako doklad na účely podľa § 39 ods. 5 a 6 zákona."};

    // The employer's yearly tax reports.
    table["TReportVD"] =
        {"Časť I. - Vyúčtovanie dane", "Časť II. - Výpočet odvodovej povinnosti",
         "Úhrn  zrazených  preddavkov  na  daň  zo zúčtovaných  a  vyplatených  miezd vrátane nepeňažného  plnenia  za  celé  zdaňovacie obdobie",
         "Úhrn zrazených nedoplatkov na dani z ročného zúčtovania  za  predchádzajúce  zdaňovacie obdobie",
         "Vrátené  preplatky  na  dani  z  ročného zúčtovania za predchádzajúce zdaňovacie obdobie",
         "Osobitná sadzba dane podľa  §  36  zákona o daniach z príjmov", "zrazené",
         "Na preddavkoch na daň a na dani malo byť za  zdaňovacie  obdobie  odvedené r. 7 + r. 9   ( časť I. )"};
    table["TReportVD2"] =
        {"Rodné číslo", "Priezvisko a meno", "Trvalý pobyt", "Úhrn príjmov", "Základ dane",
         "Vyplňte len za zamestnancov, ktorým ste vykonali ročné zúčtovanie preddavkov", "Vypracoval (a) :",
         "Telefón:", "V", "Dňa:", "Podpis a odtlačok pečiatky platiteľa dane : ", "MF SR č. 20 629/2001-72"};
    table["TReportVD2005A"] =
        {"DIČ", "za rok ", "(v celých Sk)", "Časť I. - Vyúčtovanie dane", "Časť II. - Výpočet odvodovej povinnosti",
         "Zúčtované a vyplatené zdaniteľné príjmy zo závislej činnosti, vrátane zdaniteľných  príjmov zo sociálneho fondu v peňažnej aj v nepeňažnej forme za zdaňovacie obdobie, za ktoré sa hlásenie podáva",
         "Úhrnné údaje",
         "z podaných prehľadov o zrazených a odvedených preddavkoch na daň z príjmov zo závislej činnosti ( 5 zákona)",
         "a o daňovom bonuse za celé zdaňovacie obdobie, za ktoré sa hlásenie podáva",
         "Zrazené preddavky  na  daň zo zúčtovaných  a  vyplatených zdaniteľných  miezd (vrátane príjmov zo sociálneho fondu) v peňažnej aj v nepeňažnej forme za celé zdaňovacie obdobie",
         "Zrazené nedoplatky na dani z ročného zúčtovania za  predchádzajúce  zdaňovacie obdobie",
         "Vrátené preplatky na dani z ročného zúčtovania za  predchádzajúce  zdaňovacie obdobie",
         "Nedoplatky na dani (+) a preplatky na dani (-) za predchádzajúce zdaňovacie obdobia podľa  §  40 zákona",
         "Úhrn riadkov 1 až 4", "(r. 1 + r. 2 - r. 3 ±  r. 4)",
         "Priznaná a vyplatená suma daňového bonusu (-) a vybratá suma daňového bonusu (+), o ktorú sa znižuje (zvyšuje) úhrnná suma preddavkov na daň a dane",
         "Úhrn riadkov 5 a 6", "(r. 5 ±  r. 6)", "Odvedené nedoplatky na dani z predchádzajúcich zdaňovacích období",
         "Uplatnené preplatky na dani z predchádzajúcich zdaňovacích období", "Odvodová povinnosť",
         "(r. 7 + r. 8 - r. 9)", "Odvedené", "Celková vyplatená suma daňového bonusu",
         "Suma daňového bonusu vyplatená z úhrnu zrazených preddavkov na daň a dane",
         "Suma daňového bonusu vyplatená z prostriedkov zamestnávateľa",
         "Suma vyplateného daňového bonusu vyžiadaná od miestne príslušného správcu dane na poukázanie",
         "Na preddavkoch na daň a na dani malo byť za zdaňovacie obdobie odvedené        r. 10 (časť I.)",
         "Skutočne odvedené preddavky na daň a daň za zdaňovacie obdobie                 r. 11 (časť I.)",
         "Preplatok (-)", "rozdiel r. 1 a r. 2 < 0", "Nedoplatok (+)", "rozdiel r. 1 a r. 2 > 0",
         "Počet zamestnancov uvedených v časti III.", "Z toho zamestnanci, ktorým bol vyplatený daňový bonus",
         "Počet strán časti III."};
    // Part III of the yearly report, one row per employee, paged by "Strana č. ". Multi-line
    // column heads are stored as separate captions: "Trv." and "pobyt", "Celková suma vypla-" and
    // "teného daň. bonusu", "Počet" and "detí". The month header "1  2  3  4  5  6  7  8  9 10 11
    // 12" is one caption, with two spaces between single digits and one before 10, not twelve
    // entries.
    table["TReportVD2005B"] =
        {"Strana č. ", "DIČ", "za rok ",
         "Časť III. - Úhrn príjmov poskytnutých jednotlivým zamestnancom v peňažnej aj v nepeňažnej forme za zdaňovacie obdobie, za ktoré sa hlásenie podáva, úhrn zrazených preddavkov na daň z týchto príjmov a vyplatený daňový bonus",
         "Rodné číslo", "Dátum narodenia", "Priezvisko", "Meno", "Trv.", "pobyt", "Ulica", "Číslo, PSČ", "Obec",
         "Štát", "Úhrn príjmov", "(v Sk)", "Zúčtované", "v mesiacoch", "1-12", "1  2  3  4  5  6  7  8  9 10 11 12",
         "Základ dane", "v Sk", "Zrazené preddavky ", "na daň  (v Sk)", "Celková suma vypla-", "teného daň. bonusu",
         "Počet", "detí"};

    // The payment-order printouts.
    table["TReportHP"] =
        {"HROMADNÝ PRÍKAZ NA ÚHRADU", "P r í k a z c a", "Predčíslie", "Číslo účtu príkazcu", "Kód banky",
         "Názov účtu príkazcu", "Celková suma", "Mena", "Skk", "Dátum splatnosti", "P r í j e m c a",
         "Číslo účtu príjemcu", "Suma", "Variabilný symbol", "Konštantný sym.", "Špecifický sym.", "Názov príjemcu",
         "Správa pre príjemcu", "Miesto a dátum vystavenia", "Podpis(y), pečiatka príkazcu"};
    // Twelve captions for a shorter bulk payment order: debit account, total and due date, then
    // row number, credit account, amount and three payment symbols in lower case, one abbreviated
    // to "k.s.". TReportHP just above has 20 captions, including the letter-spaced party headings
    // "P r í k a z c a" and "P r í j e m c a" as single strings, and a currency caption "Skk".
    table["TReportHP1"] =
        {"Hromadný príkaz na úhradu", "Na ťarchu účtu číslo:", "Zúčtujte celkom:", "Splatnosť dňa:", "Por.č.",
         "v prospech účtu číslo:", "suma", "Symboly platby", "variabilný", "k.s.", "špecifický",
         "pečiatka a podpis príkazcu"};
    // Seventeen captions for a bulk payment order variant. It holds "Konštantný" and "Konštantný
    // symbol" as two different entries. Two captions are a word followed by a long run of dots,
    // kept as part of the string.
    table["TReportHP2"] =
        {"HROMADNÝ PRÍKAZ NA ÚHRADU", "Číslo účtu platiteľa", "Kód banky", "Celková suma", "Dátum splatnosti", "Mena",
         "Číslo účtu príjemcu", "Suma", "Symboly platieb", "Variabilný", "Konštantný", "Špecifický",
         "Konštantný symbol", "Banke .............................................",
         "Pobočke .............................................", "Pečiatka, podpis", "Miesto a dátum vystavenia"};
}

} // namespace tarix::filings::fixtures
