/*
 * Helpers behind the reports panel and the invoicing wizard. They format report dates, turn names
 * into file paths kept inside the application folder, build the ordered form parameters of the
 * report, invoice and licence-upgrade commands, and read the service's short answers. The button
 * table and the invoice table are function-local statics built on first use, so pointers and
 * references into them stay valid until the program ends. ApplyReportButton writes into the
 * panel's TReportState and leaves alone any value whose rule keeps it unchanged.
 */
#include "reports/report_rules.h"

#include <QDir>

#include "service/command_params.h"

namespace tallimo {

QString ReportDate(QDate date) {
  // The comma-separated form the report host reads; ApplyDay also uses it for the ThisYear, Today
  // and LastOfMonth rules.
  return date.toString(QStringLiteral("yyyy,MM,dd"));
}

QDate LastDayOfMonth(QDate date) {
  // daysInMonth follows the calendar, so a February in a leap year gives day 29.
  return QDate(date.year(), date.month(), date.daysInMonth());
}

QString UpperReportName(const QString& name) {
  QString upper = name;
  for (QChar& c : upper) {
    // Only ASCII a-z are shifted, by the fixed distance between the cases, so "Myyntiraportti"
    // becomes "MYYNTIRAPORTTI" while "ä" stays as it is, whatever the locale.
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - (u'a' - u'A'));
  }
  return upper;
}

QString ReportExtension(const QString& fileType) {
  return fileType == QStringLiteral("Excel") ? QStringLiteral(".xls") : QStringLiteral(".pdf");
}

QString SafeFilePart(const QString& part, int maxLength) {
  QString safe;
  safe.reserve(part.size());
  for (const QChar c : part) {
    const char16_t u = c.unicode();
    // Both C0 and C1 control ranges and the two Unicode line and paragraph separators are treated
    // as controls; each becomes "_", as does each separator character.
    const bool control = u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029;
    if (control || u == u'/' || u == u'\\' || u == u':') {
      safe += u'_';
    } else {
      safe += c;
    }
  }
  // ".." anywhere and dots at the start would let the name climb or hide.
  while (safe.contains(QStringLiteral(".."))) safe.replace(QStringLiteral(".."), QStringLiteral("_"));
  while (safe.startsWith(u'.')) safe.remove(0, 1);
  // Cut by characters, never inside a surrogate pair.
  if (safe.size() > maxLength) {
    // Example: with maxLength 120 and a high surrogate at index 119, the cut moves to 119, so the
    // whole pair is dropped rather than split.
    int cut = maxLength;
    if (safe.at(cut - 1).isHighSurrogate()) --cut;
    safe.truncate(cut);
  }
  // A name of only spaces, or one emptied by the dot stripping, still yields a usable part.
  if (safe.trimmed().isEmpty()) return QStringLiteral("_");
  return safe;
}

QString PathInsideFolder(const QString& folder, const QStringList& parts) {
  // An empty result tells callers not to write; ReportFilePath and InvoiceFolder pass it on
  // unchanged.
  if (folder.isEmpty() || parts.isEmpty()) return QString();
  QString base = folder;
  if (!base.endsWith(u'/')) base += u'/';
  QStringList safe;
  // Each part is cleaned separately, so a "/" inside a part becomes "_" and cannot add a folder
  // level; only the join adds separators.
  for (const QString& part : parts) safe << SafeFilePart(part, kMaxFileName);
  const QString path = base + safe.join(u'/');
  // The cleaning makes this hold; checked all the same, since the path is about to be written.
  const QString cleanBase = QDir::cleanPath(base) + u'/';
  // cleanPath normalises both sides the same way, so the comparison is between like forms.
  if (!QDir::cleanPath(path).startsWith(cleanBase)) return QString();
  return path;
}

QString ReportFilePath(const QString& folder, const QString& reportName, const QDateTime& started,
                       const QString& fileType) {
  const QString name = UpperReportName(reportName);
  // The timestamp and extension are the console's own; only the name part is cut to length.
  const QString stamp =
      u'_' + started.toString(QStringLiteral("yyyyMMdd_hhmmsszzz")) + ReportExtension(fileType);
  // Cut to kMaxFilePart (120) here; the 23 characters of the stamp ("_", 18 timestamp characters,
  // a four-character extension) bring the part to at most 143, so the second cleaning in
  // PathInsideFolder, with its 200 limit, never cuts it.
  QString safeName = SafeFilePart(name);
  return PathInsideFolder(folder, {safeName + stamp});
}

QStringList ReportParams(const QString& reportName, const TReportContext& context, const TReportState& state,
                         const QString& fileType) {
  // The order of these twelve Add calls is the order the command sends; the state strings go out
  // as they are, so a day left unchanged by a button is the one from the previous report.
  return TCommandParams()
      .Add(u"Reportname", UpperReportName(reportName))
      .Add(u"Profile", QString::number(context.Prf))
      .Add(u"Seller_ID", context.Seid)
      .Add(u"SelectedSeller", context.CurrentSellerID)
      .Add(u"SelectedSellerName", context.CurrentSellerName)
      .Add(u"SelectedCustomer", context.CurrentCustomerID)
      .Add(u"SelectedCustomerName", context.CurrentCustomerName)
      .Add(u"RepFilter", QString::number(state.RepFilter))
      .Add(u"eDay", state.EDAY)
      .Add(u"sDay", state.SDAY)
      .Add(u"RepFilter2", QString::number(state.RepFilter2))
      .Add(u"Filetype", fileType);
}

const QList<TReportButton>& ReportButtons() {
  using R = TDayRule;
  // Every row sets RepFilter and RepFilter2 to 0 or 1, so each of these buttons resets both
  // filters before ordering.
  static const QList<TReportButton> buttons = {
      {"btnVALVONTA", "Valvontaraportti", R::Fixed20050101, R::Today, 0, 0},
      {"btnDEMOLICENCEREPORT", "Demolisenssiraportti", R::Unchanged, R::Unchanged, 0, 0},
      {"btnVERSIONS", "VERSIOT", R::Unchanged, R::Unchanged, 1, 0},
      {"btnKAPASITEETTI", "VEN-KAPASITEETTI", R::ThisYear, R::Today, 0, 0},
      {"btnRSSEURANTA", "RS-SEURANTA", R::ThisYear, R::Today, 0, 0},
      {"btnTILANVARAUS", "TILANVARAUSRAPORTTI", R::ThisYear, R::Today, 0, 0},
      {"btnLASKUTUS", "Laskutusraportti", R::FixedSlashed, R::LastOfMonth, 0, 0},
      {"btnMYYNTI", "Myyntiraportti", R::ThisYear, R::Today, 0, 0},
      {"btnMYYNTIPOISTO", "MP-SEURANTARAPORTTI", R::Unchanged, R::Unchanged, 0, 0},
      {"btnReplicationReport", "REPLIKOINTI-RAPORTTI", R::Fixed20050101, R::Today, 0, 0},
      {"btnProxyReport", "PROXY-RAPORTTI", R::Fixed20050101, R::Today, 0, 0},
  };
  return buttons;
}

const TReportButton* FindReportButton(const QString& buttonName) {
  for (const TReportButton& b : ReportButtons()) {
    // An exact, case-sensitive match against the object name; the pointer returned points into the
    // static table.
    if (buttonName == QLatin1StringView(b.Button)) return &b;
  }
  return nullptr;
}

namespace {
void ApplyDay(TDayRule rule, QDate today, QString& day) {
  switch (rule) {
    // The previous report's day stays in the state.
    case TDayRule::Unchanged:
      return;
    case TDayRule::Fixed20050101:
      day = QStringLiteral("2005,01,01");
      return;
    // A fixed start in a slashed form, unlike the comma form that ReportDate produces.
    case TDayRule::FixedSlashed:
      day = QStringLiteral("2005/1/1");
      return;
    // The first day of the year of `today`.
    case TDayRule::ThisYear:
      day = ReportDate(QDate(today.year(), 1, 1));
      return;
    case TDayRule::Today:
      day = ReportDate(today);
      return;
    case TDayRule::LastOfMonth:
      day = ReportDate(LastDayOfMonth(today));
      return;
  }
}
}  // namespace

void ApplyReportButton(const TReportButton& button, QDate today, TReportState& state) {
  ApplyDay(button.Start, today, state.SDAY);
  ApplyDay(button.End, today, state.EDAY);
  // A negative table value keeps the filter carried over from the previous report.
  if (button.RepFilter >= 0) state.RepFilter = button.RepFilter;
  if (button.RepFilter2 >= 0) state.RepFilter2 = button.RepFilter2;
}

QString DialogReportName(const QString& item) {
  // Most dialog items order a report of the same name; three map to a different name. The match is
  // exact, so an item differing only in case gives an empty name.
  static const QList<std::pair<QString, QString>> names = {
      {QStringLiteral("Myyntiraportti"), QStringLiteral("Myyntiraportti")},
      {QStringLiteral("Valvontaraportti"), QStringLiteral("Valvontaraportti")},
      {QStringLiteral("Tilanvarausraportti"), QStringLiteral("Tilanvarausraportti")},
      {QStringLiteral("Laskutusraportti"), QStringLiteral("Laskutusraportti")},
      {QStringLiteral("Myynninseurantaraportti"), QStringLiteral("Myynninseurantaraportti")},
      {QStringLiteral("Demolisenssiraportti"), QStringLiteral("Demolisenssiraportti")},
      {QStringLiteral("Kulvio"), QStringLiteral("KV-RAPORTTI")},
      {QStringLiteral("Kapasiteettiraportti"), QStringLiteral("VEN-KAPASITEETTI")},
      {QStringLiteral("RS-Seurantaraportti"), QStringLiteral("RS-SEURANTA")},
  };
  for (const auto& [dialogItem, report] : names) {
    if (item == dialogItem) return report;
  }
  return QString();
}

const QList<TInvoiceReport>& InvoiceReports() {
  // The order matters: the wizard's click handlers index this list as 0, 1 and 2, and ReportButton
  // tells the first entry by its address.
  static const QList<TInvoiceReport> reports = {
      {"btnCRS", "RS-Laskutus", "RS-LASKUTUSRAPORTTI", "RS-Laskutusraportin luominen epäonnistui."},
      {"btnRSC", "RS-Kapasiteetti", "RS-KAPASITEETTI", "RS-Kapasitettiraportin luominen epäonnistui."},
      {"btnRSL", "RS-Kustannuspaikka", "RS-KUSTANNUSPAIKKA",
       "RS-Kustannuspaikkaraportin luominen epäonnistui."},
  };
  return reports;
}

QDate WizardEndDate(QDate today) {
  // Stepping back one day from the first of the month crosses years correctly: any day in January
  // gives the last day of December of the year before.
  return QDate(today.year(), today.month(), 1).addDays(-1);
}

QDate WizardDueDate(QDate today) {
  return LastDayOfMonth(today);
}

QString InvoiceFolder(const QString& appFolder, const QDateTime& now) {
  const QString path = PathInsideFolder(
      appFolder, {QStringLiteral("Invoices"), now.toString(QStringLiteral("yyyy-MM-dd_hh.mm.ss"))});
  // The slash is added only to a real path, so callers can still test for empty. The folder stamp
  // uses dots, not colons, since SafeFilePart would turn a colon into "_".
  return path.isEmpty() ? path : path + u'/';
}

QStringList InvoiceParams(const QString& reportName, QDate endDate) {
  return TCommandParams()
      .Add(u"Reportname", reportName)
      .Add(u"Profile", QStringLiteral("1"))
      .Add(u"RepFilter", QStringLiteral("0"))
      .Add(u"RepFilter2", QStringLiteral("0"))
      .Add(u"eDay", ReportDate(endDate));
}

QString LicenceUpgradeDate(const QDateTime& changed) {
  return changed.toString(QStringLiteral("yyyy-MM-dd hh.mm.ss.zzz"));
}

QStringList LicenceUpgradeLoadParams() {
  return TCommandParams::Credentials(u"usr").Add(u"opt", QString());
}

QStringList LicenceUpgradeUpdateParams(qint64 id, const QDateTime& changed, bool accepted) {
  return TCommandParams::Credentials(u"usr")
      .Add(u"opt", QString())
      .Add(u"id", QString::number(id))
      .Add(u"dt", LicenceUpgradeDate(changed))
      .Add(u"accepted", accepted ? QStringLiteral("-1") : QStringLiteral("0"));
}

TUpdateAnswer ReadUpdateAnswer(const QByteArray& answer) {
  const QByteArray text = answer.trimmed();
  // Whitespace around the answer is ignored, so "-1\n" counts as a refusal; any text other than
  // these four is Other.
  if (text.isEmpty() || text == "-1") return TUpdateAnswer::Refused;
  if (text == "0" || text == "1") return TUpdateAnswer::Accepted;
  return TUpdateAnswer::Other;
}

bool IsLoadRefusal(const QByteArray& answer) {
  const QByteArray text = answer.trimmed();
  return text.isEmpty() || text == "-1";
}

}  // namespace tallimo
