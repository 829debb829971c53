/*
 * Builds the annex of the monthly statement of health-insurance advances and reads the same
 * payroll rows for other callers. The layout comes from two tables: kPairCaptions gives the
 * grouped captions, and kAnnexColumns gives each column's caption, data field, position and mask.
 * The constructor prepares Q0_, with one row per insurer, and Q1_, with that insurer's employees,
 * adds their calculated fields, and passes both with the layout to health::buildInsurerPages.
 * Otvor_data adjusts masks and captions, reads the employer's IČO into m_ico, binds p1..p3 on both
 * queries and opens Q0_. The onCalcFields hooks then fill the CA_/CALC_ fields.
 */
#include "reports/health/zp2005pr.h"

#include "core/helpers/text_routines.h"
#include "core/session.h"
#include "platform/db/session.h"
#include "platform/report/description.h"
#include "reports/filled_label.h"
#include "reports/health/insurer_pages.h"
#include "reports/report_fonts.h"
#include "reports/report_query.h"
#include "reports/sheet_column.h"
#include "reports/social/social_blocks.h"

namespace tarix::reports {

using namespace Qt::Literals::StringLiterals;
using namespace tarix::reports::social;
using rpt::dbText;
using rpt::label;

namespace ZP2005PR {

namespace {

// The insurer and the insured person, read alike from both statements' rows.
struct PersonColumns {
    // Each column index is looked up by name once per result, so read does no name lookup per row.
    explicit PersonColumns(const db::SqlResult &r)
        : kzp(r.requireColumn(u"kzp"_s)), codeEmp(r.requireColumn(u"code_emp"_s)),
          bornNumb(r.requireColumn(u"born_numb"_s)), title(r.requireColumn(u"title"_s)),
          name(r.requireColumn(u"name"_s)), surname(r.requireColumn(u"surname"_s))
    {
    }
    // A template so that AttachmentRow and InsuredChange, which both carry these six fields, share
    // one reader.
    template <typename Row>
    void read(const db::SqlResult &r, int i, Row &x) const
    {
        // asInteger's result is narrowed to int, as the structs' fields are int.
        x.kzp = int(r.asInteger(i, kzp));
        x.code_emp = int(r.asInteger(i, codeEmp));
        x.born_numb = r.asString(i, bornNumb);
        x.title = r.asString(i, title);
        x.name = r.asString(i, name);
        x.surname = r.asString(i, surname);
    }
    int kzp, codeEmp, bornNumb, title, name, surname;
};

} // namespace

// Returns one row per insured payroll record (u_zdrav > 0, kzp not 0) of period obdobie and
// centres sidOd..sidDo, sorted by insurer, then personal number. dni_poist is calendar days minus
// uninsured days, with nulls taken as 0: 30 and null give 30; 30 and 4 give 26.
std::vector<AttachmentRow> attachmentRowsOf(db::Session &session, int obdobie, int sidOd, int sidDo)
{
    // The employees drive the join: zam has no index on code_emp alone, so each payroll of
    // the month would scan every employee, while each employee finds his payroll through the
    // payroll table's key (code_emp, v_obdobie).
    const db::SqlResult r = session.run(
        u"select v.kzp, z.code_emp, z.born_numb, z.name, z.surname, z.title, v.u_zdrav, v.zps, "
        u"coalesce(v.v_kal_dni,0)-coalesce(v.v_nepoist_zp,0) dni_poist, v.fz_zdravot, v.f_zdravot, v.n_prijem_zp, "
        u"v.n_zaklad_zp, v.oz_zdravot, v.o_zdravot "
        u"from \":tarix_data:zam\" z cross join \":tarix_data:vyp\" v where v.v_obdobie=:p1 and v.sid between :p2 and :p3 "
        u"and v.u_zdrav>0 and v.kzp<>0 and v.code_emp=z.code_emp order by v.kzp, z.code_emp"_s,
        {{"p1", obdobie}, {"p2", sidOd}, {"p3", sidDo}});
    // The six person columns and the nine other columns are each resolved once, before the loop.
    const PersonColumns osoba(r);
    const int cUZdrav = r.requireColumn(u"u_zdrav"_s), cZps = r.requireColumn(u"zps"_s),
              cDniPoist = r.requireColumn(u"dni_poist"_s), cFzZdravot = r.requireColumn(u"fz_zdravot"_s),
              cFZdravot = r.requireColumn(u"f_zdravot"_s), cPrijem = r.requireColumn(u"n_prijem_zp"_s),
              cZaklad = r.requireColumn(u"n_zaklad_zp"_s), cOzZdravot = r.requireColumn(u"oz_zdravot"_s),
              cOZdravot = r.requireColumn(u"o_zdravot"_s);
    std::vector<AttachmentRow> out;
    // The size is known from the result, so the vector is allocated once.
    out.reserve(size_t(r.rowCount()));
    for (int i = 0; i < r.rowCount(); ++i) {
        AttachmentRow x;
        osoba.read(r, i, x);
        x.u_zdrav = int(r.asInteger(i, cUZdrav));
        x.zps = r.asBoolean(i, cZps);
        x.dni_poist = int(r.asInteger(i, cDniPoist));
        x.fz_zdravot = r.asFloat(i, cFzZdravot);
        x.f_zdravot = r.asFloat(i, cFZdravot);
        x.n_prijem_zp = r.asFloat(i, cPrijem);
        x.n_zaklad_zp = r.asFloat(i, cZaklad);
        x.oz_zdravot = r.asFloat(i, cOzZdravot);
        x.o_zdravot = r.asFloat(i, cOZdravot);
        out.push_back(std::move(x));
    }
    return out;
}

// The Davka601 changes of one year and month. The inner join with zam drops any change whose
// code_emp has no employee row. Sorting by d.id last keeps each person's changes in the order of
// their ids.
std::vector<InsuredChange> insuredChanges(db::Session &session, int rok, int mesiac)
{
    const db::SqlResult r = session.run(
        u"select d.kzp, z.code_emp, z.born_numb, z.title, z.name, z.surname, d.kod_zmeny, d.platnost_zmeny, "
        u"d.datum_zmeny from \":tarix_data:davka601\" d, \":tarix_data:zam\" z where d.v_rok=:p1 and d.v_mesiac=:p2 "
        u"and d.code_emp=z.code_emp order by d.kzp, z.code_emp, d.id"_s,
        {{"p1", rok}, {"p2", mesiac}});
    const PersonColumns osoba(r);
    const int cKod = r.requireColumn(u"kod_zmeny"_s), cPlatnost = r.requireColumn(u"platnost_zmeny"_s),
              cDatum = r.requireColumn(u"datum_zmeny"_s);
    std::vector<InsuredChange> out;
    for (int i = 0; i < r.rowCount(); ++i) {
        InsuredChange x;
        osoba.read(r, i, x);
        x.Kod_zmeny = r.asString(i, cKod);
        x.Platnost_zmeny = r.asString(i, cPlatnost);
        x.Datum_zmeny = r.asDate(i, cDatum);
        out.push_back(std::move(x));
    }
    return out;
}

// Only u_zdrav 1 and 3 carry a base. The base goes to the second element for a disability (zps),
// otherwise to the first. For example, (1, true, 800) gives (0, 800), (3, false, 800) gives (800,
// 0), and (2, any, 800) gives (0, 0).
std::pair<double, double> insuranceBases(int u_zdrav, bool zps, double zaklad)
{
    if (u_zdrav != 1 && u_zdrav != 3)
        return {0, 0};
    return zps ? std::pair{0.0, zaklad} : std::pair{zaklad, 0.0};
}

// 200501 % 100 = 1 is padded to "01", and 200501 / 100 = 2005 gives its last two digits "05", so
// the result is "0105".
QString socialSecurityText(int obdobie)
{
    return MyConsts::Dopln_zlava(QString::number(obdobie % 100), 2, u'0') + QString::number(obdobie / 100).right(2);
}

} // namespace ZP2005PR

namespace {

// Height of one detail line; the sub-detail band adds 0.6 to it, and the values sit 0.3 below the
// band's top.
constexpr double kLineHeight = 4.2;

// The captions over a pair of columns (the rates and the advances, each employer and
// employee): its left edge, width, text.
struct PairCaption {
    double left, width;
    const char16_t *caption;
};
// The rates caption spans 93..126 and the advances caption spans 127..168. underPairCaption tests
// columns against these spans, so moving a column or a span changes which captions are shortened.
constexpr PairCaption kPairCaptions[] = {
    {93, 33, u"Sadzba preddavku v %"},
    {127, 41, u"Suma preddavku v Sk"},
};
// The rule under each pair caption. Columns under a pair start 0.5 below it, and every column
// caption ends at 39.5, the QRS_dole line.
constexpr double kPairCaptionBottom = 33.5;
// The columns; amounts (with a mask) stand at the right.
constexpr SheetColumn kAnnexColumns[] = {
    {.caption = "Por. čís.", .field = "CALC_PORADIE", .width = 10, .alignment = Qt::AlignLeft, .left = 0},
    {.caption = "Rodné číslo poistenca", .field = "born_numb", .width = 24, .alignment = Qt::AlignLeft, .left = 11},
    {.caption = "Poč. dní", .field = "dni_poist", .width = 10, .alignment = Qt::AlignRight, .mask = "0", .left = 36},
    {.caption = "Celkový Príjem v Sk", .field = "n_prijem_zp", .width = 22, .alignment = Qt::AlignRight, .mask = "0", .left = 47},
    {.caption = "Vymeriavací základ v Sk", .field = "n_zaklad_zp", .width = 22, .alignment = Qt::AlignRight, .mask = "0", .left = 70},
    {.caption = "Zamestnávateľ", .field = "fz_zdravot", .width = 16, .alignment = Qt::AlignRight, .mask = "0.00", .left = 93},
    {.caption = "Zamestnanec", .field = "f_zdravot", .width = 16, .alignment = Qt::AlignRight, .mask = "0.00", .left = 110},
    {.caption = "Zamestnávateľ", .field = "oz_zdravot", .width = 20, .alignment = Qt::AlignRight, .mask = "0", .left = 127},
    {.caption = "Zamestnanec", .field = "o_zdravot", .width = 20, .alignment = Qt::AlignRight, .mask = "0", .left = 148},
    {.caption = "Preddavok spolu v Sk", .field = "CALC_SPOLU", .width = 21, .alignment = Qt::AlignRight, .mask = "0", .left = 169},
};

// A column of a pair stands under the pair's caption.
bool underPairCaption(const SheetColumn &s)
{
    // The test uses half-open spans [left, left + width). fz_zdravot (93) and o_zdravot (148) fall
    // inside; CALC_SPOLU (169) falls outside, since the advances span ends before 168.
    for (const PairCaption &p : kPairCaptions)
        if (s.left >= p.left && s.left < p.left + p.width)
            return true;
    return false;
}

// Builds four bands: page header, an empty detail band, a sub-detail with one line per employee,
// and a page footer.
rpt::LayoutDesc layoutZP2005PR()
{
    rpt::LayoutDesc l;
    l.name = u"TReportZP2005PR"_s;
    l.title = u"Príloha k výkazu preddavkov na poistné"_s;
    std::vector<rpt::LayoutItem> hlava{
        label(u"QRL_nadpis"_s, {0, 0, kPageWidth, 5},
              u"PRÍLOHA K VÝKAZU PREDDAVKOV NA POISTNÉ NA VEREJNÉ ZDRAVOTNÉ POISTENIE"_s, kArial9b, Qt::AlignHCenter),
        label(u"QRL_kzp"_s, {0, 7, 35, 4}, u"kód zdrav. poisťovne"_s, kArial8),
        [] {
            // This label has no caption text of its own and is marked with tag 1, like the other
            // blank labels in this layout.
            rpt::ControlDesc c = label(u"QRLabel_KZP"_s, {36, 7, 15, 4}, {}, kArial9b);
            c.tag = 1;
            return c;
        }(),
        label(u"QRL_riadny"_s, {110, 7, 20, 4}, u"riadny"_s, kArial7),
        rpt::rectangle(u"QRS_riadny"_s, {124, 7, 4, 4}),
        filledLabel(u"QR_RIADNY"_s, {124, 7, 4, 4}, kArial8b, Qt::AlignHCenter),
        label(u"QRL_opravny"_s, {134, 7, 20, 4}, u"opravný"_s, kArial7),
        rpt::rectangle(u"QRS_opravny"_s, {148, 7, 4, 4}),
        filledLabel(u"QR_OPRAVNY"_s, {148, 7, 4, 4}, kArial8b, Qt::AlignHCenter),
        label(u"QRL_doplnkovy"_s, {158, 7, 20, 4}, u"doplnkový"_s, kArial7),
        rpt::rectangle(u"QRS_doplnkovy"_s, {175, 7, 4, 4}),
        label(u"QRL_ident"_s, {0, 13, 45, 4}, u"Identifikácia zamestnávateľa"_s, kArial8),
        dbText(u"QRDB_CALC_FIRMA"_s, {46, 13, 100, 4}, u"CALC_FIRMA"_s, kArial8),
        label(u"QRL_ico"_s, {148, 13, 10, 4}, u"IČO :"_s, kArial8),
        dbText(u"QRDB_CALC_ICO"_s, {158, 13, 32, 4}, u"CALC_ICO"_s, kArial8b),
        dbText(u"QRDB_CA_OBDOBIE"_s, {0, 18, 80, 4}, u"CA_OBDOBIE"_s, kArial8b),
        label(u"QRL_zoznam"_s, {0, 23, kPageWidth, 4}, u"Zoznam zamestnancov, vymeriavacie základy a preddavky"_s,
              kArial8b),
        rpt::horizontalLine(u"QRS_hore"_s, {0, 28, kPageWidth, 0}),
        rpt::horizontalLine(u"QRS_dole"_s, {0, 39.5, kPageWidth, 0}),
    };
    // The detail items are built in the same loop as the column captions, so each value shares its
    // caption's left edge and width.
    std::vector<rpt::LayoutItem> riadok;
    for (const PairCaption &p : kPairCaptions) {
        // int(p.left) gives names such as "QRL_par93"; the rule under it is named "QRS_par93" by
        // dropping the first four characters.
        const QString n = u"QRL_par"_s + QString::number(int(p.left));
        // The caption runs from 28.8 down to the rule, with height 33.5 - 29 = 4.5.
        hlava.push_back(label(n, {p.left, 28.8, p.width, kPairCaptionBottom - 29}, QString::fromUtf16(p.caption), kNarrow7b,
                              Qt::AlignHCenter));
        hlava.push_back(rpt::horizontalLine(u"QRS_"_s + n.mid(4), {p.left, kPairCaptionBottom, p.width, 0}));
    }
    for (const SheetColumn &s : kAnnexColumns) {
        const QString pole = QString::fromLatin1(s.field);
        const Qt::Alignment a = s.alignment;
        // A column under a pair gets top 34.0 and height 5.5; any other column gets top 28.5 and
        // height 11, so the same 39.5 bottom holds for both.
        const double top = underPairCaption(s) ? kPairCaptionBottom + 0.5 : 28.5;
        rpt::ControlDesc n = label(u"QRL_"_s + pole, {s.left, top, s.width, 39.5 - top}, QString::fromUtf8(s.caption),
                                   kNarrow7b, a);
        n.wordWrap = true;
        hlava.push_back(n);
        // The order number is neither a column of Q1_'s query nor one of its calculated fields, so
        // it is a blank label with tag 1 rather than a data text.
        if (pole == u"CALC_PORADIE") {
            rpt::ControlDesc c = label(u"QRL_PORADIE"_s, {s.left, 0.3, s.width, kLineHeight}, {}, kNarrow8, Qt::AlignRight);
            c.tag = 1;
            riadok.push_back(c);
        } else {
            // Every other column is a data text bound to "Q1_." + field, with its table mask.
            // Otvor_data later replaces the masks of QRDB_oz_zdravot, QRDB_o_zdravot and
            // QRDB_CALC_SPOLU by name.
            riadok.push_back(dbText(u"QRDB_"_s + pole, {s.left, 0.3, s.width, kLineHeight}, u"Q1_."_s + pole, kNarrow8, a,
                                    QString::fromLatin1(s.mask)));
        }
    }
    std::vector<rpt::LayoutItem> pata{
        label(u"QRL_vyplnil"_s, {0, 0, 40, 4}, u"Vyplnil:"_s, kArial7),
        [] {
            rpt::ControlDesc c = label(u"QR_Vykaz_zostavil"_s, {12, 0, 60, 4}, {}, kArial7);
            c.tag = 1;
            return c;
        }(),
        label(u"QRL_dna"_s, {0, 5, 10, 4}, u"Dňa:"_s, kArial7),
        [] {
            rpt::ControlDesc c = label(u"QR_vykaz_dna"_s, {12, 5, 40, 4}, {}, kArial7);
            c.tag = 1;
            return c;
        }(),
        label(u"QRL_podpis"_s, {75, 0, 60, 4}, u"Podpis a pečiatka platiteľa poistného"_s, kArial7),
        label(u"QRL_evidoval"_s, {140, 0, 50, 4}, u"Výkaz evidoval:"_s, kArial7),
        label(u"QRL_datum_ev"_s, {140, 5, 50, 4}, u"Dátum evidencie:"_s, kArial7),
        rpt::sysData(u"QRSysData1"_s, {75, 10, 115, 4}, rpt::SysDataKind::PageNumber, kArial7,
                     u"Strana číslo / celkový počet strán prílohy: "_s),
    };
    // The header is 40 high, just below the 39.5 rule.
    l.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::PageHeader, .name = u"PageHeaderBand1"_s, .height = 40,
                                    .items = std::move(hlava)});
    // The detail band prints nothing itself. Because it forces a new page, each of its records
    // opens a page, and the sub-detail under it lists that record's Q1_ rows.
    l.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::Detail, .name = u"DetailBand1"_s, .height = 0,
                                    .forceNewPage = true});
    l.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::SubDetail,
                                    .name = u"QRSubDetail1"_s,
                                    .height = kLineHeight + 0.6,
                                    .items = std::move(riadok),
                                    .master = u"DetailBand1"_s,
                                    .dataSource = u"Q1_"_s});
    l.bands.push_back(rpt::BandDesc{.kind = rpt::BandKind::PageFooter, .name = u"PageFooterBand1"_s, .height = 15,
                                    .items = std::move(pata)});
    return l;
}

} // namespace

// Besides p1..p3, which Otvor_data binds, the query needs :kzp, which Otvor_data does not set. It
// selects one insurer's records, sorted by personal number.
QString TReportZP2005PR::q1Sql()
{
    return u"select v.v_obdobie, v.v_rok, v.v_mesiac, v.kzp, v.n_zaklad_zp, v.zps, v.zps1, v.ztp, v.o_zdravot, "
           u"v.oz_zdravot, v.f_zdravot, v.fz_zdravot, v.u_zdrav, v.n_brutto, "
           u"(coalesce(v.v_kal_dni,0) - coalesce(v.v_nepoist_zp,0)) dni_poist, v.n_prijem_zp, z.code_emp, z.surname, "
           u"z.name, z.title, z.born_numb from vyp v,zam z where v.v_obdobie = :p1 and v.sid between :p2 and :p3 "
           u"and v.u_zdrav>0 and v.kzp = :kzp and v.code_emp=z.code_emp order by z.code_emp"_s;
}

// All calculated fields and both onCalcFields hooks are registered before the queries and layout
// are handed to buildInsurerPages.
TReportZP2005PR::TReportZP2005PR()
{
    m_frameWidths = kFrameWidths1And5;
    // The where clause fixes v_obdobie, so max(v_obdobie) is simply the period, carried to
    // Q0_CalcFields. count(*) gives each insurer's number of records.
    prepareQuery(Q0_, u"Q0_"_s, core::kAliasData,
                  u"select kzp, max(v_obdobie) v_obdobie, count(*) pocet from \":tarix_data:vyp\" vyp "
                  u"where v_obdobie=:p1 and sid between :p2 and :p3 and kzp<>0 and u_zdrav>0 group by kzp "
                  u"having count(*)>0 order by kzp"_s);
    // Five text fields of 100 characters for the page header.
    for (const char *f : {"CA_OBDOBIE", "CA_NADPIS1", "CALC_SS", "CALC_ICO", "CALC_FIRMA"})
        Q0_.addCalculatedField(QString::fromLatin1(f), db::FieldType::String, 100);
    Q0_.onCalcFields = [this](db::DataSet &ds) { Q0_CalcFields(ds); };
    prepareQuery(Q1_, u"Q1_"_s, core::kAliasData, q1Sql());
    for (const char *f : {"CALC_MPT"})
        Q1_.addCalculatedField(QString::fromLatin1(f), db::FieldType::String, 100);
    // Numeric fields computed in Q1_CalcFields.
    for (const char *f : {"CALC_ZAKLAD1", "CALC_ZAKLAD2", "CALC_SPOLU"})
        Q1_.addCalculatedField(QString::fromLatin1(f), db::FieldType::Float, 0);
    Q1_.onCalcFields = [this](db::DataSet &ds) { Q1_CalcFields(ds); };
    health::buildInsurerPages(*this, Q0_, m_q0Source, Q1_, m_q1Source, layoutZP2005PR(), m_order);
}

TReportZP2005PR::~TReportZP2005PR() = default;

// m_ico must already be read when this runs; Otvor_data reads it before opening Q0_. For example,
// v_obdobie 200501 gives "za obdobie  01 / 2005", and kzp 5 gives "kód zdravotnej poisťovne : 05".
void TReportZP2005PR::Q0_CalcFields(db::DataSet &ds)
{
    const QString o = ds.fieldByName(u"v_obdobie"_s).asString();
    ds.setValue(u"CA_OBDOBIE"_s, u"za obdobie  "_s + o.mid(4, 2) + u" / "_s + o.left(4));
    ds.setValue(u"CA_NADPIS1"_s, u"kód zdravotnej poisťovne : "_s
                                     + MyConsts::Dopln_zlava(ds.fieldByName(u"kzp"_s).asString(), 2, u'0'));
    ds.setValue(u"CALC_SS"_s, ZP2005PR::socialSecurityText(int(ds.fieldByName(u"v_obdobie"_s).asInteger())));
    ds.setValue(u"CALC_ICO"_s, m_ico);
    ds.setValue(u"CALC_FIRMA"_s, u"Názov:  "_s + m_request.Text_firmy);
}

// The name parts are trimmed before being joined, and the joined name is cut to 100 characters to
// fit CALC_MPT. CALC_SPOLU adds the employee and employer advances: o_zdravot 120 and oz_zdravot
// 360 give 480.
void TReportZP2005PR::Q1_CalcFields(db::DataSet &ds)
{
    const auto t = [&](const char *pole) { return ds.fieldByName(QString::fromLatin1(pole)).asString().trimmed(); };
    ds.setValue(u"CALC_MPT"_s, MyConsts::Cele_meno(t("name"), t("surname"), t("title")).left(100));
    const auto [z1, z2] = ZP2005PR::insuranceBases(int(ds.fieldByName(u"u_zdrav"_s).asInteger()),
                                            ds.fieldByName(u"zps"_s).asBoolean(),
                                            ds.fieldByName(u"n_zaklad_zp"_s).asFloat());
    ds.setValue(u"CALC_ZAKLAD1"_s, z1);
    ds.setValue(u"CALC_ZAKLAD2"_s, z2);
    ds.setValue(u"CALC_SPOLU"_s, ds.fieldByName(u"o_zdravot"_s).asFloat() + ds.fieldByName(u"oz_zdravot"_s).asFloat());
}

// Order matters here. Masks and captions are set first, then m_ico is read, which Q0_CalcFields
// uses. Both queries are then closed, re-bound and only Q0_ is opened.
void TReportZP2005PR::Otvor_data()
{
    // Advances in whole crowns from 2006; before, to the haller.
    const QString maska = m_request.Obdobie >= 200601 ? u"0"_s : u"0.00"_s;
    // The layout's mask for these advance columns is "0"; for periods before 200601, such as
    // 200512, it becomes "0.00". Controls that are not found are skipped.
    for (const char *pole : {"QRDB_oz_zdravot", "QRDB_o_zdravot", "QRDB_CALC_SPOLU"})
        if (auto *c = findAs<rpt::ReportDBText>(QString::fromLatin1(pole)))
            c->mask = maska;
    if (auto *l = findAs<rpt::ReportLabel>(u"QR_Vykaz_zostavil"_s))
        l->caption = m_request.Vykaz_zostavil;
    if (auto *l = findAs<rpt::ReportLabel>(u"QR_vykaz_dna"_s))
        l->caption = m_request.Den_textom;
    // Ticks the regular or the corrective box. The supplementary box has no filled label to tick.
    social::markStatementKind(*this, m_request.Typ_vykazu, u"QR_RIADNY"_s, u"QR_OPRAVNY"_s);
    // Only the first inf row is used. An empty table leaves the IČO empty rather than failing.
    const db::SqlResult inf = Q0_.session().run(u"select ico from \":tarix_data:inf\""_s);
    m_ico = inf.rowCount() ? inf.asString(0, u"ico"_s) : QString();
    // Q1_ is closed before Q0_, so the employee list is closed before the insurer list.
    Q1_.close();
    Q0_.close();
    for (db::Query *q : {&Q0_, &Q1_}) {
        q->setParam(u"p1"_s, m_request.Obdobie);
        q->setParam(u"p2"_s, m_request.Stredisko_od);
        q->setParam(u"p3"_s, m_request.Stredisko_do);
    }
    Q0_.open();
}

// Same closing order as in Otvor_data.
void TReportZP2005PR::Zatvor_data()
{
    Q1_.close();
    Q0_.close();
}

} // namespace tarix::reports
