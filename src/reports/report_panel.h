#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TReportPanel;
}

namespace tallimo {

// The reports panel: the menu strip (file type, "Uusi Raportti", the scrolling row of one-click
// report buttons) and the report view below it.
class TReportPanel : public QWidget {
  Q_OBJECT
 public:
  explicit TReportPanel(QWidget* parent = nullptr);
  ~TReportPanel() override;

  // Which report buttons the signed-in user sees and may press: by profile level, by the
  // "SHOWRSBTN" flag, and in the BRONTAL layout.
  void ApplyProfile(bool brontalLayout);

  void btnRBprevClick();
  void btnRBnextClick();

 private:
  void ApplyLevelRules(int prf);
  void ApplyBrontalRules();
  void HideEmptyButtonPanels();

  std::unique_ptr<Ui::TReportPanel> ui_;
};

}  // namespace tallimo
