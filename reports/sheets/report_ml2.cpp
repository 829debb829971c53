/*
 * Builds the yearly absence register, one page per employee from Q0_ (those employed in the year).
 * Under each employee, Q1_ lists the absences that overlap the year, with their calendar days and
 * a closing total. Otvor_data first loads the absence-kind and interruption texts, which
 * Q1_CalcFields looks up for each absence row. It then puts the year's bounds on Q1_ and the year
 * on the heading before opening Q0_. The constructor ties Q1_ to Q0_ through m_q1Source and
 * assembles the layout, and Zatvor_data closes the detail before the master.
 */
#include "reports/sheets/report_ml2.h"

#include "core/helpers/code_texts.h"
#include "core/helpers/employment_period.h"
#include "core/session.h"
#include "platform/db/session.h"
#include "reports/sheets/report_ml3.h"

namespace tarix::reports {

using namespace Qt::Literals::StringLiterals;
using namespace sheets;

namespace {

rpt::LayoutDesc reportLayout()
{
    using namespace rpt;
    // The heading band is rebuilt for each employee. Its boxes are given as {left, top, width,
    // height} on a width of 190, the same width the page footer uses.
    std::vector<LayoutItem> hlavicka{
        label(u"QRL_titul"_s, {40, 0, 110, 7}, u"E v i d e n c i a    n e p r í t o m n o s t i"_s, reportFont(13, true),
              Qt::AlignCenter),
        label(u"QRL_nazov"_s, {0, 9, 14, 4}, u"Názov:"_s, reportFont(8)),
        dbText(u"QRDB_CALC_FIRMA"_s, {14, 9, 130, 4}, u"CALC_FIRMA"_s, reportFont(8, true)),
        label(u"QRL_rok_popis"_s, {150, 9, 10, 4}, u"Rok:"_s, reportFont(8)),
    };
    // The year label is created without a caption. Otvor_data looks it up by the name QRL_ROK and
    // writes the year, so that name must not change.
    ControlDesc rok = label(u"QRL_ROK"_s, {160, 9, 30, 4}, {}, reportFont(8, true));
    rok.tag = 1;
    hlavicka.push_back(rok);
    // Places the caption of width sp at x and the field right after it at x+sp with width sh. For
    // example, "Meno a priezvisko" runs from 40 to 64, and CALC_MPT from 64 to 134.
    const auto par = [&](const QString &meno, double x, double y, double sp, double sh, const QString &popis,
                         const QString &pole) {
        hlavicka.push_back(label(u"QRL_"_s + meno, {x, y, sp, 4}, popis, reportFont(7)));
        hlavicka.push_back(dbText(u"QRDB_"_s + pole, {x + sp, y, sh, 4}, pole, reportFont(8, true)));
    };
    par(u"ev_cislo"_s, 0, 15, 18, 20, u"EV.ČÍSLO"_s, u"Code_numb"_s);
    par(u"meno"_s, 40, 15, 24, 70, u"Meno a priezvisko"_s, u"CALC_MPT"_s);
    par(u"rodne"_s, 136, 15, 21, 33, u"Rodné priezvisko"_s, u"Prev_name"_s);
    par(u"datum_nar"_s, 0, 20, 18, 20, u"Dátum nar."_s, u"Born_date"_s);
    par(u"stav"_s, 40, 20, 8, 60, u"Stav"_s, u"CALC_STAV"_s);
    par(u"rodne_cislo"_s, 112, 20, 18, 30, u"Rodné číslo"_s, u"Born_numb"_s);
    par(u"trvale"_s, 0, 25, 24, 166, u"Trvalé bydlisko"_s, u"CALC_ADRESA_TP"_s);
    par(u"kontaktna"_s, 0, 30, 24, 166, u"Kontaktná adresa"_s, u"CALC_ADRESA_PP"_s);
    par(u"nastup"_s, 0, 35, 36, 20, u"Dátum vzniku prac.pomeru"_s, u"Nastup"_s);
    par(u"vystup"_s, 70, 35, 32, 20, u"Ukončenie prac.pomeru"_s, u"Vystup"_s);
    hlavicka.push_back(horizontalLine(u"QRS_hore"_s, {0, 41, 190, 0.5}));
    hlavicka.push_back(label(u"QRL_obdobie"_s, {0, 42, 50, 4}, u"Obdobie, počet dní"_s, reportFont(7, true)));
    hlavicka.push_back(label(u"QRL_poznamka"_s, {52, 42, 68, 4}, u"Poznámka"_s, reportFont(7, true)));
    hlavicka.push_back(label(u"QRL_dovod"_s, {122, 42, 68, 4}, u"Dôvod prerušenia"_s, reportFont(7, true)));
    hlavicka.push_back(horizontalLine(u"QRS_dole"_s, {0, 46.5, 190, 0.5}));

    return LayoutDesc{
        .name = u"TReportML2"_s,
        .title = u"Evidencia neprítomnosti"_s,
        .bands =
            {
                sheetPageFooter(190),
                BandDesc{.kind = BandKind::GroupHeader,
                         .name = u"zamestnanec"_s,
                         .height = 47.5,
                         .items = hlavicka,
                         .forceNewPage = true,
                         .expression = u"code_emp"_s},
                BandDesc{.kind = BandKind::Detail, .name = u"detail"_s, .height = 0},
                BandDesc{.kind = BandKind::SubDetail,
                         .name = u"nepritomnosti"_s,
                         .height = 8.5,
                         .items =
                             {
                                 dbText(u"QRDB_Datum_od"_s, {0, 0.3, 20, 4}, u"Q1_.Datum_od"_s, reportFont(8)),
                                 label(u"QRL_pomlcka"_s, {20, 0.3, 4, 4}, u"-"_s, reportFont(8), Qt::AlignCenter),
                                 dbText(u"QRDB_Datum_do"_s, {24, 0.3, 20, 4}, u"Q1_.Datum_do"_s, reportFont(8)),
                                 dbText(u"QRDB_Calc_Kal_Dni"_s, {0, 4.3, 20, 4}, u"Q1_.Calc_Kal_Dni"_s, reportFont(8)),
                                 dbText(u"QRDB_Dovod"_s, {52, 0.3, 68, 4}, u"Q1_.Dovod"_s, reportFont(8)),
                                 dbText(u"QRDB_Calc_prerus"_s, {122, 0.3, 68, 4}, u"Q1_.Calc_prerus"_s, reportFont(8)),
                             },
                         .master = u"detail"_s,
                         .dataSource = u"Q1_"_s,
                         // A card without absences still closes with its total of 0 days.
                         .printIfEmpty = true},
                BandDesc{.kind = BandKind::SubDetailFooter,
                         .name = u"spolu"_s,
                         .height = 6,
                         .items =
                             {
                                 horizontalLine(u"QRS_spolu"_s, {0, 0.5, 50, 0.5}),
                                 label(u"QRL_spolu"_s, {0, 1.5, 20, 4}, u"Spolu dní"_s, reportFont(8, true)),
                                 [] {
                                     // Sums Calc_Kal_Dni over the nepritomnosti band. Resetting
                                     // after print makes each employee's total start again instead
                                     // of carrying the previous card's days.
                                     ControlDesc e = expression(u"QRE_spolu"_s, {20, 1.5, 24, 4},
                                                                u"SUM(Q1_.Calc_Kal_Dni)"_s, reportFont(8, true),
                                                                Qt::AlignRight, u"0"_s);
                                     e.master = u"nepritomnosti"_s;
                                     e.resetAfterPrint = true;
                                     return e;
                                 }(),
                             },
                         .master = u"nepritomnosti"_s},
            },
    };
}

} // namespace

// p1 to p4 are the employee and centre ranges of the request. The employment condition from
// MyConsts::employedInPeriodSql relies on the period days that Otvor_data sets with setPeriodDays
// before Q0_ opens.
QString TReportML2::q0Sql()
{
    return u"select  * from zam where code_emp between :p1 and :p2 and sid between :p3 and :p4 and "_s
           + MyConsts::employedInPeriodSql() + u"\norder by code_emp"_s;
}

// Take an absence from 2023-12-20 to 2024-01-05 in year 2024. It is kept, because its start is on
// or before 2024-12-31 and its end is on or after 2024-01-01, and it is listed with its own dates.
// nid breaks ties between equal starts.
QString TReportML2::q1Sql()
{
    // Every absence that overlaps the year, an open end counting as lasting on.
    return u"select * from nep where code_emp=:code_emp\n"
           u"and datum_od <= :datum_do and (datum_do >= :datum_od or datum_do is null)\n"
           u"and typrl2=1 and (prerusenie<>4 or prerusenie is null)\n"
           u"order by datum_od, nid"_s;
}

// The calculated fields must exist on Q0_ and Q1_ before assemble binds the layout to them.
// computeHeading fills the heading fields using the company text of the request.
TReportML2::TReportML2()
{
    m_frameWidths = kFrameWidths1And8;
    Q0_.setSql(q0Sql());
    addHeadingFields(Q0_);
    Q0_.onCalcFields = [this](db::DataSet &ds) { computeHeading(ds, m_request.Text_firmy); };
    prepareQuery(Q1_, u"Q1_"_s, q1Sql());
    Q1_.addCalculatedField(u"Calc_Kal_Dni"_s, db::FieldType::Integer, 0);
    Q1_.addCalculatedField(u"Calc_Typ_nep"_s, db::FieldType::String, 40);
    Q1_.addCalculatedField(u"Calc_prerus"_s, db::FieldType::String, 200);
    Q1_.onCalcFields = [this](db::DataSet &ds) { Q1_CalcFields(ds); };
    // Making Q0_ the master lets Q1_ follow the current employee row.
    m_q1Source.setDataSet(&Q1_);
    m_q1Source.setMaster(&Q0_);
    registerDataSource(u"Q1_"_s, &m_q1Source);
    assemble(reportLayout(), sheetBlocks(), {{&m_q1Source, &Q1_}});
}

TReportML2::~TReportML2() = default;

// Calendar days come from sheetCalendarDays on the two dates. The text column shows the
// interruption's description for PE rows and the absence kind's description otherwise. An unknown
// key yields an empty string from QHash::value.
void TReportML2::Q1_CalcFields(db::DataSet &ds)
{
    ds.setValue(u"Calc_Kal_Dni"_s,
                sheetCalendarDays(ds.fieldByName(u"Datum_od"_s).asDate(), ds.fieldByName(u"Datum_do"_s).asDate()));
    const db::Field &typ = ds.fieldByName(u"Typ"_s);
    ds.setValue(u"Calc_Typ_nep"_s, typ.isNull() ? QString() : MyConsts::Text_druhu_nepritomnosti(typ.asInteger()));
    // The code is trimmed because the keys of m_absenceKinds are stored trimmed, so a padded code
    // would otherwise find nothing.
    const QString typRl = ds.fieldByName(u"TypRL"_s).asString().trimmed();
    if (typRl == u"PE")
        ds.setValue(u"Calc_prerus"_s, m_interruptions.value(ds.fieldByName(u"Prerusenie"_s).asInteger()));
    else
        ds.setValue(u"Calc_prerus"_s, m_absenceKinds.value(typRl));
}

void TReportML2::Otvor_data()
{
    // Obdobie holds year*100+month, so 202403 / 100 = 2024.
    const int rok = m_request.Obdobie / 100;
    if (auto *l = findAs<rpt::ReportLabel>(u"QRL_ROK"_s))
        l->caption = QString::number(rok);
    // Both maps are emptied before loading, so a repeated opening holds only the current code-list
    // rows.
    m_absenceKinds.clear();
    m_interruptions.clear();
    db::Session &session = Q0_.session();
    // The code lists are read through Q0_'s session before Q0_ opens, since each computed absence
    // row needs them.
    const db::SqlResult typy = session.run(u"select Typ, Popis from \":tarix_comm:typrl\""_s);
    const int cTyp = typy.requireColumn(u"Typ"_s), cTypPopis = typy.requireColumn(u"Popis"_s);
    for (int i = 0; i < typy.rowCount(); ++i)
        m_absenceKinds.insert(typy.value(i, cTyp).toString().trimmed(), typy.value(i, cTypPopis).toString());
    const db::SqlResult prerusenia = session.run(u"select ID, POPIS from \":tarix_comm:prerus1\""_s);
    const int cId = prerusenia.requireColumn(u"ID"_s), cPopis = prerusenia.requireColumn(u"POPIS"_s);
    for (int i = 0; i < prerusenia.rowCount(); ++i)
        m_interruptions.insert(prerusenia.value(i, cId).toLongLong(), prerusenia.value(i, cPopis).toString());

    // Q0_ is closed before its period days and parameters change and is reopened only at the end,
    // so it runs with the new values.
    Q0_.close();
    MyConsts::setPeriodDays(Q0_, MyConsts::yearDays(rok));
    Q0_.setParam(u"p1"_s, m_request.Zamestnanec_od);
    Q0_.setParam(u"p2"_s, m_request.Zamestnanec_do);
    Q0_.setParam(u"p3"_s, m_request.Stredisko_od);
    Q0_.setParam(u"p4"_s, m_request.Stredisko_do);
    // The year's bounds are set once here and hold for all employees; only the employee of the
    // master row changes per card.
    Q1_.setParam(u"datum_od"_s, QDate(rok, 1, 1));
    Q1_.setParam(u"datum_do"_s, QDate(rok, 12, 31));
    Q0_.open();
}

// The detail query is closed before its master.
void TReportML2::Zatvor_data()
{
    Q1_.close();
    Q0_.close();
}

} // namespace tarix::reports
