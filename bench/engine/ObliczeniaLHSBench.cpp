// The broad-gauge tariff over its shipped files: the switch between the
// editions of 2019 and 2020 on a change of the working date (each read from
// its rate files, its settings file and its own corrections once, then kept
// by the manager), and
// the calculation of one position of 2020 as the program runs it for an
// edited position (the corrections of the edit, then the calculation with
// the tariff mass, the private-wagon column and the axle coefficient:
// 81 t * 16.73 * 1.40, 1897.20 rounded to 0.10).
#include "FrqTestDoubles.h"
#include "PozycjeWagonow.h"

#include "engine/EngineFolders.h"
#include "engine/uManagerTaryf.h"

#include "Db/Field.h"

#include <benchmark/benchmark.h>

namespace {

TDate Dzien(int rok, int miesiac, int dzien)
{
    return TDate(TDateTime::Encode(rok, miesiac, dzien));
}

void BM_ZmianaEdycjiLHS(benchmark::State &state)
{
    SetEngineProgramFolder(QStringLiteral(SHIPPED_DATA));
    TManagerTaryf manager;
    manager.TaryfaWybierz(Dzien(2019, 12, 31), rtLHS);
    const TDate dni[] = {Dzien(2019, 12, 31), Dzien(2020, 1, 1)};
    int dzien = 0;
    for (auto _ : state)
        manager.SetDataBiezaca(dni[dzien ^= 1], false);
    SetEngineProgramFolder(QString());
}
BENCHMARK(BM_ZmianaEdycjiLHS)->Unit(benchmark::kMillisecond);

void BM_PozycjaLHS2020(benchmark::State &state)
{
    SetEngineProgramFolder(QStringLiteral(SHIPPED_DATA));
    const IntfPtr<TUwagiMagazynTestowy> uwagi(new TUwagiMagazynTestowy);
    TManagerTaryf manager;
    manager.SetTaryfaUwagi(uwagi);
    manager.TaryfaWybierz(Dzien(2020, 1, 1), rtLHS);
    const std::unique_ptr<MemTable> pozycje = PozycjeWagonow();
    const auto pole = [&pozycje](const char *nazwa) { return pozycje->FieldByName(QLatin1String(nazwa)); };
    pole("RodzajPrzewozu")->SetAsInteger(100);
    pole("DrogaKm")->SetAsInteger(230);
    pole("Osie")->SetAsInteger(6);
    pole("Ilosc")->SetAsInteger(2);
    pole("Masa")->SetAsFloat(40.55);
    pole("RazemMasa")->SetAsFloat(81.1);
    pole("Wagony")->SetAsString(QStringLiteral("FRQ_WR_PRYWATNE"));
    TCalcul &taryfa = *manager.Taryfa();
    for (auto _ : state) {
        QStringList zmienione;
        taryfa.KorektyEdycjiWykonaj(pozycje.get(), manager.DataBiezaca(), zmienione, true);
        PozycjaDoTaryfy(taryfa, pozycje.get());
        manager.Obliczenia();
    }
    if (pole("PrzewozneTaryfowe")->AsCurrency() <= Currency())
        state.SkipWithError("the position has no charge");
    SetEngineProgramFolder(QString());
}
BENCHMARK(BM_PozycjaLHS2020)->Unit(benchmark::kMicrosecond);

} // namespace
