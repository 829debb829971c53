/*
 * Checks how loadSettings turns an INI file into payroll settings. readFrom writes the given bytes
 * as TRX.INI in a temporary directory, opens it with ini::IniFile and passes that to loadSettings.
 * One test reads a file without the payroll sections and expects the defaults; the other checks
 * which band and rate pairs survive and that the text is cut.
 */
#include "payroll/ini_settings.h"
#include "platform/ini/ini_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarix;

namespace {
payroll::IniSettings readFrom(const QByteArray &text)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("TRX.INI"));
    f.open(QIODevice::WriteOnly);
    f.write(text);
    f.close();
    // The file is opened only after close, so the whole text is on disk when it is read.
    ini::IniFile trx(dir.filePath("TRX.INI"));
    return payroll::loadSettings(trx);
}
} // namespace

TEST(PayrollIniSettings, DefaultsWithoutTheSections)
{
    const auto s = readFrom("[NETWORK]\r\nNetwork_Path=\r\n");
    EXPECT_EQ(s.millionaireSurcharge.Obdobie_od, 199805);
    EXPECT_EQ(s.millionaireSurcharge.Obdobie_do, 199903);
    EXPECT_TRUE(s.millionaireSurcharge.pairs.empty());
    EXPECT_EQ(s.Priplatky, 1);
    EXPECT_EQ(s.Doplatky, "Doplatky");
}

TEST(PayrollIniSettings, PairsAreFilteredAndNumberedWithoutGaps)
{
    // Only the third pair is expected to survive, at index 0; the 70 characters of Doplatky come
    // back as 64.
    const auto s = readFrom("[Milionarska_Dan]\r\nObdobie_od=199901\r\nPasmo1=400000\r\nSadzba1=50\r\n"
                            "Pasmo2=300000\r\nSadzba2=10\r\nPasmo3=367200\r\nSadzba3=49\r\n"
                            "Pasmo4=abc\r\n[Kompatibilita]\r\nPriplatky=0\r\n[Texty]\r\nDoplatky="
                            + QByteArray(70, 'x') + "\r\n");
    EXPECT_EQ(s.millionaireSurcharge.Obdobie_od, 199901);
    ASSERT_EQ(s.millionaireSurcharge.pairs.size(), 1u);
    EXPECT_EQ(s.millionaireSurcharge.pairs[0].Pasmo, 367200);
    EXPECT_EQ(s.millionaireSurcharge.pairs[0].Sadzba, 49);
    EXPECT_EQ(s.Priplatky, 0);
    EXPECT_EQ(s.Doplatky.size(), 64);
}
