/*
 * Fills RTF templates by replacing $ keys for three health-insurance letters: the yearly
 * certificate for an employee, the settlement notice, whose template is the overpayment or the
 * underpayment one by the sign of X1, and the registration of the employees who start on the
 * request's day. TReportRTF reads the firm heading when built, and its Otvor_ methods load the
 * rows each letter needs into Q0_ to Q4_, with flags that say which were read. Each Export_ run
 * opens its data, checks it where a check exists, collects the keys, writes the file when allowed,
 * warns of rows the form cannot hold and offers the file.
 */
#include "reports/documents/rex_rtf.h"

#include "core/firm_opening.h"
#include "core/helpers/address.h"
#include "core/helpers/app_paths.h"
#include "core/helpers/dialogs.h"
#include "core/helpers/messages.h"
#include "core/helpers/output_file.h"
#include "core/session.h"
#include "platform/db/session.h"
#include "platform/errors.h"
#include "platform/format/dates.h"
#include "platform/format/format_pattern.h"
#include "platform/format/number_format.h"
#include "reports/number_texts.h"
#include "reports/report.h"

#include <algorithm>
#include <map>

namespace tarix::reports {

using documents::DataRow;
using MyConsts::TemplateText;

namespace {

QString shortDateText(const QDate &d) { return fmt::shortDate(d); }
// Two-digit key suffixes: 3 gives "03", so the March keys are $MZ03 and $UH03.
QString twoDigitText(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// The employee and his settlement: the first employee of the ranges with a settlement row
// of the year.
QString employeeText(const QString &tabulka)
{
    // With zp_znec the settlement is b itself and KZP comes with b.*; otherwise b is the zp_univ
    // row of type VV and c, the zp_znec row of the same year and employee, supplies kzp.
    return QStringLiteral("select a.code_emp, a.name name, a.surname surname, a.title title, a.born_numb born_numb, "
                          "a.tp_zip tp_zip, a.tp_street tp_street, a.stat_tp, a.tel1, a.tp_city tp_city, %1 "
                          "where a.code_emp between :p1 and :p2 and a.sid between :p3 and :p4 and %2 "
                          "order by a.code_emp")
        .arg(tabulka == u"zp_znec"
                 ? QStringLiteral("b.* from \":tarix_data:zam\" a, \":tarix_data:zp_znec\" b")
                 : QStringLiteral("b.*, c.kzp from \":tarix_data:zam\" a, \":tarix_data:zp_univ\" b, "
                                  "\":tarix_data:zp_znec\" c"),
             tabulka == u"zp_znec" ? QStringLiteral("a.code_emp=b.code_emp and b.v_rok = :rok")
                                   : QStringLiteral("a.code_emp=b.code_emp and b.v_rok = :rok and b.typ='VV' "
                                                    "and c.v_rok=b.v_rok and c.code_emp=b.code_emp"));
}

// Ranges of employee code and centre, plus the year bound to :rok.
db::Params rtfRanges(const TMyReportParam &p, int rok)
{
    return {{QStringLiteral("p1"), p.Zamestnanec_od},
            {QStringLiteral("p2"), p.Zamestnanec_do},
            {QStringLiteral("p3"), p.Stredisko_od},
            {QStringLiteral("p4"), p.Stredisko_do},
            {QStringLiteral("rok"), rok}};
}

// The employee, firm and contact keys both health-insurance letters share; `z` is the row
// with the employee and his insurer (KZP).
void addCommonKeys(TemplateText &t, const TReportRTF &r, const DataRow &z, db::Session &session)
{
    const auto add = [&](const char *key, const QString &value) { t.Sablona_pridaj(QString::fromLatin1(key), value); };
    const DataRow &f = r.Firma;
    // The street text is split into street and number for separate keys.
    const MyConsts::StreetAndNumber ulica = MyConsts::Ulica_a_cislo(z.text(QStringLiteral("tp_street")));
    // $ROK is the year before the request's period year (Obdobie / 100 − 1).
    add("$ROK", QString::number(r.m_request.Obdobie / 100 - 1));
    add("$KZP", z.text(QStringLiteral("KZP")));
    add("$Z_RODCIS", z.text(QStringLiteral("born_numb")));
    add("$Z_MENO", z.text(QStringLiteral("name")));
    add("$Z_PRIEZVISKO", z.text(QStringLiteral("surname")));
    add("$Z_TITUL", z.text(QStringLiteral("title")));
    add("$Z_ADR_ULICA", ulica.street);
    add("$Z_ADR_CISLO", ulica.number);
    add("$Z_ADR_PSC", z.text(QStringLiteral("tp_zip")));
    add("$Z_ADR_OBEC", z.text(QStringLiteral("tp_city")));
    // A blank country code gives an empty country name.
    add("$Z_ADR_STAT", documents::countryName(session, z.text(QStringLiteral("stat_tp"))));
    add("$F_NAZOV", f.text(QStringLiteral("NAZOV")));
    add("$F_CPP", f.text(QStringLiteral("FO_CPP")));
    add("$F_RODCIS", f.text(QStringLiteral("FO_RC")));
    add("$F_ADR_ULICA", f.text(QStringLiteral("ADR_ULICA")));
    add("$F_ADR_CISLO", f.text(QStringLiteral("ADR_CISLO")));
    add("$F_ADR_PSC", f.text(QStringLiteral("ADR_PSC")));
    add("$F_ADR_OBEC", f.text(QStringLiteral("ADR_MESTO")));
    add("$F_ADR_STAT", documents::countryName(session, f.text(QStringLiteral("ADR_STAT"))));
    add("$ICO", f.text(QStringLiteral("ICO")));
    add("$DIC", f.text(QStringLiteral("DIC")));
    add("$F_TEL", f.text(QStringLiteral("ADR_TELEFON")));
    add("$F_FAX", f.text(QStringLiteral("ADR_FAX")));
    add("$F_EMAIL", f.text(QStringLiteral("ADR_EMAIL")));
    // The clerk, contact and date keys come from the request as entered.
    add("$VYPRACOVAL", r.m_request.Vykaz_zostavil);
    add("$V_TEL", r.m_request.Telefon);
    add("$V_FAX", r.m_request.Fax);
    add("$DATUM", r.m_request.Den_textom);
}

// Writes a letter: the file checks, the template filled when writing is allowed, then the
// offer to open what is there.
void writeRtf(const QString &sablona, const QString &vystup, const TemplateText &t)
{
    MyConsts::OutputFiles subory{.input = sablona, .output = vystup};
    MyConsts::Kontrola_suborov(subory);
    // When Kontrola_suborov denies writing, no file is written; the callers still offer the output
    // path.
    if (subory.writeAllowed)
        t.Sablona_vypln(subory.input, subory.output);
}

QString inOutputs(const QString &nazov)
{
    return MyConsts::outputFolderFor(MyConsts::OutputPlace::FirmOutputs) + nazov;
}

} // namespace

// ---- data ------------------------------------------------------------------------------------

TReportRTF::TReportRTF(db::Session &session) : m_session(session)
{
    Firma = documents::firmHeading(session);
}

void TReportRTF::openQ1(int codeEmp)
{
    // The year is kept for the message shown when no rows are found.
    m_q1Year = Rok() - 1;
    // Only type 1 rows of the year before Rok(), in month order with rowid breaking ties.
    Q1_ = m_session.run(QStringLiteral("select * from \":tarix_data:zp_tab\" where code_emp=:code_emp and v_rok = :rok "
                                       "and typ=1 order by v_mesiac, rowid"),
                        {{QStringLiteral("code_emp"), codeEmp}, {QStringLiteral("rok"), m_q1Year}});
    // Marks Q1_ as queried so an empty Q1_ means no data rather than not asked.
    m_q1Read = true;
}

void TReportRTF::Otvor_doklad()
{
    // Q0_ is the first employee of the ranges with a settlement, while Q1_ and Q2_ are keyed by
    // Zamestnanec_od alone.
    Q0_ = DataRow(m_session.run(employeeText(QStringLiteral("zp_znec")), rtfRanges(m_request, Rok())), 0);
    openQ1(m_request.Zamestnanec_od);
    // A period counts when it overlaps the year: one that began earlier and ends later (or
    // has no end) covers the whole year and belongs on the certificate as well.
    const QDate od(Rok() - 1, 1, 1), po(Rok() - 1, 12, 31);
    Q2_ = m_session.run(QStringLiteral("select * from \":tarix_data:zp_pstat\" where code_emp=:code_emp and "
                                       "datum_od <= :datum2 and (datum_do is null or datum_do >= :datum1) "
                                       "order by datum_od, rowid"),
                        {{QStringLiteral("code_emp"), m_request.Zamestnanec_od},
                         {QStringLiteral("datum1"), od},
                         {QStringLiteral("datum2"), po}});
}

void TReportRTF::Otvor_oznamenie()
{
    openQ1(m_request.Zamestnanec_od);
    Q3_ = DataRow(m_session.run(employeeText(QStringLiteral("zp_univ")), rtfRanges(m_request, Rok())), 0);
    // m_q3Read lets checkNoticeData tell an empty Q3_ from one never read.
    m_q3Read = true;
}

void TReportRTF::Otvor_prihlasenie()
{
    // Every employee whose entry date equals the request's day, by code.
    Q4_ = m_session.run(QStringLiteral("select * from \":tarix_data:zam\" where nastup = :datum order by code_emp"),
                        {{QStringLiteral("datum"), m_request.Den}});
}

namespace RexRTF {

bool checkCertificateData(const TReportRTF &r)
{
    // Missing monthly rows are reported before a missing employee, and each failure stops with one
    // message.
    if (r.m_q1Read && r.Q1_.isEmpty()) {
        MyConsts::Sprava_chyba(Msg(65067, QString::number(r.m_q1Year)));
        return false;
    }
    if (!r.Q0_.exists()) {
        MyConsts::Sprava_chyba(Msg(65064));
        return false;
    }
    return true;
}

bool checkNoticeData(const TReportRTF &r)
{
    if (r.m_q1Read && r.Q1_.isEmpty()) {
        MyConsts::Sprava_chyba(Msg(65067, QString::number(r.m_q1Year)));
        return false;
    }
    // The notice requires both the monthly rows and the zp_univ settlement row.
    if (r.m_q3Read && !r.Q3_.exists()) {
        MyConsts::Sprava_chyba(Msg(65063));
        return false;
    }
    return true;
}

// With all twelve months insured $A2 is marked and no month is; otherwise $A1 is marked with each
// insured month, !A for January to !L for December. E.g. insured January to June: $A1 "X", !A to
// !F "X", !G to !L blank.
void addMonthMarks(TemplateText &t, const std::array<bool, 12> &oznacene)
{
    bool vsetky = true;
    for (bool o : oznacene)
        vsetky = vsetky && o;
    t.Sablona_pridaj(QStringLiteral("$A1"), vsetky ? QStringLiteral(" ") : QStringLiteral("X"), 1);
    t.Sablona_pridaj(QStringLiteral("$A2"), vsetky ? QStringLiteral("X") : QStringLiteral(" "), 1);
    for (int m = 0; m < 12; ++m)
        t.Sablona_pridaj(QStringLiteral("!") + QChar(u'A' + m),
                         !vsetky && oznacene[size_t(m)] ? QStringLiteral("X") : QStringLiteral(" "));
}

void certificateKeys(TemplateText &t, const TReportRTF &r, int *vynechani)
{
    const auto add = [&](const QString &key, const QString &value) { t.Sablona_pridaj(key, value); };
    // The common keys come from Q0_ and the default session.
    addCommonKeys(t, r, r.Q0_, *db::Session::defaultSession());
    add(QStringLiteral("$POIST_OD"), shortDateText(r.Q0_.date(QStringLiteral("Zamnec_od"))));
    add(QStringLiteral("$POIST_DO"), shortDateText(r.Q0_.date(QStringLiteral("Zamnec_do"))));
    add(QStringLiteral("$POC_PRILOH"), QString());

    // The months' values; a month without a row writes blanks rather than its key.
    std::array<bool, 12> oznacene{};
    // A month's rows are summed, so several rows of one month give one value.
    std::map<int, std::pair<double, double>> mesiace; // month: X3, X1
    double x1 = 0, x3 = 0, x4 = 0, x5 = 0;
    const db::SqlResult &q = r.Q1_;
    for (int i = 0; i < q.rowCount(); ++i) {
        const int m = int(q.asInteger(i, QStringLiteral("V_mesiac")));
        const auto num = [&](const char *c) { return q.asFloat(i, QString::fromLatin1(c)); };
        // A row whose month lies outside 1 to 12 still adds to the year totals but to no month.
        if (m >= 1 && m <= 12) {
            // The basis holds twelve rows, those of months without a payroll all zero, and
            // X2 the month's health rate (set whether or not the employee was insured): a
            // month was insured with the employer when an advance was paid for it.
            if (num("X4") != 0 || num("X5") != 0)
                oznacene[size_t(m - 1)] = true;
            mesiace[m].first += num("X3");
            mesiace[m].second += num("X1");
        }
        x1 += num("X1");
        x3 += num("X3");
        x4 += num("X4");
        x5 += num("X5");
    }
    addMonthMarks(t, oznacene);
    for (int m = 1; m <= 12; ++m) {
        const auto it = mesiace.find(m);
        // Months without a row get empty values; the others are written in general number form.
        add(QStringLiteral("$MZ") + twoDigitText(m), it == mesiace.end() ? QString() : fmt::general(it->second.first));
        add(QStringLiteral("$UH") + twoDigitText(m), it == mesiace.end() ? QString() : fmt::general(it->second.second));
    }
    add(QStringLiteral("$MZ13"), wholeNumberText(x3));
    // The income total fills both $UH13 and $UHRN_PRIJMOV.
    add(QStringLiteral("$UH13"), wholeNumberText(x1));
    add(QStringLiteral("$UHRN_PRIJMOV"), wholeNumberText(x1));
    add(QStringLiteral("$UHRN_PREDDAV_ZNEC"), wholeNumberText(x4));
    add(QStringLiteral("$UHRN_PREDDAV_ZTEL"), wholeNumberText(x5));

    // Q2_ holds the periods overlapping the year, in start-date order.
    const db::SqlResult &obdobia = r.Q2_;
    // The first kUninsuredLines periods fill $OD01, $DO01, $DOVOD01 onward; the lines past the
    // rows get empty values.
    for (int n = 1; n <= kUninsuredLines; ++n) {
        const bool je = n <= obdobia.rowCount();
        const auto date = [&](const char *c) {
            return je ? shortDateText(obdobia.asDate(n - 1, QString::fromLatin1(c))) : QString();
        };
        add(QStringLiteral("$OD") + twoDigitText(n), date("Datum_od"));
        add(QStringLiteral("$DO") + twoDigitText(n), date("Datum_do"));
        add(QStringLiteral("$DOVOD") + twoDigitText(n),
            je ? obdobia.asString(n - 1, QStringLiteral("Dovod")).trimmed() : QString());
    }
    // The periods that did not fit are counted, never below zero: rowCount minus kUninsuredLines.
    if (vynechani)
        *vynechani = std::max(0, obdobia.rowCount() - kUninsuredLines);
}

void noticeKeys(TemplateText &t, const TReportRTF &r)
{
    addCommonKeys(t, r, r.Q3_, *db::Session::defaultSession());
    // The advances paid are the sum of X4 and X5 over all Q1_ rows.
    double zaplatene = 0;
    const db::SqlResult &q = r.Q1_;
    for (int i = 0; i < q.rowCount(); ++i)
        zaplatene += q.asFloat(i, QStringLiteral("X4")) + q.asFloat(i, QStringLiteral("X5"));
    t.Sablona_pridaj(QStringLiteral("$UHRN_PREDDAV_ZNEC"), wholeNumberText(zaplatene));
    t.Sablona_pridaj(QStringLiteral("$POISTNE"), wholeNumberText(r.Q3_.number(QStringLiteral("X3"))));
    const double vysledok = r.Q3_.number(QStringLiteral("X1"));
    // Only one of the two keys is set: a negative X1 of −120 writes $PREPLATOK 120, zero or
    // positive writes $NEDOPLATOK.
    if (vysledok < 0)
        t.Sablona_pridaj(QStringLiteral("$PREPLATOK"), wholeNumberText(-vysledok));
    else
        t.Sablona_pridaj(QStringLiteral("$NEDOPLATOK"), wholeNumberText(vysledok));
}

QString noticeTemplate(const TReportRTF &r)
{
    // The same sign test as noticeKeys, so the chosen template has the key that was set.
    return QString::fromUtf16(r.Q3_.number(QStringLiteral("X1")) < 0 ? kOverpaymentTemplate : kUnderpaymentTemplate);
}

void registrationKeys(TemplateText &t, const TReportRTF &r, int *vynechani)
{
    const auto add = [&](const QString &key, const QString &value) { t.Sablona_pridaj(key, value); };
    const DataRow &f = r.Firma;
    // The firm's address is joined and cut to 100 characters.
    const QString adresa = MyConsts::Text_adresy(f.text(QStringLiteral("ADR_ULICA")), f.text(QStringLiteral("ADR_CISLO")),
                                                 f.text(QStringLiteral("ADR_PSC")), f.text(QStringLiteral("ADR_MESTO")))
                               .left(100);
    // A firm with FO_RC filled is written as a natural person: $FO1 marked and its FO fields set,
    // all PO fields blank; otherwise the reverse.
    const bool fo = !f.text(QStringLiteral("FO_RC")).isEmpty();
    add(QStringLiteral("$FO1"), fo ? QStringLiteral("X") : QString());
    add(QStringLiteral("$PO1"), fo ? QString() : QStringLiteral("X"));
    add(QStringLiteral("$FO_RC"), fo ? f.text(QStringLiteral("FO_RC")) : QString());
    add(QStringLiteral("$FO_PRIEZ"), fo ? f.text(QStringLiteral("FO_Surname")) : QString());
    add(QStringLiteral("$FO_MENO"), fo ? f.text(QStringLiteral("FO_Name")) : QString());
    add(QStringLiteral("$FO_TITUL"), fo ? f.text(QStringLiteral("FO_Titul_pred")) : QString());
    add(QStringLiteral("$FO_ADRESA"), fo ? adresa : QString());
    add(QStringLiteral("$PO_NAZOV"), fo ? QString() : f.text(QStringLiteral("NAZOV")));
    add(QStringLiteral("$PO_ADRESA"), fo ? QString() : adresa);
    add(QStringLiteral("$ICZ"), fo ? QString() : f.text(QStringLiteral("ICZ")));
    add(QStringLiteral("$ICO_DIC"),
        fo ? QString() : f.text(QStringLiteral("ICO")) + QStringLiteral(" / ") + f.text(QStringLiteral("DIC")));

    const db::SqlResult &q = r.Q4_;
    // kRegistrationLines lines are always written; a line past Q4_'s rows has a DataRow with no
    // row, whose values are null, and its markers are blank.
    for (int k = 1; k <= kRegistrationLines; ++k) {
        const bool je = k <= q.rowCount();
        const DataRow z(q, k - 1);
        const QString kk = twoDigitText(k);
        const auto txt = [&](const char *c) { return z.text(QString::fromLatin1(c)); };
        // Filled lines get their number, "X" in $b and a blank in $c.
        add(QStringLiteral("$a") + kk, je ? QString::number(k) : QString());
        add(QStringLiteral("$b") + kk, je ? QStringLiteral("X") : QString());
        add(QStringLiteral("$c") + kk, je ? QStringLiteral(" ") : QString());
        add(QStringLiteral("$PRIEZ") + kk, txt("Surname"));
        add(QStringLiteral("$MENO") + kk, txt("Name"));
        add(QStringLiteral("$T") + kk, txt("Title"));
        add(QStringLiteral("$RC") + kk, txt("Born_numb"));
        add(QStringLiteral("$TP") + kk,
            je ? txt("Tp_street") + QStringLiteral(", ") + txt("Tp_zip") + u' ' + txt("Tp_city") : QString());
    }
    add(QStringLiteral("$VYPRACOVAL"), r.m_request.Vykaz_zostavil);
    // All three dates take the request's day text.
    add(QStringLiteral("$DAT_VZNIK"), r.m_request.Den_textom);
    add(QStringLiteral("$DAT_ZANIK"), r.m_request.Den_textom);
    add(QStringLiteral("$DAT_ODOSL"), r.m_request.Den_textom);
    // Employees past the form's lines are counted for the warning.
    if (vynechani)
        *vynechani = std::max(0, q.rowCount() - kRegistrationLines);
}

QString certificateName(const DataRow &z)
{
    // zdr1_ + birth number + surname + name + .rtf in the firm's outputs.
    return inOutputs(documents::employeeFileName(QStringLiteral("zdr1_"), z.text(QStringLiteral("born_numb")),
                                                            z.text(QStringLiteral("surname")),
                                                            z.text(QStringLiteral("name")), QStringLiteral(".rtf")));
}

QString noticeName(const DataRow &z)
{
    return inOutputs(documents::employeeFileName(QStringLiteral("zdr2_"), z.text(QStringLiteral("born_numb")),
                                                            z.text(QStringLiteral("surname")),
                                                            z.text(QStringLiteral("name")), QStringLiteral(".rtf")));
}

QString registrationName() { return inOutputs(QString::fromUtf16(kRegistrationOutput)); }

// Templates are read from the forms folder under the network root.
QString templateFile(const QString &nazov)
{
    return core::Priecinok_formularov(core::appPaths().networkRoot) + nazov;
}

void Export_rtf_doklad(const TMyReportParam &p)
{
    runGuarded([&] {
        // A TReportRTF on the default session, with the request copied in before any Otvor_ call
        // reads it.
        TReportRTF r(*db::Session::defaultSession());
        r.m_request = p;
        r.Otvor_doklad();
        // A failed check has already shown its message; nothing is written or opened.
        if (!checkCertificateData(r))
            return;
        TemplateText t(TemplateText::Format::Rtf);
        int vynechani = 0;
        certificateKeys(t, r, &vynechani);
        // The file name comes from Q0_, the employee the keys were taken from.
        const QString vystup = certificateName(r.Q0_);
        writeRtf(templateFile(QString::fromUtf16(kCertificateTemplate)), vystup, t);
        // The warning follows the write and tells how many periods were left off.
        if (vynechani > 0)
            MyConsts::Sprava_upozornenie(
                QStringLiteral("Doklad má %1 riadkov pre obdobia bez poistenia; %2 ďalších období sa naň nezmestilo.")
                    .arg(kUninsuredLines)
                    .arg(vynechani));
        // The output is offered even when writing was not allowed.
        MyConsts::Otvor_vytvoreny_subor(vystup);
    });
}

void Export_rtf_oznamenie(const TMyReportParam &p)
{
    runGuarded([&] {
        TReportRTF r(*db::Session::defaultSession());
        r.m_request = p;
        r.Otvor_oznamenie();
        if (!checkNoticeData(r))
            return;
        TemplateText t(TemplateText::Format::Rtf);
        noticeKeys(t, r);
        const QString vystup = noticeName(r.Q3_);
        // The template follows the sign of Q3_'s X1.
        writeRtf(templateFile(noticeTemplate(r)), vystup, t);
        MyConsts::Otvor_vytvoreny_subor(vystup);
    });
}

void Export_rtf_prihlasenie(const TMyReportParam &p)
{
    runGuarded([&] {
        TReportRTF r(*db::Session::defaultSession());
        r.m_request = p;
        // No check here: with no one starting that day the form is written with all lines blank.
        r.Otvor_prihlasenie();
        TemplateText t(TemplateText::Format::Rtf);
        int vynechani = 0;
        registrationKeys(t, r, &vynechani);
        const QString vystup = registrationName();
        writeRtf(templateFile(QString::fromUtf16(kRegistrationTemplate)), vystup, t);
        // The warning tells the clerk to register the left-off employees separately.
        if (vynechani > 0)
            MyConsts::Sprava_upozornenie(QStringLiteral("Tlačivo má %1 riadkov pre zamestnancov; %2 ďalších zamestnancov "
                                                        "nastupujúcich %3 sa naň nezmestilo, prihláste ich osobitne.")
                                             .arg(kRegistrationLines)
                                             .arg(vynechani)
                                             .arg(p.Den_textom));
        MyConsts::Otvor_vytvoreny_subor(vystup);
    });
}

} // namespace RexRTF

} // namespace tarix::reports
