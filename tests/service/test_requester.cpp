// The request layer as the service sees it: envelopes on the wire, answers, failures, the log,
// the cursor and the rule that one request runs at a time.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include "service/endpoints.h"
#include "service/http_transfer.h"
#include "service/local_log.h"
#include "service/requester.h"
#include "service/transport_error.h"
#include "support/loaded_libraries.h"
#include "support/scripted_service.h"

using namespace tallimo;
using namespace tallimo::test;

namespace {

// Selects which TRequester entry point Run calls. The data rows store it as an int, and the slots
// cast it back with TOp(op).
enum class TOp { Login, DoRequest, File, V2, V3, V4, V20 };

// These parameters carry Finnish letters, a '&' inside a value, and characters with no Latin-1
// byte (euro sign, snowman), so each envelope shows how its operation encodes text.
const QStringList kParams{QStringLiteral("us=Matti Meikäläinen"), QStringLiteral("a=b&c"),
                          QStringLiteral("x=€☃")};
// Expected single-byte body: each parameter followed by CR LF, ä as byte E4, the euro sign as byte
// 0x80, and the snowman, which has no single byte, as '?'.
const QByteArray kSingleByteBody = "us=Matti Meik\xE4l\xE4inen\r\na=b&c\r\nx=\x80?\r\n";
// The same three CR LF terminated lines, encoded as UTF-8.
const QByteArray kUtf8Body = QStringLiteral("us=Matti Meikäläinen\r\na=b&c\r\nx=€☃\r\n").toUtf8();
// Expected form body: pairs joined by '&', space as '+', the '&' inside a value as %26, and
// non-ASCII letters as percent-encoded UTF-8 bytes; the first '=' of each pair stays raw.
const QByteArray kFormBody = "us=Matti+Meik%C3%A4l%C3%A4inen&a=b%26c&x=%E2%82%AC%E2%98%83";

// Records what the request layer asks of the user interface.
class TUiRecorder : public TRequestUi {
 public:
  // Counts starts and keeps the cursor rule of the latest one, which envelope compares with its
  // row.
  void RequestStarted(TCursorRule cursor) override {
    ++started;
    lastCursor = cursor;
  }
  // Called while a request waits for its answer. The onWait hook lets a slot run code inside a
  // request in progress.
  void RequestWaiting(qint64) override {
    ++waits;
    if (onWait) onWait();
  }
  // Slots compare this with started to show that failed requests are finished too.
  void RequestFinished(TCursorRule) override { ++finished; }
  // These counters return to zero in init, where a fresh recorder is assigned.
  int started = 0, finished = 0, waits = 0;
  TCursorRule lastCursor = TCursorRule::Unchanged;
  // Empty by default; only secondRequestCannotStartInsideFirst sets it, and it clears it again.
  std::function<void()> onWait;
};

// Returns the newest entry of the log file. For example, "a\r\nb\r\n" splits into {"a\r", "b\r",
// ""}, so the second from last element gives "b" once trimmed. It returns empty when the file
// cannot be opened or holds no complete line.
QString LastLogLine() {
  QFile f(LogFilePath());
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QList<QByteArray> lines = f.readAll().split('\n');
  return lines.size() >= 2 ? QString::fromLatin1(lines[lines.size() - 2]).trimmed() : QString();
}

}  // namespace

class TestRequester : public QObject {
  Q_OBJECT
 private:
  // One scripted service serves every slot; init clears its scripted answers and recorded requests
  // with Reset.
  TScriptedService service_;
  TUiRecorder ui_;
  // Created in initTestCase; the File operation always writes report.pdf here.
  QString downloads_;

  // Runs one operation against `base` (the command is always "CMD", but CP for the sign-in).
  bool Run(TOp op, const QString& base, const QStringList& params = kParams) {
    // Each call uses a fresh requester. The bytes and lines it fills are dropped, because callers
    // look only at success or the thrown failure.
    TRequester req;
    QByteArray bytes;
    QStringList lines;
    switch (op) {
      case TOp::Login:
        // The sign-in takes no base; the envelope test shows it posts to CP under the service's
        // own path.
        return req.LoginRequest(params, bytes);
      case TOp::DoRequest:
        // DoRequest reports success as 0, so the comparison turns it into the bool the other cases
        // return.
        return req.DoRequest(QStringLiteral("CMD"), base, params, lines) == 0;
      case TOp::File:
        return req.DoFileRequest(QStringLiteral("CMD"), base, downloads_ + "/report.pdf", params);
      case TOp::V2:
        // V2 to V20 take the full URL, so the command is appended here. "no64decode" keeps the
        // answer lines as they arrive.
        return req.DoFileRequestV2(base + "CMD", QStringLiteral("no64decode"), params, lines);
      case TOp::V3:
        return req.DoFileRequestV3(base + "CMD", params, bytes);
      case TOp::V4:
        return req.DoFileRequestV4(base + "CMD", params, bytes);
      case TOp::V20:
        return req.DoFileRequestV20(base + "CMD", params, bytes);
    }
    // Reached only for a value outside the enumeration.
    return false;
  }

  // Every scripted command sits under this path; Run appends "CMD" for the versioned operations.
  QString Base() const { return service_.BaseUrl() + "/Scripts2/VENKX20.dll/"; }

  // Runs `op`: empty when it succeeded, else the failure's text ("false" when the operation only
  // returned false).
  QString Failure(TOp op, const QString& base) {
    // Only ETransportError becomes text; any other exception propagates and fails the slot.
    try {
      return Run(op, base) ? QString() : QStringLiteral("false");
    } catch (const ETransportError& e) {
      return ExceptionText(e);
    }
  }
  // The service answers the next connection with exactly these bytes, and the operation runs
  // against the base it returns. With Close the connection ends after the bytes; with Hold it
  // stays open, so a read to the end would hang.
  QString RunRaw(TOp op, const QByteArray& bytes, TRawEnd end = TRawEnd::Close) {
    return Failure(op, service_.AnswerRaw(bytes, end));
  }

 private Q_SLOTS:
  // Routes the requester's service hosts to the scripted service and installs the recorder for the
  // whole run.
  void initTestCase() {
    service_.UseAsServiceHosts();
    SetRequestUi(&ui_);
    downloads_ = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/downloads";
    QDir().mkpath(downloads_);
  }
  // Removes the recorder so the requester keeps no pointer to it after the last slot.
  void cleanupTestCase() { SetRequestUi(nullptr); }
  // Assigning a fresh recorder, rather than making a new one, keeps the address given to
  // SetRequestUi valid.
  void init() {
    service_.Reset();
    ui_ = TUiRecorder();
    // Both overrides go back to zero before each slot, so limits set by one slot do not leak into
    // the next.
    OverrideTimeoutsForTesting(0, 0);
    OverrideAnswerLimitForTesting(0);
  }

  // libcurl (with the TLS and directory libraries it brings) is opened by the first request, not
  // when the program starts. Runs first: no request has been made in this process yet.
  void libcurlOpensWithTheFirstRequest() {
    // Test slots run in declaration order, and initTestCase makes no request, so nothing has
    // loaded the library yet.
    QVERIFY(!LibraryLoaded("libcurl.so"));
    service_.Answer(QStringLiteral("CMD"), QByteArray("ok"));
    QVERIFY(Run(TOp::DoRequest, Base()));
    QVERIFY(LibraryLoaded("libcurl.so"));
  }

  // Each row is one operation's expected wire form and the cursor rule it reports on start.
  void envelope_data() {
    QTest::addColumn<int>("op");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("contentEncoding");  // empty: must not be sent
    QTest::addColumn<QByteArray>("accept");           // "*/*": the client's own default
    QTest::addColumn<QByteArray>("cacheControl");
    QTest::addColumn<QByteArray>("connection");
    QTest::addColumn<QByteArray>("userAgent");
    QTest::addColumn<int>("cursor");
    const QByteArray octet = "application/octet-stream";
    const QByteArray none;
    const QByteArray any = "*/*";
    // The sign-in sends single-byte text labelled ISO-8859-1, no Connection or User-Agent header,
    // and restores the default cursor.
    QTest::newRow("LoginRequest") << int(TOp::Login) << kSingleByteBody << octet << QByteArray("ISO-8859-1")
                                  << any << QByteArray("no-cache") << none << none
                                  << int(TCursorRule::RestoreDefault);
    QTest::newRow("DoRequest") << int(TOp::DoRequest) << kSingleByteBody << octet << QByteArray("ISO-8859-1")
                               << any << QByteArray("no-cache") << QByteArray("close")
                               << QByteArray("Tallimo 2") << int(TCursorRule::RestoreSaved);
    QTest::newRow("DoFileRequest") << int(TOp::File) << kFormBody
                                   << QByteArray("application/x-www-form-urlencoded") << none << any
                                   << QByteArray("no-cache") << QByteArray("close") << QByteArray("Tallimo")
                                   << int(TCursorRule::RestoreSaved);
    QTest::newRow("DoFileRequestV2") << int(TOp::V2) << kFormBody << QByteArray("text/plain") << none << any
                                     << QByteArray("no-cache") << QByteArray("close") << none
                                     << int(TCursorRule::RestoreDefault);
    // V3 and V4 both label their body UTF-8. V3 sends the single-byte bytes of kSingleByteBody, V4
    // the UTF-8 bytes.
    QTest::newRow("DoFileRequestV3") << int(TOp::V3) << kSingleByteBody << octet << QByteArray("UTF-8") << any
                                     << QByteArray("no-cache") << QByteArray("keep-alive") << none
                                     << int(TCursorRule::RestoreDefault);
    QTest::newRow("DoFileRequestV4") << int(TOp::V4) << kUtf8Body << octet << QByteArray("UTF-8") << any
                                     << QByteArray("no-cache") << none << none
                                     << int(TCursorRule::RestoreDefault);
    // V20 sends and accepts JSON, sends no cache or connection headers, and leaves the cursor
    // unchanged.
    QTest::newRow("DoFileRequestV20")
        << int(TOp::V20) << kUtf8Body << QByteArray("application/json") << none
        << QByteArray("application/json") << none << none << none << int(TCursorRule::Unchanged);
  }
  // Both commands are scripted, so the sign-in (CP) and every other operation (CMD) get an answer.
  void envelope() {
    QFETCH(int, op);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, contentEncoding);
    QFETCH(QByteArray, accept);
    QFETCH(QByteArray, cacheControl);
    QFETCH(QByteArray, connection);
    QFETCH(QByteArray, userAgent);
    QFETCH(int, cursor);
    service_.Answer(QStringLiteral("CMD"), QByteArray("ok"));
    service_.Answer(QStringLiteral("CP"), QByteArray("ok"));
    QVERIFY(Run(TOp(op), Base()));

    // Exactly one request reaches the service: no retry and no extra round trip.
    QCOMPARE(service_.Requests().size(), 1);
    const TRecordedRequest r = service_.Requests().first();
    QCOMPARE(r.Method, QByteArray("POST"));
    QCOMPARE(r.Path, TOp(op) == TOp::Login ? QStringLiteral("/Scripts2/VENKX20.dll/CP")
                                           : QStringLiteral("/Scripts2/VENKX20.dll/CMD"));
    QCOMPARE(r.Body, body);
    // The length is counted in bytes, so kUtf8Body's two-byte ä counts twice.
    QCOMPARE(r.Header("Content-Length"), QByteArray::number(body.size()));
    QCOMPARE(r.Header("Content-Type"), contentType);
    auto expectHeader = [&r](const QByteArray& name, const QByteArray& value) {
      if (value.isEmpty()) {
        QVERIFY2(!r.HasHeader(name), name.constData());
      } else {
        QCOMPARE(r.Header(name), value);
      }
    };
    expectHeader("Content-Encoding", contentEncoding);
    expectHeader("Accept", accept);
    expectHeader("Cache-Control", cacheControl);
    expectHeader("Connection", connection);
    expectHeader("User-Agent", userAgent);
    // These two headers must be absent, whatever the client library might send by default.
    QVERIFY(!r.HasHeader("Expect"));
    QVERIFY(!r.HasHeader("Accept-Encoding"));

    // One request gives exactly one start and one finish.
    QCOMPARE(ui_.started, 1);
    QCOMPARE(ui_.finished, 1);
    QCOMPARE(int(ui_.lastCursor), cursor);
  }

  // Answers are split into lines. A final CR LF adds no empty line, an empty answer gives an empty
  // list, and an invalid UTF-8 byte becomes U+FFFD without swallowing the line break after it.
  void doRequestAnswers_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("zero and break") << QByteArray("0\r\n") << QStringList{"0"};
    QTest::newRow("empty") << QByteArray() << QStringList{};
    QTest::newRow("utf-8 letters") << QByteArray("ä\nö")
                                   << QStringList{QStringLiteral("ä"), QStringLiteral("ö")};
    QTest::newRow("invalid utf-8 does not break lines")
        << QByteArray("a\xff\r\nb") << QStringList{QStringLiteral("a\uFFFD"), "b"};
  }
  // The list starts with a leftover entry to show that DoRequest replaces the list rather than
  // appending to it.
  void doRequestAnswers() {
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, lines);
    service_.Answer(QStringLiteral("CMD"), answer);
    TRequester req;
    QStringList resp{"left over"};
    QCOMPARE(req.DoRequest(QStringLiteral("CMD"), Base(), {}, resp), 0);
    QCOMPARE(resp, lines);
    // With no parameters, the body sent is empty.
    QCOMPARE(service_.Last(QStringLiteral("CMD")).Body, QByteArray());
  }

  // V3 and V4 append to the array they are given, so "head" is followed by both answers in call
  // order.
  void byteAnswersAreAppended() {
    service_.Answer(QStringLiteral("CMD"), QByteArray("\x01\x02zz"));
    TRequester req;
    QByteArray ss("head");
    QVERIFY(req.DoFileRequestV3(Base() + "CMD", {}, ss));
    QVERIFY(req.DoFileRequestV4(Base() + "CMD", {}, ss));
    QCOMPARE(ss, QByteArray("head\x01\x02zz\x01\x02zz"));
  }

  // The single-byte line Gr E4 comes back as "Grä". The same list is reused, so the second call
  // replaces the first call's lines.
  void v2ReturnsSingleByteLinesUnchanged() {
    service_.Answer(QStringLiteral("CMD"), QByteArray("-1\r\nGr\xE4\r\nOM9Z"));
    TRequester req;
    QStringList lines;
    QVERIFY(req.DoFileRequestV2(Base() + "CMD", QStringLiteral("no64decode"), {}, lines));
    QCOMPARE(lines, (QStringList{"-1", QStringLiteral("Grä"), "OM9Z"}));
    QVERIFY(req.DoFileRequestV2(Base() + "CMD", QString(), {}, lines));
    QCOMPARE(lines, QStringList{});  // "-1" is not in the Base64 alphabet: nothing decodes
  }

  // The answer is decoded by the charset its Content-Type declares. By default the result is
  // UTF-8, so ä becomes two bytes; asked for Windows-1252, ä becomes the single byte E4 again.
  void v20DecodesByDeclaredCharset() {
    TScriptedAnswer latin;
    latin.Body = "Gr\xE4";
    latin.ContentType = "application/json; charset=ISO-8859-1";
    service_.Answer(QStringLiteral("CMD"), latin);
    TRequester req;
    QByteArray ss;
    QVERIFY(req.DoFileRequestV20(Base() + "CMD", {}, ss));
    QCOMPARE(ss, QStringLiteral("Grä").toUtf8());
    ss.clear();
    QVERIFY(req.DoFileRequestV20(Base() + "CMD", {}, ss, TTextEncoding::Windows1252));
    QCOMPARE(ss, QByteArray("Gr\xE4"));
  }

  // An answer of about 300 kB must reach the file byte for byte.
  void fileRequestWritesTheAnswer() {
    const QByteArray pdf = "%PDF-1.4\n" + QByteArray(300000, 'x');
    service_.Answer(QStringLiteral("Report"), pdf);
    TRequester req;
    const QString dest = downloads_ + "/ok.pdf";
    QVERIFY(req.DoFileRequest(QStringLiteral("Report"), Base(), dest, {"Reportname=X"}));
    QFile f(dest);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), pdf);
  }

  // Only the scheme's case changes. The request still reaches the TLS service once, so the scheme
  // is matched without regard to case.
  void schemeInAnyCaseUsesTls() {
    service_.Answer(QStringLiteral("CMD"), QByteArray("1"));
    QString upper = Base();
    upper.replace(QStringLiteral("https://"), QStringLiteral("HTTPS://"));
    QVERIFY(Run(TOp::DoRequest, upper, {}));
    QCOMPARE(service_.Count(QStringLiteral("CMD")), 1);
  }

  // A separate plain-HTTP service on its own URL; it lives only for this slot.
  void plainHttpUrlHasNoTls() {
    TServiceOptions options;
    options.PlainHttp = true;
    TScriptedService plain(options);
    plain.Answer(QStringLiteral("CMD"), QByteArray("1"));
    QVERIFY(Run(TOp::DoRequest, plain.BaseUrl() + "/", {}));
    QCOMPARE(plain.Count(QStringLiteral("CMD")), 1);
  }

  // Every operation but V20 logs with its prefix and throws; V20 returns false and logs nothing.
  void failureIsLoggedAndRaised_data() {
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("prefix");
    // The sign-in, V2, V3 and V4 share one prefix. DoFileRequest's prefix has no separator, so the
    // status line follows it directly.
    QTest::newRow("LoginRequest") << int(TOp::Login) << "Request failed: ";
    QTest::newRow("DoRequest") << int(TOp::DoRequest) << "HTTP failed: ";
    QTest::newRow("DoFileRequest") << int(TOp::File) << "DoFileRequest failed";
    QTest::newRow("DoFileRequestV2") << int(TOp::V2) << "Request failed: ";
    QTest::newRow("DoFileRequestV3") << int(TOp::V3) << "Request failed: ";
    QTest::newRow("DoFileRequestV4") << int(TOp::V4) << "Request failed: ";
  }
  // The error page body must not appear in the exception; only the status line does. Removing
  // report.pdf first lets the final check show that a failed download leaves no file.
  void failureIsLoggedAndRaised() {
    QFETCH(int, op);
    QFETCH(QString, prefix);
    TScriptedAnswer error;
    error.Status = 500;
    error.Body = "secret error page";
    service_.Answer(QStringLiteral("CMD"), error);
    service_.Answer(QStringLiteral("CP"), error);
    QFile::remove(downloads_ + "/report.pdf");
    try {
      Run(TOp(op), Base());
      QFAIL("no failure raised");
    } catch (const ETransportError& e) {
      QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("HTTP/1.1 500 Internal Server Error"));
      QVERIFY2(LastLogLine().endsWith(" : " + prefix + "HTTP/1.1 500 Internal Server Error"),
               qPrintable(LastLogLine()));
    }
    // The UI hears the end of a request that failed with an exception, too.
    QCOMPARE(ui_.started, ui_.finished);
    QVERIFY(!QFile::exists(downloads_ + "/report.pdf"));
  }

  // Every operation, V20 too, gives up on a server that accepts and stays silent.
  void silentServerTimesOut_data() {
    QTest::addColumn<int>("op");
    QTest::newRow("LoginRequest") << int(TOp::Login);
    QTest::newRow("DoRequest") << int(TOp::DoRequest);
    QTest::newRow("DoFileRequest") << int(TOp::File);
    QTest::newRow("DoFileRequestV2") << int(TOp::V2);
    QTest::newRow("DoFileRequestV3") << int(TOp::V3);
    QTest::newRow("DoFileRequestV4") << int(TOp::V4);
    QTest::newRow("DoFileRequestV20") << int(TOp::V20);
  }
  // With these limits the requester must give up before the 1500 ms delay ends. V20 signals this
  // by returning false, not by throwing, so ok comes from either path.
  void silentServerTimesOut() {
    QFETCH(int, op);
    OverrideTimeoutsForTesting(2000, 300);
    TScriptedAnswer silent;
    silent.Body = "late";
    silent.DelayMs = 1500;
    service_.Answer(QStringLiteral("CMD"), silent);
    service_.Answer(QStringLiteral("CP"), silent);
    QElapsedTimer timer;
    timer.start();
    bool ok = true;
    try {
      ok = Run(TOp(op), Base());
    } catch (const ETransportError& e) {
      ok = false;
      QVERIFY2(ExceptionText(e).startsWith(QStringLiteral("Read timed out")), e.what());
    }
    QVERIFY2(!ok, "the late answer was taken");
    QVERIFY2(timer.elapsed() < silent.DelayMs, qPrintable(QString::number(timer.elapsed())));
  }

  // A bare CR in the service's status line must not start a log entry of its own.
  void statusLineCannotForgeLogEntries() {
    // Removing the log first means the line-break count below covers only this request's entry.
    QFile::remove(LogFilePath());
    QVERIFY(!RunRaw(TOp::DoRequest,
                    "HTTP/1.1 500 Oops\r12.12.2026 10:00:00 : forged line\r\nContent-Length: 0\r\n\r\n")
                 .isEmpty());
    QFile f(LogFilePath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray log = f.readAll();
    // Two in all: the CR LF ending the single entry. The bare CR from the status line shows up as
    // a space instead.
    QCOMPARE(log.count('\r') + log.count('\n'), 2);
    QVERIFY2(log.endsWith(" : HTTP failed: HTTP/1.1 500 Oops 12.12.2026 10:00:00 : forged line\r\n"),
             log.constData());
  }

  // A 404 makes V20 return false without writing anything, so the log file is never created.
  void v20SwallowsFailures() {
    QFile::remove(LogFilePath());
    TScriptedAnswer error;
    error.Status = 404;
    service_.Answer(QStringLiteral("CMD"), error);
    QVERIFY(!Run(TOp::V20, Base()));
    QVERIFY(!QFile::exists(LogFilePath()));
  }

  // kind picks how the failure is staged; messagePart is a fragment the exception text must
  // contain, in any case.
  void transportFailures_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("messagePart");
    QTest::newRow("connection refused") << "refused"
                                        << "Failed to connect";
    QTest::newRow("never answers") << "silent"
                                   << "Read timed out";
    QTest::newRow("cut off mid-body") << "cut"
                                      << "remaining";
    QTest::newRow("HTTP 404") << "404"
                              << "HTTP/1.1 404 Not Found";
    QTest::newRow("untrusted certificate") << "untrusted"
                                           << "certificate";
    QTest::newRow("certificate for another host") << "hostname"
                                                  << "host name";
    QTest::newRow("server above TLS 1.2") << "tls13"
                                          << "protocol version";
    QTest::newRow("server below TLS 1.2") << "tls11"
                                          << "unsupported protocol";
  }
  void transportFailures() {
    QFETCH(QString, kind);
    QFETCH(QString, messagePart);
    std::unique_ptr<TScriptedService> other;
    QString base = Base();
    // The service is created and destroyed inside the block, so its port is closed when the
    // request tries it.
    if (kind == "refused") {
      int port = 0;
      {
        TScriptedService closed;
        port = closed.Port();
      }
      base = QStringLiteral("https://127.0.0.1:%1/").arg(port);
    } else if (kind == "silent") {
      OverrideTimeoutsForTesting(2000, 300);
      TScriptedAnswer silent;
      silent.DelayMs = 3000;
      service_.Answer(QStringLiteral("Report"), silent);
    } else if (kind == "cut") {
      TScriptedAnswer cut;
      cut.Body = QByteArray(5000, 'p');
      cut.CutOff = true;
      service_.Answer(QStringLiteral("Report"), cut);
    } else if (kind == "404") {
      // nothing scripted for "Report" on this base: the service answers 404
      base = service_.BaseUrl() + "/nowhere/";
    } else {
      // The remaining kinds each need their own service with a different certificate or TLS range.
      // The unique_ptr keeps it alive until the request ends.
      TServiceOptions options;
      if (kind == "hostname") options.CertificateNames = {"other.example"};
      if (kind == "tls13") options.Tls = TTlsRange::Tls13Only;
      if (kind == "tls11") options.Tls = TTlsRange::Tls11AndBelow;
      other = std::make_unique<TScriptedService>(options);
      other->Answer(QStringLiteral("Report"), QByteArray("should not arrive"));
      base = other->BaseUrl() + "/";
      // Trust the other service's authority, except where trust is what is tested.
      if (kind != "untrusted") ServiceHosts().CaFile = other->CaFile();
    }
    const QString dest = downloads_ + "/failed.pdf";
    QFile::remove(dest);
    TRequester req;
    try {
      req.DoFileRequest(QStringLiteral("Report"), base, dest, {"Reportname=X"});
      QFAIL("no failure raised");
    } catch (const ETransportError& e) {
      const QString text = QString::fromUtf8(e.what());
      QVERIFY2(text.contains(messagePart, Qt::CaseInsensitive), qPrintable(text));
      // The part after the first " : " separator is the prefix followed directly by the exception
      // text.
      QCOMPARE(LastLogLine().section(QStringLiteral(" : "), 1), "DoFileRequest failed" + text);
    }
    // Points the hosts, and the CA file changed above, back at the main service for the following
    // slots.
    service_.UseAsServiceHosts();
    QVERIFY2(!QFile::exists(dest), "a failed download left its file");
    QCOMPARE(ui_.started, 1);
    QCOMPARE(ui_.finished, 1);
  }

  // A declared length the transport cannot honour fails, whatever libcurl would make of it.
  void declaredLengthMustHold_data() {
    QTest::addColumn<QByteArray>("headers");
    QTest::addColumn<bool>("ok");
    // The declared 3 matches the body "abc", so only this row succeeds.
    QTest::newRow("valid") << QByteArray("Content-Length: 3\r\n") << true;
    QTest::newRow("overflowing") << QByteArray("Content-Length: 99999999999999999999\r\n") << false;
    QTest::newRow("negative") << QByteArray("Content-Length: -3\r\n") << false;
    QTest::newRow("trailing junk") << QByteArray("Content-Length: 3x\r\n") << false;
    QTest::newRow("empty") << QByteArray("Content-Length: \r\n") << false;
    QTest::newRow("two different") << QByteArray("Content-Length: 3\r\nContent-Length: 4\r\n") << false;
    // The connection closes after "abc", 7 bytes short of the declared 10.
    QTest::newRow("longer than the body") << QByteArray("Content-Length: 10\r\n") << false;
  }
  // Each row runs against DoRequest and the download. A file may exist only after a successful
  // download, and each failure must be the text of the newest log entry.
  void declaredLengthMustHold() {
    QFETCH(QByteArray, headers);
    QFETCH(bool, ok);
    const QByteArray answer = "HTTP/1.1 200 OK\r\n" + headers + "Connection: close\r\n\r\nabc";
    for (TOp op : {TOp::DoRequest, TOp::File}) {
      QFile::remove(downloads_ + "/report.pdf");
      const QString failure = RunRaw(op, answer);
      QVERIFY2(failure.isEmpty() == ok, qPrintable(failure));
      QCOMPARE(QFile::exists(downloads_ + "/report.pdf"), ok && op == TOp::File);
      if (!ok) QVERIFY2(LastLogLine().endsWith(failure), qPrintable(LastLogLine()));
    }
  }

  // Answers held in memory fail beyond the limit; a download streams to its file and has none.
  void answerLimit_data() {
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("prefix");  // empty: the operation logs nothing and returns false
    QTest::newRow("LoginRequest") << int(TOp::Login) << "Request failed: ";
    QTest::newRow("DoRequest") << int(TOp::DoRequest) << "HTTP failed: ";
    QTest::newRow("DoFileRequest") << int(TOp::File) << "";
    QTest::newRow("DoFileRequestV2") << int(TOp::V2) << "Request failed: ";
    QTest::newRow("DoFileRequestV3") << int(TOp::V3) << "Request failed: ";
    QTest::newRow("DoFileRequestV4") << int(TOp::V4) << "Request failed: ";
    QTest::newRow("DoFileRequestV20") << int(TOp::V20) << "";
  }
  // Answers for one command are served in order: first 1000 bytes, exactly the limit, which
  // succeeds, then 1001 bytes, which fails. Both commands are scripted so the sign-in's CP gets
  // the same answers.
  void answerLimit() {
    QFETCH(int, op);
    QFETCH(QString, prefix);
    OverrideAnswerLimitForTesting(1000);
    for (const QString& command : {QStringLiteral("CMD"), QStringLiteral("CP")}) {
      service_.Answer(command, QByteArray(1000, 'x'));
      service_.Answer(command, QByteArray(1001, 'x'));
    }
    QCOMPARE(Failure(TOp(op), Base()), QString());
    const QString failure = Failure(TOp(op), Base());
    // The download streams to its file, so the 1001-byte answer succeeds and fills the file
    // completely.
    if (TOp(op) == TOp::File) {
      QCOMPARE(failure, QString());
      QCOMPARE(QFile(downloads_ + "/report.pdf").size(), 1001);
    } else if (prefix.isEmpty()) {
      QCOMPARE(failure, QStringLiteral("false"));
    } else {
      QCOMPARE(failure, QStringLiteral("The answer is larger than 1000 bytes"));
      QVERIFY2(LastLogLine().endsWith(" : " + prefix + failure), qPrintable(LastLogLine()));
    }
  }

  // The limit holds while the answer arrives: neither a declared length nor a body without one is
  // read to its end first.
  void answerLimitCheckedOnArrival_data() {
    QTest::addColumn<QByteArray>("answer");
    // Only 3 of the 1001 declared bytes arrive while the connection stays open, so the requester
    // must fail on the header alone.
    QTest::newRow("declared length") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 1001\r\n\r\nabc");
    // The chunk size 3e9 in hex is 3×256 + 14×16 + 9 = 1001. No terminating chunk follows and the
    // connection is held, so the limit must trip while the chunk is still arriving.
    QTest::newRow("chunked") << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3e9\r\n" +
                                    QByteArray(1001, 'x') + "\r\n";
  }
  void answerLimitCheckedOnArrival() {
    QFETCH(QByteArray, answer);
    OverrideAnswerLimitForTesting(1000);
    // The second limit is 2000 ms here. Finishing sooner shows the failure came from the size
    // limit, not from waiting.
    OverrideTimeoutsForTesting(0, 2000);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(RunRaw(TOp::DoRequest, answer, TRawEnd::Hold),
             QStringLiteral("The answer is larger than 1000 bytes"));
    QVERIFY(timer.elapsed() < 2000);
  }

  // A line list costs far more than its text when lines are short: past a free count, an answer
  // may have one line per 8 characters.
  void answerLineBudget_data() {
    // For example, "1234567\n" repeated 100000 times is 800000 characters, exactly one line per 8,
    // and is allowed. "12345\n" gives one line per 6 and is refused. 65536 empty lines stay within
    // the free count.
    QTest::addColumn<int>("op");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("ok");
    for (const TOp op : {TOp::DoRequest, TOp::V2}) {
      const char* name = op == TOp::DoRequest ? "DoRequest" : "DoFileRequestV2";
      QTest::addRow("%s: empty lines up to the free count", name)
          << int(op) << QByteArray("\r\n") << 65536 << true;
      QTest::addRow("%s: lone line feeds", name) << int(op) << QByteArray("\n") << 100000 << false;
      QTest::addRow("%s: eight characters a line", name)
          << int(op) << QByteArray("1234567\n") << 100000 << true;
      QTest::addRow("%s: six characters a line", name) << int(op) << QByteArray("12345\n") << 300000 << false;
    }
  }
  // Comparing against the trimmed line shows that CR LF and lone LF both end a line and neither is
  // kept.
  void answerLineBudget() {
    QFETCH(int, op);
    QFETCH(QByteArray, line);
    QFETCH(int, count);
    QFETCH(bool, ok);
    service_.Answer(QStringLiteral("CMD"), line.repeated(count));
    TRequester req;
    QStringList lines;
    try {
      if (TOp(op) == TOp::DoRequest) {
        req.DoRequest(QStringLiteral("CMD"), Base(), {}, lines);
      } else {
        req.DoFileRequestV2(Base() + "CMD", QStringLiteral("no64decode"), {}, lines);
      }
      QVERIFY2(ok, "a list of too many lines was built");
      QCOMPARE(lines.size(), count);
      QCOMPARE(lines.last(), QString::fromLatin1(line.trimmed()));
    } catch (const ETransportError& e) {
      QVERIFY2(!ok, e.what());
      QVERIFY2(ExceptionText(e).startsWith(QStringLiteral("The answer has too many lines")), e.what());
      QVERIFY2(LastLogLine().endsWith(ExceptionText(e)), qPrintable(LastLogLine()));
    }
  }

  // onWait fires while the outer request waits out the 200 ms delay, and the inner request must be
  // refused with ERequestInProgress. The non-empty check means only the first wait tries, and the
  // count of one shows the inner request never reached the service.
  void secondRequestCannotStartInsideFirst() {
    TScriptedAnswer slow;
    slow.Body = "first";
    slow.DelayMs = 200;
    service_.Answer(QStringLiteral("CMD"), slow);
    QString inner;
    ui_.onWait = [&] {
      if (!inner.isEmpty()) return;
      try {
        QStringList lines;
        TRequester().DoRequest(QStringLiteral("CMD"), Base(), {}, lines);
        inner = QStringLiteral("started");
      } catch (const ERequestInProgress&) {
        inner = QStringLiteral("refused");
      }
    };
    TRequester req;
    QStringList lines;
    req.DoRequest(QStringLiteral("CMD"), Base(), {}, lines);
    QCOMPARE(inner, QStringLiteral("refused"));
    QCOMPARE(lines, QStringList{"first"});
    QCOMPARE(service_.Count(QStringLiteral("CMD")), 1);
    ui_.onWait = nullptr;
    QVERIFY(Run(TOp::DoRequest, Base(), {}));  // and the next one runs normally
  }

  // The body is 2 MiB of 'x' after "data=". The recorded size adds 7 bytes: 5 for "data=" and 2
  // for the CR LF ending the line, all ASCII, one byte each in UTF-8.
  void largeBodyIsSentWithoutStall() {
    service_.Answer(QStringLiteral("CMD"), QByteArray("ok"));
    const QString big(2 * 1024 * 1024, u'x');
    QVERIFY(Run(TOp::V4, Base(), {"data=" + big}));
    QCOMPARE(service_.Last(QStringLiteral("CMD")).Body.size(), big.size() + 7);
  }
};

QTEST_GUILESS_MAIN(TestRequester)
#include "test_requester.moc"
