#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "statistics/group_statistics.h"

namespace Ui {
class TAnalyzePanel;
}

class QRadioButton;

namespace tallimo {

class TAccountView;
class TChartView;
class TMemTable;
class TMemTableModel;
class TStatisticsContainers;

// The analysis panel (BRONTAL layout): charts of the shown licence's backup events, capacity, logs
// and workstation counts, one page each, drawn from the statistics tables of the main window.
class TAnalyzePanel : public QWidget {
  Q_OBJECT
 public:
  // `showPanel` brings the panel forward in the main window.
  TAnalyzePanel(TAccountView& view, TStatisticsContainers& statistics, std::function<void()> showPanel,
                QWidget* parent = nullptr);
  ~TAnalyzePanel() override;

  TChartView* EventsChart() const { return events_; }
  TChartView* CapacityChart() const { return capacity_; }
  TChartView* LogsChart() const { return logs_; }
  TChartView* UserLogsChart() const { return userLogs_; }

  void btnANALYZEClick();
  void BtnEventsClick();
  void BtnCapacityClick();
  void BtnLogsClick();
  void BtnUserLogsClick();
  void cbCapacityChange(bool typed);
  void cbLogChange();
  // The shown chart page loaded again, as its button does (F5).
  void Reload();

 private:
  QString Licence() const;
  bool LoadEvents();
  bool LoadCapacity();
  bool LoadLogs(bool marksOnFailure);
  bool LoadUserLogs();
  void DrawEvents();
  void DrawCapacity();
  void FilterEvents();
  void FilterCapacity();
  void ShowData(TMemTable* table);
  TChartPeriod EventsPeriod() const;
  TChartPeriod CapacityPeriod() const;
  void ShowPage(QWidget* page, QWidget* button);

  TAccountView& view_;
  TStatisticsContainers& statistics_;
  std::function<void()> showPanel_;
  std::unique_ptr<Ui::TAnalyzePanel> ui_;
  TChartView* events_;
  TChartView* capacity_;
  TChartView* logs_;
  TChartView* userLogs_;
  TMemTableModel* dataModel_ = nullptr;
};

}  // namespace tallimo
