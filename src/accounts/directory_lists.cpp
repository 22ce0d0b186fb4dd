#include "accounts/directory_lists.h"

namespace tallimo {

bool IsNothingFound(const QStringList& answer) {
  return answer.size() == 1 && answer[0] == u"0";
}

bool IsServiceError(const QStringList& answer) {
  return answer.size() == 2 && answer[0] == u"55";
}

QString ServiceErrorText(const QStringList& answer) {
  return QStringLiteral("Palvelinvirhe : ") + answer.value(1);
}

qsizetype GroupCount(qsizetype lines, qsizetype groupSize) {
  return (lines + groupSize - 1) / groupSize;
}

namespace {

bool InUse(const QString& flag) {
  return flag == QStringView(u"False");
}

// Sub-items built by moving the texts out of the answer: no list of initial values, whose
// elements could only be copied.
QStringList Moved(QString& a) {
  QStringList list;
  list.reserve(1);
  list.append(std::move(a));
  return list;
}

QStringList Moved(QString& a, QString& b, QString& c) {
  QStringList list;
  list.reserve(3);
  list.append(std::move(a));
  list.append(std::move(b));
  list.append(std::move(c));
  return list;
}

}  // namespace

QList<TListRow> SellerRows(QStringList lines) {
  QList<TListRow> rows;
  rows.reserve(GroupCount(lines.size(), 3));
  // A group needs its name and identifier; the third line is not read.
  for (qsizetype i = 0; i + 1 < lines.size(); i += 3)
    rows.emplaceBack(std::move(lines[i]), Moved(lines[i + 1]));
  return rows;
}

TCustomerRows CustomerRows(QStringList lines) {
  // The rows in use (most of them) keep the answer's own store: their fields move to its front, a
  // row never passing its own group, and the rest is cut off. The others move to a store of their
  // own. One pass reads each flag, fetched a few groups ahead: a large seller's flags lie apart in
  // memory, and reading them is most of the work here.
  constexpr qsizetype kAhead = 8;
  const qsizetype groups = lines.size() / 3;
  TListFields others(2);
  QString* line = lines.data();
  qsizetype kept = 0;
  for (qsizetype g = 0; g < groups; ++g) {
    if (g + kAhead < groups) __builtin_prefetch(line[3 * (g + kAhead)].constData());
    const qsizetype i = 3 * g;
    if (InUse(line[i])) {
      line[kept++].swap(line[i + 1]);
      line[kept++].swap(line[i + 2]);
    } else {
      others.AppendRow(std::move(line[i + 1]), std::move(line[i + 2]));
    }
  }
  lines.resize(kept);
  return {TListFields(2, std::move(lines)), std::move(others)};
}

QList<TListRow> WorkstationRows(QStringList lines) {
  QList<TListRow> rows;
  rows.reserve(lines.size() / 4);
  for (qsizetype i = 0; i + 3 < lines.size(); i += 4) {
    rows.emplaceBack(std::move(lines[i]), Moved(lines[i + 1], lines[i + 2], lines[i + 3]));
  }
  return rows;
}

}  // namespace tallimo
