#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

#include "service/datapacket.h"

namespace tallimo::demo {

class TDemoDirectory;
class TDemoServer;

// One pending licence change of the licence-upgrade list.
struct TDemoLicenceUpgrade {
  int Id = 0;
  QString Seller, Customer, CurrentLicence, NewLicence, SpaceExceeded;
  QDateTime Changed;
  bool Accepted = false;
  int Ltc = 0, Ltn = 0, Sid = 0, Uid = 0, Ulid = 0;
};

// The report host of the demo service and the licence-upgrade approvals: "Report" on the report
// endpoint answers a generated PDF (or, for the file type "Excel", a spreadsheet) with the
// report's name, period and scope printed; an unknown report name answers an HTTP error.
// "GETLICUPGDATA" and "UPDLICUPGDATA" on the admin endpoint keep each change's acceptance.
class TDemoReports {
 public:
  explicit TDemoReports(const TDemoDirectory& directory);

  void RegisterCommands(TDemoServer& server);

  const std::vector<TDemoLicenceUpgrade>& Upgrades() const { return upgrades_; }
  TDataTable UpgradeTable() const;

 private:
  const TDemoDirectory& directory_;
  std::vector<TDemoLicenceUpgrade> upgrades_;
};

// The report names the demo report host knows, as the console sends them (upper case).
const QStringList& DemoReportNames();

// A one-page PDF document of text lines: a title, then the lines; a line of tab-separated cells
// is a table row. Letters outside the Windows encoding become
// "?".
QByteArray SimplePdf(const QString& title, const QStringList& lines);
// A spreadsheet in the XML form Excel opens: one sheet of rows of text cells.
QByteArray SpreadsheetXml(const QString& sheet, const QList<QStringList>& rows);

}  // namespace tallimo::demo
