// Backup histories and failed files of the demo workstations, made from each workstation's seed
// when asked for: the same runs every time, without storing them.
#include <iterator>

#include "demo_directory.h"
#include "demo_directory_random.h"

namespace tallimo::demo {
namespace {

// States of successive runs: mostly OK, now and then a failure or an interruption.
constexpr int kStatePattern[] = {1, 1, 0, 1, 1, 2, 1, 0, 1, 1, 1, 2, 0, 1};

const char* const kDesktopPaths[] = {
    R"(C:\Users\%1\AppData\Local\Microsoft\Outlook\%1.ost)",
    R"(C:\Users\%1\Documents\Kirjanpito\Tilinpäätös 2020.xlsx)",
    R"(C:\Users\%1\Desktop\Tarjous_Hervanta_v3.docx)",
    R"(C:\Users\%1\Pictures\Työmaa\IMG_2041.JPG)",
    R"(C:\Users\%1\NTUSER.DAT)",
    R"(C:\Users\%1\AppData\Roaming\Microsoft\Excel\~$Budjetti 2021.xlsx)",
    R"(C:\Users\%1\Documents\Asiakkaat\Sopimus_2021-03.pdf)",
    R"(C:\Users\%1\AppData\Local\Google\Chrome\User Data\Default\History)",
};

const char* const kServerPaths[] = {
    R"(D:\Yhteiset\Laskutus\Laskut 2021\lasku_10452.pdf)",
    R"(D:\Yhteiset\Projektit\Kohde Hervanta\Piirustukset\A-101.dwg)",
    R"(E:\SQLData\kirjanpito.mdf)",
    R"(E:\SQLData\kirjanpito_log.ldf)",
    R"(C:\Windows\System32\config\SOFTWARE)",
    R"(D:\Kotikansiot\%1\Työpöytä\muistiinpanot.txt)",
    R"(D:\Yhteiset\Henkilöstö\Palkat\palkat_03-2021.xlsx)",
};

const char* const kErrors[] = {
    "Tiedosto on toisen prosessin käytössä.",
    "Pääsy estetty.",
    "Tiedostoa ei löytynyt.",
    "Polku on liian pitkä.",
    "Lukuvirhe: I/O-laitevirhe.",
    "Varjokopion luominen epäonnistui.",
    "Tiedosto muuttui varmuuskopioinnin aikana.",
};

bool IsServer(const TDemoWorkstation& w) {
  // The test is case-sensitive.
  return w.System.contains(QStringLiteral("Server"));
}

// "Matti Virtanen" -> "mvirtanen": the user's profile folder.
QString ProfileFolder(const TDemoWorkstation& w) {
  const QStringList names = w.UserName.split(u' ', Qt::SkipEmptyParts);
  // A user name with fewer than two words gives the fixed folder "toimisto".
  if (names.size() < 2) return QStringLiteral("toimisto");
  return AsciiWord(names.first()).left(1) + AsciiWord(names.last());
}

}  // namespace

QList<TDemoRun> TDemoDirectory::Runs(const TDemoWorkstation& w) const {
  QList<TDemoRun> runs;
  runs.reserve(w.Runs);
  const bool server = IsServer(w);
  for (int k = 0; k < w.Runs; ++k) {  // k = 0 is the latest run
    // Each run has its own generator from the seed and its index, so a run comes out the same
    // whatever the run count.
    TRng r(quint64(w.Seed) * 1000003u + quint64(k));
    TDemoRun run;
    // The oldest run gets the offset 1 and the latest gets Runs. For workstation 300001 with 30
    // runs, the latest is 300001030.
    run.Id = qint64(w.Id) * 1000 + (w.Runs - k);
    const QDate day = w.LatestStart.date().addDays(-k);
    // Chance is drawn even for servers, so the later draws keep their place in the sequence.
    // Servers never run manually, and about 12% of desktop runs do.
    if (r.Chance(12) && !server) {
      run.Kind = QStringLiteral("Manuaalinen");
      run.Start = QDateTime(day, QTime(r.Between(8, 16), r.Below(60), r.Below(60)));
    } else {
      run.Kind = QStringLiteral("Ajastettu");
      // Scheduled runs start at the latest run's clock time, plus 5 to 540 seconds unless
      // OnSchedule is set.
      run.Start = QDateTime(day, w.LatestStart.time()).addSecs(w.OnSchedule ? 0 : r.Between(5, 540));
    }
    // The pattern is cycled with an offset of the seed. With seed 0, run 0 is OK and run 2 failed.
    run.State = kStatePattern[(w.Seed + quint32(k)) % std::size(kStatePattern)];
    // Files vary by up to 2% of the full count: with 5000 files, between 4900 and 5100, and never
    // fewer than 1.
    run.Files = qMax(1, w.Files + r.Between(-w.Files / 50, w.Files / 50));
    // Sixty seconds plus the files at 60 per second on a desktop or 150 on a server. For example,
    // 6000 desktop files take 160 s.
    const int fullSeconds = run.Files / (server ? 150 : 60) + 60;
    double done = 1.0;
    if (run.State == 1) {
      run.Skipped = r.Chance(70) ? 0 : r.Between(1, 12);
    } else if (run.State == 0) {
      // Some failures leave most files stored, some hardly any.
      run.Skipped = int(qint64(run.Files) * (r.Chance(50) ? r.Between(5, 30) : r.Between(60, 100)) / 100);
      done = 1.0 - double(run.Skipped) / run.Files;
    } else {
      // An interrupted run stops at 10% to 80% of the way through and skips nothing.
      done = r.Between(10, 80) / 100.0;
      run.Skipped = 0;
    }
    run.Handled = run.State == 2 ? int(run.Files * done) : run.Files - run.Skipped;
    // A run always lasts at least 5 seconds.
    run.End = run.Start.addSecs(qMax(5, int(fullSeconds * done)));
    runs.append(run);
  }
  return runs;
}

QList<TDemoFailedFile> TDemoDirectory::FailedFiles(const TDemoWorkstation& w, const TDemoRun& run) const {
  QList<TDemoFailedFile> files;
  if (run.State == 1) return files;
  // Seeded from the run's identifier, so the same run always lists the same files.
  TRng r(quint64(run.Id) * 7919u);
  const QString folder = ProfileFolder(w);
  const bool server = IsServer(w);
  const int paths = server ? int(std::size(kServerPaths)) : int(std::size(kDesktopPaths));
  auto path = [&](int index) {
    return QString::fromUtf8(server ? kServerPaths[index] : kDesktopPaths[index])
        .replace(QStringLiteral("%1"), folder);
  };
  if (run.State == 2) {
    files.append({path(r.Below(paths)),
                  QStringLiteral("Varmuuskopiointi keskeytettiin: yhteys palvelimeen katkesi.")});
    return files;
  }
  // Lists at least one file, and no more than the skipped count or a random 2 to all paths. With 3
  // skipped and a draw of 5, three files are listed.
  const int count = qMin(qMax(run.Skipped, 1), r.Between(2, paths));
  const int first = r.Below(paths);
  for (int i = 0; i < count; ++i)
    files.append({path((first + i) % paths), QString::fromUtf8(r.Pick(kErrors))});
  return files;
}

}  // namespace tallimo::demo
