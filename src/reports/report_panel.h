#pragma once

#include <QWidget>
#include <memory>

#include "reports/report_rules.h"

namespace Ui {
class TReportPanel;
}

namespace tallimo {

class TAccountView;
class TReportView;

// The reports panel: the menu strip (file type, "Uusi Raportti", the scrolling row of one-click
// report buttons) and the report view below it. Reports act on the seller and licence shown in
// the account panes, read through the account view.
class TReportPanel : public QWidget {
  Q_OBJECT
 public:
  explicit TReportPanel(TAccountView& view, QWidget* parent = nullptr);
  ~TReportPanel() override;

  // Which report buttons the signed-in user sees and may press: by profile level, by the
  // "SHOWRSBTN" flag, and in the BRONTAL layout.
  void ApplyProfile(bool brontalLayout);

  // Orders a report by name, stores it under the application folder and shows it. True when
  // the report arrived.
  bool RequestReport(const QString& reportName);

  void ReportButtonClick(const TReportButton& button);
  void btnRSSEURANTAClick();
  void btnUUSIRPTClick();
  void btnRSWClick();
  void btnLICENCEUPGClick();
  void btnRBprevClick();
  void btnRBnextClick();

  const TReportState& State() const { return state_; }
  TReportView* View() const { return reportView_; }
  // The file of the last report that arrived; empty before one has.
  const QString& LastReportFile() const { return lastFile_; }

 private:
  void ApplyLevelRules(int prf);
  void ApplyBrontalRules();
  void HideEmptyButtonPanels();

  TAccountView& view_;
  std::unique_ptr<Ui::TReportPanel> ui_;
  TReportView* reportView_;
  TReportState state_;
  QString lastFile_;
};

}  // namespace tallimo
