#pragma once

#include <QWidget>
#include <memory>

#include "monitoring/surveillance_rules.h"

namespace Ui {
class TSurveillancePanel;
}

namespace tallimo {

class TDataModule_ALERTS;
class TAlertGridModel;

// The surveillance panel: the alerts the backup clients have raised, fetched for one handling
// state at a time, filtered here by priority group and customer name, and opened one at a time
// in the alert window.
class TSurveillancePanel : public QWidget {
  Q_OBJECT
 public:
  explicit TSurveillancePanel(QWidget* parent = nullptr);
  ~TSurveillancePanel() override;

  // The panel has just been shown: the first time (or after a failed load) it fetches the
  // unhandled alerts.
  void PanelOpened();

  bool RefreshSurveillance();
  bool LoadSurveillanceData(int index);
  bool LoadAlertSellers();
  // The list's answer into the table and the grid's columns; throws EDataPacketError for a packet
  // that is not a surveillance list.
  void LoadSurveillancePacket(const QByteArray& answer);
  void ApplySurveillanceFilter();

  void cbSURVEILLANCESTATUSChange();
  void btnReloadClick();
  // F5: the same as the "Päivitä" button.
  void Reload() { btnReloadClick(); }
  void edCustomerFilterKeyUp();
  void btClearCustomerFilterClick();
  void DBGrid_SURVEILLANCEDblClick();

  TDataModule_ALERTS& Alerts() { return *alerts_; }
  const TSurveillanceFilter& Filter() const { return filter_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void StatusTextEdited(const QString& text);
  void ApplyColumnLayout();
  void RemoveColumns();
  void SetStateSelection(int index);

  std::unique_ptr<Ui::TSurveillancePanel> ui_;
  TDataModule_ALERTS* alerts_;
  TAlertGridModel* grid_;
  TSurveillanceFilter filter_;
};

}  // namespace tallimo
