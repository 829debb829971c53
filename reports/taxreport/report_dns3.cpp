/*
 * Fills an RTF form with one year's withholding figures. loadSums reads each of the twelve months
 * through the wage recapitulation queries and adds a thirteenth entry for the year's total.
 * addKeys turns every entry into template keys. Vypln_sablonu_rtf ties the two together inside
 * runGuarded: it checks the template and output files first, then fills the template and opens the
 * file it wrote.
 */
#include "reports/taxreport/report_dns3.h"

#include "core/firm_opening.h"
#include "core/helpers/app_paths.h"
#include "core/helpers/output_file.h"
#include "core/helpers/template_output.h"
#include "core/helpers/text_routines.h"
#include "platform/db/session.h"
#include "platform/db/sql_result.h"
#include "platform/format/format.h"
#include "reports/lists/wage_recap.h"
#include "reports/report.h"

namespace tarix::reports::DNS3 {

using namespace Qt::Literals::StringLiterals;

// Entries 0–11 hold months 1–12 and entry 12 the year's total. Fields a and t are read from
// d_preddavok and d_dan of the month's first row, and a month with no row leaves them untouched.
// Arrears and overpayments are queried for every month either way.
std::array<Sumy, 13> loadSums(db::Session &session, int rok, int strediskoOd, int strediskoDo)
{
    namespace rk = wage_recap;
    std::array<Sumy, 13> s;
    for (int m = 1; m <= 12; ++m) {
        // The period key is year*100+month, so year 2005 and month 3 give 200503.
        const int obdobie = rok * 100 + m;
        Sumy &x = s[size_t(m - 1)];
        const db::SqlResult q1 = rk::monthSums(session, obdobie, strediskoOd, strediskoDo);
        if (q1.rowCount()) {
            x.a = q1.asFloat(0, u"d_preddavok"_s);
            x.t = q1.asFloat(0, u"d_dan"_s);
        }
        x.n = rk::taxArrears(session, obdobie, strediskoOd, strediskoDo);
        x.o = rk::taxOverpayments(session, obdobie, strediskoOd, strediskoDo);
        // The total entry is accumulated as each month is read, so it always equals the sum of the
        // twelve month entries.
        s[12].a += x.a;
        s[12].n += x.n;
        s[12].o += x.o;
        s[12].t += x.t;
    }
    return s;
}

// Keys are "$ss", the form row, "r" and a two-digit column. Columns 01–12 are the months and
// column 13 is the total, so the year's row-07 key is $ss07r13. Values are whole numbers in 8
// characters.
void addKeys(MyConsts::TemplateText &sablona, int rok, const QString &firma, const std::array<Sumy, 13> &sumy)
{
    sablona.Sablona_pridaj(u"$rok"_s, u"Rok "_s + QString::number(rok));
    sablona.Sablona_pridaj(u"$firma"_s, firma);
    for (int i = 0; i < 13; ++i) {
        const Sumy &s = sumy[size_t(i)];
        const QString mm = MyConsts::Dopln_zlava(QString::number(i + 1), 2, u'0');
        const auto suma = [&](const char *riadok, double v) {
            sablona.Sablona_pridaj(u"$ss"_s + QString::fromLatin1(riadok) + u'r' + mm, fmt::format(u"%8.0f", {v}));
        };
        suma("01", s.a);
        suma("02", s.n);
        suma("03", s.o);
        // Row 07 is 01 + 02 − 03, and row 11 adds row 09 to it. For example, a=100, n=20, o=5 and
        // t=10 give 115 and 125.
        suma("07", s.a + s.n - s.o);
        suma("09", s.t);
        suma("11", s.a + s.n - s.o + s.t);
    }
}

QString rtfTemplate() { return core::Priecinok_formularov(core::appPaths().networkRoot) + u"vzor1.rtf"_s; }

QString Vystupny_subor()
{
    return MyConsts::outputFolderFor(MyConsts::OutputPlace::FirmOutputs) + u"hlasenie.rtf"_s;
}

void Vypln_sablonu_rtf(const TMyReportParam &p)
{
    // When the output may not be written, the lambda returns before any query runs.
    runGuarded([&] {
        MyConsts::OutputFiles subory{.input = rtfTemplate(), .output = Vystupny_subor()};
        MyConsts::Kontrola_suborov(subory);
        if (!subory.writeAllowed)
            return;
        // The request period is year*100+month, so integer division leaves the year.
        const int rok = p.Obdobie / 100;
        MyConsts::TemplateText sablona(MyConsts::TemplateText::Format::Rtf);
        addKeys(sablona, rok, p.Text_firmy,
                     loadSums(*db::Session::defaultSession(), rok, p.Stredisko_od, p.Stredisko_do));
        sablona.Sablona_vypln(subory.input, subory.output);
        MyConsts::Otvor_vytvoreny_subor(subory.output);
    });
}

} // namespace tarix::reports::DNS3
