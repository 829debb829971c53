/*
 * Builds the two bank files of a stored bulk payment order. loadHeading and loadOrderItems read
 * the header and its items by SQL, bankBatchXml or vubLines turns them into the XML document or
 * the comma-separated lines, and writeXmlBatch or writeVubFile then names the file by the due
 * date, writes it through writeBankFile and reports to the clerk. Both runs read the header first,
 * so an unknown id or a missing due date throws before any item is read or any file is touched.
 * Only the XML run checks payee accounts and leaves items out.
 */
#include "filings/bank_files.h"

#include "core/helpers/checks.h"
#include "core/helpers/dialogs.h"
#include "core/helpers/messages.h"
#include "core/helpers/output_file.h"
#include "core/helpers/xml_output.h"
#include "platform/codepage/cp1250.h"
#include "platform/db/session.h"
#include "platform/errors.h"
#include "platform/format/number_format.h"
#include "platform/shell/atomic_file.h"

#include <QDir>

namespace tarix::filings {

using namespace Qt::StringLiterals;

// Our own name for the batch format; the bank's import reads the elements, not the name.
const QString kBatchNamespace = u"urn:tarix:banka:batch_in:1.0"_s;

const QString kMissingDueDateText =
    u"Hromadný príkaz nemá vyplnený dátum splatnosti. Vyplňte ho cez \"Oprava hromadného príkazu\"; "
    u"súbor pre banku sa podľa neho pomenuje aj datuje."_s;

namespace {

// Joins the ten fields of each vubLines line. Only the amount and an empty specific symbol are put
// in quotes; every other field goes out bare.
constexpr QChar kSeparator = u',';

// Writes the bytes, or tells the clerk why the file could not be made.
bool writeBankFile(const QString &path, const QByteArray &bytes)
{
    try {
        // Creates the output folder when it is missing, so the first run on a new installation can
        // write.
        QDir().mkpath(QFileInfo(path).absolutePath());
        shell::writeFileAtomically(path, bytes);
        return true;
    } catch (const std::exception &) {
        MyConsts::Sprava_chyba(Msg(65123, QDir::toNativeSeparators(path)));
        return false;
    }
}

} // namespace

BulkOrderHeader loadHeading(db::Session &session, int hpid)
{
    const db::SqlResult r = session.run(
        u"select hpid, por_cislo, cislo_u, banka_u, datum_splatnosti from \":tarix_data:hp1\" where hpid=:p1"_s,
        {{u"p1"_s, hpid}});
    // The id check runs after the query, so an id of 0 (nothing chosen) still runs the select but
    // always ends in 65127, as does an id with no stored row.
    if (hpid < 1 || !r.rowCount())
        throw EMyError(Msg(65127));
    // The files are named and dated by the due date: the clerk is told what to fill.
    if (r.isNull(0, u"datum_splatnosti"_s))
        throw EMyError(kMissingDueDateText);
    BulkOrderHeader h;
    h.headerId = int(r.asInteger(0, u"hpid"_s));
    h.sequenceNumber = int(r.asInteger(0, u"por_cislo"_s));
    h.account = r.asString(0, u"cislo_u"_s);
    h.bankCode = r.asString(0, u"banka_u"_s);
    h.dueDate = r.asDate(0, u"datum_splatnosti"_s);
    return h;
}

// Column indexes are looked up once, before the loop. The rows come ordered by seqid, so both
// files list the items in the order they were stored. An order with no items yields an empty
// vector, and the file is still written with no payments in it.
std::vector<BulkOrderItem> loadOrderItems(db::Session &session, int hpid)
{
    const db::SqlResult r =
        session.run(u"select suma, cislo_u, banka_u, ssym, ksym, vsym from \":tarix_data:hp2\" where hpid=:p1 "
                    u"order by seqid"_s,
                    {{u"p1"_s, hpid}});
    std::vector<BulkOrderItem> out;
    out.reserve(size_t(r.rowCount()));
    const int cSuma = r.requireColumn(u"suma"_s), cUcet = r.requireColumn(u"cislo_u"_s),
              cBanka = r.requireColumn(u"banka_u"_s), cSsym = r.requireColumn(u"ssym"_s), cKsym = r.requireColumn(u"ksym"_s),
              cVsym = r.requireColumn(u"vsym"_s);
    for (int i = 0; i < r.rowCount(); ++i)
        out.push_back({r.asFloat(i, cSuma), r.asString(i, cUcet), r.asString(i, cBanka), r.asString(i, cSsym),
                       r.asString(i, cKsym), r.asString(i, cVsym), QString()});
    return out;
}

// Delegates the split to Rozloz_cislo_uctu. A result marked invalid, a result with an empty number
// and an EMyError thrown by the split all become the default {false, "", ""}. Exceptions of any
// other type pass through to the caller.
RecipientAccount splitRecipientAccount(const QString &ucet)
{
    try {
        const MyConsts::SplitAccount r = MyConsts::Rozloz_cislo_uctu(ucet);
        if (!r.valid || r.number.isEmpty())
            return {};
        return {true, r.prefix, r.number};
    } catch (const EMyError &) {
        // A part that is not a number is an invalid account like any other.
        return {};
    }
}

QString xmlAmount(double suma) { return fmt::general(suma, fmt::Style::point()); }

QString xmlFileName(const QDate &splatnost) { return u"tb"_s + splatnost.toString(u"yyMMdd"_s) + u".XML"_s; }

QString vubFileName(const QDate &splatnost) { return u"vub"_s + splatnost.toString(u"yyMMdd"_s) + u".txt"_s; }

QByteArray bankBatchXml(const BulkOrderHeader &h, const std::vector<BulkOrderItem> &polozky, QStringList *chybne)
{
    MyConsts::XmlText x;
    x.Xml_riadok(u"<?xml version=\"1.0\" encoding=\"UTF-8\" ?>"_s);
    x.Xml_riadok(u"<batch_in:Batch xmlns:batch_in=\""_s + kBatchNamespace + u'"');
    x.Xml_riadok(u"xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"_s);
    x.Xml_riadok(u"<VERSION>1.0</VERSION>"_s);
    x.Xml_riadok(u"<NAME>MZDY</NAME> "_s);
    x.Xml_riadok(u"<TRNS>"_s);
    // Formatted once, outside the loop; every TRN uses the same due date as its VD.
    const QString splatnost = h.dueDate.toString(u"yyyy-MM-dd"_s);
    for (const BulkOrderItem &p : polozky) {
        const RecipientAccount u = splitRecipientAccount(p.account);
        // With a null chybne the invalid account is dropped without trace; writeXmlBatch always
        // passes a list, so each one is reported.
        if (!u.valid) {
            if (chybne)
                *chybne << p.account;
            continue;
        }
        x.Xml_riadok(u"<TRN>"_s);
        x.Xml_element(u"OUR"_s, h.account);
        x.Xml_riadok(u"<BEN>"_s);
        x.Xml_element(u"AP"_s, u.prefix);
        x.Xml_element(u"AN"_s, u.number);
        x.Xml_element(u"BC"_s, p.bankCode);
        x.Xml_riadok(u"</BEN>"_s);
        x.Xml_riadok(u"<PMT>"_s);
        x.Xml_riadok(u"<HD>11</HD>"_s);
        x.Xml_riadok(u"<CCY>SKK</CCY>"_s);
        x.Xml_element(u"AMT"_s, xmlAmount(p.amount));
        x.Xml_element(u"VD"_s, splatnost);
        x.Xml_element(u"CS"_s, p.constantSymbol);
        // The variable and specific symbols are each written twice, under both the CR_ and the DB_
        // element names.
        x.Xml_element(u"CR_VS"_s, p.variableSymbol);
        x.Xml_element(u"CR_SS"_s, p.specificSymbol);
        x.Xml_element(u"DB_VS"_s, p.variableSymbol);
        x.Xml_element(u"DB_SS"_s, p.specificSymbol);
        x.Xml_riadok(u"<DB_I>MZDY</DB_I>"_s);
        x.Xml_riadok(u"</PMT>"_s);
        x.Xml_riadok(u"</TRN>"_s);
    }
    x.Xml_riadok(u"</TRNS>"_s);
    x.Xml_riadok(u"</batch_in:Batch>"_s);
    return x.bytes();
}

QStringList vubLines(const BulkOrderHeader &h, const std::vector<BulkOrderItem> &polozky)
{
    // Each line has the form 1,date,payer,payee,bank,"amount",SKK,VS,KS,SS, with the date as
    // dd.MM.yy. For example, an amount of 1234.5 is written as "1234.50", with two decimals and a
    // point.
    const QString splatnost = h.dueDate.toString(u"dd.MM.yy"_s);
    QStringList out;
    out.reserve(qsizetype(polozky.size()));
    for (const BulkOrderItem &p : polozky) {
        const QStringList polia{u"1"_s,
                                splatnost,
                                h.account,
                                p.account,
                                p.bankCode,
                                u'"' + fmt::fixed(p.amount, 2, fmt::Style::point()) + u'"',
                                u"SKK"_s,
                                p.variableSymbol,
                                p.constantSymbol,
                                p.specificSymbol.isEmpty() ? u"\"\""_s : p.specificSymbol};
        out << polia.join(kSeparator);
    }
    return out;
}

// The steps run in order: header, items, one 65121 message per skipped account, then the write.
// The account messages therefore appear even when the write then fails, and 65151 is shown only
// after a successful write.
QString writeXmlBatch(db::Session &session, int hpid)
{
    const BulkOrderHeader h = loadHeading(session, hpid);
    const QString path =
        MyConsts::outputFolderFor(MyConsts::OutputPlace::ProgramOutputs) + xmlFileName(h.dueDate);
    QStringList chybne;
    const QByteArray bytes = bankBatchXml(h, loadOrderItems(session, hpid), &chybne);
    for (const QString &ucet : chybne)
        MyConsts::Sprava_informacia(Msg(65121, ucet));
    // Two runs for the same due date produce the same file name, so a later run replaces the
    // earlier file.
    if (!writeBankFile(path, bytes))
        return {};
    MyConsts::reportFilesWritten(Msg(65151, QDir::toNativeSeparators(path)), {path});
    return path;
}

// Unlike the XML run, this run checks no account and leaves nothing out; the lines carry the
// accounts exactly as they were stored.
QString writeVubFile(db::Session &session, int hpid)
{
    const BulkOrderHeader h = loadHeading(session, hpid);
    const QString path =
        MyConsts::outputFolderFor(MyConsts::OutputPlace::ProgramOutputs) + vubFileName(h.dueDate);
    // A character the bank's code page lacks is refused rather than sent as another one.
    const QByteArray bytes = codepage::cp1250TextFileBytes(vubLines(h, loadOrderItems(session, hpid)));
    if (!writeBankFile(path, bytes))
        return {};
    MyConsts::reportFilesWritten(Msg(65120, QDir::toNativeSeparators(path)), {path});
    return path;
}

} // namespace tarix::filings
