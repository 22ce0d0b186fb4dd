#pragma once

#include <QDateTime>
#include <QDialog>
#include <memory>

namespace Ui {
class TALERTMANAGEMENT;
}

namespace tallimo {

class TDataModule_ALERTS;
class TAlertGridModel;

// One row of the surveillance list as the alert window is opened with it.
struct TAlertRecord {
  int Id = 0;
  QString IdText;
  int StateIndex = -1;  // STATUS - 1; -1 for a state outside 1-4
  QString Customer;     // CUSTOMER + " [" + USERNAME + "]"
  QString Workstation;
  QString Info;
  QString Priority;
};

// The alert window: one alert's state, bypass period and info text, the files that failed in
// the alerting backup (copied or saved from here), and an e-mail to the customer.
class TALERTMANAGEMENT : public QDialog {
  Q_OBJECT
 public:
  TALERTMANAGEMENT(TDataModule_ALERTS& alerts, QWidget* parent = nullptr);
  ~TALERTMANAGEMENT() override;

  int SelectedAID = 0;

  // Fills the window from the opener's row; the state rule is not applied by this.
  void ShowAlert(const TAlertRecord& alert);

  void cbSelectedStatusChange();
  void FormActivate();
  bool LoadFailedFiles(int alertId);
  bool SaveAlertChanges();
  void btUpdateActionClick();
  void btnFFClipBoardClick();
  void btnFFSaveToFileClick();
  void btSendMailClick();
  void btCloseForm();

  // Posts a command to the admin endpoint; false for a refusal ("-1" or nothing) or a failure,
  // which is written to the local log.
  bool doRequest(const QStringList& params, const QString& command, QByteArray& answer);

 protected:
  bool event(QEvent* event) override;

 private:
  void FormCreate();

  std::unique_ptr<Ui::TALERTMANAGEMENT> ui_;
  TDataModule_ALERTS& alerts_;
  TAlertGridModel* failedFiles_;
  QDateTime created_;  // the time of day of both bypass values
};

}  // namespace tallimo
