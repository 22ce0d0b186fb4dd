/*
 * Serves the demo's generated reports and its licence-upgrade approvals. Helper functions turn
 * request text into PDF strings, printable days, a scope line and a title, and SimplePdf or
 * SpreadsheetXml then builds the file bytes. The TDemoReports constructor seeds up to six upgrade
 * entries from the directory. The admin handlers read those entries, and UPDLICUPGDATA changes
 * their Accepted flag. The registered handlers capture this, so the TDemoReports object, and the
 * directory it refers to, must stay alive as long as the server may call them.
 */
#include "demo_reports.h"

#include <QDate>

#include "demo_directory.h"
#include "demo_packets.h"
#include "demo_request.h"
#include "demo_server.h"
#include "demo_users.h"
#include "service/text_lines.h"

namespace tallimo::demo {

namespace {

// Latin-1 text in a PDF string: the delimiters escaped, every byte above ASCII in octal.
QByteArray PdfString(const QString& text) {
  // "a(b" becomes "(a\(b)", and "ä" (0xE4 = 228) becomes the octal escape "\344".
  QByteArray out = "(";
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == u'(' || u == u')' || u == u'\\') {
      out += '\\';
      out += char(u);
    } else if (u >= 0x20 && u < 0x7F) {
      out += char(u);
    } else if (u >= 0xA0 && u <= 0xFF) {
      // Every code from 0xA0 to 0xFF is 240 to 377 in octal, already three digits, so the padding
      // only keeps the width fixed.
      out += '\\' + QByteArray::number(int(u), 8).rightJustified(3, '0');
    } else if (u == 0x2013 || u == 0x2014 || u == 0x20AC) {
      // The dashes and the euro sign have their own places in the Windows encoding.
      out += u == 0x2013 ? "\\226" : u == 0x2014 ? "\\227" : "\\200";
    } else {
      // Any other character, including tabs and line breaks, becomes one "?".
      out += '?';
    }
  }
  return out + ")";
}

QString XmlEscaped(const QString& text) {
  // toHtmlEscaped replaces &, <, > and the double quote, which is enough for both element text and
  // the double-quoted attribute.
  return text.toHtmlEscaped();
}

// "2026,11,30" or "2005/1/1" as a date to print; the text itself when it is neither.
QString PrintedDay(const QString& day) {
  // The patterns are tried in order and the first valid date wins: "2026,11,30" prints as
  // "30.11.2026" and "2005/1/1" as "1.1.2005". The first pattern needs two-digit month and day.
  for (const QString& pattern : {QStringLiteral("yyyy,MM,dd"), QStringLiteral("yyyy/M/d")}) {
    const QDate d = QDate::fromString(day, pattern);
    if (d.isValid()) return d.toString(QStringLiteral("d.M.yyyy"));
  }
  return day.isEmpty() ? QStringLiteral("–") : day;
}

QString ScopeText(const QStringList& lines) {
  const QString customer = Param(lines, QStringLiteral("SelectedCustomerName"));
  const QString seller = Param(lines, QStringLiteral("SelectedSellerName"));
  const QString filter = Param(lines, QStringLiteral("RepFilter"));
  const QString filter2 = Param(lines, QStringLiteral("RepFilter2"));
  // A missing RepFilter or "0" gives the plain text. With RepFilter=3, RepFilter2=5 and a seller
  // name X, the result is "Rajaus 3 / 5, myyjä: X". The seller always comes before the customer.
  QString scope = filter == QStringLiteral("0") || filter.isEmpty() ? QStringLiteral("Kaikki")
                                                                    : QStringLiteral("Rajaus %1").arg(filter);
  if (filter2 != QStringLiteral("0") && !filter2.isEmpty()) scope += QStringLiteral(" / %1").arg(filter2);
  if (!seller.isEmpty()) scope += QStringLiteral(", myyjä: ") + seller;
  if (!customer.isEmpty()) scope += QStringLiteral(", asiakas: ") + customer;
  return scope;
}

// A readable title for a report name: "VALVONTARAPORTTI" becomes "Valvontaraportti",
// "RS-LASKUTUSRAPORTTI" "RS-Laskutusraportti" (short prefixes stay upper case).
QString Title(const QString& name) {
  // Parts of three characters or fewer stay as they are. Longer parts are lower-cased, and only
  // the first of them gets a capital, so "REPLIKOINTI-RAPORTTI" becomes "Replikointi-raportti". An
  // empty name returns empty.
  QStringList parts = name.split(u'-');
  bool first = true;
  for (QString& part : parts) {
    if (part.size() <= 3) continue;
    part = part.toLower();
    if (first) part[0] = part[0].toUpper();
    first = false;
  }
  return parts.join(u'-');
}

}  // namespace

const QStringList& DemoReportNames() {
  // Built once on first use. The Report handler matches names against it exactly and
  // case-sensitively.
  static const QStringList names = {QStringLiteral("VALVONTARAPORTTI"),
                                    QStringLiteral("DEMOLISENSSIRAPORTTI"),
                                    QStringLiteral("VERSIOT"),
                                    QStringLiteral("VEN-KAPASITEETTI"),
                                    QStringLiteral("RS-SEURANTA"),
                                    QStringLiteral("TILANVARAUSRAPORTTI"),
                                    QStringLiteral("KV-TILANVARAUSRAPORTTI"),
                                    QStringLiteral("LASKUTUSRAPORTTI"),
                                    QStringLiteral("MYYNTIRAPORTTI"),
                                    QStringLiteral("MP-SEURANTARAPORTTI"),
                                    QStringLiteral("REPLIKOINTI-RAPORTTI"),
                                    QStringLiteral("PROXY-RAPORTTI"),
                                    QStringLiteral("MYYNNINSEURANTARAPORTTI"),
                                    QStringLiteral("KV-RAPORTTI"),
                                    QStringLiteral("RS-LASKUTUSRAPORTTI"),
                                    QStringLiteral("RS-KAPASITEETTI"),
                                    QStringLiteral("RS-KUSTANNUSPAIKKA")};
  return names;
}

QByteArray SimplePdf(const QString& title, const QStringList& lines) {
  // The content stream is built first because its byte length must go into object 6. The title is
  // set in bold 18-point at y 780, with a grey rule drawn at 770.
  QByteArray content = "BT /F2 18 Tf 56 780 Td " + PdfString(title) + " Tj ET\n";
  content += "0.6 0.6 0.6 RG 56 770 m 539 770 l S\n";
  int y = 744;
  // A line of tab-separated cells is a table row: the cells go in fixed columns.
  const int columns[] = {56, 330, 440};
  for (const QString& line : lines) {
    // Lines start at y 744 and step down by 16 until y would fall below 56. That allows 44 lines
    // (744 − 43·16 = 56), and any further lines are dropped.
    if (y < 56) break;
    const QStringList cells = line.split(u'\t');
    // Only the first three cells are printed, at x 56, 330 and 440. Further cells of a row are
    // dropped.
    for (qsizetype i = 0; i < cells.size() && i < 3; ++i) {
      content += "BT /F1 10.5 Tf " + QByteArray::number(columns[i]) + " " + QByteArray::number(y) + " Td " +
                 PdfString(cells[i]) + " Tj ET\n";
    }
    y -= 16;
  }
  // Object numbers are list index + 1, so the catalog is 1, the pages 2, the page 3, the fonts 4
  // and 5 and the content 6. The references inside the objects depend on this order.
  const QList<QByteArray> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R /F2 5 0 R >> >> "
      "/Contents 6 0 R >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>",
      "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream",
  };
  QByteArray pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  QList<qsizetype> offsets;
  for (qsizetype i = 0; i < objects.size(); ++i) {
    // Each offset is the byte position where "N 0 obj" starts. The first one is 15, the length of
    // the two header lines.
    offsets << pdf.size();
    pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const qsizetype xref = pdf.size();
  // The table has one more entry than there are objects, the first being the free head. Each
  // offset is padded to ten digits, so offset 15 is written as "0000000015 00000 n \n".
  pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (qsizetype offset : offsets) pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
  // startxref holds the byte offset of the "xref" keyword recorded just before the table was
  // written.
  pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         QByteArray::number(xref) + "\n%%EOF\n";
  return pdf;
}

QByteArray SpreadsheetXml(const QString& sheet, const QList<QStringList>& rows) {
  QString xml = QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n"
      "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
      "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n");
  // The sheet name is cut to 31 characters, the longest name Excel accepts.
  xml += QStringLiteral(" <Worksheet ss:Name=\"%1\">\n  <Table>\n").arg(XmlEscaped(sheet.left(31)));
  for (const QStringList& row : rows) {
    xml += QStringLiteral("   <Row>");
    for (const QString& cell : row)
      xml += QStringLiteral("<Cell><Data ss:Type=\"String\">%1</Data></Cell>").arg(XmlEscaped(cell));
    xml += QStringLiteral("</Row>\n");
  }
  xml += QStringLiteral("  </Table>\n </Worksheet>\n</Workbook>\n");
  return xml.toUtf8();
}

// Walks sellers and their customers in directory order, skipping ids with no customer, until six
// entries exist. For the n-th entry (n from 0 to 5): Id 7301+n, NewLicence upgradesTo[n],
// SpaceExceeded 100+7n %, Changed set n·3 days and n hours before base, Ltc 2 + n mod 3, and Ulid
// 50000+Id. For n = 2 that gives 7303, "VD2,5 Gt", "114 %", six days and two hours back, Ltc 4,
// Ltn 5 and Ulid 57303.
TDemoReports::TDemoReports(const TDemoDirectory& directory) : directory_(directory) {
  // Pending changes on the first customers of the directory, newest first.
  const QStringList upgradesTo = {QStringLiteral("1 Gt"),     QStringLiteral("5 Gt"),
                                  QStringLiteral("VD2,5 Gt"), QStringLiteral("500 Mt"),
                                  QStringLiteral("5 Gt"),     QStringLiteral("1 Gt")};
  const QDateTime base(QDate(2026, 12, 10), QTime(9, 14, 22, 417));
  int id = 7301;
  for (const auto& [sellerId, seller] : directory_.Sellers()) {
    for (int customerId : seller.Customers) {
      // This break only leaves the customer loop. The check after the loop also ends the seller
      // loop.
      if (upgrades_.size() >= 6) break;
      const TDemoCustomer* customer = directory_.Customer(customerId);
      if (!customer) continue;
      TDemoLicenceUpgrade u;
      u.Id = id++;
      u.Seller = seller.Name;
      u.Customer = customer->Company;
      u.CurrentLicence = customer->LicenceType;
      u.NewLicence = upgradesTo[qsizetype(upgrades_.size()) % upgradesTo.size()];
      u.SpaceExceeded = QStringLiteral("%1 %").arg(100 + 7 * int(upgrades_.size()));
      u.Changed = base.addSecs(-int(upgrades_.size()) * 86400 * 3 - 3600 * int(upgrades_.size()));
      u.Ltc = 2 + int(upgrades_.size() % 3);
      u.Ltn = u.Ltc + 1;
      u.Sid = sellerId;
      u.Uid = customerId;
      u.Ulid = 50000 + u.Id;
      upgrades_.push_back(u);
    }
    if (upgrades_.size() >= 6) break;
  }
}

// Row values follow the field order. Seller and customer are cut to 50 characters to fit their
// fields, and Accepted stays false until UPDLICUPGDATA changes it.
TDataTable TDemoReports::UpgradeTable() const {
  TDemoPacket p;
  p.Field(QStringLiteral("MYYJÄ"), TFieldType::String, 50)
      .Field(QStringLiteral("ASIAKAS"), TFieldType::String, 50)
      .Field(QStringLiteral("NYKYINEN LISENSSI"), TFieldType::String, 50)
      .Field(QStringLiteral("UUSI LISENSSI"), TFieldType::String, 50)
      .Field(QStringLiteral("TILA YLITTYNYT"), TFieldType::String, 50)
      .Field(QStringLiteral("MUUTOSPÄIVÄ"), TFieldType::DateTime)
      .Field(QStringLiteral("HYVÄKSYTTY"), TFieldType::Boolean)
      .Field(QStringLiteral("ID"), TFieldType::Int32)
      .Field(QStringLiteral("LTC"), TFieldType::Int32)
      .Field(QStringLiteral("LTN"), TFieldType::Int32)
      .Field(QStringLiteral("SID"), TFieldType::Int32)
      .Field(QStringLiteral("UID"), TFieldType::Int32)
      .Field(QStringLiteral("ULID"), TFieldType::Int32);
  for (const TDemoLicenceUpgrade& u : upgrades_) {
    p.Row({u.Seller.left(50), u.Customer.left(50), u.CurrentLicence, u.NewLicence, u.SpaceExceeded, u.Changed,
           u.Accepted, u.Id, u.Ltc, u.Ltn, u.Sid, u.Uid, u.Ulid});
  }
  return p.Table();
}

void TDemoReports::RegisterCommands(TDemoServer& server) {
  server.Register(TEndpoint::Report, QStringLiteral("Report"), [this](const TDemoRequest& r) {
    // The report form comes as an HTML form body, so the parameters are read with FormLines.
    const QStringList lines = r.FormLines();
    const QString name = Param(lines, QStringLiteral("Reportname"));
    // An unknown report name answers status 500 with the name in the text.
    if (!DemoReportNames().contains(name)) {
      TDemoAnswer missing = TDemoAnswer::Text(QStringLiteral("Raporttia ei löydy: ") + name);
      missing.Status = 500;
      return missing;
    }
    const QString period = PrintedDay(Param(lines, QStringLiteral("sDay"))) + QStringLiteral(" – ") +
                           PrintedDay(Param(lines, QStringLiteral("eDay")));
    // HasParam counts even an empty "sDay=" as present. So only an RS- report whose form leaves
    // out sDay altogether is printed as an invoice period.
    const bool invoice = name.startsWith(QStringLiteral("RS-")) && !HasParam(lines, QStringLiteral("sDay"));
    QList<QStringList> rows = {
        {QStringLiteral("Asiakas"), QStringLiteral("Lisenssi"), QStringLiteral("Käytössä")}};
    // The service's own users see every customer; a seller its own customers; a licence's own
    // user the licence it shows.
    const QString profile = Param(lines, QStringLiteral("Profile"));
    const QString ownSeller = Param(lines, QStringLiteral("Seller_ID"));
    const QString shownCustomer = Param(lines, QStringLiteral("SelectedCustomer"));
    for (const auto& [sellerId, seller] : directory_.Sellers()) {
      for (int customerId : seller.Customers) {
        const TDemoCustomer* c = directory_.Customer(customerId);
        // The header row counts, so at most 24 customers are listed. The loops still run to the
        // end, but they add nothing more.
        if (!c || rows.size() > 24) continue;
        // Profile "1" sees every customer and profile "4" only the selected one. Any other
        // profile, including a missing one, sees only the customers of the seller whose id equals
        // Seller_ID, compared as text, so "07" does not match 7.
        if (profile == QStringLiteral("4") && QString::number(customerId) != shownCustomer) continue;
        if (profile != QStringLiteral("1") && profile != QStringLiteral("4") &&
            QString::number(sellerId) != ownSeller)
          continue;
        rows << QStringList{
            c->Company, c->LicenceType,
            QString::number(double(directory_.UsedBytes(*c)) / (1024.0 * 1024 * 1024), 'f', 2) +
                QStringLiteral(" Gt")};
      }
    }
    // The Excel form puts the title, period and scope rows and an empty row above the table. Every
    // other file type gets the PDF.
    if (Param(lines, QStringLiteral("Filetype")) == QStringLiteral("Excel")) {
      QList<QStringList> sheet = {{Title(name)},
                                  {QStringLiteral("Aikaväli"), period},
                                  {QStringLiteral("Kohde"), ScopeText(lines)},
                                  {}};
      sheet += rows;
      return TDemoAnswer::Bytes(SpreadsheetXml(Title(name), sheet), "application/vnd.ms-excel");
    }
    // Invoice reports print only the period's end and a fixed scope. The generation time comes
    // from the clock, so two PDFs of the same request differ.
    QStringList text = {
        invoice ? QStringLiteral("Kausi päättyy: ") + PrintedDay(Param(lines, QStringLiteral("eDay")))
                : QStringLiteral("Aikaväli: ") + period,
        QStringLiteral("Kohde: ") + (invoice ? QStringLiteral("Kaikki RS-myyjät") : ScopeText(lines)),
        QStringLiteral("Profiili: ") + Param(lines, QStringLiteral("Profile")),
        QStringLiteral("Muodostettu: ") +
            QDateTime::currentDateTime().toString(QStringLiteral("d.M.yyyy hh.mm")),
        QString()};
    // Table rows are joined with tabs so that SimplePdf prints their cells in its three columns.
    for (const QStringList& row : rows) text << row.join(u'\t');
    return TDemoAnswer::Bytes(SimplePdf(Title(name), text), "application/pdf");
  });

  // These are the names of the credential parameters, captured by copy in both admin handlers.
  const QString usr = QStringLiteral("usr"), pwd = QStringLiteral("pwd");
  server.Register(TEndpoint::Admin, QStringLiteral("GETLICUPGDATA"), [=, this](const TDemoRequest& r) {
    const TDemoUser* user = Authenticate(r.SingleByteLines(), usr, pwd);
    // Only a user with Prf 1 gets the list. Wrong credentials and every other profile get "-1".
    if (!user || user->Prf != 1) return TDemoAnswer::Text(QStringLiteral("-1"));
    // Field names with blanks have no XML form: the list comes in the binary form.
    return TDemoAnswer::Bytes(WriteBinaryDataPacket(UpgradeTable()));
  });
  server.Register(TEndpoint::Admin, QStringLiteral("UPDLICUPGDATA"), [=, this](const TDemoRequest& r) {
    const QStringList lines = r.SingleByteLines();
    const TDemoUser* user = Authenticate(lines, usr, pwd);
    int id = 0;
    // The id must be a decimal number after trimming, accepted must be "-1" (accept) or "0"
    // (reject), and dt must parse as "yyyy-MM-dd hh.mm.ss.zzz". Anything else answers "-1".
    if (!user || user->Prf != 1 || !ParseDecimalInt(Param(lines, QStringLiteral("id")).trimmed(), id))
      return TDemoAnswer::Text(QStringLiteral("-1"));
    const QString accepted = Param(lines, QStringLiteral("accepted"));
    const QDateTime changed =
        QDateTime::fromString(Param(lines, QStringLiteral("dt")), QStringLiteral("yyyy-MM-dd hh.mm.ss.zzz"));
    if ((accepted != QStringLiteral("-1") && accepted != QStringLiteral("0")) || !changed.isValid())
      return TDemoAnswer::Text(QStringLiteral("-1"));
    // Only the first entry with that id is changed, answering "1". An id with no entry answers
    // "-1".
    for (TDemoLicenceUpgrade& u : upgrades_) {
      if (u.Id != id) continue;
      u.Accepted = accepted == QStringLiteral("-1");
      return TDemoAnswer::Text(QStringLiteral("1"));
    }
    return TDemoAnswer::Text(QStringLiteral("-1"));
  });
}

}  // namespace tallimo::demo
