#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tallimo {

enum class TTextEncoding { Utf8, Windows1252 };

// An answer held in memory (every operation's but DoFileRequest's, which streams to its file) fails
// as a transport failure once it passes this many bytes, checked as it arrives: 256 MB, ten times
// the largest alert packets.
inline constexpr qint64 kMaxAnswerBytes = 256LL * 1024 * 1024;

// An answer read as lines that has more lines than BoundedLines (text_lines.h) allows fails as a
// transport failure.

// Posts one command to the service and hands back its answer. Every operation is one HTTPS
// (or HTTP) POST on a fresh connection; the envelope of each (body form, headers, time-outs,
// answer handling, logging) is fixed in requester.cpp. Transport failures are written to the
// local log and thrown as ETransportError (all operations but DoFileRequestV20).
class TRequester {
 public:
  // Sign-in: "CP" on the directory endpoint. Answer bytes are appended to `SS`.
  bool LoginRequest(const QStringList& Params, QByteArray& SS);

  // Text command: answer decoded as UTF-8, its lines replace `Resp`. Returns 0 or throws.
  int DoRequest(const QString& Aproc, const QString& aAddr, const QStringList& AParams, QStringList& Resp);

  // Download into the file `adest`, written as it arrives; no file is left behind on failure.
  bool DoFileRequest(const QString& Aproc, const QString& aAddr, const QString& adest,
                     const QStringList& AParams);

  // Form post; the single-byte answer's lines replace `SL` (Base64-decoded first unless `opt` is
  // "no64decode").
  bool DoFileRequestV2(const QString& path, const QString& opt, const QStringList& params, QStringList& SL);

  // Raw single-byte body; answer bytes appended to `SS`.
  bool DoFileRequestV3(const QString& path, const QStringList& params, QByteArray& SS);

  // Raw UTF-8 body; answer bytes appended to `SS`.
  bool DoFileRequestV4(const QString& path, const QStringList& params, QByteArray& SS);

  // UTF-8 body declared as JSON; the answer, decoded by its declared charset, is appended to `SS`
  // in `ssEncoding`. Never throws and logs nothing: false on any failure.
  bool DoFileRequestV20(const QString& path, const QStringList& params, QByteArray& SS,
                        TTextEncoding ssEncoding = TTextEncoding::Utf8);
};

}  // namespace tallimo
