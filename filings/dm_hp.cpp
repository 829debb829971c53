/*
 * Holds the bulk payment orders as a header table (Hp1) and an item table (Hp2), linked
 * master-detail by HPID. The constructor labels the fields and attaches handlers to both tables. A
 * new header gets the next HPID and the payer's account from the inf table, and that number is
 * checked again when the header is posted. Deleting a header asks two questions and removes its
 * items first. An item cannot be inserted without a current header. The two list sources are
 * switched off while either table is being edited. One process-wide instance is created and
 * destroyed through the module registry.
 */
#include "filings/dm_hp.h"

#include "core/helpers/dialogs.h"
#include "core/helpers/messages.h"
#include "core/helpers/text_routines.h"
#include "core/module_registry.h"
#include "core/session.h"
#include "platform/db/session.h"
#include "platform/errors.h"

namespace tarix::filings {

namespace {

core::ModuleInstance<TDMHP> g_dmhp("the payment-order data module");

const QString kHeaderIdField = QStringLiteral("HPID");

} // namespace

int nextHeaderId(db::Session &session)
{
    // The key lock on hp1 is taken before the maximum is read, so the number is read under that
    // lock.
    session.lockForNextKey(QString::fromLatin1(core::kAliasData), QStringLiteral("hp1"));
    const db::SqlResult r = session.run(QStringLiteral("select max(hpid)+1 dalsie from \":tarix_data:hp1\""));
    // On an empty table max(hpid)+1 is null, and 1 is returned. Gaps are not reused: with stored
    // HPIDs 3 and 7 the result is 8.
    return r.rowCount() && !r.isNull(0, QStringLiteral("dalsie")) ? int(r.asInteger(0, QStringLiteral("dalsie"))) : 1;
}

TDMHP::TDMHP()
    : DataModule(QStringLiteral("TDMHP")),
      THP1_(addTable("THP1_", core::kAliasData, "Hp1.db")),
      THP2_(addTable("THP2_", core::kAliasData, "Hp2.DB")),
      DS_HP1(addDataSource("DS_HP1", THP1_)),
      DS_HP2(addDataSource("DS_HP2", THP2_)),
      DS_HP1G(addDataSource("DS_HP1G", THP1_)),
      DS_HP2G(addDataSource("DS_HP2G", THP2_))
{
    const std::pair<const char *, const char *> labels1[] = {
        {"HPID", "id záznamu"},
        {"POR_CISLO", "poradové číslo"},
        {"CISLO_U", "číslo účtu"},
        {"BANKA_U", "banka účtu"},
        {"DATUM_SPLATNOSTI", "dátum splatnosti"},
    };
    for (const auto &[field, label] : labels1)
        THP1_.declareField(QString::fromUtf8(field)).setLabel(QString::fromUtf8(label));
    THP2_.declareField(kHeaderIdField);
    const std::pair<const char *, const char *> labels2[] = {
        {"SUMA", "Suma"}, {"CISLO_U", "číslo účtu"}, {"BANKA_U", "banka účtu"}};
    for (const auto &[field, label] : labels2)
        THP2_.declareField(QString::fromUtf8(field)).setLabel(QString::fromUtf8(label));
    THP2_.declareField(QStringLiteral("SUMA")).setDisplayFormat(QStringLiteral("0.00"));
    for (const char *field : {"SSYM", "KSYM", "VSYM"})
        THP2_.declareField(QString::fromLatin1(field));

    // The items are those of the current header.
    THP2_.setMasterSource(&DS_HP1);
    THP2_.setMasterFields(kHeaderIdField);

    // The HPID is chosen when the record is begun, not when it is posted, which is why beforePost
    // checks it again. If inf has no row, the account and bank stay empty. The sequence number
    // always starts at 1.
    THP1_.onNewRecord = [](db::DataSet &ds) {
        db::Session &s = ds.session();
        ds.setValue(kHeaderIdField, nextHeaderId(s));
        const db::SqlResult inf =
            s.run(QStringLiteral("select predcislo_u, cislo_u, banka_u from \":tarix_data:inf\""));
        if (inf.rowCount()) {
            ds.setValue(QStringLiteral("CISLO_U"), MyConsts::Spoj_s_pomlckou(inf.asString(0, QStringLiteral("predcislo_u")),
                                                                            inf.asString(0, QStringLiteral("cislo_u"))));
            ds.setValue(QStringLiteral("BANKA_U"), inf.asString(0, QStringLiteral("banka_u")));
        }
        ds.setValue(QStringLiteral("POR_CISLO"), 1);
    };
    // Another program may have stored a header under the same number since this one was
    // begun: the new header then takes the next free number, read inside the post's
    // transaction, rather than failing on the key.
    THP1_.beforePost = [](db::DataSet &ds) {
        // Only new headers are checked; an edited header keeps its HPID.
        if (ds.state() != db::DataSetState::Insert)
            return;
        db::Session &s = ds.session();
        const db::SqlResult taken = s.run(
            QStringLiteral("select count(*) pocet from \":tarix_data:hp1\" where hpid=:p1"), {{"p1", ds.value(kHeaderIdField)}});
        if (taken.rowCount() && taken.asInteger(0, QStringLiteral("pocet")) > 0)
            ds.setValue(kHeaderIdField, nextHeaderId(s));
    };
    THP1_.beforeDeleteQuestions = [](db::DataSet &) {
        // Both questions must be answered yes. The second is asked only after a yes to the first,
        // and a no to either throws 65074, which stops the delete.
        if (!MyConsts::Otazka_ano_nie(Msg(65073)) || !MyConsts::Otazka_ano_nie(Msg(65133)))
            throw EMyError(Msg(65074));
    };
    // The items go in the same transaction as their header.
    THP1_.beforeDelete = [](db::DataSet &ds) {
        ds.session().execute(QStringLiteral("delete from \":tarix_data:hp2\" where hpid=:p1"),
                             {{"p1", ds.value(kHeaderIdField)}});
    };

    THP2_.beforeInsert = [this](db::DataSet &) {
        // Refuses an item with 65147 when there is no current header, so no item can be stored
        // with an HPID of 0.
        if (currentHeaderId() < 1)
            throw EMyError(Msg(65147));
    };
    THP2_.onNewRecord = [this](db::DataSet &ds) { ds.setValue(kHeaderIdField, currentHeaderId()); };
    // Deleting an item asks only the first of the two header questions.
    THP2_.beforeDeleteQuestions = [](db::DataSet &) {
        if (!MyConsts::Otazka_ano_nie(Msg(65073)))
            throw EMyError(Msg(65074));
    };

    // While a header or an item is edited the lists stand still.
    auto follow = [this](db::DataSource &) {
        // Editing in either table switches off both lists, and both come back on only when neither
        // table is editing.
        const bool editing = THP1_.isEditing() || THP2_.isEditing();
        DS_HP1G.setEnabled(!editing);
        DS_HP2G.setEnabled(!editing);
    };
    DS_HP1.onStateChange = follow;
    DS_HP2.onStateChange = follow;
    addScreenSources({&DS_HP2G, &DS_HP1G, &DS_HP2, &DS_HP1});
}

TDMHP::~TDMHP() = default;

int TDMHP::currentHeaderId() const
{
    // A header being inserted into an empty table still counts. Its HPID was already filled in by
    // onNewRecord, so new items can take it.
    if (!THP1_.isActive() || (THP1_.isEmpty() && THP1_.state() != db::DataSetState::Insert))
        return 0;
    const db::Field &f = THP1_.fieldByName(kHeaderIdField);
    return f.isNull() ? 0 : int(f.asInteger());
}

TDMHP &DMHP() { return g_dmhp.get(); }

bool hasDMHP() { return g_dmhp.exists(); }

void createDMHP() { g_dmhp.create(); }

void destroyDMHP() { g_dmhp.destroy(); }

// Registers the create and destroy pair, which the registry uses to build and release the instance
// behind DMHP.
void registerModules() { core::moduleRegistry().add(createDMHP, destroyDMHP); }

} // namespace tarix::filings
