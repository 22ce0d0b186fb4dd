#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "groups/group_member.h"
#include "groups/group_sections.h"

namespace Ui {
class TGroupsPanel;
}

namespace tallimo {

class TAccountView;
class TGroupSettingsEditor;
class TListRowsModel;
class TListView;

// The groups panel (BRONTAL layout): the groups of the licence shown in the customer pane, their
// creation and removal, and the chosen group on two tabs, "Tiedot" (name, capacity reservations,
// member workstations) and "Asetukset" (the settings editor).
class TGroupsPanel : public QWidget {
  Q_OBJECT
 public:
  // `showPanel` brings the panel forward in the main window.
  TGroupsPanel(TAccountView& view, std::function<void()> showPanel, QWidget* parent = nullptr);
  ~TGroupsPanel() override;

  TListView* GroupList() const;  // usrGroups
  TListRowsModel* Groups() const { return groups_; }
  TListRowsModel* Members() const { return members_; }
  TGroupSettingsEditor* Editor();  // made when first needed
  const TGroupSections& Sections() const { return sections_; }
  bool GroupFirstTimePathNotification() const;

  void btnGROUPSClick();
  bool ListGroups();
  // F5: the group list fetched anew as the navigation button fetches it; held back (false) while
  // a save button shows unsaved edits or no licence is shown.
  bool Reload();
  void btAddGroupClick();
  void btRemoveGroupClick();
  void usrGroupsChange();
  void usrGroupsClick();
  void OpenGroupSettings();
  void ResetGroupSettings();
  void BtnSAVE1Click();
  bool SaveGroupSettings();

  void edGroupNameChange();
  void tbCapTotalChange();
  void tbCapUserChange();

 private:
  QString Licence() const;
  bool ParseGroupSettings();
  bool ReadGroupInfo();
  QList<TGroupMember> MemberList() const;
  void SetGroupTabsEnabled(bool enabled);
  void SetSaveEnabled(bool enabled);
  void ApplySaveButtonRule();

  TAccountView& view_;
  std::function<void()> showPanel_;
  std::unique_ptr<Ui::TGroupsPanel> ui_;
  TListRowsModel* groups_;
  TListRowsModel* members_;
  TGroupSections sections_;
  TGroupSettingsEditor* editor_;
  bool groupTabsEnabled_ = false;
};

}  // namespace tallimo
