/*
 * Builds the insurer's XML statement of premiums for one period, together with the check file that
 * goes with it. checkFileContent turns XML bytes into three fixed header lines followed by sums of
 * the decoded characters, one sum per block of 100 lines. Zapis_kontrolny_subor does the same for
 * an XML file already on disk. writeStatement loads the employer row, picks a free numbered file
 * name and may ask the user whether to go on; it then gathers the totals and annex rows, renders
 * them through Zapis_xml and writes the XML and check file as a pair. Kod_zostavy chooses between
 * the version 2.5 layout and the older one, and Export_xml_vykazu runs all of this on the default
 * session and reports the path written.
 */
#include "filings/rex_sp_xml.h"

#include "core/helpers/address.h"
#include "core/helpers/dialogs.h"
#include "core/helpers/messages.h"
#include "core/helpers/numbered_files.h"
#include "core/helpers/output_file.h"
#include "core/helpers/text_routines.h"
#include "core/helpers/unicode_utils.h"
#include "core/helpers/xml_output.h"
#include "platform/db/session.h"
#include "platform/errors.h"
#include "platform/format/clock.h"
#include "platform/format/dates.h"
#include "platform/format/format_pattern.h"
#include "platform/shell/atomic_file.h"
#include "platform/shell/file_errors.h"
#include "reports/number_texts.h"
#include "reports/report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace tarix::filings::RexSpXml {

namespace {

// A block of 100 lines yields one sum line, and a last sum line is always added after the loop, so
// exactly 100 lines give the block's sum and then a line "0".
constexpr int kLinesPerBlock = 100;
// Added once per line, for the line end the receiving side counts.
constexpr quint32 kLineEndAddend = 23;

// Every output line ends in CR LF, whatever the platform.
void addRow(QByteArray &out, const QByteArray &riadok)
{
    out += riadok;
    out += "\r\n";
}

} // namespace

QByteArray checkFileContent(const QByteArray &xml)
{
    QByteArray out;
    addRow(out, "TARIX Personalistika a Mzdy");
    addRow(out, "3.20H3");
    addRow(out, "Norix Software House");

    // The receiver keeps a signed 32-bit sum; unsigned arithmetic wraps the same way.
    quint32 suma = 0;
    int riadkov = 0;
    qsizetype zaciatok = 0;
    // A do-while so that even empty input counts as one empty line: the sum becomes 0 + 23 and the
    // file ends with the line "23".
    do {
        // A final '\n' ends the loop because zaciatok then reaches xml.size(), so it adds no extra
        // empty line: "ab\n" is one line summing 97 + 98 + 23 = 218.
        qsizetype koniec = xml.indexOf('\n', zaciatok);
        const qsizetype dalsi = koniec < 0 ? xml.size() : koniec + 1;
        if (koniec < 0)
            koniec = xml.size();
        qsizetype dlzka = koniec - zaciatok;
        // A trailing CR is dropped, so CR LF and LF files give the same sums.
        if (dlzka > 0 && xml.at(zaciatok + dlzka - 1) == '\r')
            --dlzka;
        // The line is summed over the units of the decoded QString, not its UTF-8 bytes, so a
        // two-byte "č" adds 0x010D once.
        const QString riadok = UnicodeUtils::Utf8ToWide(xml.mid(zaciatok, dlzka));
        for (const QChar c : riadok)
            suma += c.unicode();
        suma += kLineEndAddend;
        if (++riadkov == kLinesPerBlock) {
            // The qint32 cast prints the wrapped sum as negative once the unsigned value passes
            // 2^31 - 1.
            addRow(out, QByteArray::number(qint32(suma)));
            suma = 0;
            riadkov = 0;
        }
        zaciatok = dalsi;
    } while (zaciatok < xml.size());
    addRow(out, QByteArray::number(qint32(suma)));
    return out;
}

// Reads the whole XML first; a failed open or read throws with the path, and the check file is
// written atomically only after that.
void Zapis_kontrolny_subor(const QString &xmlPath, const QString &checkPath)
{
    QFile f(xmlPath);
    if (!f.open(QIODevice::ReadOnly))
        throw shell::EFileOpenError(xmlPath);
    const QByteArray xml = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw shell::EReadError(xmlPath);
    shell::writeFileAtomically(checkPath, checkFileContent(xml));
}

void Zapis_kontrolny_subor(const reports::TMyReportParam &p)
{
    // Vstupny_subor is the XML to read and Vystupny_subor the check file to write.
    Zapis_kontrolny_subor(p.Vstupny_subor, p.Vystupny_subor);
}

// ---- the statement ------------------------------------------------------------------------------

namespace {

// The insurer's schema of version 2.5: its namespace (with the version) and where its
// schema lies (the namespace without the version, a blank, the schema file).
constexpr char16_t kNamespace25[] = u"http://www.socpoist.sk/xsd/SPVykazPoist/v2.5";
constexpr char16_t kSchemaLocation25[] = u"http://www.socpoist.sk/xsd/SPVykazPoist SPVykazPoist-v2.5.xsd";
constexpr char16_t kSchemaInstanceNamespace[] = u"http://www.w3.org/2001/XMLSchema-instance";

using reports::wholeNumberText;

} // namespace

// Under the default rounding mode std::nearbyint gives 2.5 → "2", 3.5 → "4" and -0.5 → "0".
QString attachmentSum(double v)
{
    // The annex rounds to the nearest whole number, a half to the even one.
    return QString::number(qint64(std::nearbyint(v)));
}

// Only this exact code selects version 2.5; any other value, empty included, gets the older
// layout.
bool isVersion25(const QString &kodZostavy) { return kodZostavy == u"SPXML/2.5"; }

// Takes the first row of the firm table, trimming every value; an empty table returns a default
// XmlEmployer. The state acronym is looked up by kod3 in a subquery.
XmlEmployer loadEmployer(db::Session &session)
{
    const db::SqlResult r = session.run(QStringLiteral(
        "select i.*, (select s.akronym from \":tarix_comm:cis_stat\" s where s.kod3 = i.adr_stat) L_ADR_STAT_AAA "
        "from \":tarix_data:inf\" i"));
    XmlEmployer z;
    if (r.rowCount() == 0)
        return z;
    const auto t = [&](const char *pole) { return db::variantToString(r.value(0, QString::fromLatin1(pole))).trimmed(); };
    z.ICZ = t("ICZ");
    z.ICO = t("ICO");
    z.NAZOV = t("NAZOV");
    z.ADR_ULICA = t("ADR_ULICA");
    z.ADR_CISLO = t("ADR_CISLO");
    z.ADR_ULICA1 = t("ADR_ULICA1");
    z.ADR_PSC = t("ADR_PSC");
    z.ADR_MESTO = t("ADR_MESTO");
    z.ADR_TELEFON = t("ADR_TELEFON");
    z.ADR_FAX = t("ADR_FAX");
    z.ADR_EMAIL = t("ADR_EMAIL");
    z.L_ADR_STAT_AAA = t("L_ADR_STAT_AAA");
    z.NAZOV_BANKY = t("NAZOV_BANKY");
    z.BANKA_U = t("BANKA_U");
    z.PREDCISLO_U = t("PREDCISLO_U");
    z.CISLO_U = t("CISLO_U");
    return z;
}

// Writes the elements in a fixed order. The two layouts differ in namespace, in icz versus ick, in
// the address block, in the reserve fund tag, in the davkyNP part (older layout only), in the date
// format and in some annex attributes.
QByteArray Zapis_xml(const SpStatementData &u)
{
    const bool v25 = isVersion25(u.request.Kod_zostavy);
    const XmlEmployer &z = u.employer;
    MyConsts::XmlText x;
    x.Xml_riadok(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    x.Xml_riadok(QStringLiteral("<!-- Vytvorene: dna ") + fmt::shortDate(u.createdAt.date()) + u' '
                 + fmt::longTime(u.createdAt.time()) + QStringLiteral(" -->"));
    // Attributes are set first, and the next element call takes them; the annex rows below use the
    // same pattern.
    if (v25) {
        x.Xml_prvy_atribut(QStringLiteral("xmlns"), QString::fromUtf16(kNamespace25));
        x.Xml_pridaj_atribut(QStringLiteral("xmlns:xsi"), QString::fromUtf16(kSchemaInstanceNamespace));
        x.Xml_pridaj_atribut(QStringLiteral("xsi:schemaLocation"), QString::fromUtf16(kSchemaLocation25));
    } else {
        x.Xml_prvy_atribut(QStringLiteral("xmlns:xsi"), QString::fromUtf16(kSchemaInstanceNamespace));
        x.Xml_pridaj_atribut(QStringLiteral("xsi:noNamespaceSchemaLocation"), QStringLiteral("SPVykazPoist_EZU_v2.4.1.xsd"));
    }
    x.Xml_zaciatok_s_atributmi(QStringLiteral("spVykazPoistneho"));
    const auto e = [&](const char *tag, const QString &value) { x.Xml_element(QString::fromLatin1(tag), value); };
    const auto zac = [&](const char *tag) { x.Xml_zaciatok(QString::fromLatin1(tag)); };
    const auto kon = [&](const char *tag) { x.Xml_koniec(QString::fromLatin1(tag)); };
    e("typDoc", QStringLiteral("MVP00001"));
    // The last two digits of Obdobie are padded to two and come first, followed by the digits
    // before them, so a value yyyy05 prints as 05yyyy.
    e("obdobie", MyConsts::Dopln_zlava(QString::number(u.request.Obdobie % 100), 2, u'0')
                     + QString::number(u.request.Obdobie / 100));
    e("typVykazu", QString(u.request.Typ_vykazu));

    zac("zamestnavatel");
    zac("identifikacia");
    e(v25 ? "icz" : "ick", z.ICZ);
    zac("identifikator");
    e("ico", z.ICO);
    kon("identifikator");
    e("nazov", z.NAZOV);
    kon("identifikacia");
    if (v25) {
        zac("korAdresa");
        zac("adresa");
        // With a street part, oCislo carries the last number and supCislo the number before the
        // slash, if there is one; without a street part, the last number goes to supCislo instead.
        const MyConsts::SplitAddress a = MyConsts::Rozloz_adresu(z.ADR_ULICA1);
        if (!a.street.isEmpty()) {
            e("ulica", a.street);
            e("oCislo", a.lastNumber);
            if (!a.numberBeforeSlash.isEmpty())
                e("supCislo", a.numberBeforeSlash);
        } else {
            e("supCislo", a.lastNumber);
        }
        e("obec", z.ADR_MESTO);
        e("psc", z.ADR_PSC);
        e("stat", z.L_ADR_STAT_AAA);
        kon("adresa");
    } else {
        zac("sidlo");
        e("ulica", z.ADR_ULICA);
        e("oCislo", z.ADR_CISLO);
        e("psc", z.ADR_PSC);
        e("obec", z.ADR_MESTO);
    }
    e("tel", z.ADR_TELEFON);
    e("fax", z.ADR_FAX);
    e("mail", z.ADR_EMAIL);
    if (v25) {
        kon("korAdresa");
    } else {
        // The older layout writes a fixed state name, not the looked-up acronym.
        e("stat", QStringLiteral("Slovenská republika"));
        kon("sidlo");
    }
    zac("ucet");
    e("nazovSidloBanky", z.NAZOV_BANKY);
    e("kodBanky", z.BANKA_U);
    e("cisloUctu", MyConsts::Spoj_s_pomlckou(z.PREDCISLO_U, z.CISLO_U));
    kon("ucet");
    kon("zamestnavatel");

    using namespace reports::REXSP1;
    // Only the first set of totals is written.
    const Suma_SP1 &s = u.totals[0];
    const auto suma = [&](const char *tag, int slot) { e(tag, wholeNumberText(s[size_t(slot)])); };
    // Writes one fund group: count, employer part and, when zamnec is not null, the employee part.
    // The accident, guarantee and reserve funds have no employee part.
    const auto fond = [&](const char *skupina, const char *pocet, int pocetSlot, const char *zamtel, int zamtelSlot,
                          const char *zamnec, int zamnecSlot) {
        zac(skupina);
        suma(pocet, pocetSlot);
        suma(zamtel, zamtelSlot);
        if (zamnec)
            suma(zamnec, zamnecSlot);
        kon(skupina);
    };
    zac("poistne");
    fond("np", "pocZamNP", P_NEMOC, "npZamtel", Z_NEMOC, "npZamnec", O_NEMOC);
    fond("sp", "pocZamSP", P_DOCHOD, "spZamtel", Z_DOCHOD, "spZamnec", O_DOCHOD);
    fond("ip", "pocZamIP", P_INVALID, "ipZamtel", Z_INVALID, "ipZamnec", O_INVALID);
    fond("pvn", "pocZamPvN", P_FONDZAM, "pvnZamtel", Z_FONDZAM, "pvnZamnec", O_FONDZAM);
    fond("up", "pocZamUP", P_URAZ, "upZamtel", Z_URAZ, nullptr, 0);
    fond("gp", "pocZamGP", P_GARANCNE, "gpZamtel", Z_GARANCNE, nullptr, 0);
    if (v25)
        fond("rfs", "pocZamRfs", P_REZERVA, "rfsZamtel", Z_REZERVA, nullptr, 0);
    else
        fond("pdRf", "pocZamPdRF", P_REZERVA, "pdRfZamtel", Z_REZERVA, nullptr, 0);
    suma("spoluPoistne", P_SPOLU);
    kon("poistne");

    if (!v25) {
        zac("davkyNP");
        // The four values lie in consecutive slots from prva upwards but are written from the last
        // down; for nemocenske, "suma" is PZ_PN + 3 and "pocetZamncov" is PZ_PN.
        const auto davka = [&](const char *tag, int prva) {
            // suma, pocetPripadov, pocetDni, pocetZamncov: the slots from the last down.
            zac(tag);
            suma("suma", prva + 3);
            suma("pocetPripadov", prva + 2);
            suma("pocetDni", prva + 1);
            suma("pocetZamncov", prva);
            kon(tag);
        };
        davka("nemocenske", PZ_PN);
        davka("osetrovne", PZ_OCR);
        davka("materske", PZ_MATERSKA);
        davka("vyrovnavaciaDavka", PZ_VYROVDAV);
        suma("spoluDavkyNP", D_SPOLU);
        kon("davkyNP");
        suma("rozdielPoistneDavky", R_SPOLU);
    }

    zac("vystavenie");
    e("zostavil", u.request.Vykaz_zostavil);
    // Version 2.5 uses the dotted date, the older layout the ISO date.
    e("datum", fmt::formatDate(u.createdAt.date(), v25 ? fmt::kDottedDate : fmt::kIsoDate));
    kon("vystavenie");

    zac("priloha");
    zac("poistneZamestnancov");
    // pc numbers the annex rows from 1 in the order of u.annex.
    int pc = 0;
    for (const reports::REXSP1P::AnnexRow &r : u.annex) {
        const auto a = [&](const char *meno, const QString &hodnota) {
            x.Xml_pridaj_atribut(QString::fromLatin1(meno), hodnota);
        };
        x.Xml_prvy_atribut(QStringLiteral("pc"), QString::number(++pc));
        a("rc", r.CALC_BORN_NUMB);
        if (!v25)
            a("pocDeti", QString::number(r.poc_nezaop_deti));
        a("pocDni", QString::number(r.v_dni));
        a("vynimkaVZ", r.vynimka_vz);
        if (v25)
            a("rozsahSP", r.CALC_ROZSAH_SP);
        else
            a("ipNeplati", r.u_invalid == 0 ? QStringLiteral("1") : QStringLiteral("0"));
        a("vzNpGp", attachmentSum(r.n_zaklad_np));
        a(v25 ? "vzSpIpPvn" : "vzSpIpPvnPdrf", attachmentSum(r.n_zaklad_dp));
        a("vzUp", attachmentSum(r.n_zaklad_up));
        a("npZamtel", attachmentSum(r.oz_nemoc));
        a("npZamnec", attachmentSum(r.o_nemoc));
        a("spZamtel", attachmentSum(r.oz_dochod));
        a("spZamnec", attachmentSum(r.o_dochod));
        a("ipZamtel", attachmentSum(r.oz_invalid));
        a("ipZamnec", attachmentSum(r.o_invalid));
        a("pvnZamtel", attachmentSum(r.oz_fondzam));
        a("pvnZamnec", attachmentSum(r.o_fondzam));
        a("upZamtel", attachmentSum(r.oz_uraz));
        x.Xml_prazdny_element(QStringLiteral("poistneZamestnanca"));
    }
    kon("poistneZamestnancov");
    kon("priloha");
    kon("spVykazPoistneho");
    return x.bytes();
}

namespace {

// Both files are built before anything is written, then written one after the other;
// when the second cannot be written the first is removed again, so that neither stays
// and the next run takes the same number.
void writePair(const QString &xmlPath, const QByteArray &xml, const QString &txtPath, const QByteArray &txt)
{
    shell::writeFileAtomically(xmlPath, xml);
    try {
        shell::writeFileAtomically(txtPath, txt);
    } catch (...) {
        QFile::remove(xmlPath);
        throw;
    }
}

} // namespace

// Returns the XML path, or an empty string when the user declines the question; every other
// failure throws before both files exist.
QString writeStatement(const reports::TMyReportParam &p, db::Session &session)
{
    SpStatementData u;
    u.request = p;
    u.createdAt = fmt::now();
    u.employer = loadEmployer(session);

    const QString folder = MyConsts::outputFolderFor(MyConsts::OutputPlace::ProgramOutputs);
    // The base ends in '_' so that the three-digit number follows it; number 7 gives base +
    // "007.xml".
    const QString base = (isVersion25(p.Kod_zostavy) ? QStringLiteral("SPVykaz-v2.5_") : QStringLiteral("SPVykaz_"))
                         + MyConsts::nameComponent(QStringLiteral("IČO"), u.employer.ICO) + u'_'
                         + QString::number(p.Obdobie) + u'_';
    if (!QDir().mkpath(folder))
        throw shell::EFileCreateError(folder);
    // Returns 0 when all numbers from 001 to 999 are taken.
    const int cislo = MyConsts::Volne_cislo_suboru(folder, base, QStringLiteral("xml"), 3);
    if (cislo == 0)
        throw EMyError(QStringLiteral("V priečinku %1 sú obsadené všetky čísla 001 až 999 súborov %2nnn.xml; "
                                      "presuňte staršie výkazy inam.")
                           .arg(QDir::toNativeSeparators(folder), base));
    // The question comes before the totals are computed, so declining runs no statement queries.
    const QString posledny = MyConsts::Posledny_subor();
    if (!posledny.isEmpty() && !MyConsts::Otazka_ano_nie(Msg(65108, posledny)))
        return {};

    u.totals = reports::REXSP1::Sucty_vykazu(session, p.Obdobie, p.Stredisko_od, p.Stredisko_do);
    u.annex = reports::REXSP1P::attachmentRows(session, p.Obdobie, p.Stredisko_od, p.Stredisko_do);
    const QByteArray xml = Zapis_xml(u);
    const QByteArray txt = checkFileContent(xml);

    const QString name = base + MyConsts::Dopln_zlava(QString::number(cislo), 3, u'0') + QStringLiteral(".xml");
    const QString xmlPath = folder + name;
    // The check file has the XML's name with ".xml" (4 characters) replaced by ".txt".
    writePair(xmlPath, xml, folder + name.left(name.size() - 4) + QStringLiteral(".txt"), txt);
    return xmlPath;
}

void Export_xml_vykazu(const reports::TMyReportParam &p)
{
    // The success message is shown only when a path came back.
    reports::runGuarded([&] {
        const QString path = writeStatement(p, *db::Session::defaultSession());
        if (!path.isEmpty())
            MyConsts::reportFilesWritten(Msg(65151, QDir::toNativeSeparators(path)), {path});
    });
}

} // namespace tarix::filings::RexSpXml
