#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "service/list_rows.h"

namespace tallimo {

// Answer conventions of the directory endpoint, shared by the commands and the panes that read
// the records themselves.

// Exactly one line "0": nothing found (or success for the removal and the workstation update).
bool IsNothingFound(const QStringList& answer);
// Exactly two lines, the first "55": a service error whose text is the second line.
bool IsServiceError(const QStringList& answer);
// "Palvelinvirhe : " and the service's text (the second line; empty when there is none).
QString ServiceErrorText(const QStringList& answer);

// Groups of `groupSize` lines in `lines` lines, a partial last group counted as one.
qsizetype GroupCount(qsizetype lines, qsizetype groupSize);

// The list answers, read group by group from the top. The fields are kept as received: an empty
// or odd line still takes its place, so a row never borrows a field of its neighbour. The texts
// move from the answer into the rows: hand the answer over (std::move) when it is not needed
// afterwards, which spares copying a large seller's list.

// "AllS"/"AllSG": name, identifier, unused. A trailing group of two lines still makes a row.
QList<TListRow> SellerRows(QStringList lines);

// "AllC2": out-of-use flag, name, identifier; complete groups only. Exactly "False" is in use.
// Rows of name and identifier, each list in one flat store: a large seller's list is read
// without an allocation per customer.
struct TCustomerRows {
  TListFields InUse{2};
  TListFields OutOfUse{2};
};
TCustomerRows CustomerRows(QStringList lines);

// "AllWs": name, identifier, group identifier, group name; complete groups only.
QList<TListRow> WorkstationRows(QStringList lines);

}  // namespace tallimo
