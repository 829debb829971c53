/*
 * Builds the printed layouts of seven kinds of work contracts and agreements and binds them to one
 * query. documentContent gives each kind's fixed wording and the data fields under its numbered
 * points. reportLayout walks that content from top to bottom, placing labels and data fields at a
 * running vertical offset to form a single detail band. The constructor sets the query, adds
 * calculated string fields that onCalcFields fills for each row, and assembles the layout.
 * Otvor_data first relabels the ZML2 layout by the request's code and then reopens the query with
 * Rezerva1 as its parameter; Zatvor_data closes it.
 */
#include "reports/documents/contract_document.h"

#include "core/helpers/address.h"
#include "core/helpers/code_texts.h"
#include "core/helpers/text_routines.h"
#include "platform/format/dates.h"
#include "reports/report_fonts.h"

namespace tarix::reports {

using namespace Qt::Literals::StringLiterals;
using ContractKind = ContractDocument::ContractKind;

namespace {

// Full width of the page in layout units: every full-width item spans 0 to 190, and the employer's
// signature line (110 plus 80) ends exactly at that edge.
constexpr double kPageWidth = 190;
// Height of one text line; each fixed line and each field line moves the running offset down by
// this much.
constexpr double kLineHeight = 5;
// Dotted filler appended to point 1 of ZML2 and of the ZMLD amendment, shared so that the built
// label and the relabelled one look the same.
const QString kDots = u"................................"_s;

// A numbered point: its heading (a fixed text), the contract's fields in the blanks below
// it, and fixed lines of wording after them.
struct ContractPoint {
    // Printed bold across the full width, except a point whose only field is NASTUP, which keeps
    // its field on the same line.
    QString heading;
    // Each name is used twice: it names the data field that is read and, with a QRDB_ prefix, the
    // printed item; each field gets its own indented line.
    QStringList fields;
    // No point has both fixed lines and fields.
    QStringList fixedLines = {};
};

// Filled positionally by documentContent, so the order of these members must match the brace lists
// there.
struct ContractContent {
    QString heading;
    // The parties: the older agreements name the worker's personal data line by line, the
    // contracts name both parties in one line each, the newer agreements in between.
    enum class PartiesBlock { Detailed, OneLineEach, Compact } parties;
    QString workerCaption;      // "a pracovník" / "a zamestnanec"
    QStringList introduction;   // the lines before the points
    // Numbered from 1 in this order; the first point's label is QRL_BOD1, which setContractLabels
    // can rename.
    std::vector<ContractPoint> body;
    QStringList closingLines = {}; // fixed lines after the points
    QString workerSignature;
    // Set only for DBPS; it adds the school's confirmation block under the signatures.
    bool schoolConfirmation = false;
};

// Every case returns the wording for one kind. The positional order is heading, parties block,
// worker caption, introduction, points, closing lines, worker signature and, for DBPS only, the
// school flag.
ContractContent documentContent(ContractKind contractKind)
{
    switch (contractKind) {
    case ContractKind::DPC:
        return {u"DOHODA O PRACOVNEJ ČINNOSTI"_s, ContractContent::PartiesBlock::Detailed, u"a pracovník"_s,
                {u"uzavierajú podľa § 232 a nasl. Zákonníka práce túto"_s, u"dohodu o pracovnej činnosti:"_s},
                {
                    {u"1. Dojednaná práca (druh práce):"_s, {u"R1"_s, u"R2"_s, u"R3"_s}},
                    {u"2. Dojednaný rozsah týždenného pracovného času :"_s, {u"R4"_s}},
                    {u"3. Dohoda sa uzaviera na dobu"_s, {u"R5"_s}},
                    {u"4. Pracovník bude vykonávať práce"_s, {u"R6"_s}},
                    {u"5. Dojednaná odmena:"_s, {u"R7"_s}},
                    {u"6. Odmena za vykonanú prácu je splatná:"_s, {u"R8"_s}},
                },
                {u"Dohoda je vyhotovená v dvoch vyhotoveniach, z ktorých jedno dostane pracovník a jedno zamestnávateľ."_s},
                u"podpis pracovníka"_s};
    case ContractKind::DVP:
        return {u"DOHODA O VYKONANÍ PRÁCE"_s, ContractContent::PartiesBlock::Detailed, u"a pracovník"_s,
                {u"uzavierajú podľa § 232 a nasl. Zákonníka práce túto"_s,
                 u"d o h o d u   o   v y k o n a n í   p r á c e :"_s},
                {
                    {u"1. Dojednaná pracovná úloha:"_s, {u"R1"_s, u"R2"_s, u"R3"_s}},
                    {u"2. Dojednaný rozsah práce (pracovnej úlohy)"_s, {u"R4"_s}},
                    {u"3. Pracovná úloha bude vykonaná do "_s, {u"R5"_s}},
                    {u"4. Pracovník vykoná pracovnú úlohu"_s, {u"R6"_s}},
                    {u"5. Dojednaná odmena:"_s, {u"R7"_s}},
                    {u"6. Odmena za vykonanie pracovnej úlohy je splatná:"_s, {u"R8"_s}},
                },
                {u"Dohoda je vyhotovená v dvoch vyhotoveniach, z ktorých jedno dostane pracovník a jedno zamestnávateľ."_s},
                u"podpis pracovníka"_s};
    // ZML passes an empty list of closing lines because its point 8 already carries the closing
    // sentence about the copies.
    case ContractKind::ZML:
        return {u"PRACOVNÁ ZMLUVA"_s, ContractContent::PartiesBlock::OneLineEach, u"a"_s,
                {u"uzavierajú podľa § 42 a nasl. Zákonníka práce túto pracovnú zmluvu:"_s},
                {
                    {u"1. Pracovník nastúpi do práce dňa"_s, {u"NASTUP"_s}},
                    {u"2. Pracovný pomer je dohodnutý na dobu"_s, {u"R1"_s}},
                    {u"3. So skúšobnou dobou"_s, {u"R2"_s}},
                    {u"4. Pracovník sa zaväzuje vykonávať práce podľa pokynov zamestnávateľa, dodržiavať"_s, {},
                     {u"    pracovnú disciplínu a predpisy o bezpečnosti a ochrane zdravia pri práci."_s}},
                    {u"5. Zamestnávateľ sa zaväzuje prideľovať pracovníkovi prácu podľa tejto zmluvy, platiť mu"_s, {},
                     {u"    za vykonanú prácu mzdu a vytvárať mu podmienky na plnenie pracovných úloh."_s}},
                    {u"6. Ďalšie dohodnuté podmienky"_s, {u"R3"_s, u"R4"_s, u"R5"_s, u"R6"_s}},
                    {u"7. Zmluvu možno meniť len písomnou dohodou zmluvných strán."_s, {}},
                    {u"8. Zmluva je vyhotovená v dvoch vyhotoveniach, z ktorých jedno dostane pracovník"_s, {},
                     {u"    a jedno zamestnávateľ."_s}},
                },
                {},
                u"podpis pracovníka"_s};
    // Also built for the ZMLD amendment: setContractLabels replaces the heading, point 1 and the
    // parties line at run time, and the rest of this content stays the same.
    case ContractKind::ZML2:
        return {u"PRACOVNÁ   ZMLUVA"_s, ContractContent::PartiesBlock::OneLineEach, u"a"_s,
                {u"uzavierajú túto pracovnú zmluvu"_s},
                {
                    {u"1. Zamestnanec nastúpi do práce dňa "_s + kDots, {u"NASTUP"_s}},
                    {u"2. Zamestnanec bude vykonávať (uviesť druh práce) "_s, {u"R1"_s}},
                    {u"3. Miesto výkonu práce (uviesť konkrétne pracovisko)"_s, {u"R2"_s}},
                    {u"4. Pracovný pomer je dohodnutý na dobu"_s, {u"R3"_s}},
                    {u"5. Mzdové podmienky a výplatné termíny"_s, {u"R9"_s}},
                    {u"6. Ustanovený týždenný pracovný čas u zamestnávateľa je"_s, {u"R10"_s}},
                    {u"7. Zamestnancovi patrí dovolenka za kalendárny rok vo výmere"_s, {u"R11"_s}},
                    {u"8. Zamestnávateľ a zamestnanec sa dohodli na skúšobnej lehote v trvaní"_s, {u"R4"_s}},
                    {u"9. Ostatné práva a povinnosti zamestnanca a zamestnávateľa upravuje Zákonník práce"_s, {},
                     {u"    a pracovný poriadok zamestnávateľa."_s}},
                    {u"10. Ďalšie dohodnuté podmienky"_s, {u"R5"_s, u"R6"_s, u"R12"_s}},
                },
                {u"Zmluva je vyhotovená v dvoch vyhotoveniach, z ktorých jedno dostane zamestnanec a jedno zamestnávateľ."_s},
                u"podpis zamestnanca"_s};
    case ContractKind::DPC2:
        return {u"DOHODA O PRACOVNEJ ČINNOSTI"_s, ContractContent::PartiesBlock::Compact, u"a zamestnanec"_s,
                {u"uzatvárajú podľa Zákonníka práce túto dohodu o pracovnej činnosti:"_s},
                {
                    {u"1. Dohodnutá práca (druh práce):"_s, {u"R1"_s, u"R2"_s, u"R3"_s}},
                    {u"2. Dohodnutá odmena:"_s, {u"R4"_s}},
                    {u"3. Dohodnutý rozsah pracovného času :"_s, {u"R5"_s}},
                    {u"4. Doba, na ktorú sa dohoda uzatvára"_s, {u"R6"_s}},
                    {u"5. Zamestnanec bude vykonávať práce"_s, {u"R7"_s}},
                    {u"6. Odmena za vykonanú prácu je splatná:"_s, {u"R8"_s}},
                    {u"7. Ďaľšie dohodnuté podmienky (§ 224 Zákonníka práce):"_s, {u"R10"_s, u"R11"_s, u"R12"_s}},
                },
                {u"Dohoda je vyhotovená v dvoch vyhotoveniach, z ktorých jedno dostane zamestnanec a jedno zamestnávateľ."_s},
                u"podpis zamestnanca"_s};
    case ContractKind::DVP2:
        return {u"DOHODA O VYKONANÍ PRÁCE"_s, ContractContent::PartiesBlock::Compact, u"a zamestnanec"_s,
                {u"uzatvárajú podľa Zákonníka práce túto dohodu o vykonaní práce:"_s},
                {
                    {u"1. Dohodnutá pracovná úloha:"_s, {u"R1"_s, u"R2"_s, u"R3"_s}},
                    {u"2. Dohodnutá odmena:"_s, {u"R4"_s}},
                    {u"3. Doba, v ktorej sa má pracovná úloha vykonať"_s, {u"R5"_s}},
                    {u"4. Predpokladaný rozsah práce (pracovnej úlohy) v hodinách spolu"_s, {u"R6"_s}},
                    {u"5. Zamestnanec vykoná pracovnú úlohu"_s, {u"R7"_s, u"R8"_s}},
                    {u"6. Odmena za vykonanie pracovnej úlohy je splatná pod dokončení a odovzdaní práce."_s, {u"R9"_s}},
                    {u"7. Ďaľšie dohodnuté podmienky (§ 224 Zákonníka práce):"_s, {u"R10"_s, u"R12"_s}},
                },
                {u"Dohoda je vyhotovená v dvoch vyhotoveniach, z ktorých jedno dostane zamestnanec a jedno zamestnávateľ."_s},
                u"podpis zamestnanca"_s};
    // The one kind that passes the trailing true, so only its layout prints the school
    // confirmation.
    case ContractKind::DBPS:
        return {u"DOHODA O BRIGÁDNICKEJ PRÁCI ŠTUDENTOV"_s, ContractContent::PartiesBlock::Compact, u"a zamestnanec"_s,
                {u"uzatvárajú podľa Zákonníka práce túto dohodu o brigádnickej práci študentov:"_s},
                {
                    {u"1. Dohodnutá práca (druh práce):"_s, {u"R1"_s, u"R2"_s, u"R3"_s}},
                    {u"2. Dohodnutá odmena:"_s, {u"R4"_s}},
                    {u"3. Dohodnutý rozsah pracovného času:"_s, {u"R5"_s}},
                    {u"4. Doba na ktorú sa dohoda uzatvára:"_s, {u"R6"_s}},
                    {u"5. Zamestnanec bude vykonávať práce:"_s, {u"R7"_s}},
                    {u"6. Odmena za vykonanú prácu je splatná :"_s, {u"R8"_s}},
                    {u"7. Ďaľšie dohodnuté podmienky (§ 224 Zákonníka práce):"_s, {u"R9"_s, u"R10"_s, u"R12"_s}},
                },
                {u"Dohoda je vyhotovená v dvoch vyhotoveniach, z ktorých jedno dostane zamestnanec a jedno zamestnávateľ."_s},
                u"podpis zamestnanca"_s, true};
    }
    // Reached only for a value outside the enumerators. The value-initialized content has empty
    // texts and the first parties block (Detailed).
    return {};
}

// The layout's name; each kind gets its own report class name.
QString documentClassName(ContractKind contractKind)
{
    switch (contractKind) {
    case ContractKind::DPC: return u"TReportDPC"_s;
    case ContractKind::DVP: return u"TReportDVP"_s;
    case ContractKind::ZML: return u"TReportZML"_s;
    case ContractKind::ZML2: return u"TReportZML2"_s;
    case ContractKind::DPC2: return u"TReportDPC2"_s;
    case ContractKind::DVP2: return u"TReportDVP2"_s;
    case ContractKind::DBPS: return u"TReportDBPS"_s;
    }
    return {};
}

// Builds the items of one band. y is the running top edge, and every helper places its item at the
// current y. Only pevne and the explicit y += steps advance it, which lets several udaj calls
// share one line.
rpt::LayoutDesc reportLayout(ContractKind contractKind)
{
    using namespace rpt;
    const ContractContent o = documentContent(contractKind);
    std::vector<LayoutItem> v;
    double y = 0;
    // Counts fixed lines across the whole document, so they are named QRL_text1, QRL_text2 and so
    // on, and no two items share a name.
    int pevny = 0;
    const auto text = [&](const QString &meno, double x, double w, const QString &t, const FontSpec &f,
                          Qt::Alignment a = Qt::AlignLeft) { v.push_back(label(meno, {x, y, w, kLineHeight}, t, f, a)); };
    // A data field printed at 10 points, named QRDB_ plus meno and bound to the field p.
    const auto pole = [&](const QString &meno, double x, double w, const QString &p, bool tucne = false) {
        v.push_back(dbText(u"QRDB_"_s + meno, {x, y, w, kLineHeight}, p, reportFont(10, tucne)));
    };
    // A fixed full-width line that, unlike text, advances y itself.
    const auto pevne = [&](const QString &t, const FontSpec &f = reportFont(10), Qt::Alignment a = Qt::AlignLeft) {
        text(u"QRL_text"_s + QString::number(++pevny), 0, kPageWidth, t, f, a);
        y += kLineHeight;
    };
    // A caption followed by a field on the same line.
    const auto udaj = [&](const QString &meno, double x, double sirkaPopisu, double sirkaPola, const QString &popis,
                          const QString &p, bool tucne = false) {
        // For example udaj at x 90 with widths 28 and 72 puts the caption at 90 to 118 and the
        // field at 118 to 190.
        text(u"QRL_"_s + meno, x, sirkaPopisu, popis, reportFont(10));
        pole(meno, x + sirkaPopisu, sirkaPola, p, tucne);
    };

    // The heading is 9 units tall; the step of 16 leaves a gap of 7 below it.
    v.push_back(label(u"QRL_NADPIS"_s, {0, y, kPageWidth, 9}, o.heading, reportFont(15, true), Qt::AlignCenter));
    y += 16;

    switch (o.parties) {
    case ContractContent::PartiesBlock::Detailed:
        // Lines with two pairs share one y: birth date (0 to 85) beside marital status (90 to
        // 190), and identity card (0 to 90) beside birth number (100 to 190).
        udaj(u"NAZOV"_s, 0, 40, 150, u"Zamestnávateľ"_s, u"NAZOV"_s, true);
        y += 6;
        udaj(u"CALC_ADRESA"_s, 0, 40, 150, u"so sídlom v"_s, u"CALC_ADRESA"_s);
        y += 8;
        udaj(u"CALC_TMP"_s, 0, 40, 150, o.workerCaption, u"CALC_TMP"_s, true);
        y += 6;
        udaj(u"Born_date"_s, 0, 40, 45, u"narod."_s, u"Born_date"_s);
        udaj(u"CALC_STAV"_s, 90, 28, 72, u"rodinný stav"_s, u"CALC_STAV"_s);
        y += 6;
        udaj(u"Zamestnanie"_s, 0, 40, 150, u"zamestnanie"_s, u"Zamestnanie"_s);
        y += 6;
        udaj(u"CALC_TP"_s, 0, 40, 150, u"trvalý pobyt"_s, u"CALC_TP"_s);
        y += 6;
        udaj(u"C_op"_s, 0, 55, 35, u"občiansky preukaz evid. čís."_s, u"C_op"_s);
        udaj(u"Born_numb"_s, 100, 28, 62, u"rodné číslo"_s, u"Born_numb"_s);
        y += 10;
        break;
    case ContractContent::PartiesBlock::OneLineEach:
        // The one-line party texts come from CALC_SUBJ1 and CALC_SUBJ2, which onCalcFields builds.
        udaj(u"CALC_SUBJ1"_s, 0, 32, 158, u"Zamestnávateľ:"_s, u"CALC_SUBJ1"_s, true);
        y += 6;
        text(u"QRL_dalej_zamestnavatel"_s, 32, 158, u"(ďalej zamestnávateľ)"_s, reportFont(9));
        y += 7;
        text(u"QRL_a"_s, 0, 32, o.workerCaption, reportFont(10));
        y += 7;
        // The same OneLineEach block serves ZML and ZML2; only the caption of the worker's line
        // differs between them.
        udaj(u"CALC_SUBJ2"_s, 0, 32, 158, contractKind == ContractKind::ZML ? u"Pracovník:"_s : u"Zamestnanec:"_s, u"CALC_SUBJ2"_s, true);
        y += 6;
        udaj(u"C_op"_s, 32, 55, 40, u"občiansky preukaz evid. čís."_s, u"C_op"_s);
        udaj(u"Born_date"_s, 130, 18, 42, u"narod."_s, u"Born_date"_s);
        y += 10;
        break;
    case ContractContent::PartiesBlock::Compact:
        udaj(u"NAZOV"_s, 0, 40, 150, u"Zamestnávateľ"_s, u"NAZOV"_s, true);
        y += 6;
        udaj(u"CALC_ADRESA"_s, 0, 40, 150, u"so sídlom"_s, u"CALC_ADRESA"_s);
        y += 8;
        udaj(u"CALC_TMP"_s, 0, 40, 150, o.workerCaption, u"CALC_TMP"_s, true);
        y += 6;
        udaj(u"Born_date"_s, 0, 40, 45, u"nar."_s, u"Born_date"_s);
        udaj(u"C_op"_s, 90, 40, 60, u"číslo obč. preukazu"_s, u"C_op"_s);
        y += 6;
        udaj(u"CALC_TP"_s, 0, 40, 150, u"trvalý pobyt"_s, u"CALC_TP"_s);
        y += 10;
        break;
    }

    // Each introduction line is bold and centred; the lines after the first are named QRL_uvod1,
    // QRL_uvod2 and so on.
    for (int i = 0; i < o.introduction.size(); ++i) {
        // The parties line is the one caption the amendment changes.
        if (i == 0)
            v.push_back(label(u"QRL_UZATV"_s, {0, y, kPageWidth, kLineHeight}, o.introduction[i], reportFont(10, true), Qt::AlignCenter));
        else
            text(u"QRL_uvod"_s + QString::number(i), 0, kPageWidth, o.introduction[i], reportFont(10, true), Qt::AlignCenter);
        y += kLineHeight;
    }
    y += 5;

    // Point labels count from 1 in body order, for example QRL_BOD1, QRL_bod2 and QRL_bod3.
    int cislo = 0;
    for (const ContractPoint &b : o.body) {
        ++cislo;
        const QString meno = cislo == 1 ? u"QRL_BOD1"_s : u"QRL_bod"_s + QString::number(cislo);
        // The lists must be equal as a whole, so this matches only a point whose sole field is
        // NASTUP (point 1 of ZML and ZML2). Its heading takes 0 to 125 and the date takes 128 to
        // 190 on the same line, which then advances by 7.
        if (b.fields == QStringList{u"NASTUP"_s}) {
            // The start date stands on the point's own line, after its dots.
            v.push_back(label(meno, {0, y, 125, kLineHeight}, b.heading, reportFont(10, true)));
            pole(u"NASTUP"_s, 128, 62, u"NASTUP"_s, true);
            y += kLineHeight + 2;
            continue;
        }
        v.push_back(label(meno, {0, y, kPageWidth, kLineHeight}, b.heading, reportFont(10, true)));
        y += kLineHeight;
        // Fixed lines come directly under the heading, before any fields.
        for (const QString &t : b.fixedLines)
            pevne(t);
        for (const QString &p : b.fields) {
            // Fields are indented by 6, so each spans 6 to 190.
            pole(p, 6, kPageWidth - 6, p);
            y += kLineHeight;
        }
        // A gap of 2 between points.
        y += 2;
    }
    y += 2;
    // Closing lines are printed one size smaller than the points.
    for (const QString &t : o.closingLines)
        pevne(t, reportFont(9));
    y += 6;
    // The place-and-date line that onCalcFields fills from MIESTO and DATUM.
    v.push_back(dbText(u"QRDB_CALC_V"_s, {0, y, 120, kLineHeight}, u"CALC_V"_s, reportFont(10)));
    // Leaves 25 units of space to sign in before the signature lines.
    y += 25;
    // Both signature lines share one y: the worker's at 0 to 70 and the employer's at 110 to 190,
    // with their captions 1 unit below.
    v.push_back(horizontalLine(u"QRS_podpis_pracovnika"_s, {0, y, 70, 0.5}));
    v.push_back(horizontalLine(u"QRS_podpis_zamestnavatela"_s, {110, y, 80, 0.5}));
    y += 1;
    text(u"QRL_podpis_pracovnika"_s, 0, 70, o.workerSignature, reportFont(9), Qt::AlignCenter);
    text(u"QRL_podpis_zamestnavatela"_s, 110, 80, u"pečiatka a podpis zamestnávateľa"_s, reportFont(9), Qt::AlignCenter);
    y += 10;
    // Only DBPS: a full-width rule, the confirmation text from CALC_POTVRD between two fixed
    // lines, and the school's signature aligned with the employer's.
    if (o.schoolConfirmation) {
        v.push_back(horizontalLine(u"QRS_skola"_s, {0, y, kPageWidth, 0.5}));
        y += 3;
        pevne(u"Potvrdenie školy"_s, reportFont(10, true));
        v.push_back(dbText(u"QRDB_CALC_POTVRD"_s, {0, y, kPageWidth, kLineHeight}, u"CALC_POTVRD"_s, reportFont(10)));
        y += kLineHeight;
        pevne(u"je študentom dennej formy štúdia na našej škole."_s);
        y += 20;
        v.push_back(horizontalLine(u"QRS_podpis_skoly"_s, {110, y, 80, 0.5}));
        y += 1;
        text(u"QRL_podpis_skoly"_s, 110, 80, u"pečiatka a podpis školy"_s, reportFont(9), Qt::AlignCenter);
        y += kLineHeight;
    }

    // The band's height is the final y plus 2. simplified() collapses the widened spaces in the
    // title, so "PRACOVNÁ   ZMLUVA" becomes "PRACOVNÁ ZMLUVA".
    return LayoutDesc{
        .name = documentClassName(contractKind),
        .title = o.heading.simplified(),
        .bands = {BandDesc{.kind = BandKind::Detail, .name = u"dokument"_s, .height = y + 2, .items = v,
                           .forceNewPage = true}},
    };
}

} // namespace

// Reads the firm's and the employee's columns together with all columns of the ppv rows whose pid
// equals p1. MIESTO and DATUM, which onCalcFields reads, are not among the named columns, so they
// come through a.*.
QString ContractDocument::q0Sql()
{
    return u"select inf.nazov, inf.adr_ulica, inf.adr_cislo, inf.adr_mesto, inf.adr_psc, z.surname, z.name, z.title,\n"
           u"z.born_date, z.born_numb, z.rod_stav, z.pohlavie, z.c_op, z.tp_street, z.tp_city, z.tp_zip, z.zamestnanie, a.*\n"
           u"from ppv a, zam z, inf where a.pid = :p1 and z.code_emp = a.code_emp"_s;
}

QString ContractDocument::nameText(const QString &titul, const QString &meno, const QString &priezvisko)
{
    return MyConsts::Cele_meno(titul, meno, priezvisko);
}

// For example the place "Žilina" gives "V Žilina dňa " followed by the short form of the date.
QString ContractDocument::placeAndDateText(const QString &miesto, const QDate &datum)
{
    return u"V "_s + miesto + u" dňa "_s + fmt::shortDate(datum);
}

// The order matters: the query first, then the calculated fields that onCalcFields writes, then
// the handler, and the layout last, because its data items refer to these fields by name.
ContractDocument::ContractDocument(ContractKind contractKind) : m_contractKind(contractKind)
{
    Q0_.setSql(q0Sql());
    for (const char *f : {"CALC_ADRESA", "CALC_TMP", "CALC_TP", "CALC_STAV", "CALC_V", "CALC_SUBJ1", "CALC_SUBJ2",
                          "CALC_POTVRD"})
        Q0_.addCalculatedField(QString::fromLatin1(f), db::FieldType::String, 250);
    // Captures the kind by value, so for each row the handler knows which address form to use.
    Q0_.onCalcFields = [contractKind](db::DataSet &ds) {
        const auto t = [&](const char *f) { return ds.fieldByName(QString::fromLatin1(f)).asString(); };
        const auto d = [&](const char *f) { return ds.fieldByName(QString::fromLatin1(f)).asDate(); };
        // The first character of a field, or a null QChar when the field is empty, so that an
        // empty code does not index out of range.
        const auto znak = [&](const char *f) {
            const QString s = t(f);
            return s.isEmpty() ? QChar() : s.at(0);
        };
        // The older texts write the street as it is stored; the newer ones with its number.
        const bool starsie =
            contractKind == ContractKind::DPC || contractKind == ContractKind::DVP || contractKind == ContractKind::ZML;
        // The employer's address is computed once and used both in CALC_ADRESA and in CALC_SUBJ1.
        const QString adresa = starsie ? t("adr_ulica") + u", "_s + t("adr_psc") + u' ' + t("adr_mesto")
                                       : MyConsts::Text_adresy(t("adr_ulica"), t("adr_cislo"), t("adr_psc"), t("adr_mesto"));
        const QString meno = nameText(t("title"), t("name"), t("surname"));
        // The permanent address always keeps its stored form: "street, zip city".
        const QString tp = t("tp_street") + u", "_s + t("tp_zip") + u' ' + t("tp_city");
        ds.setValue(u"CALC_ADRESA"_s, adresa);
        ds.setValue(u"CALC_TMP"_s, meno);
        ds.setValue(u"CALC_TP"_s, tp);
        // Cut to 50 characters, although the calculated field holds 250.
        ds.setValue(u"CALC_STAV"_s, MyConsts::Text_rodinneho_stavu(znak("rod_stav"), znak("pohlavie")).left(50));
        ds.setValue(u"CALC_V"_s, placeAndDateText(t("MIESTO"), d("DATUM")));
        ds.setValue(u"CALC_SUBJ1"_s, t("nazov") + u", "_s + adresa);
        // The worker's one-line party text for the OneLineEach layouts: name, address, the
        // born_numb column and a fixed closing phrase.
        ds.setValue(u"CALC_SUBJ2"_s, meno + u", bytom "_s + tp + u", nar. "_s + t("born_numb") + u" (ďalej pracovník)."_s);
        // Used only by the DBPS school confirmation block.
        ds.setValue(u"CALC_POTVRD"_s, u"Potvrdzujeme, že "_s + meno + u"  nar. "_s + fmt::shortDate(d("born_date")));
    };
    assemble(reportLayout(contractKind));
}

ContractDocument::~ContractDocument() = default;

// Only the codes ZML2 and ZMLD change anything; any other code leaves the labels as they are. ZML2
// writes back the layout's own texts, which undoes an earlier ZMLD relabelling of the same
// document.
void ContractDocument::setContractLabels(const QString &kod)
{
    if (kod == u"ZML2") {
        setLabelText(u"QRL_NADPIS"_s, u"PRACOVNÁ   ZMLUVA"_s);
        setLabelText(u"QRL_BOD1"_s, u"1. Zamestnanec nastúpi do práce dňa "_s + kDots);
        setLabelText(u"QRL_UZATV"_s, u"uzavierajú túto pracovnú zmluvu"_s);
    } else if (kod == u"ZMLD") {
        setLabelText(u"QRL_NADPIS"_s, u"DODATOK K PRACOVNEJ ZMLUVE"_s);
        setLabelText(u"QRL_BOD1"_s, u"1. Dodatok k pracovnej zmluve je platný od "_s + kDots);
        setLabelText(u"QRL_UZATV"_s, u"uzavierajú tento dodatok k pracovnej zmluve"_s);
    }
}

void ContractDocument::Otvor_data()
{
    // Only the ZML2 layout is relabelled; the request's code decides whether it prints as the
    // contract or as the amendment.
    if (m_contractKind == ContractKind::ZML2)
        setContractLabels(m_request.Kod_zostavy);
    // Closed first so that the reopened query runs with the new parameter; Rezerva1 supplies the
    // ppv pid.
    Q0_.close();
    Q0_.setParam(u"p1"_s, m_request.Rezerva1);
    Q0_.open();
}

void ContractDocument::Zatvor_data() { Q0_.close(); }

} // namespace tarix::reports
