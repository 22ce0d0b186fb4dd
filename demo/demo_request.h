#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace tallimo::demo {

enum class TEndpoint { Directory, Admin, Report, Invoicing };

// One request as a demo command handler sees it.
struct TDemoRequest {
  TEndpoint Endpoint = TEndpoint::Directory;
  QString Command;
  QByteArray Body;
  QByteArray ContentType;

  // The body as parameter lines, read the way the console wrote it.
  QStringList SingleByteLines() const;  // Windows-1252 text, CR LF lines
  QStringList Utf8Lines() const;        // UTF-8 text, CR LF lines
  QStringList FormLines() const;        // HTML form: name=value pairs joined by "&"
};

// The value of the first "name=value" line with that name (exact, case-sensitive); empty if none.
QString Param(const QStringList& lines, const QString& name);
bool HasParam(const QStringList& lines, const QString& name);

// Undoes %XX escapes (UTF-8 bytes) and, when `plusIsBlank`, "+" as a blank.
QString PercentDecode(const QString& text, bool plusIsBlank);

struct TDemoAnswer {
  int Status = 200;
  QByteArray Body;
  QByteArray ContentType = "text/plain; charset=utf-8";

  static TDemoAnswer Lines(const QStringList& lines);  // UTF-8, CR LF between lines
  static TDemoAnswer Text(const QString& text);        // UTF-8
  static TDemoAnswer Bytes(const QByteArray& bytes,
                           const QByteArray& contentType = "application/octet-stream");
};

using TDemoHandler = std::function<TDemoAnswer(const TDemoRequest&)>;

}  // namespace tallimo::demo
