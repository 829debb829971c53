/*
 * Builds and fills the payslip report of one month. The constructor prepares the query Q1_
 * (payroll record joined to the employee) and the holiday query Q2_, adds the calculated fields
 * and hooks computeReportFields to run for each row of Q1_. Each layout subclass then calls
 * assemble, which builds the form from its layout description, checks every printed field against
 * Q1_'s prepared columns and calculated fields, finds the surcharge controls and collects their
 * display formats. Otvor_data, run before printing, sets the surcharge captions, the page rule and
 * the rounding, binds the request's ranges, opens Q1_ and only then applies the collected formats;
 * Zatvor_data closes both queries.
 */
#include "reports/payslips/report_payslip.h"

#include "core/helpers/text_routines.h"
#include "core/dm_main.h"
#include "core/helpers/parameters.h"
#include "core/helpers/periods.h"
#include "core/helpers/rounding.h"
#include "core/session.h"
#include "payroll/ini_settings.h"
#include "platform/db/session.h"
#include "platform/format/number_format.h"
#include "platform/report/description.h"
#include "reports/report_query.h"

#include <QSet>

namespace tarix::reports {

namespace payslip_layouts {

// Maps a kind of value to its display format; WholeNumber and Text fall through to an empty
// format, so those fields print as they are.
QString formatValue(ValueFormat format)
{
    switch (format) {
    case ValueFormat::Amount:
        return QStringLiteral("0.00");
    case ValueFormat::Days:
        return QStringLiteral("0.0");
    case ValueFormat::Rate:
        return QStringLiteral("0.00%");
    case ValueFormat::Average:
        return QStringLiteral("0");
    case ValueFormat::WholeNumber:
    case ValueFormat::Text:
        break;
    }
    return {};
}

// Looks the field up case-insensitively. For example "V_priemer1" gives Average ("0") for
// Period::Before2004 but Amount ("0.00") for later periods, "KZP" gives WholeNumber, and any field
// not listed gives Amount.
ValueFormat fieldFormat(const QString &pole, Period obdobie)
{
    // Built once, on the first call, with every key lower-cased so that the lookup below ignores
    // the case of the layout's field names.
    static const QHash<QString, ValueFormat> druhy = [] {
        QHash<QString, ValueFormat> h;
        for (const char *f : {"F_doba", "V_fmes", "V_den", "V_absencia", "V_nepl_volno", "V_nepoisteny", "V_hodina",
                              "Vh_nahrada", "Vh_nemohol", "Vh_nadcas", "Vh_sviatok", "Vh_sobota", "Vh_nedela",
                              "Vh_noc", "Vh_skod", "Vh_priplat1", "Vh_priplat2", "Vh_priplat3", "Vh_priplat4",
                              "Vh_priplat5", "V_holiday", "V_sviatok", "V_pn", "V_ocr12", "V_pn1", "V_ocr1", "V_pn2",
                              "V_ocr2"})
            h.insert(QString::fromLatin1(f).toLower(), ValueFormat::Days);
        for (const char *f : {"F_zdravot", "F_nemoc", "F_dochod", "F_fondz", "F_invalid", "Fz_zdravot", "Fz_nemoc",
                              "Fz_fondz", "Fz_invalid", "CALC_Fz_dochod", "CALC_Fz_sds"})
            h.insert(QString::fromLatin1(f).toLower(), ValueFormat::Rate);
        h.insert(QStringLiteral("kzp"), ValueFormat::WholeNumber);
        for (const char *f : {"CALC_FIRMA", "CALC_OBDOBIE", "CALC_TMP", "CALC_STREDISKO", "CALC_OS_CISLO",
                              "CALC_RODNE_CISLO", "CALC_DOVOLENKA"})
            h.insert(QString::fromLatin1(f).toLower(), ValueFormat::Text);
        return h;
    }();
    // Lower-cased to match the keys of the table above.
    const QString f = pole.toLower();
    // Only the oldest payslip prints the average earnings and the hourly rate without decimals;
    // the later periods treat both as amounts.
    if (obdobie == Period::Before2004 && (f == u"v_priemer1" || f == u"v_sadzba"))
        return ValueFormat::Average;
    return druhy.value(f, ValueFormat::Amount);
}

} // namespace payslip_layouts

using namespace payslip_layouts;

namespace {

// A value of the firm header (Inf) or of the year's set-up: from the main data module's
// open table, else read from the folder (a report may run before the module opened it).
QVariant tableValue(db::Session &session, db::DataSet *otvorena, const QString &tabulka,
                         const QString &pole)
{
    // An open table answers directly: when it is empty the value is null with no query run, and
    // when it has the field its current row's value is used. A table that is open but lacks the
    // field falls through to the query.
    if (otvorena && otvorena->isActive()) {
        if (otvorena->isEmpty())
            return {};
        db::Field *f = otvorena->findField(pole);
        if (f)
            return f->value();
    }
    // Reads the whole table by its quoted name and takes the first row; with no rows the value is
    // null.
    const db::SqlResult r = session.run(QStringLiteral("select %1 from %2").arg(pole, tabulka));
    const int c = r.requireColumn(pole);
    return r.rowCount() ? r.value(0, c) : QVariant();
}

// A number as the program writes it in texts: "25", "12,5".
QString numberInWords(const QVariant &v)
{
    // An invalid value gives an empty text, so the holiday line prints "25 / " when the holiday
    // taken is unknown.
    if (!v.isValid())
        return {};
    return fmt::general(v.toDouble());
}

// True only for the codes 1, 2, 4 and 5 of a contribution's flag field; the labour cost before
// 2004 and the health line of 2004 add the employer's share only for these.
bool employerPaysFor(int priznak)
{
    return priznak == 1 || priznak == 2 || priznak == 4 || priznak == 5;
}

} // namespace

TReportPayslip::TReportPayslip(payslip_layouts::Period obdobie) : m_period(obdobie)
{
    // The frame widths used by this report.
    m_frameWidths = kFrameWidths1And8;

    // Q1_'s text depends on the period: only after 2003 does it carry the computed column
    // n_zakladna.
    prepareQuery(Q1_, QStringLiteral("Q1_"), core::kAliasData, q1Sql(obdobie));
    prepareQuery(Q2_, QStringLiteral("Q2_"), core::kAliasData, q2Sql());
    // The calculated fields must exist before the calc handler is set and before assemble checks
    // the layout's fields against them.
    addComputedFields();
    // Called for each row Q1_ fetches; it fills every CALC_ field of that row.
    Q1_.onCalcFields = [this](db::DataSet &ds) { computeReportFields(ds); };

    // The layout's data fields bind to this source, and assemble compares against it to decide
    // which fields Q1_ offers.
    m_q1Source.setDataSet(&Q1_);
    mainDataSource = &m_q1Source;
    registerDataSource(QStringLiteral("Q1_"), &m_q1Source);
}

TReportPayslip::~TReportPayslip() = default;

// Parameters p1, p2: the employee range; p3: the period; p4, p5: the cost-centre range. Rows are
// sorted by surname, name and employee code, so payslips print alphabetically.
QString TReportPayslip::q1Sql(payslip_layouts::Period obdobie)
{
    QStringList s{
        QStringLiteral("select z.code_emp,"),
        QStringLiteral("z.code_numb,"),
        QStringLiteral("z.surname,"),
        QStringLiteral("z.name,"),
        QStringLiteral("z.title,"),
        QStringLiteral("z.sid,"),
        QStringLiteral("z.born_numb,"),
        QStringLiteral("z.holiday_old+z.holiday holiday_spolu,"),
    };
    // Before 2004 only the payroll record's own columns are taken.
    if (obdobie == payslip_layouts::Period::Before2004) {
        s << QStringLiteral("v.*");
    } else {
        // n_zakladna is the basic wage without the piece-rate wage (v_plat - n_ukolova); the
        // basicWage lines and the short layouts' "Mesačný plat" print it.
        s << QStringLiteral("v.* ,") << QStringLiteral("v.v_plat-v.n_ukolova n_zakladna");
    }
    // Only employees present in both tables are printed; a payroll record whose employee is
    // missing is left out by the join.
    s << QStringLiteral("from zam z, vyp v")
      << QStringLiteral("where z.code_emp between :p1 and :p2")
      << QStringLiteral("and z.code_emp=v.code_emp")
      << QStringLiteral("and v.v_obdobie=:p3")
      << QStringLiteral("and v.sid between :p4 and :p5")
      << QStringLiteral("order by z.surname, z.name, z.code_emp");
    return s.join(u'\n');
}

QString TReportPayslip::q2Sql()
{
    // The sum of v_holiday over the periods from v_obdobie - 12 to v_obdobie for one employee;
    // holidayText binds both parameters from the current row of Q1_.
    return QStringLiteral("select sum(v_holiday)  holiday_cerpane from vyp where v_obdobie between "
                          ":v_obdobie - 12 and :v_obdobie and code_emp=:code_emp");
}

// Adds the CALC_ fields the layouts print; which fields are added depends on the period, and a
// layout that prints a field its period does not add fails the check in assemble.
void TReportPayslip::addComputedFields()
{
    using db::FieldType;
    const auto text = [&](const char *name, int size) {
        Q1_.addCalculatedField(QString::fromLatin1(name), FieldType::String, size);
    };
    const auto suma = [&](const char *name) {
        Q1_.addCalculatedField(QString::fromLatin1(name), FieldType::Money, 0)
            .setDisplayFormat(formatValue(ValueFormat::Amount));
    };
    text("CALC_FIRMA", 100);
    text("CALC_STREDISKO", 100);
    text("CALC_OBDOBIE", 100);
    text("CALC_TMP", 100);
    text("CALC_OS_CISLO", 100);
    text("CALC_RODNE_CISLO", 100);
    suma("CALC_ZRAZKY");
    // The oldest layout's holiday text field is 20 characters wide; the later ones take 100.
    text("CALC_DOVOLENKA", m_period == Period::Before2004 ? 20 : 100);
    suma("CALC_CENA_PRACE");
    // CALC_OCR holds the sum of N_ocr1 and N_ocr2 for the "Ošetrovné" line, which only layouts
    // after 2003 print.
    if (m_period != Period::Before2004)
        suma("CALC_OCR");
    // The fields of the 2005 labour cost lines, which split the employer's old-age contribution
    // and its rate between the pension pillars.
    if (m_period == Period::From2005) {
        Q1_.addCalculatedField(QStringLiteral("CALC_Fz_sds"), FieldType::Float, 0)
            .setDisplayFormat(formatValue(ValueFormat::Rate));
        suma("CALC_Oz_sds");
        Q1_.addCalculatedField(QStringLiteral("CALC_Fz_dochod"), FieldType::Float, 0)
            .setDisplayFormat(formatValue(ValueFormat::Rate));
        suma("CALC_Oz_dochod");
        suma("CALC_Oz_zdravot");
        suma("CALC_N_mzda_a_nahrady");
    }
}

QString TReportPayslip::holidayText(db::DataSet &ds)
{
    // The entitlement (holiday_old + holiday) comes before the slash; the holiday taken, from Q2_,
    // after it, as in "25 / 12,5".
    QString text = numberInWords(m_fields(ds, "holiday_spolu").value())
                   + QStringLiteral(" / ");
    // Without the holiday taken the entitlement still prints.
    try {
        // Q2_ is closed before its parameters change, because it is reused for every row of Q1_.
        Q2_.close();
        Q2_.setParam(QStringLiteral("v_obdobie"), m_fields(ds, "v_obdobie").asInteger());
        Q2_.setParam(QStringLiteral("code_emp"), m_fields(ds, "code_emp").asInteger());
        Q2_.open();
        // An empty result leaves the taken part empty.
        const QVariant cerpane = Q2_.isEmpty() ? QVariant() : Q2_.fieldByName(QStringLiteral("holiday_cerpane")).value();
        Q2_.close();
        text += numberInWords(cerpane);
    } catch (...) {
        try {
            Q2_.close();
        } catch (...) {
        }
    }
    return text;
}

// Runs for each row of Q1_ and fills the row's CALC_ fields from its stored columns: the head
// texts, the deductions, the holiday text and the total labour cost, computed differently for each
// period.
void TReportPayslip::computeReportFields(db::DataSet &ds)
{
    const auto num = [&](const char *name) { return m_fields(ds, name).asFloat(); };
    const auto wholeNumber = [&](const char *name) { return m_fields(ds, name).asInteger(); };
    const auto txt = [&](const char *name) { return m_fields(ds, name).asString().trimmed(); };
    const auto set = [&](const char *name, const QVariant &v) { m_fields(ds, name).setValue(v); };

    set("CALC_FIRMA", QStringLiteral("FIRMA: ") + m_request.Text_firmy);
    // The employee's present centre (the first column of the name, from Zam).
    set("CALC_STREDISKO", QStringLiteral("Stredisko: ") + QString::number(wholeNumber("sid")));
    set("CALC_OBDOBIE", QStringLiteral("POTVRDENIE O PRÍJMOCH A ZRÁŽKACH ZA OBDOBIE ")
                            + MyConsts::Nazov_mesiaca(int(wholeNumber("v_mesiac")), true) + u' '
                            + QString::number(wholeNumber("v_rok")));
    const QString titul = txt("title");
    set("CALC_TMP", MyConsts::Cele_meno(titul, txt("name"), txt("surname")));
    set("CALC_OS_CISLO", QStringLiteral("Osob.číslo: ") + txt("code_numb"));
    set("CALC_RODNE_CISLO", QStringLiteral("Rodné č.: ") + txt("born_numb"));
    set("CALC_ZRAZKY", num("Ne_stravne") + num("Ne_odborar") + num("Ne_poistovna") + num("Ne_pozicky")
                           + num("Ne_exekucia"));
    set("CALC_DOVOLENKA", holidayText(ds));
    // Only after 2003 does the CALC_OCR field exist.
    if (m_period != Period::Before2004)
        set("CALC_OCR", num("N_ocr1") + num("N_ocr2"));

    // A contribution: the rate in per cent of its base, rounded with the places and mode read in
    // Otvor_data. For example, a rate of 10 and a base of 20000 give 0.01 * 10 * 20000 = 2000
    // before rounding.
    const auto odvod = [&](double sadzba, double zaklad) {
        return MyConsts::Zaokruhli_sumu(m_roundingPlaces, m_roundingMode, 0.01 * sadzba * zaklad);
    };
    // The total labour cost is the gross wage plus the employer's contributions; how each
    // contribution is obtained depends on the period.
    switch (m_period) {
    case Period::Before2004: {
        struct Fond {
            const char *flagField;
            const char *baseField;
            double rate;
        };
        // Each fund pairs its flag field with its base and the employer's rate; the unemployment
        // fund's rate adds the guarantee fund's rate to its own.
        const Fond fondy[] = {
            {"U_zdrav", "N_zaklad_zp", num("Fz_zdravot")},
            {"U_nemoc", "N_zaklad_np", num("Fz_nemoc")},
            {"U_dochod", "N_zaklad_dp", num("Fz_dochod")},
            {"U_fondzam", "N_zaklad_fz", num("Fz_fondz") + num("Fz_garfond")},
        };
        // Before 2004 each contribution is computed from its rate and base, and it is added only
        // when its flag field holds one of the codes employerPaysFor accepts.
        double cena = num("N_brutto");
        for (const Fond &f : fondy)
            if (employerPaysFor(int(wholeNumber(f.flagField))))
                cena += odvod(f.rate, num(f.baseField));
        set("CALC_CENA_PRACE", cena);
        break;
    }
    case Period::Year2004: {
        // In 2004 the employer's contributions are taken as stored, except health insurance, which
        // is computed from its rate and base and is added only when U_zdrav holds one of the
        // accepted codes.
        double cena = num("N_brutto") + num("Oz_nemoc") + num("Oz_dochod") + num("Oz_invalid")
                      + num("Oz_fondzam") + num("Oz_uraz") + num("Oz_rezerva") + num("Oz_garancne");
        if (employerPaysFor(int(wholeNumber("U_zdrav"))))
            cena += odvod(num("Fz_zdravot"), num("N_zaklad_zp"));
        set("CALC_CENA_PRACE", cena);
        break;
    }
    case Period::From2005: {
        // The employer's old-age contribution is split: 9 of its 14 points go to the
        // second pension pillar of an employee who saves there.
        double fzSds = 0, ozSds = 0;
        // Only an employee with U_sds = 1 gets the split; for any other the SDS fields are 0 and
        // the old-age lines keep the stored values.
        if (wholeNumber("U_sds") == 1) {
            fzSds = 9;
            // Nine fourteenths of the employer's old-age amount, rounded with places 0 and mode
            // Down; for example, 1000 gives 642.857… before the rounding.
            ozSds = MyConsts::Zaokruhli_sumu(0, MyConsts::Down, num("Oz_dochod") / 14 * 9);
        }
        set("CALC_Fz_sds", fzSds);
        set("CALC_Oz_sds", ozSds);
        // The first-pillar part is what remains after the SDS part. ozDochod + ozSds equals
        // Oz_dochod, so the split changes the printed lines but not the total labour cost.
        const double ozDochod = num("Oz_dochod") - ozSds;
        set("CALC_Fz_dochod", num("Fz_dochod") - fzSds);
        set("CALC_Oz_dochod", ozDochod);
        // The employer's health contribution is rounded with places 0 and mode Up, and this
        // rounded value is the one that enters the total.
        const double ozZdravot = MyConsts::Zaokruhli_sumu(0, MyConsts::Up, num("Oz_zdravot"));
        set("CALC_Oz_zdravot", ozZdravot);
        set("CALC_N_mzda_a_nahrady", num("N_mzda") + num("N_nahrada_pn") + num("N_nahrada")
                                         + num("N_nemohol") + num("N_holiday") + num("N_sviatok")
                                         + num("N_pohotovost"));
        set("CALC_CENA_PRACE", num("N_brutto") + ozZdravot + num("Oz_nemoc") + ozDochod
                                   + num("Oz_invalid") + num("Oz_fondzam") + num("Oz_garancne")
                                   + num("Oz_uraz") + num("Oz_rezerva") + ozSds);
        break;
    }
    }
}

// Display formats can only be set on fields Q1_ has, so this runs after Q1_ opens; fields the
// query does not have are skipped.
void TReportPayslip::setFormats()
{
    for (auto it = m_formats.cbegin(); it != m_formats.cend(); ++it)
        if (db::Field *f = Q1_.findField(it.key()))
            f->setDisplayFormat(it.value());
}

void TReportPayslip::Otvor_data()
{
    db::Session &session = Q1_.session();
    // The main data module is optional; without it every set-up value is read with its own query.
    core::TDM *dm = core::hasDM() ? &core::DM() : nullptr;

    if (QRLAB_doplatky)
        QRLAB_doplatky->caption = payroll::iniSettings().Doplatky;
    // Each of the five surcharge captions comes from the firm header's F_PRIPLAT1_TEXT to
    // F_PRIPLAT5_TEXT, trimmed; showNamedSurcharges later hides the empty ones.
    for (int i = 0; i < int(m_surchargeLabels.size()); ++i)
        if (m_surchargeLabels[size_t(i)])
            m_surchargeLabels[size_t(i)]->caption =
                tableValue(session, dm ? &dm->TINF_ : nullptr, QStringLiteral("\":tarix_data:inf\""),
                                QStringLiteral("F_PRIPLAT%1_TEXT").arg(i + 1))
                    .toString()
                    .trimmed();
    // The hook is set here, after assemble has found the band, so that the rows are shown or
    // hidden again for each payslip.
    if (m_detailBand)
        m_detailBand->beforePrint = [this](rpt::Band &, bool &) { showNamedSurcharges(); };
    // One payslip per page unless the firm prints them one after another.
    if (m_detailBand)
        m_detailBand->forceNewPage = MyConsts::Parametre(statutory::kPayslipsOnOnePage).Hodnota != 1.0;

    // Only the two older periods compute contributions with the year's rounding; the 2005 labour
    // cost rounds with fixed places and modes.
    if (m_period != Period::From2005) {
        db::DataSet *setup = dm ? &dm->TSET_ : nullptr;
        const QString tabulka = QStringLiteral("\":tarix_comm:setup\"");
        m_roundingPlaces = int(db::variantToInteger(tableValue(session, setup, tabulka, QStringLiteral("F_ZAODVOD"))));
        m_roundingMode = int(db::variantToInteger(tableValue(session, setup, tabulka, QStringLiteral("F_SMODVOD"))));
    }

    // The request's employee range, period and cost-centre range fill the parameters of q1Sql in
    // their order.
    Q1_.close();
    Q1_.setParam(QStringLiteral("P1"), m_request.Zamestnanec_od);
    Q1_.setParam(QStringLiteral("P2"), m_request.Zamestnanec_do);
    Q1_.setParam(QStringLiteral("P3"), m_request.Obdobie);
    Q1_.setParam(QStringLiteral("P4"), m_request.Stredisko_od);
    Q1_.setParam(QStringLiteral("P5"), m_request.Stredisko_do);
    Q1_.open();
    // Applies the formats assemble collected, now that Q1_'s fields exist.
    setFormats();
}

void TReportPayslip::Zatvor_data()
{
    // Q2_ is closed first, since it is used while Q1_'s rows are being calculated.
    Q2_.close();
    Q1_.close();
}

// For each of the five surcharge rows, the caption and both data fields are enabled together,
// decided from the current row of Q1_.
void TReportPayslip::showNamedSurcharges()
{
    // A surcharge the firm has not named prints only when the payroll has one; its empty
    // row ("0,0 0,00" without a caption) says nothing.
    for (int i = 0; i < int(m_surchargeLabels.size()); ++i) {
        rpt::ReportLabel *popis = m_surchargeLabels[size_t(i)];
        if (!popis)
            continue;
        const QString n = QString::number(i + 1);
        const auto hodnota = [&](const QString &pole) {
            const db::Field *f = Q1_.findField(pole);
            return f ? f->asFloat() : 0.0;
        };
        // A row prints when the firm has named it or when either its hours (Vh_priplatN) or its
        // amount (Vp_priplatN) is non-zero; a field Q1_ does not have counts as 0.
        const bool tlacit = !popis->caption.isEmpty() || hodnota(QStringLiteral("Vh_priplat") + n) != 0.0
                            || hodnota(QStringLiteral("Vp_priplat") + n) != 0.0;
        // The caption and both data fields share one decision, so a row never prints in part.
        popis->enabled = tlacit;
        for (rpt::ReportDBText *c : m_surchargeFields[size_t(i)])
            if (c)
                c->enabled = tlacit;
    }
}

// Builds the form from a layout description, binds the controls that Otvor_data and
// showNamedSurcharges change, and collects the display format of every printed field of Q1_.
void TReportPayslip::assemble(const rpt::LayoutDesc &popis)
{
    // The fields of Q1_ are known before it opens: the columns of its text as the database
    // prepares it, and the calculated fields.
    QSet<QString> polia;
    db::Session &session = Q1_.session();
    // The query is only prepared through a lease, not run, to learn its result columns; Q1_ has no
    // parameters bound yet at construction.
    const db::SqlRewrite rw = session.rewrite(Q1_.sqlText(), Q1_.databaseName());
    {
        db::Session::Lease st(session, rw.sql);
        for (int i = 0; i < st->columnCount(); ++i)
            polia.insert(st->columnName(i).toLower());
    }
    // The calculated fields added in the constructor count as Q1_'s fields as well.
    for (const db::Field *f : Q1_.fields())
        polia.insert(f->name().toLower());
    // A field of Q1_'s source is checked case-insensitively against the collected names; any other
    // source answers for itself.
    rpt::buildReportForm(*this, popis, payslip_layouts::payslipBlocks(), [&](const rpt::ReportDataSource &zdroj, const QString &pole) {
        return &zdroj == &m_q1Source ? polia.contains(pole.toLower()) : zdroj.hasField(pole);
    });

    // These look-ups go by the control names the layout blocks produce; a layout without a
    // surcharge table leaves its entries null, and the loops that use them skip nulls.
    m_detailBand = findAs<rpt::Band>(QStringLiteral("DetailBand1"));
    QRLAB_doplatky = findAs<rpt::ReportLabel>(QStringLiteral("QRLAB_doplatky"));
    for (int i = 0; i < int(m_surchargeLabels.size()); ++i) {
        m_surchargeLabels[size_t(i)] = findAs<rpt::ReportLabel>(QStringLiteral("QRLAB_priplatok%1").arg(i + 1));
        m_surchargeFields[size_t(i)] = {findAs<rpt::ReportDBText>(QStringLiteral("QRDB_Vh_priplat%1").arg(i + 1)),
                                     findAs<rpt::ReportDBText>(QStringLiteral("QRDB_Vp_priplat%1").arg(i + 1))};
    }
    // Only the text fields bound to Q1_'s source get a format, and only a non-empty one, since
    // Text and WholeNumber have no format string.
    for (const rpt::ReportDBText *d : all<rpt::ReportDBText>()) {
        const ValueFormat format = fieldFormat(d->field, m_period);
        if (d->dataSource == &m_q1Source && format != ValueFormat::Text && format != ValueFormat::WholeNumber)
            m_formats.insert(d->field.toLower(), formatValue(format));
    }
}

} // namespace tarix::reports
