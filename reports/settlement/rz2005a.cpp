#include "reports/settlement/rz2005a.h"

#include "core/firm_opening.h"
#include "core/helpers/app_paths.h"
#include "core/helpers/dialogs.h"
#include "core/helpers/messages.h"
#include "core/helpers/output_file.h"
#include "core/helpers/text_routines.h"
#include "platform/errors.h"
#include "platform/format/number_format.h"

#include <QDir>

namespace tarix::reports {

using namespace Qt::Literals::StringLiterals;
using settlement::RzForm;
using settlement::RzFooter;
using settlement::FormRow;

rpt::LayoutDesc TReportRZ_2005::reportLayout()
{
    // Rows 02 d) and 02 e) use the mask "0" for their amounts. Notes 1) and 2) explain the marks
    // added to the birth number caption and to the tax row below.
    RzForm f{
        .name = u"TReportRZ_2005"_s,
        .title = u"Ročné zúčtovanie preddavkov na daň"_s,
        .headingLines = {u"ROČNÉ  ZÚČTOVANIE  PREDDAVKOV  NA  DAŇ"_s,
                   u"Z PRÍJMOV FYZICKEJ OSOBY ZO ZÁVISLEJ ČINNOSTI A DAŇOVÝ BONUS"_s, u"ZA ROK"_s},
        .lawLine = u"podľa zákona č. 595/2003 Z. z. o daniach z príjmov v znení neskorších predpisov (ďalej len "
                 u"\"zákon\")"_s,
        .nameCaption = u"Meno a priezvisko zamestnanca :"_s,
        .rows =
            {
                {{}, u"I. časť"_s, {}},
                {u"00"_s,
                 u"Úhrn  zúčtovaných  a  vyplatených  príjmov  zo závislej činnosti  ( §  5   zákona)  v peňažnej i v "
                 u"nepenažnej forme, vrátane príjmov zo sociálneho fondu, doplatkov za minulé roky, okrem príjmov ktoré "
                 u"nie sú predmetom dane a príjmov oslobodených od dane."_s,
                 u"Uhrn_brutto"_s, u",0"_s, 2},
                {{}, u"Poistné a príspevky (§ 5 ods. 8 zákona)"_s, u"Poistne"_s},
                {u"01"_s,
                 u"Základ dane  zaokrúhlený na celé koruny nadol [úhrn príjmov z r. 00 znížený o poistné a príspevky]"_s,
                 u"Ciastzd_spolu"_s},
                {u"02 a)"_s, u"Nezdaniteľné časti základu dane podľa § 11 zákona ods. 1 písm.  a)  na daňovníka"_s,
                 u"CALC_NC_MINIMUM"_s},
                {u"02 b)"_s, u"b)  na manželku (manžela)"_s, u"CALC_NC_PARTNER"_s},
                {u"02 c)"_s, u"c)  zaplatené a uplatnené príspevky na doplnkové dôchodkové sporenie (poistenie)"_s,
                 u"DDP"_s},
                {u"02 d)"_s, u"d)  zaplatená a uplatnená suma fin. prostriedkov na účelové sporenie"_s,
                 u"Nc_ucelove_sporenie"_s, u"0"_s},
                {u"02 e)"_s, u"e)  zaplatená a uplatnená suma fin. prostriedkov na životné poistenie"_s,
                 u"Nc_zivotne_poistenie"_s, u"0"_s},
                {u"02 f)"_s, u"f)  Spolu   c) + d) + e) = max. 12 000 Sk"_s, u"Nc_do_limitu"_s},
                {u"02"_s, u"Spolu  a) + b) + f)"_s, u"Nc_spolu"_s},
                {u"03"_s, u"Zdaniteľná mzda  (r. 01 - r. 02)"_s, u"Zdanmzda_round"_s},
            },
        .footer = RzFooter::Employer,
        .notes =
            {
                u"1) U cudzích štátnych príslušníkov sa uvedie dátum narodenia."_s,
                u"2) Na účely použitia 2% podielu zaplatenej dane na osobitné účely podľa § 50 zákona sa použije "
                u"rozdiel riadkov 04 a 05"_s,
                u"    (§ 50 ods. 2 zákona - daň znížená o daňový bonus)."_s,
                u"Poznámka: Tlačivo slúži pre zamestnanca aj ako doklad na účely podľa § 39 ods. 5 a 6 zákona."_s,
            },
    };
    // Only the tax row gets the " 2)" mark that refers to the second note. The other shared rows
    // are appended unchanged.
    for (FormRow &r : settlement::taxAndBonusRows()) {
        if (r.pole == u"Dan")
            r.caption += u"  2)"_s;
        f.rows.push_back(r);
    }
    rpt::LayoutDesc l = settlement::rzLayout(f);
    // The birth number's footnote mark, raised after its caption.
    std::vector<rpt::LayoutItem> &items = std::get<rpt::BandDesc>(l.bands.front()).items;
    // Looks for the birth number caption by name. The 6-point "1)" mark is placed 18 units right
    // of that caption's left edge and 0.7 units above its top, so it reads as raised after "Rodné
    // číslo". The search stops at the first match.
    for (const rpt::LayoutItem &i : items)
        if (const auto *c = std::get_if<rpt::ControlDesc>(&i); c && c->name == u"QRL_born_numb") {
            items.push_back(rpt::label(u"QRL_born_numb_pozn"_s, {c->box.left + 18, c->box.top - 0.7, 3, 3}, u"1)"_s,
                                       rpt::FontSpec{u"Arial"_s, 6}));
            break;
        }
    return l;
}

// true adds a.tel1 to the query. readCertificate reads that column for the phone key of the first
// document.
TReportRZ_2005::TReportRZ_2005() : SettlementReport(u"+,0;-,0;0"_s, true)
{
    m_frameWidths = kFrameWidths1And8;
    assemble(reportLayout());
}

TReportRZ_2005::~TReportRZ_2005() = default;

namespace RZ2005A {

namespace {

// A part of a file name taken from data: no folder may come of it.
QString namePart(const QString &text)
{
    QString out;
    for (const QChar c : text)
        if (c != u'/' && c != u'\\' && c.category() != QChar::Other_Control)
            out += c;
    return out.trimmed();
}

QString wholeAmount(double v) { return fmt::fixed(v, 0); }

// Copies one query row into a Certificate so that it stays valid after the query is closed. The
// firm's DIČ and address are taken only when QINF_ is open and has a row; otherwise those members
// keep their default values.
Certificate readCertificate(const db::DataSet &q, const db::DataSet &inf)
{
    const auto t = [&](const char *pole) { return q.fieldByName(QString::fromLatin1(pole)).asString(); };
    const auto n = [&](const char *pole) { return q.fieldByName(QString::fromLatin1(pole)).asFloat(); };
    Certificate z;
    z.v_rok = int(q.fieldByName(u"v_rok"_s).asInteger());
    z.surname = t("surname");
    z.name = t("name");
    z.title = t("title");
    z.born_numb = t("born_numb");
    z.tp_street = t("tp_street");
    z.tp_zip = t("tp_zip");
    z.tp_city = t("tp_city");
    z.tel1 = t("tel1");
    z.Dan = n("Dan");
    z.D_bonus_narok = n("D_bonus_narok");
    z.D_bonus_cerpany = n("D_bonus_cerpany");
    z.Preplatok = n("Preplatok");
    if (inf.isActive() && !inf.isEmpty()) {
        z.DIC = inf.fieldByName(u"DIC"_s).asString();
        z.CALC_ADRESA = settlement::firmAddress(inf);
    }
    return z;
}

void Export_rtf(const TMyReportParam &p, DocumentKind d)
{
    // runGuarded wraps the whole export, so the report, its data and the output files are handled
    // inside one guarded call.
    runGuarded([&] {
        TReportRZ_2005 r;
        r.Nastav_parametre(p);
        r.setPrintOptions();
        // Closes the report's data when the lambda leaves by any path, including the early return
        // on no rows and any exception. Errors raised while closing are passed to
        // closeWithoutThrowing with the given message instead of propagating.
        struct DataCloser {
            TReportRZ_2005 &r;
            ~DataCloser() { closeWithoutThrowing("The settlement form's data were not closed", [this] { r.Zatvor_data(); }); }
        } closer{r};
        r.Otvor_data();
        // With no settlement rows for the requested employees and year, only the message is shown
        // and no file is written.
        if (r.Q0_.isEmpty()) {
            // The integer division drops the last two digits of the period. This is the same year
            // that Otvor_data binds as :rok.
            const int rok = p.Obdobie / 100;
            MyConsts::Sprava_chyba(Msg(65062, rok - 1, rok));
            return;
        }
        // The rows first: the questions below must not hold the query open on a moving row.
        std::vector<Certificate> doklady;
        for (r.Q0_.first(); !r.Q0_.eof(); r.Q0_.next())
            doklady.push_back(readCertificate(r.Q0_, r.QINF_));
        // The data are closed as soon as the rows are copied. The closer calls Zatvor_data once
        // more at scope exit.
        r.Zatvor_data();

        // The template comes from the forms folder under the network root. Outputs go into the
        // firm's output folder, which mkpath creates if it is missing.
        const QString sablona = core::Priecinok_formularov(core::appPaths().networkRoot) + templateFile(d);
        const QString priecinok = MyConsts::outputFolderFor(MyConsts::OutputPlace::FirmOutputs);
        QDir().mkpath(priecinok);
        for (const Certificate &z : doklady) {
            MyConsts::OutputFiles subory{.input = sablona, .output = priecinok + documentName(d, z)};
            // Kontrola_suborov sets writeAllowed on the pair. The template is filled only when
            // writing is allowed, and the output path is opened afterwards in either case.
            MyConsts::Kontrola_suborov(subory);
            if (subory.writeAllowed) {
                MyConsts::TemplateText t(MyConsts::TemplateText::Format::Rtf);
                // Each certificate gets a fresh TemplateText, and addKeys clears its keys before
                // adding them.
                addKeys(t, d, z, p);
                t.Sablona_vypln(subory.input, subory.output);
            }
            MyConsts::Otvor_vytvoreny_subor(subory.output);
        }
    });
}

} // namespace

QString templateFile(DocumentKind d)
{
    // Nezisk1 uses the declaration template; every other kind uses the tax-confirmation template.
    return d == DocumentKind::Nezisk1 ? u"Vyhlasenie_2%_vzor.rtf"_s : u"Potvrd_dane_nezisk_sektor_vzor.rtf"_s;
}

QString documentName(DocumentKind d, const Certificate &z)
{
    // Example: for Nezisk1, birth number "800101/1234" and "Novák" "Ján" give
    // "vyh1_8001011234_Novák_Ján.rtf". The surname and given name pass through namePart; the birth
    // number passes through Odstran_lomky_a_medzery.
    return (d == DocumentKind::Nezisk1 ? u"vyh1_"_s : u"vyh2_"_s) + MyConsts::Odstran_lomky_a_medzery(z.born_numb) + u'_'
           + namePart(z.surname) + u'_' + namePart(z.name) + u".rtf"_s;
}

void addKeys(MyConsts::TemplateText &t, DocumentKind d, const Certificate &z, const TMyReportParam &p)
{
    t.Sablona_vymaz();
    // The tax reduced by the claimed bonus. This is the "rozdiel riadkov 04 a 05" of the form's
    // second note, and the base of the two-percent amount.
    const double danBezBonusu = z.Dan - z.D_bonus_narok;
    if (d == DocumentKind::Nezisk1) {
        t.Sablona_pridaj(u"$ROK"_s, QString::number(z.v_rok));
        t.Sablona_pridaj(u"$PRIEZVISKO"_s, z.surname, 48);
        t.Sablona_pridaj(u"$MENO"_s, z.name, 48);
        // One box per digit: the birth number without "/" and blanks, the tenth digit in $RC0.
        const QString rc = MyConsts::Odstran_lomky_a_medzery(z.born_numb);
        // i % 10 gives the keys $RC1 to $RC9 and then $RC0 for the tenth character. A shorter
        // birth number leaves the missing boxes empty, because mid past the end returns an empty
        // string.
        for (int i = 1; i <= 10; ++i)
            t.Sablona_pridaj(u"$RC"_s + QString::number(i % 10), rc.mid(i - 1, 1));
        t.Sablona_pridaj(u"$ADRESA"_s, z.tp_street, 48);
        t.Sablona_pridaj(u"$PSC"_s, z.tp_zip, 48);
        t.Sablona_pridaj(u"$OBEC"_s, z.tp_city, 48);
        t.Sablona_pridaj(u"$STAT"_s, u"Slovensko"_s, 48);
        t.Sablona_pridaj(u"$TELEFON"_s, z.tel1, 48);
        // $RR10 is twoPercentOfTax of the same amount. For example, 12345.67 gives $RR9
        // "12346"-style whole formatting and $RR10 246.
        t.Sablona_pridaj(u"$RR9"_s, wholeAmount(danBezBonusu));
        t.Sablona_pridaj(u"$RR10"_s, wholeAmount(settlement::twoPercentOfTax(danBezBonusu)));
        t.Sablona_pridaj(u"$MIESTO"_s, p.Miesto, 30);
        t.Sablona_pridaj(u"$DEN"_s, p.Den_textom, 16);
        return;
    }
    // Only the split of Preplatok against the bonus difference is used here: $RR4 and $RR5 take
    // the arrears and overpayment parts.
    const settlement::ResultSplit v = settlement::splitResult(z.D_bonus_narok, z.D_bonus_cerpany, z.Preplatok);
    t.Sablona_pridaj(u"$ROK"_s, QString::number(z.v_rok));
    t.Sablona_pridaj(u"$MENO"_s, settlement::titleNameSurname(z.title, z.name, z.surname));
    t.Sablona_pridaj(u"$RODNE_CISLO"_s, z.born_numb);
    t.Sablona_pridaj(u"$ADRESA"_s, settlement::rzAddress(z.tp_street, z.tp_city));
    t.Sablona_pridaj(u"$PSC"_s, z.tp_zip);
    t.Sablona_pridaj(u"$RR1"_s, wholeAmount(z.Dan));
    t.Sablona_pridaj(u"$RR2"_s, wholeAmount(z.D_bonus_narok));
    t.Sablona_pridaj(u"$RR3"_s, wholeAmount(danBezBonusu));
    t.Sablona_pridaj(u"$RR4"_s, wholeAmount(v.taxArrears));
    t.Sablona_pridaj(u"$RR5"_s, wholeAmount(v.taxOverpayment));
    // These three keys are set to empty text so that their placeholders come out blank.
    t.Sablona_pridaj(u"$RR6A"_s, {});
    t.Sablona_pridaj(u"$RR6B"_s, {});
    t.Sablona_pridaj(u"$SPRAVCA_DANE"_s, {});
    t.Sablona_pridaj(u"$DIC"_s, z.DIC);
    t.Sablona_pridaj(u"$ZAMTEL"_s, z.CALC_ADRESA);
    t.Sablona_pridaj(u"$VYPRACOVAL"_s, p.Vykaz_zostavil, 43);
    t.Sablona_pridaj(u"$DEN"_s, p.Den_textom);
}

// Runs the 2005 form as an ordinary report with the given request.
void Spusti_zostavu(const TMyReportParam &p) { reports::Spusti_zostavu<TReportRZ_2005>(p); }

void Export_rtf_nezisk1(const TMyReportParam &p) { Export_rtf(p, DocumentKind::Nezisk1); }
void Export_rtf_nezisk2(const TMyReportParam &p) { Export_rtf(p, DocumentKind::Nezisk2); }

} // namespace RZ2005A

} // namespace tarix::reports
