/*
 * Sends the console's requests as HTTP POSTs through PerformPost. One TEnvelope constant per kind
 * of request fixes its body form, headers, time-outs, log prefix and cursor rule. Each TRequester
 * method builds the URL and passes its parameter list to Exchange or ExchangeInto. It then turns
 * the collected answer into the caller's form: raw bytes, lines of text or a file on disk.
 * Transport failures are logged under the envelope's prefix and thrown on as ETransportError.
 * DoFileRequestV20 alone catches every std::exception and returns false; the fixed true or 0 the
 * others return carries no information.
 */
#include "service/requester.h"

#include <QFile>

#include "service/code_page.h"
#include "service/encodings.h"
#include "service/endpoints.h"
#include "service/form_encoding.h"
#include "service/http_transfer.h"
#include "service/local_log.h"
#include "service/text_lines.h"
#include "service/transport_error.h"

namespace tallimo {
namespace {

// Both list forms join the parameters with JoinLines and differ only in encoding: Windows-1252 or
// UTF-8. Form hands the list to FormEncode.
enum class TBodyForm { SingleByteList, Utf8List, Form };

// How one kind of request is sent: its body form, headers, time-outs and log prefix. A null header
// value means the console does not set that header (the HTTP client's defaults apply); a time-out
// of 0 means the client's default.
struct TEnvelope {
  TBodyForm Body;
  const char* ContentType;
  const char* ContentEncoding;
  const char* Accept;
  const char* CacheControl;
  const char* Connection;
  const char* UserAgent;
  // Seconds; BuildPost turns both time-outs into milliseconds.
  int ConnectTimeoutS;
  int ReadTimeoutS;
  const char* LogPrefix;  // null: failures are not logged
  // Handed through THttpPost to the request's user interface.
  TCursorRule Cursor;
};

constexpr const char* kOctet = "application/octet-stream";
constexpr const char* kNoCache = "no-cache";

// Used by LoginRequest: two-minute connect and read time-outs, and the cursor goes back to the
// normal arrow afterwards.
constexpr TEnvelope kLogin{TBodyForm::SingleByteList,
                           kOctet,
                           "ISO-8859-1",
                           nullptr,
                           kNoCache,
                           nullptr,
                           nullptr,
                           120,
                           120,
                           "Request failed: ",
                           TCursorRule::RestoreDefault};
// Used by DoRequest: the connection is closed after the answer, and the server has up to four
// minutes to answer.
constexpr TEnvelope kDoRequest{TBodyForm::SingleByteList,
                               kOctet,
                               "ISO-8859-1",
                               nullptr,
                               kNoCache,
                               "close",
                               "Tallimo 2",
                               60,
                               240,
                               "HTTP failed: ",
                               TCursorRule::RestoreSaved};
// Used by DoFileRequest. Its log prefix has no separator, so the failure text follows it directly.
constexpr TEnvelope kFile{TBodyForm::Form,
                          "application/x-www-form-urlencoded",
                          nullptr,
                          nullptr,
                          kNoCache,
                          "close",
                          "Tallimo",
                          60,
                          300,
                          "DoFileRequest failed",
                          TCursorRule::RestoreSaved};
// Used by DoFileRequestV2: form-encoded parameters, a four-minute read time-out and the client's
// own User-Agent.
constexpr TEnvelope kFileV2{TBodyForm::Form,
                            "text/plain",
                            nullptr,
                            nullptr,
                            kNoCache,
                            "close",
                            nullptr,
                            60,
                            240,
                            "Request failed: ",
                            TCursorRule::RestoreDefault};
// The V3 body is single-byte text although the request declares it as UTF-8.
constexpr TEnvelope kFileV3{TBodyForm::SingleByteList,
                            kOctet,
                            "UTF-8",
                            nullptr,
                            kNoCache,
                            "keep-alive",
                            nullptr,
                            60,
                            300,
                            "Request failed: ",
                            TCursorRule::RestoreDefault};
// Used by DoFileRequestV4: UTF-8 lines and no Connection header.
constexpr TEnvelope kFileV4{TBodyForm::Utf8List,
                            kOctet,
                            "UTF-8",
                            nullptr,
                            kNoCache,
                            nullptr,
                            nullptr,
                            60,
                            300,
                            "Request failed: ",
                            TCursorRule::RestoreDefault};
// The client's connect time-out; the read time-out of V4, so that a silent server fails.
constexpr TEnvelope kFileV20{TBodyForm::Utf8List,
                             "application/json",
                             nullptr,
                             "application/json",
                             nullptr,
                             nullptr,
                             nullptr,
                             0,
                             300,
                             nullptr,
                             TCursorRule::Unchanged};

QByteArray BuildBody(TBodyForm form, const QStringList& params) {
  switch (form) {
    case TBodyForm::SingleByteList:
      return ToWindows1252(JoinLines(params));
    case TBodyForm::Utf8List:
      return JoinLines(params).toUtf8();
    case TBodyForm::Form:
      return FormEncode(params);
  }
  // Reached only by a value outside the three enumerators.
  return {};
}

THttpPost BuildPost(const TEnvelope& envelope, const QString& url, const QStringList& params,
                    qint64 maxAnswerBytes) {
  THttpPost post;
  post.MaxAnswerBytes = maxAnswerBytes;
  post.Url = url;
  post.Body = BuildBody(envelope.Body, params);
  // A null envelope value adds no header. kFileV20, for example, sends only Content-Type and
  // Accept.
  auto header = [&post](const char* name, const char* value) {
    if (value) post.Headers.emplace_back(QByteArray(name), QByteArray(value));
  };
  header("Content-Type", envelope.ContentType);
  header("Content-Encoding", envelope.ContentEncoding);
  header("Accept", envelope.Accept);
  header("Cache-Control", envelope.CacheControl);
  header("Connection", envelope.Connection);
  header("User-Agent", envelope.UserAgent);
  // 60 s becomes 60000 ms; 0 stays 0, which leaves the client's default in place.
  post.ConnectTimeoutMs = envelope.ConnectTimeoutS * 1000;
  post.ReadTimeoutMs = envelope.ReadTimeoutS * 1000;
  post.Cursor = envelope.Cursor;
  return post;
}

void LogFailure(const TEnvelope& envelope, const QString& text) {
  if (envelope.LogPrefix) WriteLog(QString::fromLatin1(envelope.LogPrefix) + text);
}

[[noreturn]] void Fail(const TEnvelope& envelope, const QString& text) {
  // The log line is written before the throw, so it exists even when a caller swallows the
  // exception.
  LogFailure(envelope, text);
  throw ETransportError(text);
}

// Runs the exchange; on failure writes the envelope's log line and throws the same failure on.
THttpAnswer Exchange(const TEnvelope& envelope, const QString& url, const QStringList& params,
                     const TBodySink& sink, qint64 maxAnswerBytes) {
  try {
    return PerformPost(BuildPost(envelope, url, params, maxAnswerBytes), sink);
  } catch (const ETransportError& e) {
    LogFailure(envelope, ExceptionText(e));
    throw;
  }
}

THttpAnswer ExchangeInto(const TEnvelope& envelope, const QString& url, const QStringList& params,
                         QByteArray& out) {
  // The sink appends each chunk and returns true to keep receiving, so the answer is added after
  // whatever `out` already holds.
  return Exchange(
      envelope, url, params,
      [&out](QByteArrayView chunk) {
        out.append(chunk);
        return true;
      },
      kMaxAnswerBytes);
}

// The answer's lines, refused before they are made when the list would dwarf the text.
QStringList AnswerLines(const TEnvelope& envelope, QStringView text) {
  std::optional<QStringList> lines = BoundedLines(text);
  // Fail never returns, so *lines below is reached only with a value. The lines are counted again
  // just for the message.
  if (!lines) {
    Fail(envelope, QStringLiteral("The answer has too many lines: %1 in %2 characters")
                       .arg(CountLines(text))
                       .arg(text.size()));
  }
  return std::move(*lines);
}

// The charset named in a Content-Type value, lower case; empty when none is named.
QByteArray CharsetOf(const QByteArray& contentType) {
  for (const QByteArray& part : contentType.split(';')) {
    const QByteArray p = part.trimmed().toLower();
    // Example: ` Charset="UTF-8"` becomes `charset="utf-8"`, then mid(8) gives `"utf-8"`, and
    // removing the quotes leaves utf-8.
    if (p.startsWith("charset=")) return p.mid(8).replace('"', "").trimmed();
  }
  return {};
}

QString DecodeByCharset(const QByteArray& bytes, const QByteArray& charset) {
  // Only these names get their own decoder; any other name, known or not, is read as UTF-8.
  if (charset == "iso-8859-1" || charset == "latin1") return QString::fromLatin1(bytes);
  if (charset == "windows-1252" || charset == "cp1252") return FromWindows1252(bytes);
  return QString::fromUtf8(bytes);  // UTF-8, US-ASCII, or nothing declared
}

}  // namespace

bool TRequester::LoginRequest(const QStringList& Params, QByteArray& SS) {
  // The answer is appended to SS, so bytes already there stay in front of it.
  ExchangeInto(kLogin, DirectoryEndpoint() + QStringLiteral("CP"), Params, SS);
  return true;
}

int TRequester::DoRequest(const QString& Aproc, const QString& aAddr, const QStringList& AParams,
                          QStringList& Resp) {
  QByteArray answer;
  ExchangeInto(kDoRequest, aAddr + Aproc, AParams, answer);
  // The answer is read as UTF-8 whatever the Content-Type says.
  const QString text = QString::fromUtf8(answer);
  // Releasing the bytes before splitting means the raw answer and its lines are not held at the
  // same time.
  answer = QByteArray();  // not kept beside its text
  // Resp is replaced as a whole; a refused answer throws after logging under the DoRequest prefix.
  Resp = AnswerLines(kDoRequest, text);
  return 0;
}

bool TRequester::DoFileRequest(const QString& Aproc, const QString& aAddr, const QString& adest,
                               const QStringList& AParams) {
  QFile file(adest);
  // Opening and truncating before anything is sent means an unwritable destination fails without a
  // request.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    Fail(kFile, QStringLiteral("Cannot create %1: %2").arg(adest, file.errorString()));
  }
  try {
    Exchange(
        kFile, aAddr + Aproc, AParams,
        [&file](QByteArrayView chunk) { return file.write(chunk.data(), chunk.size()) == chunk.size(); }, 0);
  } catch (...) {
    // On any failure the partly written file is deleted, so no truncated download stays behind;
    // the exception then goes on to the caller.
    file.close();
    file.remove();
    throw;
  }
  file.close();
  return true;
}

bool TRequester::DoFileRequestV2(const QString& path, const QString& opt, const QStringList& params,
                                 QStringList& SL) {
  QByteArray answer;
  ExchangeInto(kFileV2, path, params, answer);
  // Decoded as Windows-1252, then passed through Decode64 unless opt is exactly "no64decode".
  QString text = FromWindows1252(answer);
  answer = QByteArray();
  if (opt != QStringLiteral("no64decode")) text = Decode64(text);
  SL = AnswerLines(kFileV2, text);
  return true;
}

bool TRequester::DoFileRequestV3(const QString& path, const QStringList& params, QByteArray& SS) {
  // V3 and V4 append the raw answer bytes to SS, leaving any decoding to the caller.
  ExchangeInto(kFileV3, path, params, SS);
  return true;
}

bool TRequester::DoFileRequestV4(const QString& path, const QStringList& params, QByteArray& SS) {
  ExchangeInto(kFileV4, path, params, SS);
  return true;
}

bool TRequester::DoFileRequestV20(const QString& path, const QStringList& params, QByteArray& SS,
                                  TTextEncoding ssEncoding) {
  try {
    QByteArray answer;
    const THttpAnswer result = ExchangeInto(kFileV20, path, params, answer);
    // The answer's own charset picks the decoder. The text is then re-encoded in SS's encoding and
    // appended.
    const QString text = DecodeByCharset(answer, CharsetOf(result.ContentType));
    SS.append(ssEncoding == TTextEncoding::Utf8 ? text.toUtf8() : ToWindows1252(text));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace tallimo
