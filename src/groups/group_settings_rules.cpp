/*
 * Implements the settings editor's rules that need no widget: checking a typed time, clamping and
 * stepping the number edits, choosing the usable general delete-rule edits, unticking nested
 * paths, and checking a typed path or file type before it is added. Each function works on plain
 * text or rows and returns a text, a flag or an outcome record. The path check returns at the
 * first test that fails, so only the earliest problem is reported. Paths and types that are
 * already listed are found ignoring case.
 */
#include "groups/group_settings_rules.h"

#include <QRegularExpression>

#include "groups/group_settings_sections.h"

namespace tallimo {
namespace {

// A path holding one of these macros needs no drive letter.
const QString kMacros[3] = {QStringLiteral("%USERPROFILE%"), QStringLiteral("%USER%"),
                            QStringLiteral("%USERDOCUMENTS%")};

bool HasMacro(const QString& path) {
  const QString upper = path.toUpper();
  for (const QString& m : kMacros) {
    if (upper.contains(m)) return true;
  }
  return false;
}

// Rewrites each macro, typed in any case, to its upper-case spelling: "%User%\Docs" becomes
// "%USER%\Docs". The exact-case tests in CheckPathAddition rely on this.
QString UpperCaseMacros(QString text) {
  for (const QString& m : kMacros) {
    text.replace(QRegularExpression(QRegularExpression::escape(m), QRegularExpression::CaseInsensitiveOption),
                 m);
  }
  return text;
}

// The drive part of a path as the system names it: "C:" or a share "\\server\share".
QString DrivePart(const QString& path) {
  if (path.size() >= 2 && path.at(1) == u':') return path.left(2);
  // A share runs to the backslash after its name: "\\srv\data\x" gives "\\srv\data". Without such
  // a backslash, the whole text is the drive.
  if (path.startsWith(QStringLiteral("\\\\"))) {
    const qsizetype server = path.indexOf(u'\\', 2);
    if (server < 0) return path;
    const qsizetype share = path.indexOf(u'\\', server + 1);
    return share < 0 ? path : path.left(share);
  }
  return {};
}

// Matches the whole text, ignoring case: "c:\temp" matches "C:\TEMP" but not "C:\TEMP\".
bool ContainsCaption(const QStringList& captions, const QString& path) {
  const QString upper = path.toUpper();
  for (const QString& c : captions) {
    if (c.toUpper() == upper) return true;
  }
  return false;
}

// Normalizes the text first: " PDF " becomes ".pdf". A blank edit gives Empty with no type.
TTypeAddition CheckTypeAddition(const QString& editText, const QList<TCheckedRow>& rows, bool refuseFixed) {
  TTypeAddition a;
  QString type = editText.trimmed().toLower();
  if (type.isEmpty()) return a;
  if (!type.startsWith(u'.')) type.prepend(u'.');
  a.Type = type;
  if (refuseFixed && FixedFileTypesText().contains(type)) {
    a.Outcome = TTypeOutcome::Fixed;
    return a;
  }
  for (const TCheckedRow& row : rows) {
    if (row.Caption.compare(type, Qt::CaseInsensitive) == 0) {
      a.Outcome = TTypeOutcome::AlreadyListed;
      return a;
    }
  }
  a.Outcome = TTypeOutcome::Added;
  return a;
}

}  // namespace

// Example "08.30": the first two characters read as 8, the two after the third as 30, and there is
// one inner dot, so the time is valid. "8.30" fails because "8." is not an integer.
bool IsValidTime(const QString& text) {
  if (text.contains(u'_')) return false;
  if (text.isEmpty() || text.at(0) == u' ') return false;
  int hours = 0, minutes = 0;
  if (!ReadInteger(text.left(2), hours) || hours < 0 || hours > 23) return false;
  if (!ReadInteger(text.mid(3, 2), minutes) || minutes < 0 || minutes > 59) return false;
  const qsizetype point = text.indexOf(u'.');
  return point >= 1 && point < text.size() - 1 && text.count(u'.') == 1;
}

QString ClampFileSize(const QString& text) {
  int value = 0;
  if (!ReadInteger(text, value)) return QStringLiteral("100");
  if (value > 9999) return QStringLiteral("9999");
  if (value < 0) return QStringLiteral("0");
  return text;
}

// Unlike ClampFileSize, a non-blank text that is not an integer comes back unchanged.
QString ClampRemoveDays(const QString& text) {
  if (text.trimmed().isEmpty()) return QStringLiteral("30");
  int value = 0;
  if (!ReadInteger(text, value)) return text;
  if (value > 1000) return QStringLiteral("1000");
  if (value <= 0) return QStringLiteral("1");
  return text;
}

// The number is written out again, so "05" steps to "6".
QString SpinUp(const QString& text, int highest) {
  int value = 0;
  if (!ReadInteger(text, value) || value >= highest) return text;
  return QString::number(value + 1);
}

QString SpinDown(const QString& text) {
  int value = 0;
  if (!ReadInteger(text, value) || value <= 1) return text;
  return QString::number(value - 1);
}

TDeleteRuleControls DeleteRuleControls(TAutoDelete mode) {
  switch (mode) {
    case TAutoDelete::Files:
      return {true, false, false};
    case TAutoDelete::Versions:
      return {false, true, true};
    case TAutoDelete::Disabled:
      break;
  }
  return {};
}

// Each unticked row unticks every later row that contains its text, compared case-sensitively.
// Rows unticked here are reached later as unticked rows, so the rule cascades down the list.
// Earlier rows are never changed.
void ApplyNestedPathRule(QList<TCheckedRow>& rows) {
  for (qsizetype i = 0; i < rows.size(); ++i) {
    if (rows[i].Checked) continue;
    for (qsizetype j = i + 1; j < rows.size(); ++j) {
      if (rows[j].Caption.contains(rows[i].Caption)) rows[j].Checked = false;
    }
  }
}

QString InvalidPathMessage(TPathList list) {
  return list == TPathList::BackupPaths ? QStringLiteral("Polku virheellinen!")
                                        : QStringLiteral("Polku on virheellinen!");
}

QString PathNoticeText() {
  return QStringLiteral(
             "Huomaathan, että lisäämällä polun varmistukseeen tulee polun lopussa olla \\ -merkki ") +
         QChar(13) + QStringLiteral(" muutoin kyseessä on tiedosto.");
}

TPathAddition CheckPathAddition(TPathList list, const QString& editText, const QStringList& target,
                                const QStringList& other, bool firstTimeNotice) {
  TPathAddition a;
  a.EditText = UpperCaseMacros(editText);
  const QString& text = a.EditText;

  const QString rawDrive = DrivePart(text);
  const QString drive = rawDrive.toUpper().trimmed();
  // With no backslash, slash is -1: the directory is empty and the whole text is the file name.
  const qsizetype slash = text.lastIndexOf(u'\\');
  QString directory = text.left(slash + 1).trimmed();
  const QString fileName = text.mid(slash + 1).trimmed();
  const qsizetype dot = fileName.lastIndexOf(u'.');
  const QString extension = dot < 0 ? QString() : fileName.mid(dot).trimmed();
  if (!rawDrive.isEmpty() && directory.startsWith(rawDrive, Qt::CaseInsensitive))
    directory.replace(0, rawDrive.size(), rawDrive.toUpper());
  QString path = directory + fileName;

  static const QString kRefused = QStringLiteral("/*?%|<>\"");
  bool invalid = false;
  // A macro lifts the refused-character test, because every macro holds '%'.
  for (const QChar c : kRefused) invalid = invalid || path.contains(c);
  invalid = invalid && !HasMacro(path);
  // The list of default paths marks an unticked path with "?" and separates paths with "|":
  // a path holding either would come back as another path.
  if (list == TPathList::BackupPaths && (path.contains(u'?') || path.contains(u'|'))) invalid = true;

  const QString user = QStringLiteral("%USER%");
  const QString documents = QStringLiteral("%USERDOCUMENTS%");
  // Each of these macros must be followed by a backslash: "%USER%Docs" becomes "%USER%\Docs".
  if ((path.contains(user) && !path.contains(user + u'\\')) ||
      (path.contains(documents) && !path.contains(documents + u'\\'))) {
    path.replace(user, user + u'\\');
    path.replace(documents, documents + u'\\');
  }
  // Two backslashes in a row anywhere make the path Invalid, including at the start of a share
  // name.
  if (invalid || path.contains(QStringLiteral("\\\\"))) {
    a.Outcome = TPathOutcome::Invalid;
    return a;
  }
  // Folder rules are kept without the trailing backslash: "C:\Temp\" is stored as "C:\Temp".
  if (list != TPathList::BackupPaths && path.endsWith(u'\\')) path.chop(1);
  a.Path = path;
  // Whitespace-only text also ends here, because both parts were trimmed.
  if (path.isEmpty()) {
    a.Outcome = TPathOutcome::Empty;
    return a;
  }
  if (drive.isEmpty() && !HasMacro(path)) {
    a.Outcome = TPathOutcome::NoDrive;
    return a;
  }
  // Both length limits use the parts as they were split, before the macro backslashes were added.
  if (drive.size() + directory.size() > 450) {
    a.Outcome = TPathOutcome::DirectoryTooLong;
    return a;
  }
  if (fileName.size() > 255) {
    a.Outcome = TPathOutcome::NameTooLong;
    return a;
  }
  // The backup list is checked only against itself.
  a.InTarget = ContainsCaption(target, path);
  a.InOther = list != TPathList::BackupPaths && ContainsCaption(other, path);
  if (a.InTarget || a.InOther) {
    a.Outcome = TPathOutcome::AlreadyListed;
    return a;
  }
  a.Outcome = TPathOutcome::Added;
  a.Notice =
      list == TPathList::BackupPaths && firstTimeNotice && extension.isEmpty() && !path.endsWith(u'\\');
  return a;
}

TTypeAddition CheckCustomTypeAddition(const QString& editText, const QList<TCheckedRow>& rows) {
  return CheckTypeAddition(editText, rows, true);
}

TTypeAddition CheckDeltaTypeAddition(const QString& editText, const QList<TCheckedRow>& rows) {
  return CheckTypeAddition(editText, rows, false);
}

bool AlertEmailCharAccepted(QChar c) {
  return c != u'"' && c != u'&';
}

// Only ASCII is accepted, so accented letters are refused.
bool WeekReportEmailCharAccepted(QChar c) {
  const char16_t u = c.unicode();
  if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')) return true;
  return u == u'@' || u == u'.' || u == u'-' || u == u'_' || u == u';' || u == u' ';
}

// Keeps the accepted characters in their order: with AlertEmailCharAccepted, a"b&c gives abc.
QString FilteredText(const QString& text, bool (*accepted)(QChar)) {
  QString kept;
  kept.reserve(text.size());
  for (const QChar c : text) {
    if (accepted(c)) kept += c;
  }
  return kept;
}

}  // namespace tallimo
