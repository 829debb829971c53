/*
 * Fills the payroll part of the caption table that printedCaptions() builds once into a
 * function-local static. Each statement keys one layout name to the list of fixed texts its
 * printed page is expected to carry. The function only writes into the map it is handed and keeps
 * no state of its own. printedCaptions() calls it before the statements and tax adders, so if one
 * of those later wrote a key also written here, that key would end with their list. The rows are
 * independent of each other, except that TReportFZ1A is copied from TReportFZ1 and so must come
 * after it.
 */
#pragma once
// The payroll month's printouts: payslip, lists, recapitulations, absence records, agreement forms, the yearly wage sheet, the tax certificate and settlement of the old layouts, and the social, health, employment-fund and liability-insurance statements.
// One row a layout: see printed_captions.h.
#include <QString>
#include <QStringList>
#include <map>

namespace tarix::filings::fixtures {

// Writes through operator[], which inserts an empty QStringList for a new key and then assigns
// over it, so a key already in the passed map is replaced, not merged. The 25 keys written here
// are all distinct, so no row in this function overwrites another. std::map orders by QString's
// operator<, so iterating the finished table visits layouts by key, not in the order they are
// added here.
inline void addPayrollCaptions(std::map<QString, QStringList> &table)
{
    // Strana č. and FIRMA: recur in many rows; FIRMA: alone appears in eleven of them, from this
    // one down to TReportZL. A page showing only those captions cannot tell which layout printed
    // it, so the title caption is what marks this row as its own.
    table["TReportDOV"] =
         {"PREHĽAD DOVOLENIEK KU KONCU MESIACA", "VÝKAZ:", "Strana č.", "FIRMA:", "P.č.", "Os.č.",
          "Meno a priezvisko", "Nárok z min. rokov", "Nárok za akt. rok", "Nárok spolu", "Čerpaná",
          "Zostáva z min.rokov", "Zostáva spolu"};
    // TReportDPC and TReportDVP share word for word the ten party captions from Zamestnávateľ
    // through the § 232 line, point 5 and both signature captions. They differ in the title, the
    // agreement line and numbered points 1 to 4 and 6.
    table["TReportDPC"] =
         {"DOHODA O PRACOVNEJ ČINNOSTI", "Zamestnávateľ", "so sídlom v", "a pracovník", "narod.", "rodinný stav",
          "zamestnanie", "trvalý pobyt", "občiansky preukaz evid. čís.", "rodné číslo",
          "uzavierajú podľa § 232 a nasl. Zákonníka práce túto", "dohodu o pracovnej činnosti:",
          "1. Dojednaná práca (druh práce):", "2. Dojednaný rozsah týždenného pracovného času :",
          "3. Dohoda sa uzaviera na dobu", "4. Pracovník bude vykonávať práce", "5. Dojednaná odmena:",
          "6. Odmena za vykonanú prácu je splatná:", "podpis pracovníka", "pečiatka a podpis zamestnávateľa"};
    // The agreement line spaces out every letter and puts three spaces between words. With
    // whitespace collapsed as printed_captions.h describes, it reads d o h o d u o v y k o n a n í
    // p r á c e :, so a page that prints the words unspaced does not match it.
    table["TReportDVP"] =
         {"DOHODA O VYKONANÍ PRÁCE", "Zamestnávateľ", "so sídlom v", "a pracovník", "narod.", "rodinný stav",
          "zamestnanie", "trvalý pobyt", "občiansky preukaz evid. čís.", "rodné číslo",
          "uzavierajú podľa § 232 a nasl. Zákonníka práce túto", "d o h o d u   o   v y k o n a n í   p r á c e :",
          "1. Dojednaná pracovná úloha:", "2. Dojednaný rozsah práce (pracovnej úlohy)",
          "3. Pracovná úloha bude vykonaná do ", "4. Pracovník vykoná pracovnú úlohu", "5. Dojednaná odmena:",
          "6. Odmena za vykonanie pracovnej úlohy je splatná:", "podpis pracovníka",
          "pečiatka a podpis zamestnávateľa"};
    // Uses Os. čís. where TReportDOV uses Os.č. for the same field. Each row keeps the
    // abbreviation its own form prints, so rows cannot share captions just because the captions
    // label the same data.
    table["TReportEN"] =
         {"EVIDENCIA NEPRÍTOMNOSTI ZA", "Strana č.", "FIRMA:", "Os. čís.", "Meno a priezvisko", "Začiatok neprít.",
          "Koniec neprít.", "Typ neprít.", "Poč. prac.d.", "Poč. kal.d.", "Dôvod neprítomnosti"};
    // FZ1A carries FZ1's captions word for word.
    table["TReportFZ1"] =
         {"Prísp  (NÚP)  1-12", "MESAČNÝ VÝKAZ O ODVODE PRÍSPEVKU NA POISTENIE V NEZAMESTNANOSTI",
          "A PRÍSPEVKU DO GARANČNÉHO FONDU", "za mesiac", "Okresný úrad práce",
          "Účet, na ktorý odvádzateľ odvádza príspevky", "Odvádzateľ príspevkov (zamestnávateľ)", "IČO",
          "Názov a adresa", "Číslo variabilného symbolu *", "Číslo účtu v peňažnom ústave", "OKEČ**",
          "Deň splatnosti príspevkov", "I. ODDIEL", "1. POČET PLATITEĽOV PRÍSPEVKU",
          "NA POISTENIE V NEZAMESTNANOSTI   ***", "osôb", "z toho", "- 1.1. občanov so ZPS ****",
          "- 1.2. občanov so ZPS s ŤZP *****", "2. ÚHRN VYMERIAVACÍCH ZÁKLADOV (zamestnancov)", "Sk", "3. PRÍSPEVOK",
          "NA POISTENIE", "V NEZAMESTNANOSTI", "3.1. platený zamestnávateľom", "3.2. platený zamestnávateľom",
          "3.3. platený zamestnancom", "4. ÚHRN (3.1. + 3.2. + 3.3.)", "5. PRÍSPEVOK DO", "GARANČNÉHO FONDU",
          "5.1. platený zamestnávateľom", "5.2. platený zamestnávateľom",
          "6. UHRADENÉ PRÍSPEVKY SPOLU (4. + 5.1. + 5.2. )", "Predložený dňa:", "(vyplní OÚP)", "Výkaz zostavil",
          "Meno, podpis", "Telefónne číslo", "Odtlačok pečiatky a podpis oprávneného zástupcu"};
    // Must stay after the TReportFZ1 assignment. If it ran earlier, table["TReportFZ1"] would
    // insert an empty list, FZ1A would copy that empty list, and the later FZ1 assignment would
    // not reach it, leaving FZ1A with nothing to check.
    table["TReportFZ1A"] = table["TReportFZ1"];
    // Writes its section heading as II.ODDIEL with no space, while TReportFZ1 has I. ODDIEL. The
    // difference lies in the dot and the space after it, so whitespace collapsing cannot make one
    // form of the heading match the other.
    table["TReportFZ2"] =
         {"II.ODDIEL", "HROMADNÉ OZNÁMENIE O PLATITEĽOCH PRÍSPEVKU NA POISTENIE V NEZAMESTNANOSTI",
          "(ZAMESTNANCOCH)", "Odvádzateľ príspevku (zamestnávateľ)", "Číslo variabilného symbolu",
          "(toto číslo sa uvádza tiež na príkaze na úhr.)", "Názov", "Za mesiac", "List č.", "Počet listov",
          "Kód zmeny", "Rodné číslo zamestnanca", "Vymeriavací základ", "Typ", "Úväzok", "Dochádzka", "Dátum zmeny"};
    // The spaced title collapses to M z d o v ý l i s t. Dôchod- kové. is a single caption that
    // keeps its hyphen, inner space and final period, so the page text must carry the hyphen and
    // period as well.
    table["TReportML"] =
         {"M z d o v ý    l i s t", "FIRMA:", "Rok:", "EV.ČÍSLO:", "Meno a priezvisko", "Rodné", "Dátum nar.",
          "Stav", "Rodné číslo", "Miesto nar.", "Trvalé bydlisko", "Prechodné bydlisko", "Dátum vzniku prac.pomeru",
          "Ukončenie prac.pomeru", "Vzdialenosť do práce v km", "Zdrav.poisťovňa", "Poznámka", "VÝPOČET MZDY",
          "POISTNÉ", "NEZDANITEĽNÉ POLOŽKY  ODVODY DANE", "OSLOBODENÉ OD DANE", "ZRÁŽKY", "MZDA", "Dni", "Hodiny",
          "Základná mzda", "Ostatné príjmy", "Mzdové príplatky", "Prémie a odmeny", "Náhrady sviatky",
          "Náhrady dovolenky", "Dni sviatky", "Dni dovol.", "Náhrady mzdy", "Sociálny fond", "Dohody o vyk.práce",
          "Dohody o prac.činn.", "Hrubá mzda", "Základ ZP", "Základ DP,NP", "Základ FZ", "Zdravotné", "Nemoc.",
          "Poistné spolu", "Dôchod- kové.", "Do fondu zam.", "Dopln. dôch.poist.", "Čiast.zákl. dane",
          "Nezdanit. minimum", "Vyživ. deti", "Iné odpočty", "Ročné zúčt.dane", "Mesačný preddav.", "Zrazená daň",
          "Materský príspevok", "Prídavky na deti", "Dávky nem.poist.", "Doplatky", "Pôžičky", "Sporenie",
          "Odborársky príspevok", "Iné zrážky", "Stravné", "Poisťovňa", "Preddavok", "Celkom", "Spolu",
          "Nezaopatrené deti, na ktoré si osoba uplatnila odpočet:", "Dátum narodenia", "Spracované",
          "Generované programom TARIX"};
    // Shares the spaced-title style and many personal-data captions with TReportML. It lists
    // Názov: where TReportML has FIRMA:, and EV.ČÍSLO without the colon TReportML gives it; each
    // row follows its own layout.
    table["TReportML2"] =
         {"E v i d e n c i a    n e p r í t o m n o s t i", "Názov:", "Rok:", "EV.ČÍSLO", "Meno a priezvisko",
          "Rodné", "Dátum nar.", "Stav", "Rodné číslo", "Trvalé bydlisko", "Kontaktná adresa",
          "Dátum vzniku prac.pomeru", "Ukončenie prac.pomeru", "Obdobie, počet dní", "Poznámka", "Dôvod prerušenia",
          "Spolu dní"};
    // Several captions pad with runs of spaces before the dash. For example, NP (nemocenské
    // poistenie)    - 1.zamestnanci/2.zamestnávateľ collapses to NP (nemocenské poistenie) -
    // 1.zamestnanci/2.zamestnávateľ, so the page does not need to reproduce the column alignment.
    table["TReportNZ"] =
         {"VÝKAZ:", "REKAPITULÁCIA NÁKLADOV ZA", "FIRMA:",
          "Poistné do zdrav.poisťovne č.25 - 1.zamestnanci/2.zamestnávateľ",
          "Poistné do zdrav.poisťovne č.25 - spolu", "Poistné do zdrav.poisťovní - 1.zamestnanci/2.zamestnávateľ",
          "Poistné do zdrav.poisťovní - spolu", "NP (nemocenské poistenie)    - 1.zamestnanci/2.zamestnávateľ",
          "SP (starobné poistenie)      - 1.zamestnanci/2.zamestnávateľ",
          "IP (invalidné poistenie)     - 1.zamestnanci/2.zamestnávateľ",
          "PvN(poist. v nezamestnanosti)- 1.zamestnanci/2.zamestnávateľ",
          "1.UP (úrazové poistenie) / 2.GP (garančné poistenie)", "PdRF(poistenie do rezervného fondu",
          "Poistné do soc.poisťovne - 1.zamestnanci/2.zamestnávateľ", "Poistné do soc.poisťovne - spolu",
          "Poistné - zamestnanci", "Poistné - zamestnávateľ", "Poistné - spolu",
          "Daňový úrad - 1.preddavky dane / 2.zrážková daň",
          "Daňový úrad - 1.nedoplatky dane z RZ / 2.preplatky dane z RZ",
          "Daňový úrad - celková suma vyplateného bonusu", "Daňový úrad - preddavky + RZ - bonusy",
          "Daňový úrad - zrážky - bonusy", "Daňový úrad - odvod dane spolu", "Výplata - zálohy",
          "Výplata - 1.v hotovosti/2.bezhotovostne", "Výplata - zrážky", "Výplata - spolu",
          "Sociálna poisťovňa 1.Poistné/2.Dávky NP", "Sociálna poisťovňa - výsledná suma odvodu", "Hrubý príjem",
          "Hrubý príjem - zdanený osob.sadzbou dane", "Základ pre výpočet odvodu do sociálneho fondu",
          "Odvod do sociálneho fondu", "Ročné zúčtovanie zdrav. poistenia 1.Preplatok/2.Nedoplatok",
          "DDP č.1 - 1.zamestnanci/2.zamestnávateľ", "DDP č.1 - spolu"};
    // Rodné  číslo carries two spaces; once collapsed, it matches a page showing Rodné číslo. Each
    // Základ and contribution heading is its own list entry, not part of a joined header line.
    table["TReportOdv"] =
         {"ROZPIS ODVODOV POISTNÉHO ZA", "Strana č.", "FIRMA:", "MENO A PRIEZVISKO", "Rodné  číslo", "Základ GP",
          "Základ NP", "Základ SP", "Základ PVN", "Základ IP", "Základ UP", "Základ RF", "Nemocenské", "Starobné",
          "V nezamest.", "Invalidné", "Úrazové", "Rezervný f.", "Garančné", "Zamestnanec", "Zamestnávateľ", "SPOLU"};
    // Kalendárny štvrťrok ......................... rok ................... is one caption that
    // includes its dot leaders. Dots are not whitespace, so collapsing leaves them untouched and
    // the page must carry the same number of dots. Sk, ‰, bod 2 x bod 3 and 1000 are listed as
    // separate short captions.
    table["TReportPOI"] =
         {"SLOVENSKÁ POISŤOVŇA, a.s.", "V Ý K A Z",
          "zákonného poistenia zodpovednosti organizácie za škodu v zmysle",
          "§ 205 d) Zákonníka práce, vyhlášky Ministerstva financií SR č. 280 / 1993 Z. z.",
          "Kalendárny štvrťrok ......................... rok ...................", "Poistený", "Adresa: ulica",
          "mesto", "PSČ", "Identifikačné číslo", "Druh činnosti (OKEČ - kód)", "Číslo účtu poisteného",
          "1. Počet pracovníkov", "2. Hrubé mzdy a odmeny zúčtované všetkým pracovníkom podľa údajov účtovníctva",
          "Sk", "3. Sadzba poistného podľa druhu činnosti v promile", "‰", "4. Poistné", "bod 2 x bod 3", "1000"};
    // Writes Výkaz zostavil: with a colon, where TReportFZ1 has Výkaz zostavil without one. The
    // colon makes them different strings. The single-character entries , and ‰ are kept as
    // captions of their own.
    table["TReportPOI2"] =
         {"ŠTVRŤROČNÝ VÝKAZ POISTNÉHO NA POISTENIE ZODPOVEDNOSTI ZAMESTNÁVATEĽA ZA ŠKODU",
          "PRI PRACOVNOM ÚRAZE A PRI CHOROBE Z POVOLANIA", "SOCIÁLNA POISŤOVŇA", "Číslo pobočky",
          "Výkaz poistenia zodpovednosti za škodu za", "štvrťrok", "Počet príloh", "Výkaz :   riadny", "opravný",
          "Adresa pobočky", "Sociálna poisťovňa, pobočka", "Ulica", "PSČ MESTO",
          "Číslo účtu, na ktorý zamestnávateľ odvádza poistné na poistenie zodpovednosti za škodu", "70 Sk", "2 %",
          "100 Sk", "Zamestnávateľ", "Názov", "Číslo", "PSČ", "Obec", "Číslo účtu", "Názov peňažného ústavu",
          "Sídlo peňažného ústavu", "Identifikačné číslo organizácie (IČO) / rodné číslo",
          "(uvádza sa tiež na príkaze na úhradu)", "Odvetvová klasifikácia ekonomickej činnosti (OKEČ)",
          "Dátum splatnosti (1)", "Počet zamestnancov", "Vymeriavací základ",
          "Sadzba poistného vzťahujúca sa na činnosť s najvyššou sadzbou poistného", ",", "‰",
          "Odvod poistného za poistenie zodpovednosti zamestnávateľa za škodu", "Poistné (2)", "Zvýšené poistné (2)",
          "Poistné spolu", "Výkaz zostavil:", "Predložený dňa:", "Číslo telefónu:",
          "Odtlačok pečiatky zamestnávateľa a podpis oprávnenej osoby"};
    // The long sentence about kinds of employment, with its *) markers, is a single caption. If
    // the page wraps it across lines, the line break is whitespace and collapses like any space,
    // as the header describes.
    table["TReportPP"] =
         {"POTVRDENIE O PRÍJME V ROKU", "Zamestnanec", "nar.", "je v pracovnom pomere ako stály zamestnanec *),",
          "sezónny zamestnanec *), zamestnanec na nepravidelnú výpomoc *), alebo zamestnanec na základe dohody o pracovnej činnosti.",
          "V rozhodujúcom období boli jeho peňažné príjmy pre zistenie započítateľného zárobku:", "Mesiac",
          "Počet odprac. dní/hod.", "ospravedl. dní/hod.", "neospravedl. dní/hod.", "Príjem", "prémie, odmeny",
          "mzda za nadčas", "prípl. za nadčas", "Z toho náhrada mzdy za dov. na zot.", "plat. sviatky",
          "ost.prek. v práci", "Spolu", "*) nehodiace sa prečiarknite"};
    // Legal references and row arithmetic such as (r.1 - r.3) are kept verbatim, including the
    // space inside ( § 6 ods. 12 písm. a). Collapsing shrinks such spaces but does not remove
    // them, so the page must also show a space after the opening parenthesis.
    table["TReportPZ"] =
         {"P o t v r d e n i e", "za zdaňovacie obdobie (kalendárny rok)",
          "Úhrn zúčtovaných a vyplatených príjmov zo závislej činnosti a funkčných",
          "požitkov a doplatkov za minulé roky (vrátane nepeňažných príjmov)",
          "Zúčtovanie v mesiacoch (ich číselné označenie)",
          "Z toho podľa zákona o daniach z príjmov č. 366/1999 Z. z.",
          "poistné a príspevky do fondov ( § 6 ods. 12 písm. a)",
          "príspevky na doplnkové dôchodkové poistenie ( § 6 ods. 12 písm. b)", "iné:",
          "Čiastkový základ dane (r.1 - r.3)", "Zrazený preddavok na daň v úhrnnej výške",
          "Deti uplatnené ako vyživované osoby pre zrážku preddavkov na daň", "Kalend.mesiac od - do",
          "Meno a priezvisko - rodné číslo", "Invalidita daňovníka uplatnená pre zrážku preddavkov na daň",
          "Stupeň invalidity ( poberateľ ČID, ID, držiteľ preukazu o ťažkom zdravotnom postihnutí )", "Vyhotovil:",
          "Dňa:", "Číslo telefónu:", "Meno a adresa platiteľa:", "Podpis a odtlačok pečiatky platiteľa",
          "Daň. ident. číslo platiteľa:", "Meno a priezvisko daňovníka", "rodné číslo", "adresa trvalého pobytu",
          "PSČ"};
    // f) hodnota darov venovaných obciam a právnickým      osobám na vymedzené účely has a run of
    // spaces that collapses to one. The Zdaniteľná mzda line and (riadok 1 mínus riadok 8) are
    // separate entries, each matched as its own printed piece.
    table["TReportRZ"] =
         {"Ročné zúčtovanie preddavkov na daň", "z príjmov zo závislej činnosti", "a funkčných požitkov za rok",
          "a) čiastkový základ dane u platiteľa, ktorý vykonáva zúčtovanie",
          "b] súčet čiastkových základov dane od ďalších platiteľov vyplývajúci z pripojených potvrdení",
          "Nezdaniteľné časti (§ 15 ods.1 a ods.8 zákona č.286/92 Zb. o daniach z príjmov v znení neskorších predpisov)",
          "a) základná nezdaniteľná časť", "b) na vyživované deti", "c) na manželku (manžela)",
          "d) na čiastočnú invaliditu", "e) na úplnu invaliditu (ZŤP-S)",
          "f) hodnota darov venovaných obciam a právnickým      osobám na vymedzené účely",
          "Nezdaniteľné časti základu dane spolu (riadok 2 až 7)",
          "Zdaniteľná mzda: základ dane znížený o nezdaniteľné časti)", "(riadok 1 mínus riadok 8)",
          "Zdaniteľná mzda zaokrúhlená na celé stovky Sk nadol (z riadku 9)",
          "Úhrn zrazených preddavkov na daň od všetkých platiteľov",
          "Preplatok (označený +) ak je suma v riadku 12 vyššia ako v riadku 11",
          "Nedoplatok (označený -) ak je suma v riadku 12 nižšia ako v riadku 11",
          "Ročné zúčtovanie preddavkov vykonal:", "Dňa:", "Podpis:"};
    // Shares Strana č., FIRMA:, P.č., MENO A PRIEZVISKO and SPOLU with the pay lists. The tax
    // column headings are the captions only this row carries.
    table["TReportRZ2"] =
         {"Ročné zúčtovanie preddavkov - súhrnná listina za rok", "Strana č.", "FIRMA:", "P.č.", "MENO A PRIEZVISKO",
          "RODNÉ ČÍSLO", "ZDANITEĽNÉ PRÍJMY", "ZÁKLAD DANE", "DAŇ PREPLATOK (+)", " DAŇ NEDOPLATOK (-)", "SPOLU"};
    // Rates such as 3,4 and 21,6 are listed as text with a decimal comma, so they are compared as
    // strings; 3.4 on a page would not match 3,4. The Tel. and Dňa lines keep dot leaders that
    // collapsing does not touch.
    table["TReportSP"] =
         {"Mesačný výkaz poistného", "za mesiac", "Názov a adresa zamestnávateľa", "Číslo účtu v peňažnom ústave",
          "Identifikačné číslo organizácie (IČO)", "Variabilný symbol", "Odvetvová klasifikácia",
          "ekonomickej činnosti (OKEČ)", "Deň určený na výplatu príjmov zamestnancov za príslušný kalendárny mesiac",
          "Počet zamestnancov, za ktorých sa odvádza poistné na nemocenské poistenie a dôchodkové zabezpečenie",
          "Príjmy", "Platiteľ", "Vymeriavací základ", "%", "Sk", "Nemocenské poistenie", "zamestnávateľ", "3,4",
          "1,1", "zamestnanec", "X", "1,4", "Dôchodkové zabezpečenie", "21,6", "5,3", "Poistné spolu",
          "(nemocenské poistenie a dôchodkové zabezpečenie)", "Pečiatka platiteľa a podpis oprávnenej osoby:",
          "Výkaz zostavil (meno a podpis):",
          "Tel.:  .............................,  Fax:  ...............................",
          "Dňa:  ..........................................."};
    // Each numbered section heading starts with an asterisk and four spaces. For example, *    1.
    // Základná identifikácia collapses to * 1. Základná identifikácia, so only the single space
    // after the asterisk has to appear on the page.
    table["TReportSP1"] =
         {"Mesačný výkaz poistného", "za obdobie", "*    1. Základná identifikácia", "IČZ",
          "*    2. Identifikácia zamestnávateľa", "Názov zamestnávateľa", "IČO",
          "*    3. Korešpondenčná adresa zamestnávateľa", "Ulica", "Číslo súpisné/orientačné", "Telefón", "Obec",
          "PSČ", "Fax", "Štát", "Email", "*    4. Bankový účet zamestnávateľa", "Názov banky", "Číslo účtu",
          "*    5. Súhrn poistného", "NP (nemocenské poistenie)", "SP (starobné poistenie)",
          "IP (invalidné poistenie)", "PvN (poistenie v nezamestnanosti", "UP (úrazové poistenie)",
          "GP (garančné poistenie)", "PdRF (poistenie do rezervného fondu)", "Poč. zam. pre", "- zamestnanec",
          "- zamestnávateľ", "x x x x", "Poistné spolu"};
    // DDP osoba and DDP firma, and Daň preddav., Daň zrážky and Daň bonus, are separate entries
    // even where a page may print them in one cell. With whitespace collapsed, a line break inside
    // a cell still reads as the single space written here.
    table["TReportVL"] =
         {"FIRMA:", "Výplatná listina súhrnná za", "Strana č.", "P.č.", "MENO A PRIEZVISKO", "ZAMESTNANCA",
          "Dni a hodiny", "Základná mzda", "Mzdové príplatky", "Dohody o prac.č.", "Dohody o vyk.pr.",
          "Náhrady PN 1-10", "Prémie a odmeny", "Ostatné príjmy", "Náhr. za dovolenku", "Náhrada za sviatok",
          "Iné náhrady", "Doplatky", "Príj.mimo poistné", "Ročné zúčt. ZP", "Poistné NP", "Poistné IP", "Poistné ZP",
          "Poistné SP", "Poistné PvN", "Poistné spolu", "DDP osoba", "DDP firma", "Ročné zúčt.dane", "Daň preddav.",
          "Daň zrážky", "Daň bonus", "Materský prísp.", "Prídavky na deti", "Ost.pol.zvyš. zákl. dane",
          "Dáv.nem. poist.", "Iné výplaty", "Pôžičky", "Sporenie", "Stravné", "Odborársky prísp.", "Iné zrážky",
          "Záloha", "Hrubá mzda", "Čistá mzda", "K výplate", "SPOLU"};
    // Ends with MINCOVKA: and the same eleven numeric strings, from 5000 down to 1, as TReportZL;
    // these are plain text entries like any other caption. The two rows differ in their titles and
    // in VÝPLATA against ZÁLOHA.
    table["TReportVL2"] =
         {"VÝPLATNÁ LISTINA K VÝPLATE V HOTOVOSTI ZA", "Strana č.", "FIRMA:", "P.č.", "MENO A PRIEZVISKO", "VÝPLATA",
          "PODPIS", "SPOLU", "MINCOVKA:", "5000", "1000", "500", "200", "100", "50", "20", "10", "5", "2", "1"};
    // Nedoplatok(+), preplatok(-) ročnej dane has no space before its parentheses, unlike DAŇ
    // PREPLATOK (+) in TReportRZ2. That difference is not only whitespace, so the two texts never
    // match each other.
    table["TReportVL3"] =
         {"VÝKAZ:", "REKAPITULÁCIA MIEZD ZA", "FIRMA:", "PRÍJEM", "HODINY", "SUMA", "Mzda základná",
          "Mzdové príplatky", "Odmeny", "Odm.členov štat.orgánov", "Náhr. za prac.pohotovosť", "Prémie",
          "Jednorázová mzda", "Náhr. za dovolenku", "Náhr. za sviatky", "Náhrada mzdy", "Náhrada za nepracovanie",
          "Náhrada mzdy za PN", "Príjmy mimo poistného", "Preplatok/nedoplatok zdrav.poistenia",
          "Dohody o vyk. práce", "Dohody o prac. činnosti", "Príspevok zo soc.fondu", "Odstupné",
          "HRUBÝ PRÍJEM SPOLU", "Hrubý príjem zdanený os.sadzbou", "Poistné do fondov - pre mes.zdanenie",
          "Poistné do fondov - pre ročné zdanenie", "Dopravné", "DDP zamestnanci", "DDP zamestnávateľ",
          "Zvýšenie základu dane za auto", "Ost. položky zvyšujúce základ dane", "ČIASTKOVÝ ZÁKLAD DANE",
          "Nezdaniteľné minimum", "Nezdanit.č. na deti", "Ostatné nezdaniteľné čiastky",
          "ZÁKLAD DANE - mesač.preddavok", "ZÁKLAD DANE - ročný preddavok", "ZÁKLAD DANE - zrážka dane",
          "Mesačné preddavky na daň", "Ročné preddavky na daň", "Preddavky na daň spolu", "Zrážková daň",
          "Daňový bonus na deti", "Nedoplatok(+), preplatok(-) ročnej dane", "PRÍPLATKY", "Za nadčas",
          "Za prácu v sobotu", "Za prácu v nedeľu", "Za prácu vo sviatok", "Za prácu v noci", "Škodlivé prostr.",
          "POISTNÉ", "Zdravotné", "Nemocenské", "Starobné", "Fond zamestnanosti", "Invalidné", "POISTNÉ SPOLU", "PN",
          "Ošetrovné", "Materský príspevok", "Rodičovský príspevok", "Prídavky na deti", "Iné dávky",
          "DÁVKY NP SPOLU", "DAŇ SPOLU", "Doplatky", "Príjmy oslobodené od dane", "Nemocenské dávky spolu",
          "ČISTÝ PRÍJEM", "Sporenie", "Stravné", "Poistky", "Pôžičky", "Odborársky príspevok", "Ostatné zrážky",
          "Záloha", "ZRÁŽKY SPOLU", "K VÝPLATE"};
    // Príplatky appears twice in this list. QStringList keeps duplicates, so the row holds two
    // equal entries for it. Short column words such as Dni, Suma, noc and sobota are entries in
    // their own right.
    table["TReportVP"] =
         {"POTVRDENIE O PRÍJMOCH A ZRÁŽKACH ZA OBDOBIE", "FIRMA:", "Stredisko:", "Osob.číslo:", "Rodné č.:",
          "Mzdové náležitosti", "Suma Sk", "Dohod. mesačný plat", "Počet prac.dní", "Úväzok v hodinách",
          "Kód zdrav. poisťovne", "Priemerný zárobok 1", "Čistá denná mzda", "Zvýš.dane/použ.auta",
          "Ost.položky zvyš.daň", "Čiast.základ dane", "Dopravné", "Osoba", "Deti", "Iné nezd.čiastky",
          "Základ dane - mes. s.", "Základ dane - ročná s.", "Základ dane - zrážky", "Základ zdrav.poist.",
          "Základ nemoc.poist.", "Základ dôchod.poist.", "Základ fond zamest.", "Odvod poistného",
          "Zrážky z čistej mzdy", "Dovolenka nárok/čerp.", "Mzdová zložka", "Mesačný plat", "Príplatky", "Prémie",
          "Odmeny", "Jednorázová mzda 1", "Jednorázová mzda 2", "Odm.členov št.orgánov", "Odm.za prac.pohotov.",
          "Dohody o vyk.práce", "Dohody o pr.činnosti", "Náhrada mzdy", "Dovolenka", "Sviatok",
          "Prísp. zo soc.fondu", "Náhrada za neprac.", "Odstupné", "Nemoc.dávky - pn1", "Nemoc.dávky - pn2",
          "Nemoc.dávky - očr1", "Nemoc.dávky - očr2", "Materský príspevok", "Rodičovský príspevok",
          "Prídavky na deti", "Iné nemoc.dávky", "Doplatky", "Zdrav.poist.", "Nemoc.poist.", "Dôchod.poist.",
          "Fond zam.", "DDP zamestnanec", "DDP zamestnávateľ", "Preddavok dane", "Daň", "Prepl./nedoplatok dane",
          "Záloha na mzdu", "Stravné", "Odborársky príspevok", "Poisťovňa", "Splácanie pôžičky", "Ostatné zrážky",
          "Vyplatené na účet", "Vyplatené v hotovosti", "Celková cena práce", "Hrubý príjem", "Čistý príjem",
          "K výplate", "Dni", "odprac.", "dovolenka", "sviatok", "pn1", "očr1", "pn2", "očr2", "Hodinová sadzba",
          "Hod.odpracované", "Hod.neprítomnosť", "Hod.nepracoval", "Príplatky", "Hodiny", "Suma", "nadčas", "sobota",
          "nedeľa", "noc", "škodl."};
    // Matches TReportVL2 except for its title and ZÁLOHA in place of VÝPLATA. A whole-list copy
    // like the one used for FZ1A would therefore not fit here.
    table["TReportZL"] =
         {"ZÁLOHOVÁ LISTINA ZA", "Strana č.", "FIRMA:", "P.č.", "MENO A PRIEZVISKO", "ZÁLOHA", "PODPIS", "SPOLU",
          "MINCOVKA:", "5000", "1000", "500", "200", "100", "50", "20", "10", "5", "2", "1"};
    // za mesiac  and kód zdravotnej poisťovne :  end in spaces, which collapse to a single
    // trailing space rather than disappear. The last four captions, from Pečiatka platiteľa
    // through the dotted Dňa line, are the same strings TReportSP ends with.
    table["TReportZP"] =
         {"MESAČNÝ VÝKAZ PLATITEĽA POISTNÉHO", "kód zdravotnej poisťovne : ", "za mesiac  ", "údaje o platiteľovi",
          "názov platiteľa poistného", "adresa platiteľa poistného", "variabilný symbol (IČO)", "kontaktná osoba",
          "bankové spojenie", "deň určený na výplatu príjmov", "údaje o poistnom",
          "počet zamestnancov, za ktorých sa odvádza poistné", "zamestnanci bez zmenenej pracovnej schopnosti",
          "vymeriavací základ v Sk", "výška poistného v Sk", "v tom", "zamestnávateľ", "zamestnanec",
          "zamestnanci so zmenenou pracovnou schopnosťou", "Poistné spolu",
          "Pečiatka platiteľa a podpis oprávnenej osoby:", "Výkaz zostavil (meno a podpis):",
          "Tel.:  .............................,  Fax:  ...............................",
          "Dňa:  ..........................................."};
}

} // namespace tarix::filings::fixtures
