// The local log: line format, folders, permissions and the cut of an over-grown file.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include "service/clock.h"
#include "service/local_log.h"

using namespace tallimo;

namespace {

// Checks the local log writer against the real per-user data folder. A fixed clock set for the
// whole run gives every line a known time stamp, and init() deletes the folder before each test.
// The tests then call WriteLog, AppDataFolder, MakeFolders and CutLogFile and read KX.LOG back as
// raw bytes. The cases cover the one-line format and its one-byte-per-character text, the turning
// of control characters into blanks, owner-only rights on folder and file, KX.LOG being a link or
// pipe, and where an over-grown log is cut. ReadAll returns an empty array when the file cannot be
// opened, so a missing log reads as empty rather than failing.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A log of `lines` lines of 100 bytes each (98 characters and CR LF), then `tail`.
void WriteBigLog(const QString& path, qint64 lines, const QByteArray& tail) {
  QFile f(path);
  // A failed QVERIFY here returns from this helper only, but QTest still records the failure
  // against the running test.
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QByteArray block;
  // The 10000-line block is built once, with letters cycling a to z so that neighbouring lines
  // differ. Each pass writes a prefix of it, so for lines = 25001 the passes write 10000, 10000
  // and 5001 lines, and the file holds exactly lines * 100 bytes before the tail.
  for (int i = 0; i < 10000; ++i) block += QByteArray(98, char('a' + i % 26)) + "\r\n";
  for (qint64 written = 0; written < lines; written += 10000) {
    const qint64 n = std::min<qint64>(10000, lines - written);
    f.write(block.constData(), n * 100);
  }
  f.write(tail);
}

// Masking a file's permissions with every group and other bit and getting an empty set shows that
// only the owner holds any right.
constexpr auto kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                         QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

}  // namespace

class TestLocalLog : public QObject {
  Q_OBJECT
 private:
  // WriteLog stamps its lines from this clock. The line pattern below expects 14:07:09 and allows
  // a colon or a dot as the separator.
  TFixedClock clock_{QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9))};
  QString folder_;

 private Q_SLOTS:
  void initTestCase() {
    // Installed for the whole run and removed in cleanupTestCase.
    SetClock(&clock_);
    // The trailing slash matters: appDataFolderEndsWithSlash compares AppDataFolder's result with
    // this string exactly.
    folder_ = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Vendrel/Tallimo/";
  }
  void cleanupTestCase() { SetClock(nullptr); }
  // Each test starts with no folder at all, so the first WriteLog has to create the whole path.
  void init() { QDir(folder_).removeRecursively(); }

  void writeLogCreatesFoldersAndWritesOneLine() {
    // The two non-ASCII characters become one byte each on disk. Read back as Latin-1 they are two
    // characters, which the '..' in the pattern matches.
    WriteLog(QStringLiteral("HTTP failed: Connection refused ä€"));
    const QByteArray content = ReadAll(folder_ + "KX.LOG");
    static const QRegularExpression line(
        QStringLiteral("^\\S.* 14[:.]07[:.]09 : HTTP failed: Connection refused ..\r\n$"));
    QVERIFY2(line.match(QString::fromLatin1(content)).hasMatch(), content.constData());
    QVERIFY(content.endsWith("refused \xE4\x80\r\n"));  // single-byte code page on disk

    WriteLog(QStringLiteral("second"));
    // The second call appends rather than rewrites, so the file has two CR LF line ends.
    QCOMPARE(ReadAll(folder_ + "KX.LOG").count("\r\n"), 2);
  }

  // Whatever the text holds, it is one line: each control character and line or paragraph
  // separator becomes one blank.
  void writeLogWritesOneLine_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("written");
    // The bare CR must not start a line of its own, or the text after it would look like a
    // separate entry with its own stamp.
    QTest::newRow("bare CR") << QStringLiteral("500 Oops\r12.12.2026 10:00:00 : forged")
                             << QByteArray("500 Oops 12.12.2026 10:00:00 : forged");
    // CR and LF each become one blank, so the CR LF pair gives two blanks.
    QTest::newRow("CR LF and LF") << QStringLiteral("a\r\nb\nc") << QByteArray("a  b c");
    // 0x01, tab, 0x1F, DEL and ESC each become a blank, giving a, two blanks, b, three blanks. The
    // printable '[2Jc' after ESC stays as it is.
    QTest::newRow("C0, tab and DEL") << QStringLiteral("a\x01\tb\x1f\x7f\x1b[2Jc")
                                     << QByteArray("a  b   [2Jc");
    // The C1 characters U+0085, U+009B and U+0080 each become one blank, including the one at the
    // end.
    QTest::newRow("C1") << QStringLiteral("a\u0085b\u009Bc\u0080") << QByteArray("a b c ");
    QTest::newRow("line and paragraph separators")
        << QStringLiteral("a\u2028b\u2029c") << QByteArray("a b c");
    QTest::newRow("printable kept") << QStringLiteral("ä € x") << QByteArray("\xE4 \x80 x");
  }
  void writeLogWritesOneLine() {
    QFETCH(QString, text);
    QFETCH(QByteArray, written);
    WriteLog(text);
    const QByteArray content = ReadAll(folder_ + "KX.LOG");
    // Only the text after ' : ' is checked, because the date before it depends on the date format.
    QVERIFY2(content.endsWith(" : " + written + "\r\n"), content.constData());
    // chopped(2) drops the final CR LF. No byte below 0x20 and no DEL may remain inside the line.
    // The uchar cast keeps bytes from 0x80 up, which are negative as char, from counting as
    // control bytes.
    const QByteArray line = content.chopped(2);
    QVERIFY2(std::none_of(line.begin(), line.end(), [](char c) { return uchar(c) < 0x20 || c == 0x7F; }),
             content.constData());
  }

  void folderAndFileAreForTheUserOnly() {
    WriteLog(QStringLiteral("x"));
    QCOMPARE(QFile::permissions(folder_ + "KX.LOG") & kOthers, QFileDevice::Permissions());
    // cleanPath drops the trailing slash, so the permissions are those of the folder itself.
    QCOMPARE(QFile::permissions(QDir::cleanPath(folder_)) & kOthers, QFileDevice::Permissions());
  }

  // Rights loosened before the console ran are taken back when it opens the folder and the log.
  void looseFolderAndLogAreTightened() {
    // In Qt's permission flags 0x7777 sets read, write and execute for owner, user, group and
    // other.
    const auto loose = QFileDevice::Permissions(0x7777);
    const QString folder = QDir::cleanPath(folder_);
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::setPermissions(folder, loose));
    QString path;
    // AppDataFolder on its own must tighten a folder that already exists, without any log being
    // written.
    AppDataFolder(path);
    QCOMPARE(QFile::permissions(folder) & kOthers, QFileDevice::Permissions());

    // Loosened again so that the checks below show WriteLog itself tightens the folder, not the
    // earlier AppDataFolder call.
    QVERIFY(QFile::setPermissions(folder, loose));
    QFile log(folder_ + "KX.LOG");
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.close();
    // 0x6666 gives read and write to owner, user, group and other, without execute.
    QVERIFY(log.setPermissions(QFileDevice::Permissions(0x6666)));
    WriteLog(QStringLiteral("x"));
    QCOMPARE(QFile::permissions(folder) & kOthers, QFileDevice::Permissions());
    QCOMPARE(QFile::permissions(folder_ + "KX.LOG") & kOthers, QFileDevice::Permissions());
    // After the rights are tightened the existing log is still appended to, not replaced.
    QVERIFY(ReadAll(folder_ + "KX.LOG").endsWith(" : x\r\n"));
  }

  // A KX.LOG that is not a plain file of the log's own is never written through, nor cut: the
  // file it leads to stays as it was and nothing is logged.
  void logIsNeverWrittenThroughAnotherName_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("symbolic link") << "symlink";
    QTest::newRow("symbolic link to a file past the cut") << "symlink-big";
    QTest::newRow("dangling symbolic link") << "dangling";
    QTest::newRow("hard link") << "hardlink";
    QTest::newRow("named pipe") << "fifo";
  }
  void logIsNeverWrittenThroughAnotherName() {
    QFETCH(QString, kind);
    // The folder must exist before a link or pipe can be placed in it as KX.LOG.
    QVERIFY(MakeFolders(folder_));
    const QString log = folder_ + "KX.LOG";
    // The victim sits beside the log folder. cleanPath resolves '..' so the link targets a plain
    // path.
    const QString victim = QDir::cleanPath(folder_ + "../victim");
    // Removes a victim left by an earlier row.
    QFile::remove(victim);
    // The dangling row links to this path while it is absent. The fifo row needs no victim.
    if (kind != "dangling" && kind != "fifo") {
      QFile f(victim);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("someone else's\n");
      // Grown past kLogCutThreshold, so a cut that followed the link would shrink it.
      if (kind == "symlink-big") QVERIFY(f.resize(kLogCutThreshold + 1));
    }
    const QByteArray before = ReadAll(victim);
    const QByteArray logName = QFile::encodeName(log), victimName = QFile::encodeName(victim);
    if (kind == "hardlink") {
      // With a hard link, KX.LOG and the victim are the same file under two names.
      QCOMPARE(::link(victimName.constData(), logName.constData()), 0);
    } else if (kind == "fifo") {
      // A write-only open of a FIFO blocks until a reader opens it, so this test hangs if WriteLog
      // opens the pipe that way.
      QCOMPARE(::mkfifo(logName.constData(), 0600), 0);
    } else {
      QCOMPARE(::symlink(victimName.constData(), logName.constData()), 0);
    }

    WriteLog(QStringLiteral("x"));
    // Both the append and a direct cut are tried on the same name, and the cut must report false.
    QVERIFY(!CutLogFile(log));

    // For the dangling and fifo rows, no file may have been created at the victim's path through
    // the log name.
    QCOMPARE(QFileInfo::exists(victim), kind != "dangling" && kind != "fifo");
    // Byte-for-byte equal, so for the symlink-big row the victim's size was not cut either.
    QCOMPARE(ReadAll(victim), before);
    // The symbolic link is left in place, not replaced by a new file. The hard link and the pipe
    // are never symbolic links.
    QCOMPARE(QFileInfo(log).isSymLink(), kind.contains("symlink") || kind == "dangling");
  }

  void appDataFolderEndsWithSlash() {
    QString path;
    AppDataFolder(path);
    QCOMPARE(path, folder_);
    QVERIFY(QDir(path).exists());
  }

  void makeFoldersCreatesParents() {
    const QString deep = folder_ + "Invoices/2026/03";
    QVERIFY(MakeFolders(deep));
    QVERIFY(QDir(deep).exists());
    QVERIFY(MakeFolders(deep));  // already there
    // An empty path is refused rather than taken as the current folder.
    QVERIFY(!MakeFolders(QString()));
  }

  void makeFoldersFailsUnderAFile() {
    QVERIFY(MakeFolders(folder_));
    QFile blocker(folder_ + "file");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A regular file in the path cannot be turned into a folder, so MakeFolders reports failure.
    QVERIFY(!MakeFolders(folder_ + "file/sub"));
  }

  void logExactlyAtThresholdIsNotCut() {
    QVERIFY(MakeFolders(folder_));
    WriteBigLog(folder_ + "KX.LOG", kLogCutThreshold / 100, QByteArray());
    // This only holds if kLogCutThreshold is a multiple of 100, since the helper writes whole
    // 100-byte lines.
    QCOMPARE(QFile(folder_ + "KX.LOG").size(), kLogCutThreshold);
    WriteLog(QStringLiteral("appended"));
    // A log of exactly the threshold is appended to, not cut: only a larger file is cut.
    QVERIFY(QFile(folder_ + "KX.LOG").size() > kLogCutThreshold);
  }

  void logOneByteOverIsCutToNewestLines() {
    QVERIFY(MakeFolders(folder_));
    // The last line has no line break: it is kept and gets one.
    WriteBigLog(folder_ + "KX.LOG", kLogCutThreshold / 100, QByteArray("y"));
    QCOMPARE(QFile(folder_ + "KX.LOG").size(), kLogCutThreshold + 1);
    WriteLog(QStringLiteral("after cut"));

    const QByteArray content = ReadAll(folder_ + "KX.LOG");
    // The kept 'y' line has had CR LF added, and the new entry starts right after it. If 'y\r\n'
    // is missing, lastIndexOf gives -1 and appended becomes 2.
    const qsizetype appended = content.lastIndexOf("y\r\n") + 3;
    // Above 3 means the 'y' line was found and older lines were kept in front of it.
    QVERIFY(appended > 3);
    QVERIFY(content.mid(appended).endsWith(" : after cut\r\n"));
    // What was kept is the longest run of whole newest lines shorter than the limit.
    QVERIFY(appended < kLogKeepBelow);
    // One more 100-byte line would reach kLogKeepBelow, so no whole line that would still fit was
    // dropped.
    QVERIFY(appended + 100 >= kLogKeepBelow);
    // The kept part starts on a line boundary: its first 100 bytes are one whole line ending in CR
    // LF.
    QCOMPARE(content.mid(0, 100), QByteArray(content.mid(0, 98)) + "\r\n");
    // Minus one for the new entry. For example, appended = 503 means 5 whole old lines plus the
    // 'y' line, 6 line ends, so 7 in the file.
    QCOMPARE(content.count("\r\n") - 1, (appended - 3) / 100 + 1);
  }

  void cutHandlesLoneLineFeedsAsLineBreaks() {
    // CutLogFile takes any path, so this case works in the temporary folder.
    const QString path = QDir::temp().filePath(QStringLiteral("tallimo-lf.log"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const QByteArray line = QByteArray(99, 'x') + "\n";  // 100 bytes, 101 when rewritten with CR LF
    // Writes 1000 lines (100000 bytes) per pass until more than kLogCutThreshold bytes are
    // written. For a threshold of 250000 that is three passes, 300000 bytes.
    for (qint64 written = 0; written <= kLogCutThreshold; written += line.size() * 1000)
      f.write(line.repeated(1000));
    f.close();
    QVERIFY(CutLogFile(path));
    const QByteArray content = ReadAll(path);
    QVERIFY(content.size() < kLogKeepBelow);
    QVERIFY(content.size() + 101 >= kLogKeepBelow);
    // Each kept line is rewritten to 101 bytes with CR LF, so the size is a whole number of lines
    // within one line of the limit.
    QCOMPARE(content.size() % 101, 0);
    // No line feed without a CR before it is left between two kept lines.
    QVERIFY(!content.contains("x\nx"));
    QFile::remove(path);
  }
};

QTEST_GUILESS_MAIN(TestLocalLog)
#include "test_local_log.moc"
