/*
 * Fills a caption table with the fixed printed texts of the statement and payslip layouts, one map
 * entry per layout key. The single function writes each key with operator[] and a braced list.
 * That creates a missing entry or replaces an existing list wholesale, never merging, and keys it
 * does not name are left untouched. None of its 24 keys is also written by addTaxCaptions, so the
 * two fillers can run in either order on one map with the same result. Every string is stored
 * exactly as written, including trailing spaces, letter-spaced titles and runs of spaces.
 */
#pragma once
// The printouts from 2004/2005 on: payslips, payout lists, the social-insurance statement and its annex, health-insurance annexes, the pension record sheet data, contribution breakdowns, cost recapitulations, yearly sheets and lists.
// One row a layout: see printed_captions.h.
#include <QString>
#include <QStringList>
#include <map>

namespace tarix::filings::fixtures {

// Takes the map by non-const reference and returns nothing; its only effect is the writes below.
// Each assignment replaces the whole list, so calling it twice leaves the same contents as calling
// it once, and any list put under these keys beforehand is lost. QString's const char* constructor
// reads the literals as UTF-8, so the diacritics depend on the source staying UTF-8 encoded. The
// function is inline so the definition can sit in a header included by several translation units.
inline void addStatementsCaptions(std::map<QString, QStringList> &table)
{
    // Twelve captions for the per-employee monthly record for pension insurance: a title ending in
    // a space, company and report headers, then one caption per column from row number to counted
    // days. "FIRMA:" here has no trailing space, unlike the "FIRMA: " and "FIRMA:  " used by other
    // keys; the three are distinct strings.
    table["TReportELDZ1"] =
         {"Údaje k evid.listu na dôch.zab.ku koncu mesiaca ", "FIRMA:", "VÝKAZ:", "P.č.", "MENO A PRIEZVISKO",
          "Dátum nástupu", "Dátum ukončenia", "Rok", "Hrubý príjem", "Základ odvodov", "Odprac. dni",
          "Započítat. dni"};
    // Captions for the yearly wage sheet: personal header fields, then the monthly column captions
    // running from days and hours through insurance bases, contributions, tax items and deductions
    // to gross and net pay. The letter-spaced title, with runs of spaces between words, is one
    // string, not several. "Rodné" and "Rodné číslo" are kept as two separate entries.
    table["TReportML3"] =
         {"Rok ", "FIRMA:", "M z d o v ý    l i s t", "Meno a priezvisko", "Rodné", "Stav", "Rodné číslo",
          "Trvalé bydlisko", "Kontaktná adresa", "Dátum vzniku prac.pomeru", "Ukončenie prac.pomeru",
          "Zdrav.poisťovňa", "Dátum nar.", "Miesto nar.", "EV.ČÍSLO", "Poznámka", "Vzdialenosť do práce v km", "Mes.",
          "Dni", "Hodiny", "Základná mzda", "Ostatné príjmy", "Odstupné / odchodné", "Mzdové príplatky",
          "Prémie a odmeny", "DDP firma", "Náhrady sviatky", "Náhrady dovolenky", "Náhrady PN 1-10", "Dni sviatky",
          "Dni dovol.", "Dni náhr. PN", "Náhrady mzdy", "Sociálny fond", "Dohody o vyk.práce", "Dohody o prac.činn.",
          "Príjmy mimo poist.", "Základ ZP", "Základ SP,IP,PvN", "Základ NP", "Zdravot- né poist.",
          "Nemoc. poistenie", "Invalidné poist.", "Starobné poistenie", "Poistenie v nezam.", "Poistné spolu",
          "Čiast.zákl. dane", "Nezdanit. minimum", "Ost. pol. zv. zákl. dane", "Iné odpočty", "Ročné zúčt.dane",
          "Ročné zúčt. ZP", "Mesačný preddav.", "Zrazená daň", "Daňový bonus", "Materský príspevok",
          "Prídavky na deti", "Dopln. dôch.poist.", "Dávky nem.poist.", "Doplatky", "Pôžičky", "Sporenie",
          "Odborársky príspevok", "Iné zrážky", "Stravné", "Poisťovňa", "Preddavok", "Hrubá mzda", "Čistá mzda",
          "Vyplatené v hotovosti", "Spolu", "Nezaopatrené deti, na ktoré si osoba uplatnila odpočet:",
          "Dátum narodenia"};
    // Cost recapitulation captions grouped by payee: health insurer, social insurer, labour
    // office, tax office and payout, then gross-income and social-fund lines. The per-insurer
    // suffixes " - zamestnanci", " - zamestnávateľ" and " - spolu" are stored on their own with a
    // leading space, apart from the prefix before them. The all-insurer totals are stored as whole
    // strings. "FIRMA:" and "VÝKAZ:" come last in this list, not first.
    table["TReportNZOLD"] =
         {"REKAPITULÁCIA NÁKLADOV ZA ", "Odvod do zdrav.poisťovne č.", " - zamestnanci", " - zamestnávateľ",
          " - spolu", "Odvod do všetkých zdrav.poisťovní - zamestnanci",
          "Odvod do všetkých zdrav.poisťovní - zamestnávateľ", "Odvod do všetkých zdrav.poisťovní - spolu",
          "Odvod nemoc.poistenia - zamestnanci", "Odvod nemoc.poistenia - zamestnávateľ",
          "Odvod dôchod.poistenia - zamestnanci", "Odvod dôchod.poistenia - zamestnávateľ",
          "Odvod poistného do soc.poisťovne - zamestnanci", "Odvod poistného do soc.poisťovne - zamestnávateľ",
          "Odvod poistného do soc.poisťovne - spolu", "Odvod na úrad práce do fondu zam. - zamestnanci",
          "Odvod na úrad práce do fondu zam. - zamestnávateľ", "Odvod na úrad práce do fondu zam. - spolu",
          "Poistné - zamestnanci", "Poistné - zamestnávateľ", "Poistné - spolu",
          "Odvod na úrad práce do garančného fondu", "Odvod na úrad práce spolu", "Daňový úrad - preddavky",
          "Daňový úrad - zrazená daň", "Daňový úrad - spolu preddavky + zrážky",
          "Daňový úrad - zrazené nedoplatky z ročného zúčtovania",
          "Daňový úrad - vrátené preplatky z ročného zúčtovania",
          "Daňový úrad - ročný nedoplatok(+)/preplatok(-) dane", "Daňový úrad - spolu preddavky+ročné zúčtovanie",
          "Daňový úrad - spolu preddavky+zrážky+ročné zúčtovanie", "Výplata - zálohy", "Výplata - v hotovosti",
          "Výplata - bezhotovostne", "Výplata - zrážky", "Výplata - spolu",
          "Nárok na dávky nemoc.poistenia zo soc.poisťovne", "Výsledná suma odvodu do soc.poisťovne", "Hrubý príjem",
          "Hrubý príjem - zdanený osob.sadzbou dane", "Základ pre výpočet odvodu do sociálneho fondu",
          "Odvod do sociálneho fondu", "Zákonné poistenie zodpovednosti organiz. za škodu", "DDP č.", "FIRMA:",
          "VÝKAZ:"};
    // Eighteen captions for the per-employee breakdown of insurance contributions. The last five
    // form a legend for the "TO" column: its heading "Typ odvodu TO", then one string per code 0
    // to 3. Each of these holds both the digit and its meaning, e.g. "2 - odvádza iba
    // zamestnanec".
    table["TReportOdv2"] =
         {"FIRMA:  ", "ROZPIS ODVODOV POISTNÉHO ZA ", "MENO A PRIEZVISKO", "Nemocenské poistenie",
          "Dôchodkové poistenie", "Fond zamestnanosti", "TO", "Základ", "Sadzby", "Odvod", "ZPS", "ZŤP", "SPOLU",
          "Typ odvodu TO", "0 - neodvádza nikto", "1 - odvádzajú obidvaja", "2 - odvádza iba zamestnanec",
          "3 - odvádza iba zamestnávateľ"};
    // Ten captions for the supplementary pension breakdown: an employee block and an employer
    // block, each with a rate in percent and an amount, then a total. Both "FIRMA:  " and "za
    // mesiac  " end in two spaces.
    table["TReportOdvDp"] =
         {"FIRMA:  ", "za mesiac  ", "ROZPIS ODVODOV DOPLNKOVÉHO DÔCHODKOVÉHO POISTENIA ZA ",
          "kód doplnkovej dôchodkovej poisťovne : ", "MENO A PRIEZVISKO", "ZAMESTNANEC", "Sadzba(%)", "Odvod",
          "ZAMESTNÁVATEĽ", "SPOLU"};
    // Thirteen captions for the health-insurance breakdown, on the same frame as the key above. It
    // adds a base column, a bare "(%)" column and a "Platí" column. The employer block has its own
    // base caption, "Základ ZPS".
    table["TReportOdvZp"] =
         {"FIRMA:  ", "za mesiac  ", "ROZPIS ODVODOV ZDRAVOTNÉHO POISTENIA ZA ", "kód zdravotnej poisťovne : ",
          "MENO A PRIEZVISKO", "ZAMESTNANEC", "Základ", "(%)", "Platí", "Odvod", "ZAMESTNÁVATEĽ", "Základ ZPS",
          "SPOLU"};
    // Nineteen captions for the employer's confirmation of income: employee identity, family,
    // employment and income fields, then employer data and a confirmation sentence. The sentence's
    // two options, "v riadnom pracovnom pomere" and "na dobu určitú do", are separate entries. No
    // "FIRMA" caption appears in this list.
    table["TReportPP2"] =
         {"Potvrdenie zamestnávateľa o príjme", "Priezvisko, meno, titul", "Trvalé bydlisko", "Rodinný stav",
          "Počet vyživovaných osôb", "Zamestnaný od", "funkcia", "Čistý priemerný mesačný príjem", "Mesačné zrážky",
          "Zamestnávateľ", "Adresa", "IČO", "Potvrdzujeme, že zamestnanec je v našej organizácii zamestnaný:",
          "v riadnom pracovnom pomere", "na dobu určitú do", "Meno zamestnanca mzdovej učtárne",
          "Telefón (nie mobil)", "Dátum vystavenia", "Pečiatka, podpis"};
    // Eleven captions for the double-entry bookkeeping entries: a title prefix, then the suffixes
    // " - zam." and " - firma ", both with a leading space and the second with a trailing one too.
    // Headers follow, and the last four account columns are two per side, as labelled MD and DAL.
    table["TReportPU"] =
         {"Vstupy do podvojného účtovníctva - ", " - zam.", " - firma ", "FIRMA:", "VÝKAZ:", "TEXT", "SUMA SK",
          "SÚ/MD", "AÚ/MD", "SÚ/DAL", "AÚ/DAL"};
    // The shortest list in the table, with a single caption: its size is 1 and index 0 is the only
    // valid position.
    table["TReportSP1P"] =
         {"Rodné číslo"};
    // Annex to the monthly statement of premiums and contributions. Section headings start with an
    // asterisk and four spaces, e.g. "*    2. Zoznam zamestnancov, ...", so they differ from the
    // bare titles. The columns pair each assessment base with employer and employee shares, and
    // two "neplatí" captions mark premiums not paid.
    table["TReportSP2005PR"] =
         {"MESAČNÝ VÝKAZ POISTNÉHO A PRÍSPEVKOV - príloha", "*    1. Identifikácia zamestnávateľa",
          "Názov zamestnávateľa", "IČO", "IČZ", "za obdobie", "riadny", "opravný", "Výber poistného",
          "*    2. Zoznam zamestnancov, vymeriavacie základy a odvedené poistné a príspevky", "Por. číslo",
          "Rodné číslo", "Vym. základ pre NP", "NP zamestnávateľ", "NP zamestnanec",
          "Vym. základ pre SP,SDS, IP a PvN", "SP a SDS zamestnávateľ", "SP zamestnanec", "IP zamestnávateľ",
          "IP zamestnanec", "PvN zamestnávateľ", "PvN zamestnanec", "Vym. základ pre UP", "UP zamestnávateľ",
          "Počet nezaopat. detí", "Počet kal. dní", "Poistné na IP neplatí", "Poistné na PvN neplatí", "Sk",
          "*    3. Podpisy a odtlačky pečiatok", "Formulár vyplnil:", "Číslo strany", "Dátum vyplnenia formulára",
          "Dátum prijatia formulára", "Podpis a odtlačok pečiatky", "zamestnávateľa alebo registrujúcej FO",
          "Sociálnej poisťovne"};
    // Main sheet of the same monthly statement, in six starred sections: identification,
    // correspondence address, bank account, the premium summary and signatures. In the summary,
    // each premium abbreviation from "NP" to "PRFS" is immediately followed by its bracketed
    // expansion as the next entry. "x x x x" is a caption of its own.
    table["TReportSP2005VY"] =
         {"MESAČNÝ VÝKAZ POISTNÉHO A PRÍSPEVKOV", "SP", "*    1. Základná identifikácia", "Názov zamestnávateľa",
          "IČZ", "za obdobie", "riadny", "opravný", "Výber poistného", "*    2. Identifikácia zamestnávateľa", "IČO",
          "*    3. Korešpondenčná adresa zamestnávateľa", "Ulica", "Číslo súpisné/orientačné", "Obec", "PSČ", "Štát",
          "Telefón", "Fax", "Email", "*    4. Bankový účet zamestnávateľa", "Názov banky", "Číslo účtu",
          "*    5. Súhrn poistného a príspevkov", "Poistné a príspevky k úhrade", "NP - zamestnanec",
          "NP - zamestnávateľ", "Poč. zam. pre NP", "x x x x", "NP", "(nemocenské poistenie)", "SP a SDS",
          "(starobné poistenie a starobné dôchodkové sporenie)", "IP", "(invalidné poistenie)", "PvN",
          "(poistenie v nezamestnanosti)", "UP", "(úrazové poistenie)", "GP", "(garančné poistenie)", "PRFS",
          "(poistenie do rezervného fondu solidarity)", "Sk", "*    6. Podpisy a odtlačky pečiatok",
          "Formulár vyplnil:", "Počet strán prílohy", "Dátum vyplnenia formulára", "Dátum prijatia formulára",
          "Podpis a odtlačok pečiatky", "zamestnávateľa alebo registrujúcej FO", "Sociálnej poisťovne"};
    // Two captions only: a month prefix ending in two spaces, and "6,4", which is kept as text
    // with its comma and is not parsed as a number here.
    table["TReportSPV"] =
         {"za mesiac  ", "6,4"};
    // Fifteen captions for the summary payout list of sickness-insurance benefits. Unlike most
    // lists here, "FIRMA: " comes last. "Dni PN"/"PN" and "Dni OČR"/"OČR" are each a days caption
    // and a bare caption, stored as separate entries.
    table["TReportVLND"] =
         {"Výplatná listina - súhrn nemocenských dávok za ", "P.č.", "MENO A PRIEZVISKO", "Čistá denná mzda",
          "Dni PN", "PN", "Dni OČR", "OČR", "Materský pr.", "Rodič.prísp.", "Prídavky", "Iné", "Celkom", "SPOLU",
          "FIRMA: "};
    // Summary payout list: capitalised group headings (days and hours, wage calculation,
    // insurance, tax, other income, tax-exempt, deductions, wage), then the column captions. Some
    // captions keep a hyphen and space inside a word, such as "zdravot- né" and "dôchod- kové.",
    // and are stored exactly that way.
    table["TReportVLOLD"] =
         {"FIRMA: ", "Výplatná listina súhrnná za ", "Dni a hodiny", "VÝPOČET MZDY", "POISTNÉ", "DAŇ",
          "OSTAT. PRÍJMY", "OSLOBODENÉ OD DANE", "ZRÁŽKY", "MZDA", "P.č.", "MENO A PRIEZVISKO", "ZAMESTNANCA", "Dni",
          "Hodiny", "Základná mzda", "Mzdové príplatky", "Dohody o prac.č.", "Dohody o vyk.pr.", "Ostatné príjmy",
          "Náhrady miezd", "Prémie a odmeny", "Hrubá mzda", "zdravot- né", "nemoc.", "dôchod- kové.", "Do fondu zam.",
          "DDP osoba", "DDP firma", "Mesačný preddav.", "Iná daň", "Doplatky", "Ročné zúčt.dane", "Materský prísp.",
          "Prídavky na deti", "Dáv.nem. poist.", "Iné výplaty", "Pôžičky", "Sporenie", "Odborársky prísp.",
          "Iné zrážky", "Celkom", "Záloha", "K výplate", "SPOLU"};
    // Payslip captions: a header, wage items, day and hour counts, allowance columns by kind,
    // insurance bases and contributions, benefits, tax and deductions, ending with the amount paid
    // out. The first five captions are identical in VP2, VP2005A, VP2005B and VP2T, trailing
    // spaces included. Each list holds its own copy, so editing one header leaves the others
    // unchanged.
    table["TReportVP2"] =
         {"FIRMA: ", "Stredisko: ", "Osob.číslo: ", "Rodné č.: ", "POTVRDENIE O PRÍJMOCH A ZRÁŽKACH ZA OBDOBIE ",
          "Mzdové náležitosti", "Suma Sk", "Mzdová zložka", "Počet prac.dní", "Počet odprac.dní", "Dni - absencia",
          "Dni - neplat.voľno", "Kal.dni - za ktoré neplatí poistenie", "Hodinová sadzba", "Hod.odpracované",
          "Hod.neprítomnosť", "Hod.nepracoval", "Príplatky", "Hodiny", "Suma", "nadčas", "sviatok", "sobota",
          "nedeľa", "noc", "škodl.", "Doh. mesačná mzda", "Základ nemoc.poist.", "Základ starobné.poist.",
          "Základ fond zamest.", "Základ invalidné poist.", "Kód zdrav. poisť.", "Zdrav.poist.", "Nemoc.poist.",
          "Starobné.poist.", "Fond zam.", "Invalidné poist.", "DDP zamestnanec", "DDP zamestnávateľ", "Mzda základná",
          "Mzdové príplatky", "Výkonová mzda", "Prémie", "Odmeny", "Odm.členov št.orgánov", "Náhr. za prac.pohot.",
          "Príjmy mimo poistného", "Poistné spolu", "Priem.zárobok dov.", "Náhr. dovolenka", "Náhr. za sviatky",
          "Náhrada mzdy", "Náhrada za neprac.", "Den.vym.zákl.náhr.PN", "Náhrada príjmu PN", "Prísp. zo soc.fondu",
          "Denný vymer.zákl.PN", "Nemoc.dávky", "Ošetrovné", "Materský príspevok", "Rodičovský príspevok",
          "Prídavky na deti", "Iné nemoc.dávky", "Dohody o vyk.práce", "Dohody o pr.činnosti", "Odstupné",
          "Daň preddavky", "Daň zrážky", "Prepl./nedoplatok dane", "Stravné", "Odborársky príspevok", "Poisťovňa",
          "Splácanie pôžičky", "Ostatné zrážky", "Celková cena práce", "Úhrn príjmov", "Čistý príjem", "Záloha",
          "Na osobný účet", "K výplate"};
    // Payslip variant that adds tax-base items, health-insurance over- and underpayment and
    // further insurance kinds. It also moves the day, hour and allowance captions from the front
    // to the end. The same words therefore sit at other indices than in TReportVP2: "Počet
    // prac.dní" is the ninth caption (index 8) there, but follows "K výplate" here.
    table["TReportVP2005A"] =
         {"FIRMA: ", "Stredisko: ", "Osob.číslo: ", "Rodné č.: ", "POTVRDENIE O PRÍJMOCH A ZRÁŽKACH ZA OBDOBIE ",
          "Mzdové náležitosti", "Suma Sk", "Mzdová zložka", "Doh. mesačná mzda", "Úväzok v hodinách",
          "Zvýš.dane/použ.auta", "Ost.položky zvyš.daň", "Čiast.základ dane", "Nezd.č. na daňovníka",
          "Daňový bonus na dieťa", "Zrážky z čistej mzdy", "Dovolenka nárok/čerp.", "Základ dane -preddav.",
          "Základ dane - zrážky", "Základ zdrav.poist.", "Celk.príjem-zdrav.poist.", "Základ nemoc.poist.",
          "Základ SP, IP, PvN", "Kód zdrav. poisť.", "Zdrav.poist.", "Nemoc.poist.", "Starobné.poist.",
          "Poist.v nezam.", "Invalidné poist.", "Mzda základná", "Mzdové príplatky", "Výkonová mzda", "Prémie",
          "Odmeny", "Odm.členov št.orgánov", "Náhr. za prac.pohot.", "Príjmy mimo poistného",
          "Prepl./nedopl. zdrav.p.", "Poistné spolu", "Priem.zárobok dov.", "Náhr. dovolenka", "Náhr. za sviatky",
          "Náhrada mzdy", "Náhrada za neprac.", "Den.vym.zákl.náhr.PN", "Náhrada príjmu PN", "DDP zamestnanec",
          "DDP zamestnávateľ", "Dohody o vyk.práce", "Prísp. zo soc.fondu", "Odstupné", "Daň preddavky", "Daň zrážky",
          "Prepl./nedoplatok dane", "Stravné", "Odborársky príspevok", "Poisťovňa", "Splácanie pôžičky",
          "Ostatné zrážky", "Celková cena práce", "Mzda vrátane náhrad", "Garančné poist.", "Úrazové poist.",
          "Poist.do RFS", "SDS II.pilier DSS", "Úhrn príjmov", "Čistý príjem", "Záloha", "Na osobný účet",
          "K výplate", "Počet prac.dní", "Počet odprac.dní", "Dni - absencia", "Dni - neplat.voľno",
          "Kal.dni - za ktoré neplatí poistenie", "Hodinová sadzba", "Hod.odpracované", "Hod.neprítomnosť",
          "Hod.nepracoval", "Príplatky", "Hodiny", "Suma", "nadčas", "sviatok", "sobota", "nedeľa", "noc", "škodl."};
    // Payslip variant built on a monthly salary ("Doh. mesačný plat", "Mesačný plat") instead of
    // the wage items of VP2005A. It has no allowance-by-kind captions such as "nadčas" or "noc".
    // "Mzdová zložka" and "Suma Sk" come after the amount captions rather than right after the
    // header.
    table["TReportVP2005B"] =
         {"FIRMA: ", "Stredisko: ", "Osob.číslo: ", "Rodné č.: ", "POTVRDENIE O PRÍJMOCH A ZRÁŽKACH ZA OBDOBIE ",
          "Celková cena práce", "Doh. mesačný plat", "Úväzok v hodinách", "Ost.položky zvyš.daň", "Čiast.základ dane",
          "Nezd.č. na daňovníka", "Daňový bonus na dieťa", "Zrážky z čistej mzdy", "Dovolenka nárok/čerp.",
          "Základ dane - preddav.", "Základ dane - zrážky", "Základ zdrav.poist.", "Celk.príjem - zdrav.poist.",
          "Základ nemoc.poist.", "Základ SP,IP, PvN", "Kód zdrav. poisť.", "Mesačný plat", "Prémie", "Odmeny",
          "Príjmy mimo poistného", "Prepl./nedopl. zdrav.poist.", "Poistné spolu", "Priem.zárobok dov.",
          "Náhr. dovolenka", "Náhr. za sviatky", "Náhrada mzdy", "Náhrada za neprac.", "Den.vym.zákl.náhr.PN",
          "Náhrada príjmu PN", "Odstupné", "Preddavok dane", "Prepl./nedoplatok dane", "Záloha", "Poisťovňa",
          "Splácanie pôžičky", "Ostatné zrážky", "Dohody o vyk.práce", "Mzda vrátane náhrad", "Zdrav.poist.",
          "SDS II.pilier DSS", "Mzdová zložka", "Suma Sk", "Vyplatené na účet", "Vyplatené v hotovosti",
          "Hrubý príjem", "Čistý príjem", "Počet prac.dní", "Počet odprac.dní", "Dni - neplat.voľno",
          "DDP zamestnanec", "DDP zamestnávateľ"};
    // Salary payslip variant that adds sickness-benefit captions (benefits, care allowance,
    // maternity, child allowances). It keeps separate bases for old-age insurance, the employment
    // fund and invalidity insurance, where VP2005B has the one combined caption "Základ SP,IP,
    // PvN".
    table["TReportVP2T"] =
         {"FIRMA: ", "Stredisko: ", "Osob.číslo: ", "Rodné č.: ", "POTVRDENIE O PRÍJMOCH A ZRÁŽKACH ZA OBDOBIE ",
          "Doh. mesačný plat", "Úväzok v hodinách", "Ost.položky zvyš.daň", "Čiast.základ dane",
          "Nezd.č. na daňovníka", "Daňový bonus na dieťa", "Zrážky z čistej mzdy", "Dovolenka nárok/čerp.",
          "Základ dane -preddav.", "Základ dane - zrážky", "Základ zdrav.poist.", "Základ nemoc.poist.",
          "Základ starobné.poist.", "Základ fond zamest.", "Základ invalidné poist.", "Kód zdrav. poisť.",
          "Mesačný plat", "Prémie", "Odmeny", "Príjmy mimo poistného", "Poistné spolu", "Priem.zárobok dov.",
          "Náhr. dovolenka", "Náhr. za sviatky", "Náhrada mzdy", "Náhrada za neprac.", "Denná mzda/náhrada PN",
          "Náhrada príjmu PN", "Denný vymer.zákl.PN", "Nemoc.dávky", "Ošetrovné", "Materský príspevok",
          "Prídavky na deti", "Iné nemoc.dávky", "Dohody o vyk.práce", "Odstupné", "Preddavok dane",
          "Prepl./nedoplatok dane", "Záloha", "Poisťovňa", "Splácanie pôžičky", "Ostatné zrážky",
          "Celková cena práce", "Vyplatené na účet", "Vyplatené v hotovosti", "Hrubý príjem", "Čistý príjem",
          "Počet prac.dní", "Počet odprac.dní", "Dni - neplat.voľno", "DDP zamestnanec", "DDP zamestnávateľ"};
    // Eleven captions for the monthly statement of work performed. A header with four identity
    // prefixes ending in ": " comes first. Then come five columns per performed item (number,
    // description, units, unit price, total) and a closing "SPOLU".
    table["TReportVYK"] =
         {"VÝKAZ ODPRACOVANÝCH VÝKONOV ZA MESIAC ", "FIRMA: ", "Osobné číslo: ", "Stredisko: ", "Rodné číslo: ",
          "Číslo výkonu", "Popis výkonu", "Počet jedn.", "Cena za jednotku", "Spolu za výkon", "SPOLU"};
    // Twelve captions for the confirmation of the assessment base: employee identity, a month/year
    // column, one base column per insurance kind, total income for health insurance, and a closing
    // "Spolu".
    table["TReportVZ"] =
         {"POTVRDENIE O VÝŠKE VYMERIAVACIEHO ZÁKLADU", "Zamestnanec ", "Dátum nar.", "Rodné číslo", "Adresa",
          "Mesiac/rok", "Suma VZ pre NP", "Suma VZ pre SP,SDS, IP,PvN", "Suma VZ pre UP", "Suma VZ pre ZP",
          "Celk.príjem pre ZP", "Spolu"};
    // Annex listing employees whose yearly health-insurance settlement was carried out: row
    // number, birth or residence-permit number, the employee's and the employer's underpayment (+)
    // or overpayment (-), and who did the settlement. Page and signature captions follow. The sign
    // convention lives only in the caption text.
    table["TReportZP05OZPR"] =
         {"Zoznam zamestnancov, za ktorých bolo vykonané ročné zúčtovanie poistného", "Príloha",
          "kód zdrav. poisťovne", "Por. čís.", "Rodné číslo zamestnanca/Číslo povolenia na pobyt",
          "Nedoplatok (+)/preplatok (-) zamestnanca", "Nedoplatok (+)/preplatok (-) zamestnávateľa",
          "Ročné zúčtovanie poistného vykonal", "Zamestnávateľ", "Zamestnanec", "Iný zamestnávateľ", "Strana číslo",
          "Celkový počet strán prílohy", "Odtlačok pečiatky zamestnávateľa",
          "Podpis osoby zodpovednej za vypracovanie oznámenia zamestnávateľa"};
    // Employer's notice of yearly over- and underpayments, in two sections. The closing captions
    // name form rows in text, such as "p. 22 + p. 23". The last formula is split, so
    // "zamestnávateľa (p. 24 + p. 25 + p. 23)" is a separate final entry.
    table["TReportZP05OZVY"] =
         {"OZNÁMENIE ZAMESTNÁVATEĽA", "o preplatkoch a nedoplatkoch za jednotlivých zamestnancov za rok ", "riadne",
          "opravné", "dodatočné", "I. ODDIEL - Údaje o zamestnávateľovi", "Názov platiteľa poistného",
          "Číslo platiteľa poistného", "Rodné číslo/Číslo povolenia na pobyt", "IČO", "DIČ",
          "Sídlo alebo miesto podnikania na území Slovenskej republiky", "Ulica", "Číslo", "PSČ", "Obec",
          "Číslo telefónu", "Číslo faxu", "Email", "Kód zdravotnej poisťovne",
          "II. ODDIEL - Výsledok ročného zúčtovania poistného", "Počet zamestnancov",
          "Výsledný nedoplatok (+) / preplatok (-) za zamestnancov",
          "Výsledný nedoplatok (+) / preplatok (-) za zamestnávateľa",
          "Spolu nedoplatok (+) / preplatok (-) (p. 22 + p. 23)", "Neuhradené záväzky zamestnávateľa za rok",
          "Ostatné neuhradené záväzky voči zdravotnej poisťovni",
          "Spolu nedoplatok (+) / preplatok (-) po započítaní neuhradených záväzkov",
          "zamestnávateľa (p. 24 + p. 25 + p. 23)"};
    // Annex to the health-insurance advance statement. It holds header prefixes, two of them
    // ending in two spaces, and the report kinds "riadny", "opravný" and "doplnkový" as separate
    // entries. Per-employee columns run from days to the advance amount, split by employer and
    // employee. Signature and registration captions close the list.
    table["TReportZP2005PR"] =
         {"PRÍLOHA K VÝKAZU PREDDAVKOV NA POISTNÉ NA VEREJNÉ ZDRAVOTNÉ POISTENIE", "za obdobie  ", "Názov:  ",
          "kód zdrav. poisťovne", "Identifikácia zamestnávateľa", "IČO :", "riadny", "opravný", "doplnkový",
          "Zoznam zamestnancov, vymeriavacie základy a preddavky", "Por. čís.", "Rodné číslo poistenca", "Poč. dní",
          "Celkový Príjem v Sk", "Vymeriavací základ v Sk", "Sadzba preddavku v %", "Zamestnávateľ", "Zamestnanec",
          "Suma preddavku v Sk", "Preddavok spolu v Sk", "Vyplnil:", "Dňa:", "Podpis a pečiatka platiteľa poistného",
          "Výkaz evidoval:", "Dátum evidencie:", "Strana číslo / celkový počet strán prílohy"};
    // Eight captions for deductions over a period. The column captions come before the company and
    // identity prefixes, the reverse of the order in TReportVYK.
    table["TReportZraz"] =
         {"ZRÁŽKY ZA OBDOBIE ", "Typ zrážky", "Suma Sk", "Poznámka", "FIRMA: ", "Stredisko: ", "Osobné číslo: ",
          "Rodné číslo: "};
}

} // namespace tarix::filings::fixtures
