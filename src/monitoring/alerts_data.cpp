/*
 * Case-insensitive text comparison is switched on for the three alert tables. The surveillance
 * grid's model can take its columns down to none and build them again without touching the table's
 * rows. Cell and title alignment is chosen per column position through a plain function pointer.
 * Rebuilding the columns can be put off into the table's next reset, so a load that brings columns
 * back resets the view once, not twice.
 */
#include "monitoring/alerts_data.h"

namespace tallimo {

TDataModule_ALERTS::TDataModule_ALERTS(QObject* parent) : QObject(parent) {
  // The customer filter and every other text comparison of these tables ignore letter case.
  CDS_SURVEILLANCE.SetCaseInsensitive(true);
  cdsALERTSELLER.SetCaseInsensitive(true);
  cdsALERTSBYAID.SetCaseInsensitive(true);
}

const QStringList& SurveillanceFieldsRead() {
  static const QStringList fields = {QStringLiteral("ID"),       QStringLiteral("STATUS"),
                                     QStringLiteral("PRIORITY"), QStringLiteral("CUSTOMER"),
                                     QStringLiteral("USERNAME"), QStringLiteral("WORKSTATION"),
                                     QStringLiteral("INFO")};
  return fields;
}

TAlertGridModel::TAlertGridModel(TMemTable* table, TAlignment centred, QObject* parent)
    : TMemTableModel(table, parent), centred_(centred) {
  // Runs after the base class has begun the model's reset for the table's change.
  connect(table, &TMemTable::AboutToReset, this, [this] {
    // Nothing happens unless ShowColumnsAtNextReset was called. Setting shown_ inside the reset
    // the base class has begun means columnCount reports the table's fields when that reset ends,
    // with no second beginResetModel.
    if (!showAtReset_) return;
    shown_ = true;
    showAtReset_ = false;
  });
}

void TAlertGridModel::SetColumnsShown(bool shown) {
  // Any explicit call cancels a pending deferred show, so a later, unrelated reset cannot bring
  // back columns that were hidden in the meantime.
  showAtReset_ = false;
  // An unchanged state causes no reset, so the view keeps its scroll position and widths.
  if (shown == shown_) return;
  beginResetModel();
  shown_ = shown;
  endResetModel();
}

int TAlertGridModel::columnCount(const QModelIndex& parent) const {
  // While hidden, the grid has no columns even though the table still holds its rows.
  return shown_ ? TMemTableModel::columnCount(parent) : 0;
}

QVariant TAlertGridModel::data(const QModelIndex& index, int role) const {
  if (role == Qt::TextAlignmentRole && index.isValid()) {
    // A null centred_ is tested first; without it every cell is left-aligned and vertically
    // centred.
    return QVariant::fromValue(Qt::Alignment(
        centred_ && centred_(index.column()) ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter));
  }
  return TMemTableModel::data(index, role);
}

QVariant TAlertGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Only the horizontal titles are aligned by position; other header roles and orientations go to
  // the base model.
  if (role == Qt::TextAlignmentRole && orientation == Qt::Horizontal) {
    return QVariant::fromValue(
        Qt::Alignment(centred_ && centred_(section) ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter));
  }
  return TMemTableModel::headerData(section, orientation, role);
}

}  // namespace tallimo
