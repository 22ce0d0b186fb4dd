/*
 * Runs one blocking HTTP POST at a time through libcurl's multi interface. PerformPost configures
 * an easy handle, attaches it to a shared multi handle and loops, performing, polling and checking
 * time-out and cancellation, until the transfer ends. The header, body, progress and connection
 * callbacks all write into one TTransferState on the caller's stack, while body bytes go straight
 * to the caller's sink. Guard objects undo the running flag, the UI scope and the handle on every
 * exit, a throw included.
 */
#include "service/http_transfer.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <limits>

#include "service/curl_library.h"
#include "service/endpoints.h"
#include "service/transport_error.h"

namespace tallimo {
namespace {

// May be null; then no start, wait or finish notices are sent.
TRequestUi* g_requestUi = nullptr;
bool g_requestRunning = false;
// Read by the wait loop after each poll; TRunningFlag clears it at both ends of a request, so a
// late cancel never reaches the next one.
bool g_cancelRequested = false;
int g_connectOverrideMs = 0;
int g_readOverrideMs = 0;
qint64 g_answerLimitOverride = 0;

// One multi handle for the whole run: it keeps the parsed certificate store between requests.
// Connections are never shared: every request forces a fresh one and forbids its reuse.
CURLM* SharedMulti() {
  static CURLM* multi = Curl().MultiInit();
  return multi;
}

const char* SystemCaPath() {
  const curl_version_info_data* info = Curl().VersionInfo(CURLVERSION_NOW);
  return info && info->capath ? info->capath : "/etc/ssl/certs";
}

// Reached by every callback through its user pointer. PerformPost declares it before the easy
// handle, so it is destroyed only after the handle has been detached.
struct TTransferState {
  const TBodySink* sink = nullptr;
  QByteArray statusLine;
  QByteArray contentType;
  long status = 0;
  qint64 maxBody = 0;          // 0: no limit
  qint64 declaredLength = -1;  // -1: none declared
  qint64 received = 0;         // body bytes of a successful answer
  QString failure;             // why a callback stopped the transfer
  QElapsedTimer lastActivity;
  curl_off_t lastUploaded = 0;
};

bool IsSuccess(long status) {
  return status >= 200 && status < 300;
}

// A Content-Length value: decimal digits only, fitting in 63 bits; -1 when it is not one.
qint64 ParseLength(QByteArrayView text) {
  text = text.trimmed();
  if (text.isEmpty()) return -1;
  qint64 value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return -1;
    const int digit = c - '0';
    // Checks before multiplying that value * 10 + digit cannot exceed the largest qint64, so a
    // 20-digit value returns -1 instead of wrapping.
    if (value > (std::numeric_limits<qint64>::max() - digit) / 10) return -1;
    value = value * 10 + digit;
  }
  return value;
}

QString TooLarge(qint64 limit) {
  return QStringLiteral("The answer is larger than %1 bytes").arg(limit);
}

// False when the header breaks the answer's framing or announces too much; `state.failure` says why.
bool ReadLengthHeader(TTransferState& state, const QByteArray& value) {
  const qint64 length = ParseLength(value);
  // A repeated Content-Length is accepted only with the same value; 10 followed by 12 fails the
  // answer.
  if (length < 0 || (state.declaredLength >= 0 && length != state.declaredLength)) {
    state.failure = QStringLiteral("Invalid Content-Length in the answer: %1")
                        .arg(QString::fromLatin1(value.trimmed().left(64)));
    return false;
  }
  state.declaredLength = length;
  // Checked only for a 2xx status, as OnBody drops error pages; an announced size over the limit
  // fails before any body byte arrives.
  if (state.maxBody > 0 && length > state.maxBody && IsSuccess(state.status)) {
    state.failure = TooLarge(state.maxBody);
    return false;
  }
  return true;
}

// Returning anything but n makes libcurl abort the transfer; PerformPost then reports
// state.failure instead of libcurl's own error.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* state = static_cast<TTransferState*>(user);
  const size_t n = size * count;
  state->lastActivity.restart();
  QByteArray line(data, static_cast<qsizetype>(n));
  line = line.trimmed();
  // Each status line starts a new answer's headers, so values from an earlier answer, such as an
  // interim 1xx one, are reset and only the last answer's remain.
  if (line.startsWith("HTTP/")) {
    state->statusLine = line;
    const QList<QByteArray> parts = line.split(' ');
    state->status = parts.size() > 1 ? parts[1].toLong() : 0;
    state->contentType.clear();
    state->declaredLength = -1;
    state->received = 0;
    return n;
  }
  // Names are matched in lower case but values are cut from the original line; 13 and 15 are the
  // lengths of "content-type:" and "content-length:".
  const QByteArray lower = line.toLower();
  if (lower.startsWith("content-type:")) {
    state->contentType = line.mid(13).trimmed();
  } else if (lower.startsWith("content-length:")) {
    if (!ReadLengthHeader(*state, line.mid(15))) return 0;
  }
  return n;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* state = static_cast<TTransferState*>(user);
  const size_t n = size * count;
  state->lastActivity.restart();
  if (!IsSuccess(state->status)) return n;  // an error page is read and dropped, never returned
  // Counts before calling the sink: with a 100-byte limit and chunks of 60 and 50 bytes, the total
  // 110 fails and the sink never sees the second chunk.
  state->received += qint64(n);
  if (state->maxBody > 0 && state->received > state->maxBody) {
    state->failure = TooLarge(state->maxBody);
    return 0;
  }
  if (!(*state->sink)(QByteArrayView(data, static_cast<qsizetype>(n)))) {
    state->failure = QStringLiteral("Could not store the answer");
    return 0;
  }
  return n;
}

// Only a change in the upload count counts: while a large body is sent nothing is received, so
// header and body callbacks do not restart the clock.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t ulnow) {
  auto* state = static_cast<TTransferState*>(user);
  if (ulnow != state->lastUploaded) {
    state->lastUploaded = ulnow;
    state->lastActivity.restart();
  }
  return 0;
}

// The connection is up: the read time-out counts from here.
int OnConnected(void* user, char*, char*, int, int) {
  static_cast<TTransferState*>(user)->lastActivity.restart();
  return CURL_PREREQFUNC_OK;
}

// Owns the easy handle and its header list. The destructor detaches the handle from the shared
// multi handle before freeing it, and frees the header list only after the handle that uses it is
// gone.
class TEasyHandle {
 public:
  TEasyHandle() : easy_(Curl().EasyInit()) {}
  ~TEasyHandle() {
    if (added_) Curl().MultiRemoveHandle(SharedMulti(), easy_);
    Curl().EasyCleanup(easy_);
    Curl().SlistFreeAll(headers_);
  }
  TEasyHandle(const TEasyHandle&) = delete;
  TEasyHandle& operator=(const TEasyHandle&) = delete;

  CURL* get() const { return easy_; }
  void AddHeader(const QByteArray& line) { headers_ = Curl().SlistAppend(headers_, line.constData()); }
  curl_slist* headers() const { return headers_; }
  void Attach() {
    Curl().MultiAddHandle(SharedMulti(), easy_);
    added_ = true;
  }

 private:
  CURL* easy_;
  curl_slist* headers_ = nullptr;
  bool added_ = false;
};

// Allows one PerformPost at a time: a second call throws ERequestInProgress before touching any
// state, and the destructor clears both flags on every exit.
class TRunningFlag {
 public:
  TRunningFlag() {
    if (g_requestRunning) throw ERequestInProgress();
    g_requestRunning = true;
    g_cancelRequested = false;
  }
  ~TRunningFlag() {
    g_requestRunning = false;
    g_cancelRequested = false;
  }
  TRunningFlag(const TRunningFlag&) = delete;
  TRunningFlag& operator=(const TRunningFlag&) = delete;
};

class TUiScope {
 public:
  explicit TUiScope(TCursorRule cursor) : cursor_(cursor) {
    if (g_requestUi) g_requestUi->RequestStarted(cursor_);
  }
  ~TUiScope() {
    if (g_requestUi) g_requestUi->RequestFinished(cursor_);
  }
  TUiScope(const TUiScope&) = delete;
  TUiScope& operator=(const TUiScope&) = delete;

 private:
  TCursorRule cursor_;
};

void ConfigureTls(CURL* easy, const QString& url) {
  if (!url.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive)) return;
  Curl().EasySetopt(easy, CURLOPT_SSLVERSION,
                    long(CURL_SSLVERSION_TLSv1_2) | long(CURL_SSLVERSION_MAX_TLSv1_2));
  // The server's certificate and name are always verified: the body carries the password hash.
  Curl().EasySetopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  Curl().EasySetopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  const QString caFile = ServiceHosts().CaFile;
  if (!caFile.isEmpty()) {
    // The extra authority in addition to the system's own ones.
    Curl().EasySetopt(easy, CURLOPT_CAINFO, QFileInfo(caFile).absoluteFilePath().toLocal8Bit().constData());
    Curl().EasySetopt(easy, CURLOPT_CAPATH, SystemCaPath());
  }
}

// The error buffer, zero-filled by PerformPost, holds libcurl's more detailed message when one was
// written; otherwise the generic text for the code is used.
QString FailureText(CURLcode code, const char* errorBuffer) {
  if (errorBuffer[0] != '\0') return QString::fromUtf8(errorBuffer).trimmed();
  return QString::fromUtf8(Curl().EasyStrerror(code));
}

}  // namespace

void SetRequestUi(TRequestUi* ui) {
  g_requestUi = ui;
}
TRequestUi* RequestUi() {
  return g_requestUi;
}

void CancelRunningRequest() {
  if (g_requestRunning) g_cancelRequested = true;
}

void OverrideTimeoutsForTesting(int connectMs, int readMs) {
  g_connectOverrideMs = connectMs;
  g_readOverrideMs = readMs;
}

void OverrideAnswerLimitForTesting(qint64 bytes) {
  g_answerLimitOverride = bytes;
}

THttpAnswer PerformPost(const THttpPost& post, const TBodySink& sink) {
  TRunningFlag running;
  TUiScope ui(post.Cursor);

  // A connect override applies even when the request has no connect time-out, but read and size
  // overrides only replace a limit the request already has: a read override of 50 with
  // ReadTimeoutMs 0 leaves readMs 0.
  const int connectMs = g_connectOverrideMs > 0 ? g_connectOverrideMs : post.ConnectTimeoutMs;
  const int readMs = g_readOverrideMs > 0 && post.ReadTimeoutMs > 0 ? g_readOverrideMs : post.ReadTimeoutMs;

  TTransferState state;
  state.sink = &sink;
  state.maxBody =
      g_answerLimitOverride > 0 && post.MaxAnswerBytes > 0 ? g_answerLimitOverride : post.MaxAnswerBytes;
  char errorBuffer[CURL_ERROR_SIZE] = {0};
  const QByteArray url = post.Url.toUtf8();

  TEasyHandle handle;
  CURL* easy = handle.get();
  Curl().EasySetopt(easy, CURLOPT_URL, url.constData());
  Curl().EasySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  Curl().EasySetopt(easy, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
  Curl().EasySetopt(easy, CURLOPT_POST, 1L);
  // libcurl reads the body from post.Body during the transfer rather than copying it now; post is
  // held by the caller for the whole call.
  Curl().EasySetopt(easy, CURLOPT_POSTFIELDS, post.Body.constData());
  Curl().EasySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(post.Body.size()));
  Curl().EasySetopt(easy, CURLOPT_FRESH_CONNECT, 1L);
  Curl().EasySetopt(easy, CURLOPT_FORBID_REUSE, 1L);
  Curl().EasySetopt(easy, CURLOPT_NOSIGNAL, 1L);
  Curl().EasySetopt(easy, CURLOPT_PROXY, "");  // no proxy from the environment
  Curl().EasySetopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
  if (connectMs > 0) Curl().EasySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(connectMs));
  ConfigureTls(easy, post.Url);

  for (const auto& [name, value] : post.Headers) handle.AddHeader(name + ": " + value);
  handle.AddHeader("Expect:");  // no 100-continue round trip before large bodies
  Curl().EasySetopt(easy, CURLOPT_HTTPHEADER, handle.headers());

  Curl().EasySetopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
  Curl().EasySetopt(easy, CURLOPT_HEADERDATA, &state);
  Curl().EasySetopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
  Curl().EasySetopt(easy, CURLOPT_WRITEDATA, &state);
  Curl().EasySetopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
  Curl().EasySetopt(easy, CURLOPT_XFERINFODATA, &state);
  Curl().EasySetopt(easy, CURLOPT_NOPROGRESS, 0L);
  Curl().EasySetopt(easy, CURLOPT_PREREQFUNCTION, OnConnected);
  Curl().EasySetopt(easy, CURLOPT_PREREQDATA, &state);

  QElapsedTimer elapsed;
  elapsed.start();
  state.lastActivity.start();
  handle.Attach();

  CURLM* multi = SharedMulti();
  CURLcode result = CURLE_OK;
  bool done = false;
  // Each pass runs libcurl, collects this handle's finished message, checks the read time-out,
  // waits at most 20 ms for socket activity, reports to the UI and checks for cancellation.
  while (!done) {
    int running_handles = 0;
    Curl().MultiPerform(multi, &running_handles);
    int queued = 0;
    while (CURLMsg* msg = Curl().MultiInfoRead(multi, &queued)) {
      if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) {
        result = msg->data.result;
        done = true;
      }
    }
    if (done) break;
    if (readMs > 0 && state.lastActivity.elapsed() > readMs) {
      throw ETransportError(QStringLiteral("Read timed out: no data from the server for %1 ms").arg(readMs));
    }
    Curl().MultiPoll(multi, nullptr, 0, 20, nullptr);
    if (g_requestUi) g_requestUi->RequestWaiting(elapsed.elapsed());
    if (g_cancelRequested) throw ERequestCancelled();
  }

  // A callback failure is checked first: the abort it caused also sets result, and its own text
  // says more than libcurl's write error.
  if (!state.failure.isEmpty()) throw ETransportError(state.failure);
  if (result != CURLE_OK) throw ETransportError(FailureText(result, errorBuffer));
  if (!IsSuccess(state.status)) {
    throw ETransportError(state.statusLine.isEmpty() ? QStringLiteral("No HTTP status in the answer")
                                                     : QString::fromLatin1(state.statusLine));
  }
  return THttpAnswer{int(state.status), state.contentType};
}

}  // namespace tallimo
