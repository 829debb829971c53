/*
 * Reads the TRX.INI settings into an IniSettings and keeps one copy for the run: loadSettings
 * builds it, setSettings stores it, and iniSettings returns the stored copy, which is
 * default-built until setSettings runs.
 */
#include "payroll/ini_settings.h"

#include "platform/ini/ini_file.h"

namespace tarix::payroll {

namespace {
IniSettings g_settings;
}

IniSettings loadSettings(ini::IniFile &trx)
{
    IniSettings s;
    s.millionaireSurcharge = SurchargeTable::Nacitaj_milionarsku_dan(
        [&trx](const QString &key, int def) {
            return trx.readInteger(QStringLiteral("Milionarska_Dan"), key, def);
        });
    s.Priplatky = trx.readInteger(QStringLiteral("Kompatibilita"), QStringLiteral("Priplatky"), 1);
    // A longer caption is cut to its first 64 characters.
    s.Doplatky = trx.readString(QStringLiteral("Texty"), QStringLiteral("Doplatky"),
                                QStringLiteral("Doplatky"))
                     .left(64);
    return s;
}

const IniSettings &iniSettings() { return g_settings; }
void setSettings(const IniSettings &settings) { g_settings = settings; }

} // namespace tarix::payroll
