// Speed of the monthly payroll calculation alone: 10,000 generated records of varied
// kinds computed from one context each run. items_per_second is records per second.
#include "payroll/calc/calculation.h"
#include "support/statutory_year.h"
#include "bench_size.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace tarix::payroll;

namespace {

// Every record is computed against this one context; its period 200609 matches each generated
// record's V_obdobie.
CalcContext benchContext()
{
    CalcContext c;
    c.Aktualne_obdobie = 200609;
    tarix::test::setStatutoryYear(c, 2006);
    // September: the social maxima from 1 July 2006, as the clerk enters them then.
    c.params.set(20, 25911);
    c.params.set(21, 51822);
    c.params.set(22, 51822);
    c.firm.F_NADCAS = 25;
    c.firm.F_SOBOTA = 50;
    c.firm.F_NOC = 20;
    c.firm.F_NEMOHOL = 60;
    c.employee.F_doba = 8;
    c.employee.U_sds = 1;
    c.deductions = {{1, QStringLiteral("P"), 350, 0, 0}, {2, QStringLiteral("O"), 1, 1, 0}};
    return c;
}

std::vector<PayRecord> generatedRecords(int count)
{
    std::vector<PayRecord> records(count);
    for (int i = 0; i < count; ++i) {
        PayRecord &r = records[i];
        r.Code_emp = i + 1;
        r.V_obdobie = 200609;
        r.V_rok = 2006;
        r.V_mesiac = 9;
        r.Automatika = true;
        r.V_fmes = 21;
        // Days worked cycle 21, 20, 19, 18, 17 over i % 5; for example, i = 7 gives 19.
        r.V_den = 21 - i % 5;
        // Every third record is hourly, with a rate of 60 to 99 and 8 hours per day worked (i = 3:
        // rate 63, 18 days, 144 hours). The rest get a monthly salary of 12000 to 30463.
        if (i % 3 == 0) {
            r.V_sadzba = 60 + i % 40;
            r.V_hodina = 8 * r.V_den;
        } else {
            r.MV_plat = 12000 + 37 * (i % 500);
        }
        r.F_typ_premii = i % 3;
        // The premium rate follows the premium type: type 0 gets 500, type 1 gets 10, type 2 gets
        // 5.
        r.F_sadzba_premii = i % 3 == 0 ? 500 : (i % 3 == 1 ? 10 : 5);
        r.N_odmeny = (i % 7) * 250;
        r.Vh_nadcas = i % 11;
        r.Vh_noc = i % 13;
        r.V_holiday = (i % 4) * 0.5;
        r.V_sviatok = i % 2;
        r.V_nahrada_pn1 = i % 3;
        r.V_priemer2 = 400 + i % 100;
        r.U_zdrav = r.U_nemoc = r.U_dochod = r.U_fondzam = r.U_invalid = 1;
        r.U_uraz = r.U_rezerva = r.U_garancne = 1;
        r.U_nezdc = i % 4 != 0;
        r.Dan_vyrovnana = i % 17 == 0 ? 1 : 0;
        r.D_bonus_predpis = (i % 3) * 540;
        r.VYNIMKA_VZ = QStringLiteral("0");
    }
    return records;
}

void BM_PayrollCalculation(benchmark::State &state)
{
    const CalcContext context = benchContext();
    const std::vector<PayRecord> input = generatedRecords(tarix::bench::benchSize(10000));
    for (auto _ : state) {
        // Copying inside the loop gives each run the same starting records, whatever the
        // calculation writes into them. The copy's cost is timed as well.
        std::vector<PayRecord> records = input;
        for (PayRecord &r : records)
            benchmark::DoNotOptimize(Vypocet_vyplaty(r, context));
        benchmark::ClobberMemory();
    }
    // For example, 3 iterations of 10,000 records count 30,000 items.
    state.SetItemsProcessed(state.iterations() * int64_t(input.size()));
    state.SetLabel("items_per_second = records/second");
}
BENCHMARK(BM_PayrollCalculation)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
