#pragma once

#include <QObject>
#include <QStringList>

#include "service/mem_table.h"
#include "service/mem_table_model.h"

namespace tallimo {

// The alerts data module: the tables of the surveillance list and of the alert window. It lives
// as long as the surveillance panel, so a loaded list stays loaded while other panels are shown,
// and the failed-files table keeps the last alert's rows until the next load.
class TDataModule_ALERTS : public QObject {
  Q_OBJECT
 public:
  explicit TDataModule_ALERTS(QObject* parent = nullptr);

  TMemTable CDS_SURVEILLANCE;
  TMemTable cdsALERTSELLER;
  TMemTable cdsALERTSBYAID;
};

// The fields the console reads from a surveillance record by name; a packet without one of them
// is not a surveillance list.
const QStringList& SurveillanceFieldsRead();

// A grid's view of a table whose columns can be taken away and rebuilt without touching the
// table's rows, and whose cells and titles are aligned by column position.
class TAlertGridModel : public TMemTableModel {
  Q_OBJECT
 public:
  using TAlignment = bool (*)(int position);  // true: centred
  TAlertGridModel(TMemTable* table, TAlignment centred, QObject* parent = nullptr);

  // Removes the grid's columns, or builds them again from the table's fields.
  void SetColumnsShown(bool shown);
  // Builds the columns again within the table's next reset (a load), so the grid resets once.
  void ShowColumnsAtNextReset() { showAtReset_ = true; }
  bool ColumnsShown() const { return shown_; }

  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  TAlignment centred_;
  bool shown_ = true;
  bool showAtReset_ = false;
};

}  // namespace tallimo
