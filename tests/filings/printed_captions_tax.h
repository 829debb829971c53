#pragma once
// The tax forms: income certificates, annual tax settlements, the employer's yearly tax reports, the tax-advance overviews, the tax bonus request, contracts and agreements, and the payment-order printouts.
// One row a layout: see printed_captions.h.
#include <QString>
#include <QStringList>
#include <map>

namespace tarix::filings::fixtures {

inline void addTaxCaptions(std::map<QString, QStringList> &table)
{
    table["TReportBO2005"] =
         {"Mesiac", "Žiadosť o poukázanie sumy daňového bonusu",
          "kalendárny mesiac (mesiace) oprávneným zamestnancom z prostriedkov zamestnávateľa, ktorý je platiteľom dane",
          "Mesiac (mesiace):", "Adresa daňového úradu:", "Došlo dňa: (vyplní správca dane):",
          "Meno a adresa zamestnávateľa, ktorý je platiteľom dane:", "Tel.:", "IČO platiteľa dane:",
          "DIČ platiteľa dane:", "Tab.1", "Obdobie:",
          "Daňový bonus vyplatený všetkým oprávneným zamestnancom v úhrnnej sume, z toho",
          "- daňový bonus vyplatený z úhrnu zrazených preddavkov na daň",
          "- daňový bonus vyplatený z prostriedkov zamestnávateľa, ktorý je platiteľom dane",
          "Žiadame poukázať sumu daňového bonusu v sume ( z riadku 03 )", "Tab.2 - opravná",
          "Dátum vyplatenia mzdy a daňového bonusu:", "Číslo účtu zamestnávateľa, ktorý je platiteľom dane:",
          "Názov peňažného ústavu:", "zamestnávateľa, ktorý je platiteľom dane"};
    table["TReportDBPS"] =
         {"Zamestnanec", "Potvrdzujeme, že", "nar.", "Zamestnávateľ", "1. Dohodnutá práca (druh práce):",
          "2. Dohodnutá odmena:", "5. Zamestnanec bude vykonávať práce",
          "7. Ďaľšie dohodnuté podmienky (§ 224 Zákonníka práce):", "3. Dohodnutý rozsah pracovného času:",
          "4. Doba na ktorú sa dohoda uzatvára:", "5. Zamestnanec bude vykonávať práce:",
          "6. Odmena za vykonanú prácu je splatná :"};
    table["TReportDNS2"] =
         {"Rok", "Mesiac",
          "Zrazené preddavky na daň zo zúčtovaných a vyplatených miezd vrátane nepeňažného plnenia za mesiac",
          "Zrazené nedoplatky na dani z ročného zúčtovania za predchádzajúce zdaňovacie obdobie",
          "Vrátené preplatky na dani z ročného zúčtovania za predchádzajúce zdaňovacie obdobie",
          "Nedoplatky (+) a preplatky (-) za predchádzajúce zdaňovacie obdobia podľa § 40j zákona",
          "Nedoplatky dane za predchádzajúce zdaňovacie obdobia",
          "Preplatky dane za predchádzajúce zdaňovacie obdobia", "Odvodová povinnosť riadok 1+2+3+(-)4+5-6",
          "Odvedené", "Osobitná sadzba dane podľa § 36 zákona o daniach z príjmov", "Zrazené",
          "Spolu na preddavkoch na daň a na dani odvedené riadok 8+10", "Riadok číslo",
          "Vyhlasujem, že všetky údaje uvedené v tomto prehľade sú pravdivé a úplné.", "Vypracoval:", "Telefón:",
          "Dňa:", "Pečiatka a podpis platiteľa", "Záznamy daňového úradu"};
    table["TReportDNS2A"] =
         {"Rok",
          "Zrazené preddavky na daň zo zúčtovaných a vyplatených zdaniteľných miezd (vrátane príjmov zo sociálneho fondu v peňažnej aj v nepeňažnej forme za mesiac)",
          "Dátum", "Suma", "Zrazené nedoplatky na dani z ročného zúčtovania za predchádzajúce zdaňovacie obdobie",
          "Vrátené preplatky na dani z ročného zúčtovania za predchádzajúce zdaňovacie obdobie",
          "Nedoplatky na dani (+) a preplatky na dani (-) za predchádzajúce zdaňovacie obdobia podľa § 40 zákona",
          "Úhrn riadkov 1 až 4 (r.1 + r.2 - r.3 ± r4)",
          "Priznaná a vyplatená suma daňového bonusu (-) a vybratá suma daňového bonusu (+), o ktorú sa znižuje (zvyšuje) úhrnná suma preddavkov na daň a dane (vrátane vyplateného a vybratého daňového bonusu z ročného zúčtovania alebo vykonaných opráv)",
          "Úhrn riadkov 5 a 6 (r.5 ± r6)", "Odvedené nedoplatky na dani z predchádzajúcich zdaňovacích období",
          "Uplatnené preplatky na dani z predchádzajúcich zdaňovacích období", "Odvodová povinnosť (r.7 + r8 - r.9)",
          "Odvedené", "Celková vyplatená suma daňového bonusu",
          "Suma daňového bonusu vyplatená z úhrnu zrazených preddavkov na daň a dane",
          "Suma daňového bonusu vyplatená z prostriedkov zamestnávateľa",
          "Suma vyplateného daňového bonusu vyžiadaná od miestne príslušného správcu dane na poukázanie",
          "Vyhlasujem, že všetky údaje uvedené v tomto prehľade sú správne a úplné.", "Vyhotovil (meno a podpis)",
          "Telefón", "Podpis a odtlačok pečiatky zamestnávateľa, ktorý je platiteľom dane", "Kalendárny mesiac",
          "Zrazené", "Riadok číslo"};
    table["TReportDPC2"] =
         {"Zamestnanec", "nar.", "Zamestnávateľ", "DOHODA O PRACOVNEJ ČINNOSTI", "1. Dohodnutá práca (druh práce):",
          "2. Dohodnutá odmena:", "3. Dohodnutý rozsah pracovného času :", "4. Doba, na ktorú sa dohoda uzatvára",
          "5. Zamestnanec bude vykonávať práce", "6. Odmena za vykonanú prácu je splatná:",
          "7. Ďaľšie dohodnuté podmienky (§ 224 Zákonníka práce):"};
    table["TReportDVP2"] =
         {"Zamestnanec", "nar.", "Zamestnávateľ", "2. Dohodnutá odmena:",
          "7. Ďaľšie dohodnuté podmienky (§ 224 Zákonníka práce):", "DOHODA O VYKONANÍ PRÁCE",
          "1. Dohodnutá pracovná úloha:", "3. Doba, v ktorej sa má pracovná úloha vykonať",
          "4. Predpokladaný rozsah práce (pracovnej úlohy) v hodinách spolu", "5. Zamestnanec vykoná pracovnú úlohu",
          "6. Odmena za vykonanie pracovnej úlohy je splatná pod dokončení a odovzdaní práce."};
    table["TReportHP"] =
         {"suma", "HROMADNÝ PRÍKAZ NA ÚHRADU", "Kód banky", "Celková suma", "Dátum splatnosti", "Mena",
          "Číslo účtu príjemcu", "Suma", "Variabilný", "Konštantný", "Špecifický", "Miesto a dátum vystavenia",
          "P r í k a z c a", "Predčíslie", "Číslo účtu príkazcu", "Názov účtu príkazcu", "Skk", "P r í j e m c a",
          "Variabilný symbol", "Konštantný sym.", "Špecifický sym.", "Názov príjemcu", "Správa pre príjemcu",
          "Podpis(y), pečiatka príkazcu"};
    table["TReportHP1"] =
         {"Hromadný príkaz na úhradu", "Na ťarchu účtu číslo:", "Zúčtujte celkom:", "Splatnosť dňa:", "Por.č.",
          "v prospech účtu číslo:", "suma", "Symboly platby", "variabilný", "k.s.", "špecifický",
          "pečiatka a podpis príkazcu"};
    table["TReportHP2"] =
         {"suma", "HROMADNÝ PRÍKAZ NA ÚHRADU", "Číslo účtu platiteľa", "Kód banky", "Celková suma",
          "Dátum splatnosti", "Mena", "Číslo účtu príjemcu", "Suma", "Symboly platieb", "Variabilný", "Konštantný",
          "Špecifický", "Konštantný symbol", "Banke .............................................",
          "Pobočke .............................................", "Pečiatka, podpis", "Miesto a dátum vystavenia"};
    table["TReportPR2007"] =
         {"Rok", "Dátum", "Suma", "Odvedené", "Celková vyplatená suma daňového bonusu",
          "Suma daňového bonusu vyplatená z úhrnu zrazených preddavkov na daň a dane",
          "Suma daňového bonusu vyplatená z prostriedkov zamestnávateľa",
          "Vyhlasujem, že všetky údaje uvedené v tomto prehľade sú správne a úplné.", "Vyhotovil (meno a podpis)",
          "Telefón", "Podpis a odtlačok pečiatky zamestnávateľa, ktorý je platiteľom dane",
          "Zrazené preddavky na daň zo zúčtovaných a vyplatených zdaniteľných miezd (vrátane príjmov zo sociálneho fondu) v peňažnej aj v nepeňažnej forme za mesiac",
          "Zrazené daňové nedoplatky (+) a vrátené daňové preplatky (-) z RZ za predchádzajúce zdaňovacie obdobie",
          "Daňové nedoplatky (+) a daňové preplatky (-) za predchádzajúce zdaňovacie obdobia podľa § 40 zákona",
          "Úhrn riadkov 1 až 3 (r.1 ± r.2 ± r3)",
          "Priznaná a vyplatená suma daňového bonusu (-) a vybratá suma daňového bonusu (+), o ktorú sa znižuje (zvyšuje) úhrnná suma preddavkov na daň a dane (vrátane vyplateného a vybratého daňového bonusu z RZ alebo vykonaných opráv)",
          "Odvodová povinnosť - preddavky na daň (r. 4 ± r. 5)",
          "Odvedené (posledný dátum odvodu podľa účtovníctva zamestnávateľa, ktorý je platiteľom dane)",
          "Daň vybraná zrážkou [§ 43 ods. 3 písm. j) zákona] v mesiaci",
          "Priznaná a vyplatená suma daňového bonusu (-), o ktorú sa znižuje úhrnná suma dane vybranej zrážkou, o ktorú nebola znížená suma z r. 4",
          "Odvodová povinnosť - daň vybraná zrážkou (r. 8 - r. 9)", "Suma rozdielu daňového bonusu", "DIČ",
          "Kalendárny mesiac"};
    table["TReportPZ2"] =
         {"podľa zákona č. 366/1999 Z. z. o daniach z príjmov v znení neskorších predpisov (ďalej len",
          "P O T V R D E N I E", "Meno a priezvisko daňovníka:", "Rodné číslo :", "Adresa trvalého pobytu:", "PSČ:",
          "Úhrn zúčtovaných a vyplatených príjmov", "Zúčtované v mesiacoch (uveďte ich číselné označenie)",
          "b) zaplatené príspevky na doplnkové dôchodkové poistenie", "1. uplatnené", "2. neuplatnené",
          "c) úhrn a) + b) bod 1", "Čiastkový základ dane", "[r. 01 - r. 03 c) ]",
          "Úhrn zrazených preddavkov na daň", "a) na daňovníka", "DIČ platiteľa dane:", "Vypracoval:", "Dňa:",
          "Číslo telefónu:",
          "o zúčtovaných a vyplatených príjmoch fyzických osôb zo závislej činnosti a o funkčných",
          "požitkoch, o zrazených preddavkoch na daň z týchto príjmov a o nedoplatku dane z",
          "nepeňažných príjmov, ktoré sú samostatným základom na zdanenie osobitnou sadzbou dane",
          "za obdobie (kalendárny rok):", "zo závislej činnosti a funkčných", "a) povinné poistné",
          "§ 6 ods. 12 zákona", "Úhrn nepeňažných príjmov podľa § 6 ods. 4 a 5 zákona, z ktorých nebolo možné",
          "podľa § 41 ods. 3 písm. a) zákona zrážku dane vykonať",
          "Nepeňažné príjmy uvedené v r. 06 boli vyplatené, poukázané, pripísané",
          "daňovníkovi k dobru v mesiacoch (uveďte číselné označenie)", "Nedoplatok dane z", "príjmov z r. 06",
          "Zníženie základu dane podľa § 12 zákona", "(uveďte číselné označenie mesiacov a úhrnnú sumu v Sk)",
          "b) na vyživované deti - ťažké zdravotné postihnutie , meno, priezvisko, narodený (á)",
          "d) poberateľ čiastočného invalidného dôchodku", "e) poberateľ invalidného dôchodku",
          "- invalidný (čiastočne inavlidný) držiteľ preukazu ŤZP", "Meno a adresa platiteľa dane:",
          "Podpis a odtlačok", "pečiatky platiteľa dane", "ŤZP"};
    table["TReportPZ2005"] =
         {"o zúčtovaných a vyplatených príjmoch fyzickej osoby zo závislej činnosti, o zrazených",
          "preddavkoch na daň z týchto príjmov a o priznanom a vyplatenom daňovom bonuse na",
          "Meno a priezvisko daňovníka:", "Úhrn zúčtovaných a vyplatených príjmov",
          "zo závislej činnosti (§ 5 zákona)",
          "v penažnej i v nepeňažnej forme, vrátane príjmov zo sociálneho fondu a vrátane",
          "doplatkov za minulé roky, okrem príjmov, ktoré nie sú predmetom dane a príjmov", "od dane oslobodených",
          "Poistné a príspevky (§ 5 ods. 8 zákona)", "a) na daňovníka", "Zníženie základu dane podľa § 11 zákona",
          "Zrazené a odvedené príspevky na doplnkové dôchodkové sporenie (poistenie)",
          "Označenie mesiacov, v ktorých sa na priznanie daňového bonusu zohľadnila nižšia min. mzda",
          "Potvrdenie vyplní zamestnávateľ, ktorý je platiteľom dane a v riadkoch 06 a 07 uvedie číselé označenie mesiacov a úhrnnú sumu v Sk.",
          "U cudzích štátnych príslušníkov sa uvedie dátum narodenia.",
          "V prípade uplatnenia ďaľších detí sa uvedú údaje na druhej strane tlačiva v členení podľa tabuľky.",
          "§ 2 ods. 1 písm. c) a d) zákona č. 90/1996 Z. z. o minimálnej mzde v znení neskorších predpisov."};
    table["TReportPZ2006"] =
         {"P O T V R D E N I E",
          "o príjmoch fyzickej osoby zo závislej činnosti, o preddavkoch na daň, o dani vybranej zrážkou z týchto",
          "Titul, meno a priezvisko daňovníka:", "Rodné číslo :", "Adresa trvalého pobytu:", "PSČ:",
          "Úhrn zúčtovaných a vyplatených príjmov", "zo závislej činnosti (§ 5 zákona)",
          "Zúčtované a vyplatené za mesiace (uvedie sa ich číselné označenie)",
          "Poistné a príspevky (§ 5 ods. 8 zákona)", "z toho poistné na verejné zdravotné poistenie",
          "Čiastkový základ dane", "(r. 01 - r. 03)", "Úhrn preddavkov", "na daň zrazených podľa § 35 zákona",
          "(bez uplatnenia daňového bonusu)", "Nezdaniteľná časť na daňovníka", "kal. mesiace", "suma",
          "Priznaný a vyplatený daňový bonus podľa § 33 zákona", "- meno, priezvisko dieťaťa, narodený (á)",
          "Spolu 07", "Zrazené príspevky na doplnkové dôch. sporenie (poistenie) [§ 11 ods. 1 písm. c) zákona]",
          "Príspevky na doplnkové dôch. sporenie (poistenie) [§ 11 ods. 1 písm. c) zákona",
          "platené zamestnávateľom za zamestnanca [§ 19 ods. 3 písm. l) zákona] - zahrnuté v r. 01",
          "Označenie mesiacov, v ktorých sa na priznanie daňového bonusu zohľadnila nižšia min. mzda",
          "Daň vyberaná zrážkou podľa § 43 ods. 3 písm. j) zákona", "zo závislej činnosti [§ 5 ods. 1 písm. a) až",
          "§ 43 zákona", "Poistné a príspevky (§ 5 ods. 8 zákona) z príjmov z r. 12 celkom", "Úhrnná suma dane,",
          "ktorá bola z príjmov z r. 12 vybraná zrážkou podľa 43 zákona", "Vypracoval:", "Dňa:", "Číslo telefónu:",
          "DIČ, meno a adresa zamestnávateľa, ktorý je platiteľom dane:", "zamestnávateľa, ktorý je",
          "platiteľom dane", "DIČ:"};
    table["TReportPZ3"] =
         {"podľa zákona č. 595/2003 Z. z. o dani z príjmov (ďalej len", "P O T V R D E N I E",
          "o zúčtovaných a vyplatených príjmoch fyzických osôb zo závislej činnosti, o zrazených",
          "preddavkoch na daň z týchto príjmov a o priznanom a vyplatenom daňovom bonuse na",
          "Meno a priezvisko daňovníka:", "Rodné číslo :", "Adresa trvalého pobytu:", "PSČ:",
          "Úhrn zúčtovaných a vyplatených príjmov", "zo závislej činnosti (§ 5 zákona)",
          "Zúčtované v mesiacoch (uveďte ich číselné označenie)", "a) (povinné) poistné a príspevky",
          "§ 5 ods. 8 zákona", "b) zaplatené príspevky na doplnkové dôchodkové poistenie", "1. uplatnené",
          "2. neuplatnené", "c) úhrn a) + b) bod 1", "Čiastkový základ dane", "[r. 01 - r. 03 c) ]",
          "Úhrn zrazených preddavkov na daň", "bez uplatnenia daň. bonusu", "a) na daňovníka",
          "Zníženie základu dane podľa § 11 zákona", "Priznaný a vyplatený daňový bonus podľa § 33 zákona",
          "- meno, priezvisko dieťaťa, narodený (á)", "DIČ platiteľa dane:",
          "Meno a adresa zamestnávateľa, ktorý je platiteľom dane:", "Vypracoval:", "Dňa:", "Číslo telefónu:",
          "za obdobie (kalendárny rok):", "Podpis a odtlačok"};
    table["TReportRZ3"] =
         {"ROČNÉ ZÚČTOVANIE PREDDAVKOV NA DAŇ", "Z PRÍJMOV ZO ZÁVISLEJ ČINNOSTI A Z FUNKČNÝCH", "POŽITKOV ZA ROK",
          "Úhrn a) + b)", "Úhrn zrazených preddavkov", "DIČ platiteľa dane:",
          "Meno a adresa platiteľa, ktorý ročné zúčtovanie vykonal.", "Ročné zúčtovanie vykonal", "Dňa",
          "Podpis a odtlačok", "pečiatky platiteľa"};
    table["TReportRZ4"] =
         {"ROČNÉ ZÚČTOVANIE PREDDAVKOV NA DAŇ", "Z PRÍJMOV FYZICKÝCH OSÔB ZO ZÁVISLEJ ČINNOSTI A Z FUNKČNÝCH",
          "POŽITKOV ZA ROK", "Meno a priezvisko daňovníka:", "Rodné číslo :", "Adresa trvalého pobytu:", "PSČ:",
          "Základ dane", "a) na daňovníka", "b) na vyživované dieťa (deti)", "c) na manželku (manžela)",
          "Spolu (r. 02 až r. 07)", "Úhrn zrazených preddavkov na daň",
          "Nedoplatok dane z nepeňažných príjmov uvedených v r.13",
          "Úhrn zúčtovaných a vyplatených príjmov, z ktorých bola vybraná daň osobitnou sadzbou",
          "DIČ platiteľa dane:", "Meno a adresa platiteľa, ktorý ročné zúčtovanie vykonal.",
          "Ročné zúčtovanie vykonal", "Dňa", "Podpis a odtlačok", "pečiatky platiteľa dane",
          "Poznámka: Tlačivo slúži pre daňovníka aj ako doklad podľa § 45 ods. 4 zákona."};
    table["TReportRZ_2004"] =
         {"ROČNÉ ZÚČTOVANIE PREDDAVKOV NA DAŇ", "Z PRÍJMOV FYZICKÝCH OSÔB ZO ZÁVISLEJ ČINNOSTI A DAŇOVÝ BONUS",
          "ZA ROK", "Meno a priezvisko zamestnanca :", "Rodné číslo :", "Adresa trvalého pobytu:", "PSČ:",
          "I. časť", "a) poistné a príspevky (§ 5 ods. 8 zákona)", "a) na daňovníka", "b) na manželku (manžela)",
          "Zdaniteľná mzda", "Nárok na daňový bonus", "Daňový bonus na vyplatenie", "Daňový bonus na vybratie",
          "Úhrn preddavkov na daň", "Daň na úhradu - nedoplatok dane",
          "Preplatok dane - rozdiel v prospech zamestnanca", "II. časť",
          "Nedoplatok z ročného zúčtovania neupravený o daňový bonus (r. 04 - r. 09 > 0)",
          "Preplatok z ročného zúčtovania neupravený o daňový bonus (r. 04 - r. 09 < 0)",
          "Údaje o zamestnávateľovi, ktorý je platiteľom dane, ktorý toto ročné zúčtovanie vykonal:", "DIČ:", "Tel:",
          "Obchodné meno a adresa", "Ročné zúčtovanie vykonal", "Dňa", "Podpis a odtlačok",
          "pečiatky zamestnávateľa,", "ktorý je platiteľom dane",
          "Poznámka: Tlačivo slúži pre zamestnanca aj ako doklad na účely podľa § 39 ods. 5 a 6 zákona."};
    table["TReportRZ_2004B"] =
         {"I. časť", "II. časť", "Dňa", "Podpis a odtlačok", "pečiatky zamestnávateľa,", "ktorý je platiteľom dane",
          "III. časť", "Vyplní na žiadosť zamestnanca",
          "podáva za toto zdaňovacie obdobie daňové priznanie (§ 39 ods. 6 zákona).",
          "Na základe žiadosti zamestnanca, doručenej dňa ......................., zamestnávateľ, ktorý je",
          "platiteľom dane, týmto doplňuje doklad o vykonanom ročnom zúčtovaní za rok", "takto:", "V sume (Sk)",
          "Zostatok", "Zamestnancovi (meno a priezvisko)", "zrazené", "v úhrne (z r.10)", "- daňový bonus (z r. 08)",
          "- nedoplatok (z r. 12)", "vrátené", "v úhrne (z r.11)", "- daňový bonus (z r. 07)",
          "- preplatok (z r. 13)", "Dňa:"};
    table["TReportRZ_2005"] =
         {"ROČNÉ ZÚČTOVANIE PREDDAVKOV NA DAŇ", "Z PRÍJMOV FYZICKEJ OSOBY ZO ZÁVISLEJ ČINNOSTI A DAŇOVÝ BONUS",
          "ZA ROK", "Meno a priezvisko zamestnanca :", "Rodné číslo", "Adresa trvalého pobytu:", "PSČ:",
          "I. časť", "Poistné a príspevky (§ 5 ods. 8 zákona)", "Základ dane", "a) na daňovníka",
          "b) na manželku (manžela)",
          "c) zaplatené a uplatnené príspevky na doplnkové dôchodkové sporenie (poistenie)",
          "d) zaplatená a uplatnená suma fin. prostriedkov na účelové sporenie",
          "e) zaplatená a uplatnená suma fin. prostriedkov na životné poistenie",
          "Spolu c) + d) + e) = max. 12 000 Sk", "Spolu a) + b) + f)", "Zdaniteľná mzda", "Nárok na daňový bonus",
          "Daňový bonus priznaný a vyplatený", "Daňový bonus na vyplatenie", "Daňový bonus na vybratie",
          "Úhrn preddavkov na daň", "Daň na úhradu - nedoplatok dane",
          "Preplatok dane - rozdiel v prospech zamestnanca", "II. časť",
          "Nedoplatok z ročného zúčtovania neupravený o daňový bonus (r. 04 - r. 09 > 0)",
          "Preplatok z ročného zúčtovania neupravený o daňový bonus (r. 04 - r. 09 < 0)",
          "Údaje o zamestnávateľovi, ktorý je platiteľom dane, ktorý toto ročné zúčtovanie vykonal:", "DIČ:", "Tel:",
          "Obchodné meno a adresa", "Ročné zúčtovanie vykonal", "Dňa", "Podpis a odtlačok",
          "pečiatky zamestnávateľa,", "ktorý je platiteľom dane",
          "U cudzích štátnych príslušníkov sa uvedie dátum narodenia.",
          "Poznámka: Tlačivo slúži pre zamestnanca aj ako doklad na účely podľa § 39 ods. 5 a 6 zákona."};
    table["TReportVD"] =
         {"Vrátené preplatky na dani z ročného zúčtovania za predchádzajúce zdaňovacie obdobie",
          "Osobitná sadzba dane podľa § 36 zákona o daniach z príjmov",
          "Úhrn zrazených preddavkov na daň zo zúčtovaných a vyplatených miezd vrátane nepeňažného plnenia za celé zdaňovacie obdobie",
          "Úhrn zrazených nedoplatkov na dani z ročného zúčtovania za predchádzajúce zdaňovacie obdobie", "zrazené",
          "Na preddavkoch na daň a na dani malo byť za zdaňovacie obdobie odvedené r. 7 + r. 9 ( časť I. )",
          "Časť I. - Vyúčtovanie dane", "Časť II. - Výpočet odvodovej povinnosti"};
    table["TReportVD2"] =
         {"Zrazené", "Telefón:", "Dňa:", "Rodné číslo", "Priezvisko a meno", "Trvalý pobyt", "Úhrn príjmov",
          "Základ dane", "Vyplňte len za zamestnancov, ktorým ste vykonali ročné zúčtovanie preddavkov",
          "Vypracoval (a) :", "Podpis a odtlačok pečiatky platiteľa dane :", "MF SR č. 20 629/2001-72"};
    table["TReportVD2005A"] =
         {"Časť I. - Vyúčtovanie dane", "Časť II. - Výpočet odvodovej povinnosti",
          "Zúčtované a vyplatené zdaniteľné príjmy zo závislej činnosti, vrátane zdaniteľných príjmov zo sociálneho fondu v peňažnej aj v nepeňažnej forme za zdaňovacie obdobie, za ktoré sa hlásenie podáva",
          "Úhrnné údaje",
          "z podaných prehľadov o zrazených a odvedených preddavkoch na daň z príjmov zo závislej činnosti ( 5 zákona)",
          "a o daňovom bonuse za celé zdaňovacie obdobie, za ktoré sa hlásenie podáva",
          "Zrazené preddavky na daň zo zúčtovaných a vyplatených zdaniteľných miezd (vrátane príjmov zo sociálneho fondu) v peňažnej aj v nepeňažnej forme za celé zdaňovacie obdobie",
          "Zrazené nedoplatky na dani z ročného zúčtovania za predchádzajúce zdaňovacie obdobie",
          "Vrátené preplatky na dani z ročného zúčtovania za predchádzajúce zdaňovacie obdobie",
          "Nedoplatky na dani (+) a preplatky na dani (-) za predchádzajúce zdaňovacie obdobia podľa § 40 zákona",
          "Úhrn riadkov 1 až 4", "(r. 1 + r. 2 - r. 3 ± r. 4)",
          "Priznaná a vyplatená suma daňového bonusu (-) a vybratá suma daňového bonusu (+), o ktorú sa znižuje (zvyšuje) úhrnná suma preddavkov na daň a dane",
          "Úhrn riadkov 5 a 6", "(r. 5 ± r. 6)", "Odvedené nedoplatky na dani z predchádzajúcich zdaňovacích období",
          "Uplatnené preplatky na dani z predchádzajúcich zdaňovacích období", "Odvodová povinnosť",
          "(r. 7 + r. 8 - r. 9)", "Odvedené", "Celková vyplatená suma daňového bonusu",
          "Suma daňového bonusu vyplatená z úhrnu zrazených preddavkov na daň a dane",
          "Suma daňového bonusu vyplatená z prostriedkov zamestnávateľa",
          "Suma vyplateného daňového bonusu vyžiadaná od miestne príslušného správcu dane na poukázanie",
          "Na preddavkoch na daň a na dani malo byť za zdaňovacie obdobie odvedené r. 10 (časť I.)",
          "Skutočne odvedené preddavky na daň a daň za zdaňovacie obdobie r. 11 (časť I.)", "Preplatok (-)",
          "rozdiel r. 1 a r. 2 < 0", "Nedoplatok (+)", "rozdiel r. 1 a r. 2 > 0",
          "Počet zamestnancov uvedených v časti III.", "Z toho zamestnanci, ktorým bol vyplatený daňový bonus",
          "Počet strán časti III.", "DIČ", "za rok", "(v celých Sk)"};
    table["TReportVD2005B"] =
         {"Časť III. - Úhrn príjmov poskytnutých jednotlivým zamestnancom v peňažnej aj v nepeňažnej forme za zdaňovacie obdobie, za ktoré sa hlásenie podáva, úhrn zrazených preddavkov na daň z týchto príjmov a vyplatený daňový bonus",
          "--X--", "-X-", "Strana č.", "DIČ", "za rok", "Rodné číslo", "Dátum narodenia", "Priezvisko", "Meno",
          "Trv.", "pobyt", "Ulica", "Číslo, PSČ", "Obec", "Štát", "Úhrn príjmov", "(v Sk)", "Zúčtované",
          "v mesiacoch", "Základ dane", "v Sk", "Zrazené preddavky", "na daň (v Sk)", "Celková suma vypla-",
          "teného daň. bonusu", "Počet", "detí"};
    table["TReportZML"] =
         {"(ďalej pracovník).", "nar.", "Zamestnávateľ", "1. Pracovník nastúpi do práce dňa",
          "2. Pracovný pomer je dohodnutý na dobu", "3. So skúšobnou dobou", "6. Ďalšie dohodnuté podmienky",
          "PRACOVNÁ ZMLUVA"};
    table["TReportZML2"] =
         {"Zamestnanec", "(ďalej pracovník).", "nar.", "Zamestnávateľ",
          "2. Zamestnanec bude vykonávať (uviesť druh práce)",
          "3. Miesto výkonu práce (uviesť konkrétne pracovisko)", "4. Pracovný pomer je dohodnutý na dobu",
          "5. Mzdové podmienky a výplatné termíny", "6. Ustanovený týždenný pracovný čas u zamestnávateľa je",
          "7. Zamestnancovi patrí dovolenka za kalendárny rok vo výmere",
          "8. Zamestnávateľ a zamestnanec sa dohodli na skúšobnej lehote v trvaní", "10. Ďalšie dohodnuté podmienky"};
}

} // namespace tarix::filings::fixtures
