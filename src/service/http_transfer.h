#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "service/request_ui.h"

namespace tallimo {

struct THttpPost {
  QString Url;
  QByteArray Body;
  std::vector<std::pair<QByteArray, QByteArray>> Headers;  // name, value; sent in this order
  int ConnectTimeoutMs = 0;                                // 0: the client's default
  int ReadTimeoutMs = 0;                                   // no byte for this long fails; 0: none
  qint64 MaxAnswerBytes = 0;  // a successful answer's body beyond this fails as it arrives; 0: none
  TCursorRule Cursor = TCursorRule::RestoreSaved;
};

struct THttpAnswer {
  int Status = 0;
  QByteArray ContentType;
};

// Receives the answer body as it arrives (only for a successful status). Returning false aborts.
using TBodySink = std::function<bool(QByteArrayView)>;

// One HTTP/1.1 POST on a fresh connection that is closed afterwards. Blocks the caller; the
// installed TRequestUi is called while waiting. Throws ETransportError on any failure, including
// an HTTP status outside 2xx (message: the status line) and a Content-Length that is not a plain
// number or differs from the body, and ERequestInProgress when called while another request is
// running.
THttpAnswer PerformPost(const THttpPost& post, const TBodySink& sink);

// Cancels the request that is waiting for its answer: it fails with ERequestCancelled as soon as
// its wait looks again (within a few tens of milliseconds). Nothing when no request runs.
void CancelRunningRequest();

// Tests shorten the time-outs of every request (milliseconds); a 0 keeps that time-out as it is.
void OverrideTimeoutsForTesting(int connectMs, int readMs);

// Tests lower the answer limit of every request that has one; a 0 keeps it as it is.
void OverrideAnswerLimitForTesting(qint64 bytes);

}  // namespace tallimo
