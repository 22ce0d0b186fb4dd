// Any text as an alert's INFO, customer name and e-mail address answer: the INFO splitting and
// the explanation never crash, the mailto address the mail program gets decodes back to exactly
// the texts the window built (noncharacters as U+FFFD), and a customer filter built from the text parses and
// admits a row holding that text.
#include <QUrlQuery>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "monitoring/alert_rules.h"
#include "monitoring/surveillance_rules.h"
#include "service/filter_expression.h"

using namespace tallimo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  (void)SplitAlertKinds(text);
  const QString body = AlertExplanation(text);
  const QString subject = AlertMailSubject(text, text);
  const QUrl url = AlertMailUrl(text, subject, body);
  QString recipient = text;
  while (recipient.endsWith(u'\n') || recipient.endsWith(u'\r')) recipient.chop(1);
  const QUrlQuery query(url);
  if (!url.isValid() || url.path(QUrl::FullyDecoded) != MailSafeText(recipient) ||
      query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded) != MailSafeText(subject) ||
      query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded) != MailSafeText(body))
    std::abort();

  TSurveillanceFilter filter;
  filter.SetPriorityGroups(true, true, true);
  filter.SetCustomerText(text);
  TDataTable table;
  TFieldDef priority, customer;
  priority.Name = QStringLiteral("PRIORITY");
  priority.Type = TFieldType::Int32;
  customer.Name = QStringLiteral("CUSTOMER");
  customer.Type = TFieldType::WideMemo;
  table.AddField(priority);
  table.AddField(customer);
  table.AppendRow({1, QStringLiteral("x") + text + QStringLiteral("y")});
  TFilterExpression expression(filter.Expression());  // throws, and so fails, if it cannot be read
  expression.Bind(table, true);
  if (!expression.Matches(table, 0)) std::abort();
  return 0;
}
