/*
 * Checks and stores the workstation's program password, kept in the ADMIN field of the first TSYS_
 * row. Login keeps its count of wrong entries between calls of checkPassword, so one Login object
 * serves one run of the dialog.
 */
#include "core/login.h"

#include "core/dm_main.h"
#include "core/helpers/dialogs.h"
#include "core/helpers/messages.h"

namespace tarix::core {

namespace {
void openWhenClosed(db::Table &t)
{
    if (!t.isActive())
        t.open();
}
} // namespace

bool Heslo_plati(TDM &dm, const QString &entered)
{
    // Only the entry is upper-cased, so the support constant matches the entry in any letter case,
    // while the stored password is compared exactly.
    if (entered.toUpper() == QLatin1String(kAdministratorPassword))
        return true;
    openWhenClosed(dm.TSYS_);
    dm.TSYS_.first();
    // A NULL password reads as the empty text.
    const QString stored = dm.TSYS_.isEmpty() ? QString()
                                              : dm.TSYS_.fieldByName(QStringLiteral("ADMIN")).asString();
    return entered == stored;
}

void Zmen_heslo(TDM &dm, const QString &newPassword)
{
    openWhenClosed(dm.TSYS_);
    db::EditGuard guard(dm.TSYS_);
    dm.TSYS_.first();
    if (dm.TSYS_.isEmpty())
        dm.TSYS_.append();
    else
        dm.TSYS_.edit();
    dm.TSYS_.fieldByName(QStringLiteral("ADMIN")).setAsString(newPassword);
    dm.TSYS_.post();
}

Login::Vysledok Login::checkPassword(const QString &entered)
{
    if (Heslo_plati(m_dm, entered)) {
        m_loggedIn = true;
        return Vysledok::LoggedIn;
    }
    MyConsts::Sprava_chyba(Msg(65190));
    ++m_failures;
    // With kMaxAttempts 3, the first and second wrong entries give Refused and the third gives
    // Ended. m_failures is never reset here, so a fourth call also gives Ended.
    return m_failures >= kMaxAttempts ? Vysledok::Ended : Vysledok::Refused;
}

bool Login::changePassword(const QString &password1, const QString &password2)
{
    if (password1 != password2) {
        MyConsts::Sprava_chyba(Msg(65189));
        return false;
    }
    Zmen_heslo(m_dm, password1);
    MyConsts::Sprava_informacia(Msg(65191));
    return true;
}

} // namespace tarix::core
