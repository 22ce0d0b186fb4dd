#pragma once

#include <memory>

#include <QWidget>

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

  Ui::TReportPanel& Widgets() { return *ui; }

  void btnRBprevClick();
  void btnRBnextClick();

 private:
  std::unique_ptr<Ui::TReportPanel> ui;
};

}  // namespace tallimo
