#pragma once

#include <QDateTime>
#include <QDialog>

#include "service/mem_table.h"
#include "service/mem_table_model.h"

class QPushButton;
class QTableView;

namespace tallimo {

// The grid's view of the licence-upgrade table: the accepted column as check boxes only, the
// space-exceeded and accepted columns right-aligned, the change date centred.
class TLicenceUpgradeModel : public TMemTableModel {
  Q_OBJECT
 public:
  using TMemTableModel::TMemTableModel;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  Qt::Alignment AlignmentOf(int column) const;
};

inline const QString kAcceptedField = QStringLiteral("HYVÄKSYTTY");

// "RS-LICENCE UPGRADE": the customers' pending licence changes, marked accepted and saved row
// by row.
class TRSLICENCEUPGRADE : public QDialog {
  Q_OBJECT
 public:
  explicit TRSLICENCEUPGRADE(QWidget* parent = nullptr);
  ~TRSLICENCEUPGRADE() override;

  TMemTable CDS;

  // Loads the list (as on showing and on btnReload). True when a list was loaded.
  bool Load();
  void btnReloadClick();
  void btnAcceptAllClick();
  void bitbtnSaveClick();
  // One row's update; true when the service took it.
  bool doUpdate(qint64 id, bool accepted, const QDateTime& changed);

  QTableView* Grid() const { return grid_; }
  TLicenceUpgradeModel* Model() const { return model_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void LayOutColumns();
  bool SaveRow(qsizetype row);

  TLicenceUpgradeModel* model_;
  QTableView* grid_;
  QPushButton* btnReload_;
  QPushButton* bitbtnSave_;
  QPushButton* btnAcceptAll_;
};

}  // namespace tallimo
