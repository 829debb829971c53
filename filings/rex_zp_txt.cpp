/*
 * Builds the health insurers' 514 and 601 batch files in memory, then writes them. batch514 and
 * Davka_601 each read the firm header once and group their rows by insurer. For each insurer they
 * build header lines from BatchLine fields and a numbered body, and return a Batch of Windows-1250
 * files with warnings. Export_davok_zp picks the builder by report code and stops with a message
 * when nothing was built. Otherwise it hands the whole Batch to writeBatch, which commits all
 * files as one set. Insurer data is read through core::DM() one insurer at a time, so
 * Nacitaj_udaje_zp must run before that insurer's payer number and branch are read.
 */
#include "filings/rex_zp_txt.h"

#include "core/dm_main.h"
#include "core/helpers/app_paths.h"
#include "core/helpers/dialogs.h"
#include "core/helpers/messages.h"
#include "core/helpers/output_file.h"
#include "core/helpers/periods.h"
#include "core/helpers/text_routines.h"
#include "platform/codepage/cp1250.h"
#include "platform/db/session.h"
#include "platform/errors.h"
#include "platform/format/clock.h"
#include "platform/format/format_pattern.h"
#include "platform/shell/atomic_file.h"
#include "reports/dispatcher.h"
#include "reports/health/zp2005pr.h"
#include "reports/health/zp2005vy.h"
#include "reports/report.h"

#include <QDir>

#include <map>

namespace tarix::filings::RexZpTxt {

using namespace Qt::Literals::StringLiterals;
using reports::HealthSums;
using reports::TMyReportParam;

namespace {

// batch514 checks the number of statements (one per insurer) against this before it builds any
// line.
constexpr int kMaxInsurers = 99;
// Written where the first 514 header line carries its employee line count. That count is known
// only after the insurer's body is built, and batch514 replaces this text per insurer.
const QString kLineCountPlaceholder = u"%pocet_viet%"_s;

// One line: fields joined by "|", the last followed by CR LF.
class BatchLine {
public:
    // Each call adds one field and returns the same line so that calls chain; nothing is joined
    // until lastField.
    BatchLine &field(const QString &text)
    {
        m_fields << text;
        return *this;
    }
    BatchLine &field(int v) { return field(QString::number(v)); }
    // Joins a copy of the fields plus the last one, so the builder itself is unchanged. Fields "N"
    // and "514" with an empty last field give "N|514|" and CR LF: an empty last field leaves a
    // trailing bar.
    QString lastField(const QString &text) const { return (QStringList(m_fields) << text).join(u'|') + u"\r\n"_s; }

private:
    QStringList m_fields;
};

// The employer row of the inf table, with its strings trimmed.
struct Firma {
    QString NAZOV, ICO, DIC, FO_RC, FO_CPP, ADR_MESTO, ADR_ULICA, ADR_PSC, ADR_STAT, ADR_TELEFON, ADR_FAX, ADR_EMAIL,
        NAZOV_BANKY, PREDCISLO_U, CISLO_U, BANKA_U;
    int FZ_DEN = 0;
};

// Reads only the first row of inf. An empty table raises EMyError, so a run without employer
// parameters writes nothing.
Firma loadFirm(db::Session &session)
{
    const db::SqlResult r = session.run(u"select * from \":tarix_data:inf\""_s);
    Firma f;
    if (r.rowCount() == 0)
        throw EMyError(u"Parametre zamestnávateľa nie sú vyplnené."_s);
    const auto t = [&](const char *pole) { return r.asString(0, QString::fromLatin1(pole)).trimmed(); };
    f.NAZOV = t("NAZOV");
    f.ICO = t("ICO");
    f.DIC = t("DIC");
    f.FO_RC = t("FO_RC");
    f.FO_CPP = t("FO_CPP");
    f.ADR_MESTO = t("ADR_MESTO");
    f.ADR_ULICA = t("ADR_ULICA");
    f.ADR_PSC = t("ADR_PSC");
    f.ADR_STAT = t("ADR_STAT");
    f.ADR_TELEFON = t("ADR_TELEFON");
    f.ADR_FAX = t("ADR_FAX");
    f.ADR_EMAIL = t("ADR_EMAIL");
    f.NAZOV_BANKY = t("NAZOV_BANKY");
    f.PREDCISLO_U = t("PREDCISLO_U");
    f.CISLO_U = t("CISLO_U");
    f.BANKA_U = t("BANKA_U");
    f.FZ_DEN = int(r.asInteger(0, u"FZ_DEN"_s));
    return f;
}

// The DIČ as the insurers take it: without its first "SK", trimmed.
QString insurerTaxId(const QString &dic) { return MyConsts::Nahrad_text(dic, u"SK"_s, QString()).trimmed(); }

// Pads to two digits: 5 gives "05". With insurer 25 and branch 3, the 514 and 601 headers carry
// "2503".
QString twoDigitText(int v) { return MyConsts::Dopln_zlava(QString::number(v), 2, u'0'); }

// The 601 file name uses this number as its yyyymmdd part.
QString dateNumber(const QDate &d) { return QString::number(MyConsts::Datum_ako_cislo(d)); }

// Slashes and spaces are removed, so "801224/1234" becomes "8012241234".
QString birthNumber(const QString &rc) { return MyConsts::Odstran_lomky_a_medzery(rc.trimmed()); }

// Insurer 25 gives the subfolder "ZP25".
QString batchFolder(int kzp) { return u"ZP"_s + QString::number(kzp); }

// Encodes the whole file text as Windows-1250; the result is the bytes that are written.
QByteArray byteCount(const QString &text) { return codepage::toCp1250(text); }

} // namespace

// Period 200603 gives "N514200603.001". Every 514 file of a run has this name, each in its own
// insurer folder.
QString name514(int obdobie) { return u"N514"_s + QString::number(obdobie) + u".001"_s; }

QString name601(const QString &ico, const QDate &den)
{
    return MyConsts::Dopln_zlava(MyConsts::nameComponent(u"IČO"_s, ico), 8, u'0') + dateNumber(den) + u".601"_s;
}

// 1234.5 gives "1234.50" with a point.
QString amountText(double v) { return fmt::format(u"%.2f", {v}, fmt::Style::point()); }

Batch batch514(db::Session &session, const TMyReportParam &p, const QDate &dnes)
{
    const std::vector<HealthSums> vykazy =
        reports::ZP2005VY::computeStatements(session, p.Obdobie, p.Stredisko_od, p.Stredisko_do);
    // Checked before the rates and the firm are read, so a period over the limit raises without
    // further queries.
    if (int(vykazy.size()) > kMaxInsurers)
        throw EMyError(u"Výkaz má %1 zdravotných poisťovní; dávka ich môže obsahovať najviac 99."_s.arg(vykazy.size()));
    const reports::ZP2005VY::Rates sadzby = reports::ZP2005VY::loadRates(session);
    const Firma f = loadFirm(session);
    core::TDM &dm = core::DM();

    // The three header lines of each insurer's statement.
    std::map<int, QString> hlavicky;
    // Headers are built for every insurer with a statement. A file is made below only for insurers
    // that also have employee rows, so a statement without rows yields no file and no warning.
    for (const HealthSums &s : vykazy) {
        // The payer number and the Udaje_cbu branch read next depend on this load of the insurer's
        // data.
        dm.Nacitaj_udaje_zp(s.kzp);
        const QString platitel = dm.Cislo_platitela_zp(s.kzp);
        const reports::Suma_ZP &r = s.grandTotal();
        QString h = BatchLine()
                        .field(u"N"_s)
                        .field(u"514"_s)
                        .field(f.ICO)
                        .field(platitel)
                        .field(twoDigitText(s.kzp) + twoDigitText(dm.Udaje_cbu.Pobocka_zp))
                        .field(dateNumber(dnes))
                        .field(u"1"_s)
                        .field(kLineCountPlaceholder)
                        .field(QString())
                        .lastField(QString());
        h += BatchLine()
                 .field(p.Obdobie)
                 .field(f.FZ_DEN)
                 .field(f.NAZOV)
                 .field(f.ICO)
                 .field(platitel)
                 .field(insurerTaxId(f.DIC))
                 .field(f.ADR_TELEFON)
                 .field(f.ADR_FAX)
                 .field(f.ADR_EMAIL)
                 .field(f.BANKA_U)
                 .field(f.PREDCISLO_U)
                 .lastField(f.CISLO_U);
        // The third line starts with the insured count of both groups and the four rates. It then
        // carries the a and b values and ends with the statement's grand total and an empty field.
        h += BatchLine()
                 .field(r.Pocet_a + r.Pocet_b)
                 .field(amountText(sadzby.FZ_ZDRAVOT))
                 .field(amountText(sadzby.F_ZDRAVOT))
                 .field(amountText(sadzby.FZ_ZDRAVOT1))
                 .field(amountText(sadzby.F_ZDRAVOT1))
                 .field(r.Pocet_a)
                 .field(r.Pocet_b)
                 .field(r.Dni_a)
                 .field(r.Dni_b)
                 .field(amountText(r.Prijem_a))
                 .field(amountText(r.Prijem_b))
                 .field(amountText(r.Zaklad_a))
                 .field(amountText(r.Zaklad_b))
                 .field(amountText(r.Oz_zdravot_a))
                 .field(amountText(r.O_zdravot_a))
                 .field(amountText(r.Oz_zdravot_b))
                 .field(amountText(r.O_zdravot_b))
                 .field(amountText(r.grandTotal()))
                 .lastField(QString());
        hlavicky[s.kzp] = h;
    }

    // The employee lines under each insurer's header.
    Batch d;
    const std::vector<reports::ZP2005PR::AttachmentRow> riadky =
        reports::ZP2005PR::attachmentRowsOf(session, p.Obdobie, p.Stredisko_od, p.Stredisko_do);
    // Rows are taken in runs of equal kzp, so each insurer's rows must be adjacent in what
    // attachmentRowsOf returns. i advances only in the inner loop.
    for (size_t i = 0; i < riadky.size();) {
        const int kzp = riadky[i].kzp;
        QString telo;
        int c = 0;
        // c numbers one insurer's lines from 1 and ends as their count.
        for (; i < riadky.size() && riadky[i].kzp == kzp; ++i) {
            const auto &x = riadky[i];
            telo += BatchLine()
                        .field(++c)
                        .field(birthNumber(x.born_numb))
                        .field(x.dni_poist)
                        .field(amountText(x.fz_zdravot))
                        .field(amountText(x.f_zdravot))
                        .field(amountText(x.n_prijem_zp))
                        .field(amountText(x.n_zaklad_zp))
                        .field(amountText(x.oz_zdravot))
                        .field(amountText(x.o_zdravot))
                        .lastField(amountText(x.oz_zdravot + x.o_zdravot));
        }
        // An insurer with rows but no statement gets a warning instead of a file. The loop has
        // already moved past its rows.
        const auto h = hlavicky.find(kzp);
        if (h == hlavicky.end()) {
            d.warnings << u"Zdravotná poisťovňa č.%1 nemá výkaz preddavkov, jej súbor nebol vytvorený."_s.arg(kzp);
            continue;
        }
        // The count replaces the placeholder: an insurer with 12 employee lines gets "12" as the
        // eighth field of its first header line.
        const QString hlavicka = MyConsts::Nahrad_text(h->second, kLineCountPlaceholder, QString::number(c));
        d.files.push_back({kzp, batchFolder(kzp), name514(p.Obdobie), byteCount(hlavicka + telo)});
    }
    return d;
}

Batch Davka_601(db::Session &session, const TMyReportParam &p, const QDate &dnes)
{
    const std::vector<reports::ZP2005PR::InsuredChange> zmeny = reports::ZP2005PR::insuredChanges(
        session, MyConsts::Rok_obdobia(p.Obdobie), MyConsts::Mesiac_obdobia(p.Obdobie));
    Batch d;
    // An empty month returns before the firm is read, so it needs no employer parameters.
    if (zmeny.empty())
        return d;
    const Firma f = loadFirm(session);
    core::TDM &dm = core::DM();
    // Computed once, so every insurer's 601 file bears the same name in its own folder.
    const QString nazov = name601(f.ICO, dnes);
    for (size_t i = 0; i < zmeny.size();) {
        const int kzp = zmeny[i].kzp;
        QString telo;
        int c = 0;
        // Changes are grouped by insurer in the same way as in batch514. The header is built after
        // the body because its eighth field is the body's line count c.
        for (; i < zmeny.size() && zmeny[i].kzp == kzp; ++i) {
            const auto &x = zmeny[i];
            telo += BatchLine()
                        .field(++c)
                        .field(birthNumber(x.born_numb))
                        .field(x.title.trimmed())
                        .field(x.name.trimmed())
                        .field(x.surname.trimmed())
                        .field(x.Kod_zmeny)
                        .field(x.Platnost_zmeny)
                        .field(dateNumber(x.Datum_zmeny))
                        .lastField(QString());
        }
        // Loaded for this insurer before its payer number and branch are read.
        dm.Nacitaj_udaje_zp(kzp);
        const QString platitel = dm.Cislo_platitela_zp(kzp);
        const QString kod = twoDigitText(kzp);
        const QString pobocka = twoDigitText(dm.Udaje_cbu.Pobocka_zp);
        QString h = BatchLine()
                        .field(u"N"_s)
                        .field(u"601"_s)
                        .field(f.ICO)
                        .field(dm.Udaje_cbu.Ico)
                        .field(kod + pobocka)
                        .field(dateNumber(dnes))
                        .field(u"1"_s)
                        .field(QString::number(c))
                        .field(u"1"_s)
                        .lastField(u"1"_s);
        h += BatchLine()
                 .field(platitel)
                 .field(kod)
                 .field(pobocka)
                 .field(MyConsts::Mesiac_obdobia(p.Obdobie))
                 .field(MyConsts::Rok_obdobia(p.Obdobie))
                 .field(f.NAZOV)
                 .field(f.ICO)
                 .field(f.FO_RC)
                 .field(platitel)
                 .field(f.FO_CPP)
                 .field(insurerTaxId(f.DIC))
                 .field(u"PO"_s)
                 .field(f.ADR_MESTO)
                 .field(QString())
                 .field(f.ADR_ULICA)
                 .field(f.ADR_PSC)
                 .field(dm.Akronym_statu(f.ADR_STAT))
                 .field(f.ADR_TELEFON)
                 .field(f.ADR_FAX)
                 .field(f.ADR_EMAIL)
                 .field(f.NAZOV_BANKY)
                 .field(f.PREDCISLO_U)
                 .field(f.CISLO_U)
                 .field(f.BANKA_U)
                 .lastField(p.Vykaz_zostavil);
        d.files.push_back({kzp, batchFolder(kzp), nazov, byteCount(h + telo)});
    }
    return d;
}

// Subfolders are made while the set is filled; the files themselves appear only at commit.
void writeBatch(const Batch &batch, const QString &folder)
{
    const QDir base(folder);
    shell::AtomicFileSet files;
    for (const BatchFile &s : batch.files) {
        base.mkpath(s.folder);
        files.add(base.filePath(s.folder + u'/' + s.fileName), s.bytes);
    }
    files.commit();
}

void Export_davok_zp(const TMyReportParam &p)
{
    reports::runGuarded([&] {
        db::Session &session = *db::Session::defaultSession();
        // Only "ZPTXT" selects the 514 batch; any other code builds the 601 batch.
        const bool davka514 = p.Kod_zostavy == u"ZPTXT";
        const QDate dnes = fmt::today();
        const Batch d = davka514 ? batch514(session, p, dnes) : Davka_601(session, p, dnes);
        const QString obdobie = MyConsts::Nazov_mesiaca(MyConsts::Mesiac_obdobia(p.Obdobie), false) + u' '
                                + QString::number(MyConsts::Rok_obdobia(p.Obdobie));
        // With no file built, the warnings are still appended to the reason, because they name the
        // insurers that were left out.
        if (d.files.empty()) {
            QString dovod = davka514
                                ? u"Za %1 nie sú žiadne údaje pre výkaz preddavkov zdravotným poisťovniam."_s.arg(obdobie)
                                : u"Za %1 nie sú žiadne zmeny poistencov, ktoré treba oznámiť zdravotným poisťovniam."_s
                                      .arg(obdobie);
            for (const QString &u : d.warnings)
                dovod += u"\n"_s + u;
            MyConsts::reportNothingWritten(dovod);
            return;
        }
        QString zaklad = MyConsts::outputFolderFor(MyConsts::OutputPlace::FirmOutputs);
        writeBatch(d, zaklad);
        QStringList zapisane;
        // These paths append the subfolder straight to the output folder, so they rely on it
        // ending in "/". The slash is dropped only afterwards, for the message.
        for (const BatchFile &s : d.files)
            zapisane << zaklad + s.folder + u'/' + s.fileName;
        if (zaklad.endsWith(u'/'))
            zaklad.chop(1);
        // Every insurer's file of one run bears the same name.
        QString sprava = Msg(65093, d.files.front().fileName, zaklad);
        for (const QString &u : d.warnings)
            sprava += u"\n"_s + u;
        MyConsts::reportFilesWritten(sprava, zapisane);
    });
}

void registerHealthBatches()
{
    // Binds the routine name to Export_davok_zp so that the dispatcher can run it for both codes.
    reports::reportRegister().registerReport(u"RexZpTxt.Export_davok_zp"_s, Export_davok_zp);
}

} // namespace tarix::filings::RexZpTxt
