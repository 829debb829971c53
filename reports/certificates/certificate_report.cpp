/*
 * Builds the income certificate report and feeds it data. The PZ helpers produce BlockUse
 * descriptions and layout items from one shared block library, which buildReportForm in assemble
 * turns into controls. CertificateReport owns two queries, Q0_ with one row per employee and QINF_
 * with the firm record, and fills their calculated fields in onCalcFields callbacks. Otvor_data
 * must run before rows are read: it computes all figures with certificateData, indexes them by
 * employee code and only then reopens the queries. computeReportFields then looks up each row's
 * figures by code, and Zatvor_data closes both queries.
 */
#include "reports/certificates/certificate_report.h"

#include "core/helpers/address.h"
#include "core/helpers/dialogs.h"
#include "core/helpers/messages.h"
#include "core/helpers/parameters.h"
#include "core/session.h"
#include "platform/db/session.h"
#include "reports/report_query.h"

namespace tarix::reports {

using namespace Qt::Literals::StringLiterals;

namespace PZ {

using rpt::BlockUse;
using rpt::label;

// Places one riadok block across the page at y. The args replace the {n}, {c1} to {c3}, {pole} and
// {maska} placeholders in the block's item names and texts, and the patches then adjust single
// items of it.
BlockUse numberedRow(const QString &cislo, const QString &popis1, const QString &popis2, const QString &pole, double y,
                const QString &maska, const QString &popis3)
{
    // An empty field name still substitutes code_emp, so the block's database text refers to a
    // real field; that control is removed again below.
    BlockUse b{.block = u"riadok"_s,
               .place = {0, y, kPageWidth, kRowHeight},
               .args = {{u"n"_s, cislo},
                        {u"c1"_s, popis1},
                        {u"c2"_s, popis2},
                        {u"c3"_s, popis3},
                        {u"pole"_s, pole.isEmpty() ? u"code_emp"_s : pole},
                        {u"maska"_s, maska}}};
    // A part of a row ("03a") prints without a number of its own.
    if (cislo.size() > 2)
        b.patches.push_back({.name = u"QRL_c"_s + cislo, .text = QString()});
    // A row without a field is filled by hand or by the set-up.
    if (pole.isEmpty())
        b.patches.push_back({.name = u"QRDB_code_emp"_s, .remove = true});
    // Without a third caption line its label is removed. With one, the row, its rectangle and both
    // vertical lines grow to rowHeight, i.e. kRowHeight + 3.3.
    if (popis3.isEmpty()) {
        b.patches.push_back({.name = u"QRL_r"_s + cislo + u'c', .remove = true});
    } else {
        const double h = rowHeight(popis3);
        b.place.height = h;
        for (const QString &n : {u"QRS_r"_s + cislo, u"QRS_r"_s + cislo + u"_1"_s, u"QRS_r"_s + cislo + u"_2"_s})
            b.patches.push_back({.name = n, .height = h});
    }
    return b;
}

// A third caption line adds 3.3, the height of one caption label in the riadok block.
double rowHeight(const QString &popis3) { return popis3.isEmpty() ? kRowHeight : kRowHeight + 3.3; }

BlockUse Pole(const QString &popis, const QString &pole, double x, double y, double w)
{
    // The width comes from w, and the pole block's items are anchored left, right and top, so they
    // stretch to it.
    return {.block = u"pole"_s, .place = {x, y, w, 0}, .args = {{u"popis"_s, popis}, {u"pole"_s, pole}}};
}

BlockUse childRow(int k, double y, const QString &maska, bool ztp)
{
    BlockUse b{.block = u"dieta"_s,
               .place = {0, y, kPageWidth, 0},
               .args = {{u"k"_s, QString::number(k)}, {u"maska"_s, maska}}};
    // For a child without a disability, the ŤZP column is dropped. For a disabled child, the name
    // field moves to x 24 with width 84, still ending at 108, so the 8-wide mark at x 16 fits
    // before it.
    if (!ztp)
        b.patches.push_back({.name = u"QRDB_CALC_ZTP"_s + QString::number(k), .remove = true});
    else
        b.patches.push_back({.name = u"QRDB_CALC_DIETA"_s + QString::number(k), .left = 24, .width = 84});
    return b;
}

static rpt::BlockLibrary makeLibrary()
{
    // Anchors that let the caption, frame and value of the pole block follow the width Pole gives
    // it.
    constexpr unsigned kRoztiahnute = rpt::kAnchorLeft | rpt::kAnchorRight | rpt::kAnchorTop;
    rpt::BlockLibrary k;
    k.blocks = {
        // A numbered row: its number, a caption of up to two lines and the value in the
        // amounts' column.
        {.name = u"riadok"_s,
         .width = kPageWidth,
         .height = kRowHeight,
         .items = {
             rpt::rectangle(u"QRS_r{n}"_s, {0, 0, kPageWidth, kRowHeight}),
             label(u"QRL_c{n}"_s, {0.5, 2, 7, 4}, u"{n}"_s, kArial8b, Qt::AlignHCenter),
             rpt::verticalLine(u"QRS_r{n}_1"_s, {8, 0, 0, kRowHeight}),
             label(u"QRL_r{n}"_s, {9, 0.7, 124, 3.3}, u"{c1}"_s, kArial7),
             label(u"QRL_r{n}b"_s, {9, 4, 124, 3.3}, u"{c2}"_s, kArial7),
             label(u"QRL_r{n}c"_s, {9, 7.3, 124, 3.3}, u"{c3}"_s, kArial7),
             rpt::verticalLine(u"QRS_r{n}_2"_s, {kAmountColumn - 1, 0, 0, kRowHeight}),
             rpt::dbText(u"QRDB_{pole}"_s, {kAmountColumn, 1.8, kPageWidth - kAmountColumn - 2, 4.5}, u"{pole}"_s, kArial9,
                         Qt::AlignRight, u"{maska}"_s),
         }},
        // A caption over a framed field.
        {.name = u"pole"_s,
         .width = 40,
         .height = 9,
         .items = {
             label(u"QRL_{pole}"_s, {0, 0, 40, 3}, u"{popis}"_s, kArial6).anchored(kRoztiahnute),
             rpt::rectangle(u"QRS_{pole}"_s, {0, 3, 40, 6}).anchored(kRoztiahnute),
             rpt::dbText(u"QRDB_{pole}"_s, {1, 3.8, 38, 4.5}, u"{pole}"_s, kArial9).anchored(kRoztiahnute),
         }},
        // One child of row 07: name and birth date, the months, the amount.
        {.name = u"dieta"_s,
         .width = kPageWidth,
         .height = 5,
         .items = {
             rpt::horizontalLine(u"QRS_d{k}"_s, {9, 5, kPageWidth - 9, 0}),
             label(u"QRL_d{k}"_s, {10, 0.7, 6, 4}, u"{k}."_s, kArial8),
             rpt::dbText(u"QRDB_CALC_ZTP{k}"_s, {16, 0.7, 8, 4}, u"CALC_ZTP{k}"_s, kArial8),
             rpt::dbText(u"QRDB_CALC_DIETA{k}"_s, {16, 0.7, 92, 4}, u"CALC_DIETA{k}"_s, kArial8),
             rpt::verticalLine(u"QRS_d{k}_1"_s, {109, 0, 0, 5}),
             rpt::dbText(u"QRDB_CALC_MES{k}"_s, {110, 0.7, 22, 4}, u"CALC_MES{k}"_s, kArial8, Qt::AlignHCenter),
             rpt::verticalLine(u"QRS_d{k}_2"_s, {kAmountColumn - 1, 0, 0, 5}),
             rpt::dbText(u"QRDB_CALC_NC{k}"_s, {kAmountColumn, 0.7, kPageWidth - kAmountColumn - 2, 4}, u"CALC_NC{k}"_s,
                         kArial9, Qt::AlignRight, u"{maska}"_s),
         }},
    };
    return k;
}

const rpt::BlockLibrary &certificateBlocks()
{
    // Built on first use and then shared by every report.
    static const rpt::BlockLibrary k = makeLibrary();
    return k;
}

// Places the heading, then one line per entry of riadky, 4 apart from y 7. The last line is
// right-aligned in a narrower width of 168 to leave room for the year label at x 170. E.g. two
// lines end with y 15, so the year sits at 10.5, the units caption at 15, and 19 is returned.
double titleHeading(LayoutItems &p, const QStringList &riadky)
{
    p.push_back(label(u"QRL_nadpis"_s, {0, 0, kPageWidth, 6}, u"P O T V R D E N I E"_s, kArial12b, Qt::AlignHCenter));
    double y = 7;
    for (int i = 0; i < riadky.size(); ++i, y += 4) {
        const bool posledny = i == riadky.size() - 1;
        p.push_back(label(u"QRL_titul"_s + QString::number(i + 1), {0, y, posledny ? 168 : kPageWidth, 4}, riadky[i],
                          kArial8b, posledny ? Qt::AlignRight : Qt::AlignHCenter));
    }
    p.push_back(label(u"QRL_obdobie"_s, {170, y - 4.5, 20, 5}, {}, kArial9b));
    p.push_back(label(u"QRL_sk"_s, {170, y, 20, 3.5}, u"(v Sk)"_s, kArial7, Qt::AlignRight));
    return y + 4;
}

double employeeHead(LayoutItems &p, double y, const QString &popisMena)
{
    p.push_back(Pole(popisMena, u"TMP"_s, 0, y, 124));
    p.push_back(Pole(u"Rodné číslo  :"_s, u"born_numb"_s, 126, y, 64));
    p.push_back(Pole(u"Adresa trvalého pobytu:"_s, u"ADR"_s, 0, y + 10, 150));
    p.push_back(Pole(u"PSČ:"_s, u"tp_zip"_s, 152, y + 10, 38));
    // Returns the fixed height 21 taken by the two rows of fields, not a y position.
    return 21;
}

void contactBlock(LayoutItems &p, double x, double y)
{
    const struct {
        const char16_t *caption;
        const char16_t *name;
    } riadky[] = {{u"Vypracoval:", u"QR_Vykaz_zostavil"}, {u"Dňa:", u"QR_Vykaz_dna"}, {u"Číslo telefónu:", u"QR_telefon"}};
    for (const auto &r : riadky) {
        const QString meno = QString::fromUtf16(r.name);
        // The caption drops the QR_ prefix of the value label's name (QR_telefon gives
        // QRL_telefon), while the value keeps QR_, so assemble marks it as data and setLabelText
        // finds it.
        p.push_back(label(u"QRL_"_s + meno.mid(3), {x, y, 22, 4}, QString::fromUtf16(r.caption), kArial8));
        p.push_back(label(meno, {x + 22, y, 70, 4}, {}, kArial9));
        y += 5;
    }
}

void signatureBlock(LayoutItems &p, double x, double y, double w, double h, const QStringList &riadky)
{
    p.push_back(rpt::rectangle(u"QRS_podpis"_s, {x, y, w, h}));
    // The caption lines are stacked up from the bottom: three lines in a box 34 high start at y +
    // 34 - 1 - 9.9, i.e. y + 23.1.
    double ly = y + h - 1 - 3.3 * riadky.size();
    for (int i = 0; i < riadky.size(); ++i, ly += 3.3)
        p.push_back(label(u"QRL_podpis"_s + QString::number(i + 1), {x + 1, ly, w - 2, 3.3}, riadky[i], kArial7,
                          Qt::AlignHCenter));
}

void payerFooter(LayoutItems &p, double y, const QString &poznamky, double vyskaPoznamok)
{
    // The contact lines take y to y + 15, the payer box y + 16 to y + 34 beside the equally tall
    // signature box at x 128, and the notes memo starts at y + 36.
    contactBlock(p, 0, y);
    p.push_back(label(u"QRL_platitel"_s, {0, y + 16, 124, 3.5},
                      u"DIČ, meno a adresa zamestnávateľa, ktorý je platiteľom dane:"_s, kArial7));
    p.push_back(rpt::rectangle(u"QRS_platitel"_s, {0, y + 20, 124, 14}));
    rpt::ControlDesc adresa = rpt::dbText(u"QRDB_CALC_ADRESA"_s, {1, y + 21, 122, 12}, u"QINF_.CALC_ADRESA"_s, kArial8);
    // The firm text holds a line break for the 2005 and later editions, so the field wraps within
    // its 12-high box.
    adresa.wordWrap = true;
    p.push_back(adresa);
    signatureBlock(p, 128, y, 62, 34, {u"Podpis a odtlačok pečiatky"_s, u"zamestnávateľa, ktorý je"_s, u"platiteľom dane"_s});
    p.push_back(rpt::memo(u"QRM_poznamky"_s, {0, y + 36, kPageWidth, vyskaPoznamok}, poznamky, kArial6));
}

void childrenHeading(LayoutItems &p, const QString &cislo, double y, double vyska, const QString &popis1,
                   const QString &popis2, const QString &stlpec1)
{
    // Draws only the 8-high heading of a children's row, ending at the rule at y + 8; the frame
    // spans the whole vyska, so the child rows that childRow places below fall inside it.
    p.push_back(rpt::rectangle(u"QRS_r"_s + cislo, {0, y, kPageWidth, vyska}));
    p.push_back(label(u"QRL_c"_s + cislo, {0.5, y + 2, 7, 4}, cislo, kArial8b, Qt::AlignHCenter));
    p.push_back(rpt::verticalLine(u"QRS_r"_s + cislo + u"_1"_s, {8, y, 0, vyska}));
    p.push_back(label(u"QRL_r"_s + cislo, {9, y + 0.7, 99, 3.3}, popis1, kArial7));
    p.push_back(label(u"QRL_r"_s + cislo + u'b', {9, y + 4, 99, 3.3}, popis2, kArial7));
    p.push_back(rpt::verticalLine(u"QRS_r"_s + cislo + u"_2"_s, {109, y, 0, vyska}));
    p.push_back(label(u"QRL_r"_s + cislo + u"_mes"_s, {110, y + 2, 22, 3.3}, stlpec1, kArial7, Qt::AlignHCenter));
    p.push_back(rpt::verticalLine(u"QRS_r"_s + cislo + u"_3"_s, {kAmountColumn - 1, y, 0, vyska}));
    p.push_back(label(u"QRL_r"_s + cislo + u"_suma"_s, {kAmountColumn, y + 2, kPageWidth - kAmountColumn - 2, 3.3}, u"suma"_s,
                      kArial7, Qt::AlignHCenter));
    p.push_back(rpt::horizontalLine(u"QRS_r"_s + cislo + u"_h"_s, {0, y + 8, kPageWidth, 0}));
}

} // namespace PZ

namespace {

const QString kData = QString::fromLatin1(core::kAliasData);

} // namespace

CertificateReport::CertificateReport(PZ::FormSheet t) : m_sheet(t)
{
    // Uses the same SQL as certificateData, so the printed rows match the computed figures one to
    // one.
    prepareQuery(Q0_, u"Q0_"_s, kData, PZ::q0Sql(t));
    const int deti = PZ::Pocet_deti(t);
    for (const char *f : {"TMP", "ADR", "CALC_MESIACE", "CALC_MES_NC_MIN", "CALC_DDP", "CALC_NZ_DDP"})
        Q0_.addCalculatedField(QString::fromLatin1(f), db::FieldType::String, 255);
    for (const char *f : {"CALC_BONUS_CELKOM", "CALC_R03C", "CALC_R13", "CALC_R14A", "CALC_R14B", "CALC_R15"})
        Q0_.addCalculatedField(QString::fromLatin1(f), db::FieldType::Float);
    // Only as many child field sets as the edition prints: six for PZ2, ten otherwise.
    for (int i = 1; i <= deti; ++i) {
        const QString n = QString::number(i);
        Q0_.addCalculatedField(u"CALC_DIETA"_s + n, db::FieldType::String, 100);
        Q0_.addCalculatedField(u"CALC_MES"_s + n, db::FieldType::String, 20);
        Q0_.addCalculatedField(u"CALC_ZTP"_s + n, db::FieldType::String, 3);
        Q0_.addCalculatedField(u"CALC_NC"_s + n, db::FieldType::Float);
    }
    // Calculated fields are filled per record from the figures Otvor_data prepared, so the
    // callback performs no queries of its own.
    Q0_.onCalcFields = [this](db::DataSet &ds) { computeReportFields(ds); };

    prepareQuery(QINF_, u"QINF_"_s, kData, u"select * from inf"_s);
    QINF_.addCalculatedField(u"CALC_ADRESA"_s, db::FieldType::String, 1000);
    QINF_.onCalcFields = [this](db::DataSet &ds) { ds.setValue(u"CALC_ADRESA"_s, firmAddress(ds)); };

    m_q0Source.setDataSet(&Q0_);
    m_headerSource.setDataSet(&QINF_);
    // The employee query drives the report's records; QINF_ is registered only for the firm fields
    // in the footer.
    mainDataSource = &m_q0Source;
    registerDataSource(u"Q0_"_s, &m_q0Source);
    registerDataSource(u"QINF_"_s, &m_headerSource);
}

CertificateReport::~CertificateReport() = default;

void CertificateReport::assemble(const rpt::LayoutDesc &popis)
{
    rpt::buildReportForm(*this, popis, PZ::certificateBlocks(), checkFields({{&m_q0Source, &Q0_}, {&m_headerSource, &QINF_}}));
    // The captions the set-up fills stay when only the data are printed.
    for (rpt::ReportLabel *l : all<rpt::ReportLabel>())
        if (l->name.startsWith(u"QR_") || l->name == u"QRL_obdobie")
            l->dataRole = true;
}

void CertificateReport::setLabelText(const QString &meno, const QString &text)
{
    // A label that the chosen layout does not contain is skipped without error.
    if (auto *l = findAs<rpt::ReportLabel>(meno))
        l->caption = text;
}

QString CertificateReport::firmAddress(const db::DataSet &inf) const
{
    const auto t = [&](const char *pole) { return inf.fieldByName(QString::fromLatin1(pole)).asString().trimmed(); };
    const QString adresa = MyConsts::Text_adresy(t("ADR_ULICA"), t("ADR_CISLO"), t("ADR_PSC"), t("ADR_MESTO"));
    // The editions from 2005 have one box for the employer's tax number, name and address;
    // the older ones print the tax number and the name from their own fields.
    if (m_sheet == PZ::FormSheet::PZ2006 || m_sheet == PZ::FormSheet::PZ2005)
        return u"DIČ: "_s + t("DIC") + u'\n' + t("NAZOV") + u", "_s + adresa;
    // The older editions get the address text alone.
    return adresa;
}

void CertificateReport::Otvor_data()
{
    const int rok = m_request.Obdobie / 100;
    setLabelText(u"QRL_obdobie"_s, QString::number(rok));
    setLabelText(u"QR_Vykaz_zostavil"_s, m_request.Vykaz_zostavil);
    setLabelText(u"QR_Vykaz_dna"_s, m_request.Den_textom);
    setLabelText(u"QR_telefon"_s, m_request.Telefon);
    setLabelText(u"QR_R10"_s, m_request.Hodnota_ine());

    // The figures of the whole selection first: a difference found in the bonus is told
    // once per employee, before the preview, not each time a page is drawn.
    const bool potrebujeParameter = m_sheet != PZ::FormSheet::PZ2;
    // PZ2 takes its monthly amount from the request, so parameter 28 is read only for the other
    // editions.
    const double parameter28 = potrebujeParameter ? MyConsts::Parametre(statutory::kTaxBonusPerChild).Hodnota : 0;
    m_figures = PZ::certificateData(Q0_.session(), m_sheet, m_request, parameter28);
    m_indexByCode.clear();
    // Maps each employee code to its position in m_figures; the main query groups by code, so each
    // code appears once.
    for (size_t i = 0; i < m_figures.size(); ++i)
        m_indexByCode[m_figures[i].code_emp] = i;
    // The bonus difference is reported once per employee here, before any page is drawn.
    for (const PZ::CertificateFigures &f : m_figures)
        if (f.bonusDiffers)
            MyConsts::Sprava_chyba(Msg(65038, f.TMP));

    // The queries are opened only after m_indexByCode is ready, because opening Q0_ fires the
    // calculated-field callback.
    QINF_.close();
    QINF_.open();
    Q0_.close();
    // The same ranges and year bounds as certificateData received, so both see the same employees.
    Q0_.setParam(u"p1"_s, m_request.Zamestnanec_od);
    Q0_.setParam(u"p2"_s, m_request.Zamestnanec_do);
    Q0_.setParam(u"p3"_s, m_request.Stredisko_od);
    Q0_.setParam(u"p4"_s, m_request.Stredisko_do);
    Q0_.setParam(u"obdobie1"_s, rok * 100 + 1);
    Q0_.setParam(u"obdobie2"_s, rok * 100 + 12);
    Q0_.open();
}

void CertificateReport::Zatvor_data()
{
    QINF_.close();
    Q0_.close();
}

bool CertificateReport::hasData() const { return Q0_.isActive() && !Q0_.isEmpty(); }

void CertificateReport::computeReportFields(db::DataSet &ds)
{
    // A row whose code has no computed figures keeps its calculated fields unset.
    const auto it = m_indexByCode.find(int(ds.fieldByName(u"code_emp"_s).asInteger()));
    if (it == m_indexByCode.end())
        return;
    const PZ::CertificateFigures &f = m_figures[it->second];
    ds.setValue(u"TMP"_s, f.TMP);
    ds.setValue(u"ADR"_s, f.ADR);
    ds.setValue(u"CALC_MESIACE"_s, f.CALC_MESIACE);
    ds.setValue(u"CALC_MES_NC_MIN"_s, f.CALC_MES_NC_MIN);
    ds.setValue(u"CALC_DDP"_s, f.CALC_DDP);
    ds.setValue(u"CALC_NZ_DDP"_s, f.CALC_NZ_DDP);
    ds.setValue(u"CALC_BONUS_CELKOM"_s, f.CALC_BONUS_CELKOM);
    // Row 03c adds the insurance and the pension-saving sums; an invalid sum contributes whatever
    // variantToDouble returns for it.
    ds.setValue(u"CALC_R03C"_s, db::variantToDouble(f.n_poist) + db::variantToDouble(f.n_ddp));
    ds.setValue(u"CALC_R13"_s, f.CALC_R13);
    ds.setValue(u"CALC_R14A"_s, f.CALC_R14A);
    ds.setValue(u"CALC_R14B"_s, f.CALC_R14B);
    ds.setValue(u"CALC_R15"_s, f.CALC_R15);
    // Only the computed children are written; the higher-numbered child fields stay unset.
    for (size_t i = 0; i < f.children.size(); ++i) {
        const QString n = QString::number(i + 1);
        ds.setValue(u"CALC_DIETA"_s + n, f.children[i].nameText);
        ds.setValue(u"CALC_MES"_s + n, f.children[i].months);
        ds.setValue(u"CALC_ZTP"_s + n, f.children[i].disabilityMark);
        ds.setValue(u"CALC_NC"_s + n, f.children[i].amount);
    }
}

} // namespace tarix::reports
