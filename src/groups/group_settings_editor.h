#pragma once

#include <QWidget>
#include <array>
#include <memory>

#include "groups/group_sections.h"
#include "groups/group_settings.h"
#include "groups/group_settings_rules.h"

class QCheckBox;
class QLineEdit;
class QTreeWidget;

namespace Ui {
class TGroupSettingsEditor;
}

namespace tallimo {

class TSpinButton;

// The "Asetukset" tab of the group panel: the pages of a group's backup-client settings. It
// loads the settings sections into its controls, checks what the user types and builds the
// sections back. The group record, the members and the save buttons belong to the panel.
class TGroupSettingsEditor : public QWidget {
  Q_OBJECT
 public:
  explicit TGroupSettingsEditor(QWidget* parent = nullptr);
  ~TGroupSettingsEditor() override;

  // Puts the editor's controls into their defaults (before every load, after a save, when the
  // group panel opens). A failure is logged, not shown.
  void Reset();
  // Loads the settings sections (all but the group record and the members). A failure of the
  // main configuration, delta or filter section ends the load; the others are logged and the
  // load goes on. False when any section failed.
  bool Load(const TGroupSections& sections);
  // Rebuilds every section the editor owns into `sections`, the main configuration written into
  // the received text in place. The group record (VENGRPINFO_XML) is left to the panel.
  void BuildSections(TGroupSections& sections);
  // The three time edits, checked in order before saving: the first invalid one is shown, gets
  // the focus and "Virheellinen aika." is reported. True when all are valid.
  bool ValidateTimes();
  // Makes "Ajastus" the active page.
  void ShowTimingPage();

  // The group panel's first-time path notification, set each time the panel is opened: the
  // first default path added without a trailing backslash shows a notice and clears it.
  void SetGroupFirstTimePathNotification(bool on) { GroupFirstTimePathNotification_ = on; }
  bool GroupFirstTimePathNotification() const { return GroupFirstTimePathNotification_; }

  // The editor's values as its controls hold them, and the other way round (no Edited signal).
  TGroupSettings Settings() const;
  void SetSettings(const TGroupSettings& s);

 Q_SIGNALS:
  // Every user change that enables saving.
  void Edited();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Connect();
  void Changed();
  void UpdateScheduleControls();
  void UpdateVersionControls();
  void UpdateDeleteRuleControls();
  void UpdateRemoveButtons();
  void SetVersions(int versions);
  void CheckTimeOnExit(QLineEdit* edit);
  bool ReportInvalidTime(QLineEdit* edit);

  void AddPathClick(TPathList list);
  void AddTypeClick(bool custom);
  void RemoveSelectedRow(QTreeWidget* list);
  void SelectAllTypes(bool checked);
  void PathListItemChanged(QTreeWidget* list);

  std::unique_ptr<Ui::TGroupSettingsEditor> ui_;
  std::array<QCheckBox*, 7> runDays_{};        // Monday first
  std::array<QCheckBox*, 7> timeFrameDays_{};  // by day number, Sunday first
  std::array<QCheckBox*, 7> alerts_{};         // cbAlert1 ..
  std::array<QCheckBox*, kFixedTypeCount> fixedTypes_{};
  bool GroupFirstTimePathNotification_ = false;
  int quiet_ = 0;  // while above 0, control changes are the editor's own, not the user's
  bool checkingTime_ = false;
};

}  // namespace tallimo
