#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace tallimo {

// A file type (or path) row of a list with tick boxes.
struct TCheckedRow {
  QString Caption;
  bool Checked = true;
  friend bool operator==(const TCheckedRow&, const TCheckedRow&) = default;
};

// A folder rule of the delete-rule lists.
struct TFolderRule {
  QString Path;
  QString Days;      // "Sääntö"
  QString Versions;  // "Versiomäärä"; version rules only
  friend bool operator==(const TFolderRule&, const TFolderRule&) = default;
};

// The fixed skipped file types, in the order the filter section writes them.
inline constexpr int kFixedTypeCount = 30;
const std::array<QString, kFixedTypeCount>& FixedFileTypes();
// The fixed types as the "Muut" check names them: ".mdp, .xls, ...".
QString FixedFileTypesText();
// Index of a (lower-case) type among the fixed ones, or -1.
int FixedFileTypeIndex(const QString& type);

// The alert names of the alert section in the order it writes them, with the box each ticks
// (1-based: "NoLogFiles" is cbAlert7).
struct TAlertName {
  const char16_t* Name;
  int Box;
};
inline constexpr std::array<TAlertName, 7> kAlertNames{{{u"NoLogFiles", 7},
                                                        {u"NoSelFilesOver8Days", 6},
                                                        {u"NoSelFiles", 5},
                                                        {u"NoBckOver8Days", 4},
                                                        {u"BckFailed", 3},
                                                        {u"OutOfSpace", 2},
                                                        {u"LessThan10per", 1}}};

enum class TRunFrequency { Daily = 1, SelectedDays = 2, None = 3 };
enum class TAutoDelete { Disabled = 0, Files = 1, Versions = 2 };
enum class TSizeUnit { KB = 0, MB = 1, GB = 2 };

// Everything the settings editor shows and the settings sections carry, control by control.
// Times are in the editor's hh.mm form.
struct TGroupSettings {
  // "Ajastus"
  QString RunTime = QStringLiteral("15.00");          // mRunTime
  TRunFrequency RunFrequency = TRunFrequency::Daily;  // RunDaily / RunSelectedDays / NoScheduling
  std::array<bool, 7> RunDays{};                      // cbRunMonday .. cbRunSunday
  bool TimeFrame = false;                             // GroupSettings_TimeFrame
  QString RunStart = QStringLiteral("00.00");         // TRStartTime
  QString RunEnd = QStringLiteral("00.00");           // TREndTime
  std::array<bool, 7> TimeFrameDays{};                // by VENTF day: 0 cbTFRunSunday .. 6 cbTFRunSaturday
  // "Komentojonot"
  QString RunBeforeCommand, RunBeforeParams, RunAfterCommand, RunAfterParams;
  // "Versiointi ja Delta"
  bool UseVersions = true;  // cbUseVersions
  // The versions chosen in cbVersions: 1..6, a larger stored count kept as it came, or 0 when
  // no item is chosen.
  int Versions = 6;
  bool MonthlyVersions = false;  // cbUseMontlyVersion
  QList<TCheckedRow> Delta;      // lvDelta
  // "Oikeudet"
  bool AllRights = true;  // rbAllRights, else rbLimitedRights
  // "Yhteys"
  bool NetDetect = false;  // cbConn1
  // "Suodatus"
  std::array<bool, kFixedTypeCount> FixedTypes{};  // the fixed type boxes, FixedFileTypes() order
  QList<TCheckedRow> CustomTypes;                  // ExludedFileTypes
  bool FileSizeActive = false;                     // cbFilterFileSizeActive
  QString FileSize = QStringLiteral("10");         // edFilterFileSize
  TSizeUnit FileSizeUnit = TSizeUnit::GB;          // cbFilterFileSize
  // "Varmistuksen oletuspolut"
  QList<TCheckedRow> BackupPaths;  // lvBckPaths
  // "Hälytykset"
  std::array<bool, 7> Alerts{};  // cbAlert1 .. cbAlert7
  QString AlertEmails;           // mEmail
  // "Varmistuksen poistosäännöt"
  TAutoDelete AutoDelete = TAutoDelete::Disabled;  // the three general-rule radio buttons
  QString RemoveDaysOpt1 = QStringLiteral("30");   // edRemoveDaysOpt1
  QString RemoveDays = QStringLiteral("30");       // edRemoveDays
  QString VerRemoveDays = QStringLiteral("6");     // edVerRemoveDays
  QList<TFolderRule> DeleteRules;                  // lvAutoRemove
  QList<TFolderRule> VersionDeleteRules;           // lvAutoVerRemove
  // "Sähköpostiosoite"
  QString WeekReportEmail;  // EmailWeekReportEdit

  friend bool operator==(const TGroupSettings&, const TGroupSettings&) = default;
};

// Puts the values the reset covers back to their defaults; the delta types, monthly versions,
// rights, weekly-report address and time-window days are left as they are.
void ResetGroupSettingsValues(TGroupSettings& s);

// Sorts rows by caption, letter case ignored (ties keep their order).
void SortByCaption(QList<TCheckedRow>& rows);
void SortByPath(QList<TFolderRule>& rules);

}  // namespace tallimo
