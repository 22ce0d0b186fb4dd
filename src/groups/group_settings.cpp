/*
 * Holds the fixed skipped file types, formats and searches them, puts the resettable settings back
 * to their defaults, and sorts the tick-box and folder-rule lists the editor shows. The fixed type
 * array is built once, on the first call, and every later caller shares it.
 */
#include "groups/group_settings.h"

#include <algorithm>

namespace tallimo {

const std::array<QString, kFixedTypeCount>& FixedFileTypes() {
  // A function-local static, initialised once on first use; its order is the index order that
  // FixedFileTypeIndex and TGroupSettings::FixedTypes rely on.
  static const std::array<QString, kFixedTypeCount> types{
      QStringLiteral(".mdp"),    QStringLiteral(".xls"),  QStringLiteral(".xlw"),  QStringLiteral(".xlt"),
      QStringLiteral(".fphtml"), QStringLiteral(".one"),  QStringLiteral(".ppt"),  QStringLiteral(".pps"),
      QStringLiteral(".pot"),    QStringLiteral(".mph"),  QStringLiteral(".vdx"),  QStringLiteral(".vsd"),
      QStringLiteral(".vst"),    QStringLiteral(".doc"),  QStringLiteral(".rtf"),  QStringLiteral(".accdb"),
      QStringLiteral(".xlsx"),   QStringLiteral(".xlsm"), QStringLiteral(".xlsb"), QStringLiteral(".docx"),
      QStringLiteral(".docm"),   QStringLiteral(".dot"),  QStringLiteral(".dotx"), QStringLiteral(".dotm"),
      QStringLiteral(".pptx"),   QStringLiteral(".pptm"), QStringLiteral(".potx"), QStringLiteral(".potm"),
      QStringLiteral(".ppsx"),   QStringLiteral(".ppsm")};
  return types;
}

QString FixedFileTypesText() {
  QStringList types;
  for (const QString& t : FixedFileTypes()) types << t;
  // The types are joined with ", " and no trailing separator.
  return types.join(QStringLiteral(", "));
}

// The comparison is exact and case-sensitive: ".doc" gives 13, and ".DOC" gives -1.
int FixedFileTypeIndex(const QString& type) {
  const auto& types = FixedFileTypes();
  const auto found = std::find(types.begin(), types.end(), type);
  return found == types.end() ? -1 : int(found - types.begin());
}

// The values set here match the TGroupSettings member defaults. RunDays is cleared, but
// TimeFrameDays is not among the reset fields.
void ResetGroupSettingsValues(TGroupSettings& s) {
  s.RunFrequency = TRunFrequency::Daily;
  s.RunDays.fill(false);
  s.RunTime = QStringLiteral("15.00");
  s.TimeFrame = false;
  s.RunStart = QStringLiteral("00.00");
  s.RunEnd = QStringLiteral("00.00");
  s.RunBeforeCommand.clear();
  s.RunBeforeParams.clear();
  s.RunAfterCommand.clear();
  s.RunAfterParams.clear();
  s.UseVersions = true;
  s.Versions = 6;
  s.CustomTypes.clear();
  s.FixedTypes.fill(false);
  s.FileSizeActive = false;
  s.FileSize = QStringLiteral("10");
  s.FileSizeUnit = TSizeUnit::GB;
  s.BackupPaths.clear();
  s.Alerts.fill(false);
  s.AlertEmails.clear();
  s.NetDetect = false;
  s.RemoveDays = QStringLiteral("30");
  s.RemoveDaysOpt1 = QStringLiteral("30");
  s.VerRemoveDays = QStringLiteral("6");
  s.DeleteRules.clear();
  s.VersionDeleteRules.clear();
  s.AutoDelete = TAutoDelete::Disabled;
}

// stable_sort keeps captions that compare equal in their list order: "b", "A", "a" becomes "A",
// "a", "b".
void SortByCaption(QList<TCheckedRow>& rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const TCheckedRow& a, const TCheckedRow& b) {
    return a.Caption.compare(b.Caption, Qt::CaseInsensitive) < 0;
  });
}

// Sorts by Path with the same rule: case ignored, ties left in place.
void SortByPath(QList<TFolderRule>& rules) {
  std::stable_sort(rules.begin(), rules.end(), [](const TFolderRule& a, const TFolderRule& b) {
    return a.Path.compare(b.Path, Qt::CaseInsensitive) < 0;
  });
}

}  // namespace tallimo
