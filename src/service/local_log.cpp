#include "service/local_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStandardPaths>

#include "service/clock.h"
#include "service/code_page.h"

namespace tallimo {
namespace {

constexpr auto kUserOnlyFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr auto kUserOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QString DataHome() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString AppFolderPath() {
  return DataHome() + QStringLiteral("/Vendrel/Tallimo/");
}

// The user's long time format without a time-zone part, which the log has no use for.
QString LongTimeFormat() {
  QString format = QLocale::system().timeFormat(QLocale::LongFormat);
  format.remove(QLatin1Char('t'));
  return format.trimmed();
}

QString Timestamp() {
  const QDateTime now = Now();
  const QLocale locale = QLocale::system();
  return locale.toString(now.date(), QLocale::ShortFormat) + u' ' +
         locale.toString(now.time(), LongTimeFormat());
}

// A service's text could otherwise start a forged entry of its own or steer a terminal.
QString OneLine(const QString& text) {
  QString line = text;
  for (QChar& c : line) {
    const char16_t u = c.unicode();
    if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029) c = u' ';
  }
  return line;
}

// Takes the group's and others' rights off a folder of the user's own; another's is left alone.
void TightenFolder(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st;
  if (fstat(fd, &st) == 0 && st.st_uid == geteuid() && (st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    fchmod(fd, st.st_mode & S_IRWXU);
  }
  ::close(fd);
}

// Opens the log without following a link and without waiting on a pipe; -1 unless it is a plain
// file of the user's own with no other name, which another user could have planted or could read.
int OpenLogFile(const QString& path, int flags) {
  const int fd = ::open(QFile::encodeName(path).constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                        S_IRUSR | S_IWUSR);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid() || st.st_nlink != 1) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

bool MakeFolders(const QString& path) {
  if (path.isEmpty()) return false;
  const QString clean = QDir::cleanPath(QDir(path).absolutePath());
  if (QFileInfo(clean).isDir()) return true;
  // Walk down from the deepest existing parent and create the rest, each for the user only.
  QStringList missing;
  QString existing = clean;
  while (!QFileInfo(existing).exists()) {
    missing.prepend(QFileInfo(existing).fileName());
    const QString parent = QFileInfo(existing).path();
    if (parent == existing) return false;
    existing = parent;
  }
  if (!QFileInfo(existing).isDir()) return false;
  QDir dir(existing);
  for (const QString& name : std::as_const(missing)) {
    if (!dir.mkdir(name, kUserOnlyFolder) && !dir.exists(name)) return false;
    if (!dir.cd(name)) return false;
  }
  return QFileInfo(clean).isDir();
}

void AppDataFolder(QString& path) {
  const QString folder = AppFolderPath();
  path = MakeFolders(folder) ? folder : QString();
  if (!path.isEmpty()) TightenFolder(folder);
}

QString LogFilePath() {
  return AppFolderPath() + QStringLiteral("KX.LOG");
}

bool CutLogFile(const QString& path) {
  const int fd = OpenLogFile(path, O_RDONLY);
  if (fd < 0) return false;
  QFile file;
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return false;
  }
  const qint64 size = file.size();
  if (size <= kLogCutThreshold) return false;

  // Every kept line, rewritten with CR LF, is at least as long as it was in the file, so the
  // kept lines all lie within the last kLogKeepBelow bytes. One byte before that tells whether
  // the chunk starts at a line boundary.
  const qint64 chunkStart = std::max<qint64>(0, size - kLogKeepBelow - 1);
  const qint64 readFrom = std::max<qint64>(0, chunkStart - 1);
  file.seek(readFrom);
  const QByteArray raw = file.readAll();
  file.close();

  qsizetype pos = chunkStart - readFrom;  // index of the chunk's first byte in `raw`
  bool firstLineComplete = chunkStart == 0;
  if (!firstLineComplete) {
    const char before = raw[pos - 1];
    if (before == '\n') {
      firstLineComplete = true;
    } else if (before == '\r') {
      firstLineComplete = true;
      if (pos < raw.size() && raw[pos] == '\n') ++pos;  // the LF of a CR LF pair
    }
  }

  // Line spans [begin, end) in `raw`, in file order.
  std::vector<std::pair<qsizetype, qsizetype>> lines;
  qsizetype begin = pos;
  for (qsizetype i = pos; i < raw.size(); ++i) {
    const char c = raw[i];
    if (c != '\r' && c != '\n') continue;
    lines.emplace_back(begin, i);
    if (c == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
    begin = i + 1;
  }
  if (begin < raw.size()) lines.emplace_back(begin, raw.size());

  // Dropping lines from the top until the rest is short enough keeps exactly the longest tail
  // of lines that is short enough.
  std::size_t first = lines.size();
  qint64 kept = 0;
  while (first > 0) {
    const auto& [b, e] = lines[first - 1];
    if (first == 1 && !firstLineComplete) break;
    if (kept + (e - b) + 2 >= kLogKeepBelow) break;
    kept += (e - b) + 2;
    --first;
  }

  QByteArray rest;
  rest.reserve(kept);
  for (std::size_t i = first; i < lines.size(); ++i) {
    rest.append(raw.constData() + lines[i].first, lines[i].second - lines[i].first);
    rest.append("\r\n", 2);
  }
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly)) return false;
  out.write(rest);
  if (!out.commit()) return false;
  QFile::setPermissions(path, kUserOnlyFile);
  return true;
}

void WriteLog(const QString& text) {
  if (!MakeFolders(AppFolderPath())) return;
  TightenFolder(AppFolderPath());
  const QString path = LogFilePath();
  CutLogFile(path);
  const int fd = OpenLogFile(path, O_WRONLY | O_APPEND | O_CREAT);
  if (fd < 0) return;
  struct stat st;
  if (fstat(fd, &st) == 0 && (st.st_mode & (S_IRWXG | S_IRWXO)) != 0) fchmod(fd, st.st_mode & S_IRWXU);
  QFile file;
  if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return;
  }
  file.write(ToWindows1252(Timestamp() + QStringLiteral(" : ") + OneLine(text) + QStringLiteral("\r\n")));
}

}  // namespace tallimo
