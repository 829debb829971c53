/*
 * Fills a report request with defaults taken from a data module: the open period and its texts,
 * the firm's name and text, and the cost-centre range. The firm's name comes from the module's
 * header table when that table is open, and otherwise from a query on the firm's table through the
 * default session.
 */
#include "reports/report_param.h"

#include "core/dm_main.h"
#include "core/helpers/text_routines.h"
#include "platform/db/session.h"

namespace tarix::reports {

QString Nazov_firmy(const core::TDM &dm)
{
    // An open but empty header gives an empty name and does not fall back to the query.
    if (dm.TINF_.isActive())
        return dm.TINF_.isEmpty() ? QString() : dm.TINF_.fieldByName(QStringLiteral("NAZOV")).asString();
    db::Session *s = db::Session::defaultSession();
    // Without a default session the name is empty.
    if (!s)
        return {};
    const auto r = s->run(QStringLiteral("select nazov from \":tarix_data:inf\""));
    // Only the first row's nazov is used, and an empty result gives an empty name.
    return r.rowCount() ? r.asString(0, QStringLiteral("nazov")) : QString();
}

void Priprav_parametre_zostavy(TMyReportParam &p, const core::TDM &dm)
{
    const int obdobie = dm.Aktualne_obdobie();
    p.Kod_zostavy.clear();
    // All three periods are the open one: for example, 200503 gives the range 200503 to 200503.
    p.Obdobie = obdobie;
    p.Obdobie_od = obdobie;
    p.Obdobie_do = obdobie;
    p.Text_obdobia = dm.Nazov_obdobia(true);
    p.Text_obdobia_maly = dm.Nazov_obdobia(false);
    p.Nazov_firmy = Nazov_firmy(dm);
    // The firm text is built from the same name, so that both agree also while the firm
    // header table is closed.
    p.Text_firmy = MyConsts::Text_so_strediskom(p.Nazov_firmy, dm.Aktualne_stredisko());
    p.Stredisko_od = dm.Min_stredisko();
    p.Stredisko = dm.Aktualne_stredisko();
    p.Stredisko_do = dm.Max_stredisko();
    p.Zamestnanec_od = 1;
    p.Zamestnanec_do = 99999999;
    p.Bez_ramcekov = false;
    p.Len_udaje = false;
    p.Bez_dialogu = false;
    p.Jeden_zamestnanec = false;
    p.Vyber_zp = false;
    p.Priznak_suboru = false;
    p.Rezerva1 = 0;
    p.Rezerva2 = 0;
    p.Hodnota1.clear();
    p.Podla_priezviska = true;
    p.Zoznam.clear();
    p.Vstupny_subor.clear();
    p.Vystupny_subor.clear();
    p.Prepisat = false;
    p.Prepisat2 = false;
    p.Prepisat3 = false;
    p.Cislo = 0;
}

void Priprav_parametre_zostavy(TMyReportParam &p)
{
    Priprav_parametre_zostavy(p, core::DM());
}

} // namespace tarix::reports
