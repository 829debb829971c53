/*
 * Builds the social insurer's registration-list XML from plain records, reads those records from
 * the firm, employee, absence and pension tables, and stores the document under a free numbered
 * name. loadEmployer and loadRows fill RlEmployer and RlRow; Zapis_xml_reg_listov then walks them
 * through writeEmployer, registrationSheet, event, person and addressesAndAccount, each appending
 * elements to one XmlText in document order. writeRegistrationSheetsFile writes the finished text
 * and has the given writer make the check file beside it. Attributes are set on the XmlText just
 * before the call that writes them (Xml_zaciatok_s_atributmi, Xml_prazdny_element or
 * Xml_atributy), so nothing may be written between the two.
 */
#include "filings/registration_lists.h"

#include "core/dm_main.h"
#include "core/dm_zam.h"
#include "core/helpers/address.h"
#include "core/helpers/numbered_files.h"
#include "core/helpers/text_routines.h"
#include "core/helpers/xml_output.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/errors.h"
#include "platform/format/dates.h"
#include "platform/shell/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tarix::filings {

using MyConsts::XmlText;

namespace {

// An element only when its value is not blank.
void optional(XmlText &x, const char *tag, const QString &value)
{
    x.Xml_element_neprazdny(QString::fromLatin1(tag), value);
}

void element(XmlText &x, const char *tag, const QString &value) { x.Xml_element(QString::fromLatin1(tag), value); }
void startOf(XmlText &x, const char *tag) { x.Xml_zaciatok(QString::fromLatin1(tag)); }
void endOf(XmlText &x, const char *tag) { x.Xml_koniec(QString::fromLatin1(tag)); }

// <tag a="v"/> with one attribute.
void isBlank(XmlText &x, const char *tag, const char *attribute, const QString &value)
{
    // The attribute is set first because the empty element takes it from the XmlText, not as an
    // argument.
    x.Xml_prvy_atribut(QString::fromLatin1(attribute), value);
    x.Xml_prazdny_element(QString::fromLatin1(tag));
}

// ulica, supCislo (the number before "/") and oCislo (the last number), the numbers only
// when found.
void splitAddress(XmlText &x, const QString &line)
{
    // The street is always written, even when blank; only the two numbers may be left out.
    const MyConsts::SplitAddress a = MyConsts::Rozloz_adresu(line);
    element(x, "ulica", a.street);
    optional(x, "supCislo", a.numberBeforeSlash);
    optional(x, "oCislo", a.lastNumber);
}

// Writes zamestnavatel: the identification always, the natural-person block only for a TYP_ZEL of
// "FO", then the address with the seat's contacts.
void writeEmployer(XmlText &x, const RlEmployer &z)
{
    startOf(x, "zamestnavatel");
    startOf(x, "identifikacia");
    element(x, "icz", z.icz);
    startOf(x, "identifikator");
    element(x, "ico", z.ico);
    endOf(x, "identifikator");
    element(x, "nazov", z.name);
    endOf(x, "identifikacia");
    // Surrounding blanks are ignored, so a padded "FO " still writes the fOsoba block.
    if (z.typZel.trimmed() == QLatin1String("FO")) {
        startOf(x, "fOsoba");
        startOf(x, "identifikatorFO");
        element(x, "rc", z.foRc);
        element(x, "cpp", z.foCpp);
        endOf(x, "identifikatorFO");
        element(x, "priezvisko", z.foSurname);
        element(x, "meno", z.foName);
        optional(x, "titul", z.titleBeforeName);
        endOf(x, "fOsoba");
    }
    startOf(x, "adresaZel");
    // The correspondence address when there is one, else the seat; here stat comes before
    // zipKod.
    const bool ka = !z.kaMesto.isEmpty();
    startOf(x, "adresa");
    splitAddress(x, ka ? z.kaUlica : z.adrUlica1);
    element(x, "obec", ka ? z.kaMesto : z.adrMesto);
    element(x, "psc", ka ? z.kaPsc : z.adrPsc);
    element(x, "stat", ka ? z.kaStat : z.adrStat);
    optional(x, "zipKod", ka ? z.kaZip : z.adrZip);
    endOf(x, "adresa");
    // The telephone, fax and mail always come from the seat's ADR_ fields, even when the
    // correspondence address is written above them.
    element(x, "tel", z.adrTelefon);
    element(x, "fax", z.adrFax);
    element(x, "mail", z.adrEmail);
    endOf(x, "adresaZel");
    endOf(x, "zamestnavatel");
}

// The same children go under either tag: identFODopl for a registration, identFODoplZmena for a
// change.
void person(XmlText &x, const char *tag, const RlEmployee &z)
{
    startOf(x, tag);
    optional(x, "rodPriezvisko", z.previousName);
    // An invalid birth date still writes the element, empty, because Text_datumu gives empty text
    // for no date.
    element(x, "datNarodenia", Text_datumu(z.bornDate));
    element(x, "miestoNarodenia", z.bornCity);
    element(x, "statP", z.citizenship);
    optional(x, "ssnStatP", z.ssnStatP);
    optional(x, "cpp", z.residencePermit);
    element(x, "stav", z.maritalStatus);
    optional(x, "dochodok", z.pensionKind);
    endOf(x, tag);
}

// The employee's addresses: zipKod before stat.
void employeeAddress(XmlText &x, const QString &street, const QString &city, const QString &zip,
                        const QString &zip2, const QString &stat)
{
    startOf(x, "adresa");
    splitAddress(x, street);
    element(x, "obec", city);
    element(x, "psc", zip);
    optional(x, "zipKod", zip2);
    element(x, "stat", stat);
    endOf(x, "adresa");
}

// Writes the permanent address, then korAdresa, then the account when it can be written.
void addressesAndAccount(XmlText &x, const RlEmployee &z)
{
    employeeAddress(x, z.permanentStreet, z.permanentCity, z.permanentZip, z.permanentZip2, z.permanentCountry);
    // korAdresa is opened even without a postal address because the employee's contacts live
    // inside it; only its adresa depends on the postal city.
    startOf(x, "korAdresa");
    if (!z.postalCity.isEmpty())
        employeeAddress(x, z.postalStreet, z.postalCity, z.postalZip, z.postalZip2, z.postalCountry);
    element(x, "tel", z.tel1);
    element(x, "fax", z.fax);
    element(x, "mail", z.mail);
    endOf(x, "korAdresa");
    // Both the number and the bank code are needed: a number without a bank code writes no ucet at
    // all.
    if (!z.cisloU.isEmpty() && !z.bankaU.isEmpty()) {
        startOf(x, "ucet");
        element(x, "nazovSidloBanky", z.bankName);
        element(x, "kodBanky", z.bankaU);
        element(x, "cisloUctu", MyConsts::Spoj_s_pomlckou(z.predcisloU, z.cisloU));
        endOf(x, "ucet");
    }
}

// Writes vznikPrerus with datVzniku from the row's start and dovod from its reason, in that
// attribute order.
void interruptionStart(XmlText &x, const RlRow &r)
{
    x.Xml_prvy_atribut(QStringLiteral("datVzniku"), Text_datumu(r.dateFrom));
    x.Xml_pridaj_atribut(QStringLiteral("dovod"), r.interruptionReason);
    x.Xml_prazdny_element(QStringLiteral("vznikPrerus"));
}

// Chooses the event by the trimmed typRL; an unknown type leaves typRegListuZec empty.
void event(XmlText &x, const RlRow &r)
{
    const RlEmployee &z = r.employee;
    const QString typ = r.typRL.trimmed();
    // A registration is dated by the row's start, written as datVznikPoist.
    if (typ == QLatin1String("PA")) {
        startOf(x, "prihlaska");
        person(x, "identFODopl", z);
        addressesAndAccount(x, z);
        element(x, "datVznikPoist", Text_datumu(r.dateFrom));
        endOf(x, "prihlaska");
    } else if (typ == QLatin1String("ZM")) {
        // A change carries its start twice: as the datUplatnenia attribute and as datVznikPoist
        // inside.
        x.Xml_prvy_atribut(QStringLiteral("datUplatnenia"), Text_datumu(r.dateFrom));
        x.Xml_zaciatok_s_atributmi(QStringLiteral("zmena"));
        person(x, "identFODoplZmena", z);
        addressesAndAccount(x, z);
        element(x, "datVznikPoist", Text_datumu(r.dateFrom));
        endOf(x, "zmena");
    } else if (typ == QLatin1String("PE")) {
        startOf(x, "prerusenie");
        // typRL2 1 writes the start and the end together, 2 the start alone, 3 the end alone; any
        // other value leaves prerusenie empty.
        if (r.typRL2 == 1) {
            startOf(x, "vznik_zanikPrerus");
            interruptionStart(x, r);
            isBlank(x, "zanikPrerus", "datZaniku", Text_datumu(r.dateTo));
            endOf(x, "vznik_zanikPrerus");
        } else if (r.typRL2 == 2) {
            interruptionStart(x, r);
        } else if (r.typRL2 == 3) {
            isBlank(x, "zanikPrerus", "datZaniku", Text_datumu(r.dateTo));
        }
        endOf(x, "prerusenie");
    } else if (typ == QLatin1String("MD")) {
        // Maternity or parental leave uses the same typRL2 cases, with zacMD_RD from the start and
        // konMD_RD from the end.
        startOf(x, "prerusenie");
        if (r.typRL2 == 1) {
            startOf(x, "zac_konMD_RD");
            isBlank(x, "zacMD_RD", "datZac", Text_datumu(r.dateFrom));
            isBlank(x, "konMD_RD", "datKon", Text_datumu(r.dateTo));
            endOf(x, "zac_konMD_RD");
        } else if (r.typRL2 == 2) {
            isBlank(x, "zacMD_RD", "datZac", Text_datumu(r.dateFrom));
        } else if (r.typRL2 == 3) {
            isBlank(x, "konMD_RD", "datKon", Text_datumu(r.dateTo));
        }
        endOf(x, "prerusenie");
    } else if (typ == QLatin1String("OD")) {
        // pracPomer is written only when employmentRelation gives a value: typZec 1 with Fz_uvazok
        // "1" gives "1", typZec 1 with "0.5" gives "2", typZec 3 gives nothing, so a plain
        // odhlaska is opened.
        const QString pomer = employmentRelation(z.typZec, z.workingTime);
        if (pomer.isEmpty()) {
            startOf(x, "odhlaska");
        } else {
            x.Xml_prvy_atribut(QStringLiteral("pracPomer"), pomer);
            x.Xml_zaciatok_s_atributmi(QStringLiteral("odhlaska"));
        }
        // Deregistration is dated by the row's end, unlike the other events, which use its start.
        element(x, "datZanikPoist", Text_datumu(r.dateTo));
        endOf(x, "odhlaska");
    }
}

// The typRL attribute goes through rlType, so an "MD" row is labelled "PE", while event still
// dispatches on the raw "MD" and writes the leave elements.
void registrationSheet(XmlText &x, const RlRow &r)
{
    const RlEmployee &z = r.employee;
    x.Xml_prvy_atribut(QStringLiteral("typRL"), rlType(r.typRL));
    x.Xml_zaciatok_s_atributmi(QStringLiteral("regListZec"));
    startOf(x, "identFO");
    optional(x, "icp", z.ssn);
    element(x, "rodneC", z.bornNumb);
    element(x, "priezvisko", z.surname);
    element(x, "meno", z.name);
    // titul is written even when blank, unlike the employer's optional titul.
    element(x, "titul", z.title);
    element(x, "pohlavie", Pohlavie(z.sex));
    endOf(x, "identFO");
    // typZec is set as an attribute only for 1 or 2; otherwise the element opens bare.
    const QString typZec = zecType(z.typZec);
    if (typZec.isEmpty()) {
        startOf(x, "typRegListuZec");
    } else {
        x.Xml_prvy_atribut(QStringLiteral("typZec"), typZec);
        x.Xml_zaciatok_s_atributmi(QStringLiteral("typRegListuZec"));
    }
    event(x, r);
    endOf(x, "typRegListuZec");
    endOf(x, "regListZec");
}

// Reads the first row only; with no rows the text is empty, so a firm without an inf row gets
// blank header fields instead of an error.
QString text(const db::SqlResult &r, const char *column)
{
    return r.rowCount() ? db::variantToString(r.value(0, QString::fromLatin1(column))) : QString();
}

// Likewise gives an invalid date for no row, which Text_datumu prints empty.
QDate datum(const db::SqlResult &r, const char *column)
{
    return r.rowCount() ? db::variantToDate(r.value(0, QString::fromLatin1(column))) : QDate();
}

} // namespace

QString zecType(int typZec)
{
    switch (typZec) {
    case 1: return QStringLiteral("PP");
    case 2: return QStringLiteral("D");
    default: return {};
    }
}

QString employmentRelation(int typZec, const QString &fzUvazok)
{
    if (typZec == 1)
        return fzUvazok.trimmed() == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("2");
    if (typZec == 2)
        return QStringLiteral("2");
    return {};
}

// Anything other than "M" after trimming, including blank or lowercase "m", becomes "2".
QString Pohlavie(const QString &pohlavie)
{
    return pohlavie.trimmed() == QLatin1String("M") ? QStringLiteral("1") : QStringLiteral("2");
}

QString rlType(const QString &typRL)
{
    // Other types come back trimmed, so "PA " becomes "PA".
    const QString t = typRL.trimmed();
    return t == QLatin1String("MD") ? QStringLiteral("PE") : t;
}

QString Text_datumu(const QDate &date) { return fmt::formatDate(date, fmt::kDottedDate); }

QString Zapis_xml_reg_listov(const RlEmployer &zamestnavatelRL, const QList<RlRow> &riadky)
{
    XmlText x;
    x.Xml_riadok(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    const QString ns = QString::fromUtf16(kRegistrationListNamespace);
    // The namespace attributes are set here and taken by Xml_atributy into the hand-built root
    // line below.
    x.Xml_prvy_atribut(QStringLiteral("xmlns"), ns);
    x.Xml_pridaj_atribut(QStringLiteral("xmlns:xsi"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    x.Xml_pridaj_atribut(QStringLiteral("xsi:schemaLocation"), ns + u' ' + QString::fromUtf16(kRegistrationListSchema));
    // The root's line begins with one blank.
    x.Xml_riadok(QStringLiteral(" <spRegListZec ") + x.Xml_atributy() + u'>');
    element(x, "typDoc", QStringLiteral("RLZEC0001"));
    writeEmployer(x, zamestnavatelRL);
    startOf(x, "zoznamRLZec");
    startOf(x, "regListyZec");
    // The sheets follow the list's order, which loadRows keeps from the bookmarks.
    for (const RlRow &r : riadky)
        registrationSheet(x, r);
    endOf(x, "regListyZec");
    endOf(x, "zoznamRLZec");
    startOf(x, "vystavenie");
    element(x, "zostavil", zamestnavatelRL.vykazZostavil);
    element(x, "datumVyst", Text_datumu(zamestnavatelRL.den));
    endOf(x, "vystavenie");
    endOf(x, "spRegListZec");
    return x.text();
}

// ---- reading ------------------------------------------------------------------------------------

RlEmployer loadEmployer()
{
    // Both queries run on TINF_'s session; missing rows leave the fields blank through text and
    // datum.
    db::Session &s = core::DM().TINF_.session();
    const db::SqlResult inf = s.run(QStringLiteral("select * from \":tarix_data:inf\""));
    const db::SqlResult tla = s.run(QStringLiteral("select * from \":tarix_data:tlac_par\""));
    core::TDM &dm = core::DM();
    RlEmployer z;
    z.icz = text(inf, "ICZ");
    z.ico = text(inf, "ICO");
    z.name = text(inf, "NAZOV");
    z.typZel = text(inf, "TYP_ZEL");
    z.foRc = text(inf, "FO_RC");
    z.foCpp = text(inf, "FO_CPP");
    z.foSurname = text(inf, "FO_Surname");
    z.foName = text(inf, "FO_Name");
    z.titleBeforeName = text(inf, "FO_Titul_pred");
    z.kaUlica = text(inf, "KA_ULICA");
    z.kaMesto = text(inf, "KA_MESTO");
    z.kaPsc = text(inf, "KA_PSC");
    // Country names are turned into acronyms for both addresses.
    z.kaStat = dm.Akronym_statu(text(inf, "KA_STAT"));
    z.kaZip = text(inf, "KA_ZIP");
    z.adrUlica1 = text(inf, "ADR_ULICA1");
    z.adrMesto = text(inf, "ADR_MESTO");
    z.adrPsc = text(inf, "ADR_PSC");
    z.adrStat = dm.Akronym_statu(text(inf, "ADR_STAT"));
    z.adrZip = text(inf, "ADR_ZIP");
    z.adrTelefon = text(inf, "ADR_TELEFON");
    z.adrFax = text(inf, "ADR_FAX");
    z.adrEmail = text(inf, "ADR_EMAIL");
    z.vykazZostavil = text(tla, "VYKAZ_ZOSTAVIL");
    z.den = datum(tla, "DEN");
    return z;
}

namespace {

// Reads the current row of zam; the caller must have positioned it on the employee.
RlEmployee readEmployee(const db::Table &zam)
{
    core::TDM &dm = core::DM();
    auto t = [&](const char *f) { return zam.fieldByName(QString::fromLatin1(f)).asString(); };
    RlEmployee z;
    z.codeEmp = zam.fieldByName(QStringLiteral("Code_emp")).asInt();
    z.ssn = t("SSN");
    z.ssnStatP = t("SSN_STATP");
    z.bornNumb = t("Born_numb");
    z.surname = t("Surname");
    z.name = t("Name");
    z.title = t("Title");
    z.sex = t("Pohlavie");
    z.typZec = zam.fieldByName(QStringLiteral("TYPZEC")).asInt();
    z.workingTime = t("Fz_uvazok");
    z.previousName = t("Prev_name");
    z.bornDate = zam.fieldByName(QStringLiteral("Born_date")).asDate();
    z.bornCity = t("Born_city");
    z.citizenship = dm.Akronym_statu(t("Stat_obcan"));
    z.residencePermit = t("CPP");
    z.maritalStatus = t("Rod_stav");
    z.permanentStreet = t("Tp_street");
    z.permanentCity = t("Tp_city");
    z.permanentZip = t("Tp_zip");
    z.permanentZip2 = t("Tp_zip2");
    z.permanentCountry = dm.Akronym_statu(t("Stat_tp"));
    z.postalStreet = t("Pp_street");
    z.postalCity = t("Pp_city");
    z.postalZip = t("Pp_zip");
    z.postalZip2 = t("Pp_zip2");
    z.postalCountry = dm.Akronym_statu(t("Stat_pp"));
    z.tel1 = t("Tel1");
    z.fax = t("Fax");
    z.mail = t("Mail");
    z.predcisloU = t("Predcislo_u");
    z.cisloU = t("Cislo_u");
    z.bankaU = t("Banka_u");
    z.bankName = t("Banka2_u");
    // The type of the employee's last pension row (by its start).
    const db::SqlResult doch = zam.session().run(
        QStringLiteral("select Typ from \":tarix_data:doch\" where Code_emp = :code "
                       "order by Datum_od desc, rowid desc limit 1"),
        {{QStringLiteral("code"), z.codeEmp}});
    // No pension row, or a null Typ, leaves pensionKind empty, so dochodok is omitted; rows
    // starting the same day are settled by the higher rowid.
    z.pensionKind = doch.rowCount() && !doch.isNull(0, QStringLiteral("Typ")) ? doch.asString(0, QStringLiteral("Typ")) : QString();
    return z;
}

} // namespace

QList<RlRow> loadRows(const QList<db::Bookmark> &marked)
{
    core::TDMZ &dmz = core::DMZ();
    db::Table &nep = dmz.TNEP_;
    QList<RlRow> riadky;
    // Each row's own values first, then the employees: the absence table stays on its row.
    {
        // The absence table's own position is saved and restored only if its bookmark is still
        // valid afterwards.
        const db::Bookmark here = nep.bookmark();
        for (const db::Bookmark &b : marked) {
            nep.gotoBookmark(b);
            RlRow r;
            r.typRL = nep.fieldByName(QStringLiteral("TypRL")).asString();
            r.typRL2 = nep.fieldByName(QStringLiteral("TypRL2")).asInt();
            r.dateFrom = nep.fieldByName(QStringLiteral("Datum_od")).asDate();
            r.dateTo = nep.fieldByName(QStringLiteral("Datum_do")).asDate();
            r.interruptionReason = nep.fieldByName(QStringLiteral("Prerusenie")).asString();
            r.employee.codeEmp = nep.fieldByName(QStringLiteral("Code_emp")).asInt();
            riadky << r;
        }
        if (nep.bookmarkValid(here))
            nep.gotoBookmark(here);
    }
    db::Table &zam = dmz.TZAM_;
    // The employee table's index, filter and row come back whatever happens here.
    db::CursorStateGuard keep(zam);
    // Every row is looked up through the Zam1 index under a code_emp filter.
    zam.setIndexName(QStringLiteral("Zam1"));
    for (RlRow &r : riadky) {
        const int code = r.employee.codeEmp;
        // The filter changes only when the current row is not already this employee: two
        // consecutive rows for employee 12 filter once and read the same row twice.
        if (zam.isEmpty() || zam.fieldByName(QStringLiteral("Code_emp")).asInt() != code) {
            zam.setFilter(QStringLiteral("code_emp=%1").arg(code));
            zam.setFiltered(true);
        }
        // A row whose employee is missing stops the whole load; the guard still restores the
        // employee table while the error unwinds.
        if (zam.isEmpty())
            throw EMyError(QStringLiteral("Zamestnanec s interným číslom %1 neexistuje.").arg(code));
        // The employee is replaced whole by what zam holds, code included.
        r.employee = readEmployee(zam);
    }
    return riadky;
}

// ---- the file -----------------------------------------------------------------------------------

QString registrationSheetsBaseName(const QString &ico, int year)
{
    return QStringLiteral("SPRLZEC_") + ico + u'_' + QString::number(year) + u'_';
}

QString writeRegistrationSheetsFile(const QString &folder, const QString &ico, int year, const QString &document,
                               CheckFileWriter writeCheckFile)
{
    if (!QDir().mkpath(folder))
        throw EMyError(QStringLiteral("Priečinok %1 sa nedá vytvoriť.").arg(QDir::toNativeSeparators(folder)));
    const QString base = registrationSheetsBaseName(ico, year);
    // The number is five digits wide; 0 means every number is taken.
    const int number = MyConsts::Volne_cislo_suboru(folder, base, QStringLiteral("xml"), 5);
    if (number == 0)
        throw EMyError(QStringLiteral("V priečinku %1 už nie je voľné číslo pre súbor %2nnnnn.xml.")
                           .arg(QDir::toNativeSeparators(folder), base));
    // The number is padded to five digits: 7 gives "00007", so the file ends in "_00007.xml".
    const QString name = base + QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0')) + QStringLiteral(".xml");
    const QString xmlPath = QDir(folder).filePath(name);
    // completeBaseName drops only ".xml", so the check file shares the XML file's stem with
    // ".txt".
    const QString checkPath = QDir(folder).filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".txt"));
    // The list is written whole (temporary file, then renamed); the check file is made from
    // it. When the check file fails, neither file stays.
    shell::writeFileAtomically(xmlPath, document.toUtf8());
    try {
        writeCheckFile(xmlPath, checkPath);
    } catch (...) {
        QFile::remove(xmlPath);
        QFile::remove(checkPath);
        throw;
    }
    return xmlPath;
}

} // namespace tarix::filings
