/*
 * Converts between TGroupSettings and the text sections that hold a group's settings: the main
 * configuration (VenReg elements), the delta and filter type lists, the '|'-joined backup paths,
 * the alerts, the two delete-rule lists, the time-frame days and the group record. Each Read
 * function fills its part of the settings. On malformed content it stops with false and a failure
 * text, keeping what it read before. Each Write function builds its section anew with pugixml,
 * except the main configuration, whose received text is edited in place. List entries are paired
 * by position: the i-th element of each name in the whole document forms entry i.
 */
#include "groups/group_settings_sections.h"

#include <QRegularExpression>
#include <sstream>

#include "groups/xml_action.h"

namespace tallimo {
namespace {

// Serialize writes this declaration itself, because printing only the root element gives none.
const QString kDeclaration = QStringLiteral(R"(<?xml version="1.0" standalone="yes"?>)");
const QString kCrLf = QStringLiteral("\r\n");
// Marks the general rule of a delete-rule section. It is compared and written without escaping.
const QString kGeneralRulePath = QStringLiteral("???");

std::string Utf8(const QString& text) {
  return text.toStdString();
}

// The declaration, the element tree unindented (empty elements as empty-element tags), CR LF.
QString Serialize(const pugi::xml_document& doc, bool breakAfterDeclaration) {
  std::ostringstream out;
  // Printing the root element raw puts no indentation or line breaks between elements. Only the
  // time-frame section asks for a break after the declaration.
  doc.document_element().print(out, "", pugi::format_raw, pugi::encoding_utf8);
  return kDeclaration + (breakAfterDeclaration ? kCrLf : QString()) + QString::fromStdString(out.str()) +
         kCrLf;
}

// A child element with a text; no text node at all for an empty text, so that the element is
// written as an empty-element tag.
void AddElement(pugi::xml_node parent, const char* name, const QString& text) {
  pugi::xml_node element = parent.append_child(name);
  if (!text.isEmpty()) element.append_child(pugi::node_pcdata).set_value(Utf8(text).c_str());
}

void AddAttribute(pugi::xml_node element, const char* name, const QString& value) {
  element.append_attribute(name).set_value(Utf8(value).c_str());
}

// present tells a missing attribute from an empty one; both give empty text.
QString Attribute(const pugi::xml_node& node, const char* name, bool& present) {
  const pugi::xml_attribute a = node.attribute(name);
  present = bool(a);
  return QString::fromUtf8(a.value());
}

// Each child node of the root is one entry slot for the readers below.
int ChildCount(const pugi::xml_node& node) {
  int count = 0;
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) ++count;
  return count;
}

QString ElementMissing(const char* name, int entry) {
  // Entries are numbered from 1 in the message.
  return QStringLiteral("Element %1 of entry %2 is missing").arg(QString::fromUtf8(name)).arg(entry + 1);
}

QString NotBoolean(const QString& text) {
  return QStringLiteral("'%1' is not a valid Boolean value").arg(text);
}

// The i-th element of each name in document order, as the sections' entries are read.
struct TEntries {
  // The "//name" query finds elements at any depth. An entry that lacks one element therefore
  // takes the next entry's element at its own position.
  explicit TEntries(const pugi::xml_document& doc, const char* name)
      : nodes(doc.select_nodes((std::string("//") + name).c_str())) {}
  bool Has(int i) const { return i < int(nodes.size()); }
  QString Text(int i) const { return TextContent(nodes[size_t(i)].node()); }
  pugi::xpath_node_set nodes;
};

QString NoRoot(const TXMLAction& xml) {
  // A text that parses but has no element gets its own message; otherwise the parser's error is
  // reported.
  return xml.Parsed() ? QStringLiteral("No root element") : xml.ParseError();
}

// The shared format of the delta and filter sections.
bool ReadTypeHandlers(const QString& text, QList<TCheckedRow>& rows, QString& failure) {
  // Rows are appended to what the list already holds. A slot without a FileType is skipped. A slot
  // with a FileType but no Che, or with a Che that is not a Boolean, ends the read.
  const TXMLAction xml(text);
  const pugi::xml_node root = xml.Document().document_element();
  if (!root) {
    failure = NoRoot(xml);
    return false;
  }
  const TEntries types(xml.Document(), "FileType");
  const TEntries checks(xml.Document(), "Che");
  const int count = ChildCount(root);
  for (int i = 0; i < count; ++i) {
    if (!types.Has(i)) continue;
    if (!checks.Has(i)) {
      failure = ElementMissing("Che", i);
      return false;
    }
    bool checked = false;
    if (!ReadBoolean(checks.Text(i), checked)) {
      failure = NotBoolean(checks.Text(i));
      return false;
    }
    rows.append({types.Text(i), checked});
  }
  return true;
}

// Each row becomes one TypeHandler with Che "1" or "0", which ReadBoolean reads back.
QString WriteTypeHandlers(const QList<TCheckedRow>& rows) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("VenTypeHandler");
  for (const TCheckedRow& row : rows) {
    pugi::xml_node entry = root.append_child("TypeHandler");
    AddElement(entry, "FileType", row.Caption);
    AddElement(entry, "Che", row.Checked ? QStringLiteral("1") : QStringLiteral("0"));
  }
  // An empty list is still one (empty) entry.
  if (rows.isEmpty()) root.append_child("TypeHandler");
  return Serialize(doc, false);
}

struct TDelEntry {
  QString Path, Days, Subfolders;
};

// The shared format of the two delete-rule sections; a blank section or one without a root
// element holds no rules.
bool ReadDelHandlers(const QString& text, QList<TDelEntry>& entries, QString& failure) {
  if (text.trimmed().isEmpty()) return true;
  const TXMLAction xml(text);
  const pugi::xml_node root = xml.Document().document_element();
  // A text without a root element counts as no rules, whereas ReadTypeHandlers reports a failure.
  if (!root) return true;
  const TEntries paths(xml.Document(), "Path");
  const TEntries days(xml.Document(), "Days");
  const TEntries subfolders(xml.Document(), "Subfolders");
  const int count = ChildCount(root);
  for (int i = 0; i < count; ++i) {
    // Every slot needs all three elements; the first missing one is named in the failure.
    for (const auto& [entries_, name] :
         {std::pair{&paths, "Path"}, std::pair{&days, "Days"}, std::pair{&subfolders, "Subfolders"}}) {
      if (!entries_->Has(i)) {
        failure = ElementMissing(name, i);
        return false;
      }
    }
    // The path is unescaped here and escaped again by WriteDelHandlers, so the section holds the
    // entity forms.
    entries.append({UnescapeRulePath(paths.Text(i)), days.Text(i), subfolders.Text(i)});
  }
  return true;
}

QString WriteDelHandlers(const QList<TDelEntry>& entries) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("VenDelHandler");
  for (const TDelEntry& e : entries) {
    pugi::xml_node rule = root.append_child("DelHandler");
    AddElement(rule, "Path", e.Path == kGeneralRulePath ? e.Path : EscapeRulePath(e.Path));
    AddElement(rule, "Days", e.Days);
    AddElement(rule, "Subfolders", e.Subfolders);
  }
  return Serialize(doc, false);
}

// "0", or a text that is not an integer, gives the fallback: NonZeroOr("0", "30") is "30", while
// NonZeroOr("45", "30") is "45".
QString NonZeroOr(const QString& text, const QString& fallback) {
  int value = 0;
  return ReadInteger(text, value) && value != 0 ? text : fallback;
}

// The main configuration writes some elements as "true"/"false" and others as "1"/"0"; ReadBoolean
// takes both.
QString Flag(bool value) {
  return value ? QStringLiteral("true") : QStringLiteral("false");
}
QString Digit(bool value) {
  return value ? QStringLiteral("1") : QStringLiteral("0");
}

// Indexed like RunDays, Monday first.
const char16_t* const kDayElements[7] = {u"RunMonday", u"RunTuesday",  u"RunWednesday", u"RunThursday",
                                         u"RunFriday", u"RunSaturday", u"RunSunday"};

QString UnitText(TSizeUnit unit) {
  switch (unit) {
    case TSizeUnit::KB:
      return QStringLiteral("KB");
    case TSizeUnit::MB:
      return QStringLiteral("MB");
    case TSizeUnit::GB:
      return QStringLiteral("GB");
  }
  return {};
}

}  // namespace

// Every separator is replaced: "08:30" is shown as "08.30", and TimeToStore turns it back.
QString TimeToDisplay(const QString& text) {
  return QString(text).replace(u':', u'.');
}

QString TimeToStore(const QString& text) {
  return QString(text).replace(u'.', u':');
}

// Empty parts are kept: "|a||b" gives "", "a", "", "b".
QStringList SplitList(const QString& text, QChar separator) {
  return text.split(separator, Qt::KeepEmptyParts);
}

bool ReadBoolean(const QString& text, bool& value) {
  // A number is tried first: "0" and "0.0" read as false, " 1 " and "2" as true. Otherwise only
  // "true" or "false" are accepted, in any case but without surrounding blanks. Anything else,
  // including the empty text, fails and leaves value unchanged.
  static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
  if (number.match(text).hasMatch()) {
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok) return false;
    value = d != 0;
    return true;
  }
  if (text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) {
    value = true;
    return true;
  }
  if (text.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0) {
    value = false;
    return true;
  }
  return false;
}

// On failure, value is left as it was; the callers here start from 0.
bool ReadInteger(const QString& text, int& value) {
  bool ok = false;
  const int v = text.toInt(&ok, 10);
  if (ok) value = v;
  return ok;
}

QString EscapeRulePath(const QString& path) {
  QString s = path;
  // '&' is replaced first, so the '&' of entities added after it is not escaped again: "a&[b]"
  // becomes "a&amp;&#91;b&#93;".
  s.replace(u'&', QStringLiteral("&amp;"));
  s.replace(u'[', QStringLiteral("&#91;"));
  s.replace(u']', QStringLiteral("&#93;"));
  s.replace(u'\'', QStringLiteral("&apos;"));
  s.replace(u'%', QStringLiteral("&#37;"));
  return s;
}

QString UnescapeRulePath(const QString& path) {
  QString s = path;
  s.replace(QStringLiteral("&#37;"), QStringLiteral("%"), Qt::CaseInsensitive);
  s.replace(QStringLiteral("&apos;"), QStringLiteral("'"), Qt::CaseInsensitive);
  s.replace(QStringLiteral("&#93;"), QStringLiteral("]"), Qt::CaseInsensitive);
  s.replace(QStringLiteral("&#91;"), QStringLiteral("["), Qt::CaseInsensitive);
  // '&amp;' is replaced last, the reverse of EscapeRulePath's order, so an escaped "&amp;#37;"
  // comes back as "&#37;" and not as "%".
  s.replace(QStringLiteral("&amp;"), QStringLiteral("&"), Qt::CaseInsensitive);
  return s;
}

// A fixed type sets its box. Any other non-empty type is added lower-cased as a custom row, and an
// empty one is dropped.
void ApplyFilterType(TGroupSettings& s, const QString& type, bool checked) {
  const QString lower = type.toLower();
  const int fixed = FixedFileTypeIndex(lower);
  if (fixed >= 0) {
    s.FixedTypes[size_t(fixed)] = checked;
  } else if (!lower.isEmpty()) {
    s.CustomTypes.append({lower, checked});
  }
}

bool ReadConfSection(const QString& text, TGroupSettings& s, QString& failure) {
  const TXMLAction xml(text);
  // Values are looked up under VenReg, while WriteConfSection sets them by name anywhere in the
  // document.
  auto value = [&xml](const char16_t* name, QString& out) {
    return xml.GetNodeValue(QStringLiteral("//VenReg/") + QString::fromUtf16(name), out);
  };
  auto boolean = [&](const char16_t* name, bool& out) {
    QString v;
    value(name, v);
    if (ReadBoolean(v, out)) return true;
    failure = NotBoolean(v);
    return false;
  };
  QString v;
  value(u"RunTime", v);
  s.RunTime = TimeToDisplay(v);
  value(u"RunFrequency", v);
  // "1" is Daily, "2" is SelectedDays, and anything else is None.
  s.RunFrequency = v == u"1"   ? TRunFrequency::Daily
                   : v == u"2" ? TRunFrequency::SelectedDays
                               : TRunFrequency::None;
  for (int day = 0; day < 7; ++day) {
    // The first day that is not a Boolean ends the read, leaving the later fields as they were.
    if (!boolean(kDayElements[day], s.RunDays[size_t(day)])) return false;
  }
  if (!boolean(u"TimeFrame", s.TimeFrame)) return false;
  value(u"RunStart", v);
  s.RunStart = TimeToDisplay(v);
  value(u"RunEnd", v);
  s.RunEnd = TimeToDisplay(v);
  value(u"RunBeforeCommand", s.RunBeforeCommand);
  value(u"RunBeforeParams", s.RunBeforeParams);
  value(u"RunAfterCommand", s.RunAfterCommand);
  value(u"RunAfterParams", s.RunAfterParams);
  value(u"VerCount", v);
  int versions = 0;
  if (!ReadInteger(v, versions)) {
    failure = QStringLiteral("'%1' is not a valid integer value").arg(v);
    return false;
  }
  // 0 turns versions off with a count of 1, and a negative count turns them off with 0. A positive
  // count sets only Versions.
  if (versions == 0) {
    s.UseVersions = false;
    s.Versions = 1;
  } else if (versions < 0) {
    s.UseVersions = false;
    s.Versions = 0;
  } else {
    // Above 6 the count has no item of its own; it is kept as it came until the user chooses.
    s.Versions = versions;
  }
  if (!boolean(u"MVersions", s.MonthlyVersions)) return false;
  value(u"UserLevel", v);
  s.AllRights = v == u"0";
  // These three fields change only when the lookup succeeds.
  if (value(u"NetDetect", v)) s.NetDetect = v == u"1" || v == u"2";
  if (value(u"bResv2", v)) s.FileSizeActive = v == u"true";
  // "250|MB" gives size "250" and unit MB. Without a '|', size and unit stay as they were; an
  // unknown unit leaves only the unit unchanged.
  if (value(u"sResv3", v)) {
    const qsizetype bar = v.indexOf(u'|');
    if (bar >= 0) {
      s.FileSize = v.left(bar);
      const QString unit = v.mid(bar + 1);
      if (unit == u"KB") s.FileSizeUnit = TSizeUnit::KB;
      if (unit == u"MB") s.FileSizeUnit = TSizeUnit::MB;
      if (unit == u"GB") s.FileSizeUnit = TSizeUnit::GB;
    }
  }
  // An address that cannot be read clears the field.
  if (!value(u"email", s.WeekReportEmail)) s.WeekReportEmail.clear();
  return true;
}

bool ReadDeltaSection(const QString& text, TGroupSettings& s, QString& failure) {
  // Rows read before a failure are still sorted and kept.
  const bool ok = ReadTypeHandlers(text, s.Delta, failure);
  SortByCaption(s.Delta);
  return ok;
}

bool ReadFilterSection(const QString& text, TGroupSettings& s, QString& failure) {
  QList<TCheckedRow> entries;
  const bool ok = ReadTypeHandlers(text, entries, failure);
  for (const TCheckedRow& e : entries) ApplyFilterType(s, e.Caption, e.Checked);
  SortByCaption(s.CustomTypes);
  return ok;
}

void ReadBackupPathsSection(const QString& text, TGroupSettings& s) {
  static const QRegularExpression userProfile(QStringLiteral("%USERPROFILE%"),
                                              QRegularExpression::CaseInsensitiveOption);
  s.BackupPaths.clear();
  for (const QString& piece : SplitList(text, u'|')) {
    if (piece.isEmpty()) continue;
    QString path = piece;
    const bool checked = !path.contains(u'?');
    path.remove(u'?');
    path.replace(userProfile, QStringLiteral("%USERDOCUMENTS%"));
    s.BackupPaths.append({path, checked});
  }
}

bool ReadAlertSection(const QString& text, TGroupSettings& s, QString& failure) {
  // All boxes are cleared first, so empty or unparsable text reads as no alerts and succeeds.
  s.Alerts.fill(false);
  if (text.isEmpty()) return true;
  const TXMLAction xml(text);
  if (!xml.Parsed()) return true;
  const pugi::xpath_node found = xml.Document().select_node("//VENAlerts");
  if (!found || !found.node()) {
    failure = QStringLiteral("Element VENAlerts is missing");
    return false;
  }
  const pugi::xml_node alerts = found.node();
  const pugi::xml_node first = alerts.first_child();
  // ALERTS must be the first child, matched ignoring case. An alert ticks the box its name maps to
  // only when chk is "1"; unknown names are passed over.
  if (first && QString::fromUtf8(first.name()).toUpper() == u"ALERTS") {
    for (pugi::xml_node alert = first.first_child(); alert; alert = alert.next_sibling()) {
      bool hasName = false, hasChk = false;
      const QString name = Attribute(alert, "name", hasName);
      const QString chk = Attribute(alert, "chk", hasChk);
      if (!hasName || !hasChk) {
        failure = QStringLiteral("Attribute %1 of an alert is missing")
                      .arg(hasName ? QStringLiteral("chk") : QStringLiteral("name"));
        return false;
      }
      for (const TAlertName& a : kAlertNames) {
        // Box numbers start at 1, hence the minus one.
        if (name == QStringView(a.Name) && chk == u"1") s.Alerts[size_t(a.Box - 1)] = true;
      }
    }
  }
  // EMAILS is read only when it is the second child.
  const pugi::xml_node second = first ? first.next_sibling() : pugi::xml_node();
  if (second && QString::fromUtf8(second.name()).toUpper() == u"EMAILS") {
    for (pugi::xml_node email = second.first_child(); email; email = email.next_sibling()) {
      bool hasValues = false;
      const QString values = Attribute(email, "values", hasValues);
      if (!hasValues) {
        failure = QStringLiteral("Attribute values of an e-mail entry is missing");
        return false;
      }
      // Each EMAIL overwrites the one before, so the last one wins, upper-cased. Without EMAILS,
      // the addresses stay as they were.
      s.AlertEmails = values.toUpper();
    }
  }
  return true;
}

bool ReadDeleteSection(const QString& text, TGroupSettings& s, QString& failure) {
  QList<TDelEntry> entries;
  const bool ok = ReadDelHandlers(text, entries, failure);
  for (const TDelEntry& e : entries) {
    if (e.Path == kGeneralRulePath) {
      s.AutoDelete = TAutoDelete::Files;
      s.RemoveDaysOpt1 = NonZeroOr(e.Days, QStringLiteral("30"));
    } else {
      s.DeleteRules.append({e.Path, e.Days, QString()});
    }
  }
  SortByPath(s.DeleteRules);
  return ok;
}

bool ReadVersionDeleteSection(const QString& text, TGroupSettings& s, QString& failure) {
  QList<TDelEntry> entries;
  const bool ok = ReadDelHandlers(text, entries, failure);
  for (const TDelEntry& e : entries) {
    // The general version rule carries the days in Days and the version count in Subfolders,
    // defaulting to 30 and 6. When both sections hold a general rule, the one read last sets
    // AutoDelete.
    if (e.Path == kGeneralRulePath) {
      s.AutoDelete = TAutoDelete::Versions;
      s.RemoveDays = NonZeroOr(e.Days, QStringLiteral("30"));
      s.VerRemoveDays = NonZeroOr(e.Subfolders, QStringLiteral("6"));
    } else {
      s.VersionDeleteRules.append({e.Path, e.Days, e.Subfolders});
    }
  }
  SortByPath(s.VersionDeleteRules);
  return ok;
}

bool ReadTimeFrameSection(const QString& text, TGroupSettings& s, QString& failure) {
  const TXMLAction xml(text);
  const pugi::xml_node root = xml.Document().document_element();
  // A blank section is read like one without a root: the days of the group shown before must
  // not stay in the boxes.
  if (text.trimmed().isEmpty() || !root) {
    // Every day takes the TimeFrame flag, so ReadConfSection must have run first for these boxes
    // to match it.
    s.TimeFrameDays.fill(s.TimeFrame);
    return true;
  }
  const TEntries days(xml.Document(), "Day");
  const TEntries checks(xml.Document(), "Checked");
  const int count = ChildCount(root);
  for (int i = 0; i < count; ++i) {
    if (!days.Has(i)) {
      failure = ElementMissing("Day", i);
      return false;
    }
    if (!checks.Has(i)) {
      failure = ElementMissing("Checked", i);
      return false;
    }
    bool checked = false;
    if (!ReadBoolean(checks.Text(i), checked)) {
      failure = NotBoolean(checks.Text(i));
      return false;
    }
    const QString day = days.Text(i);
    // Only a Day of "0" to "6" sets a box. Other values are skipped, and days with no entry keep
    // their value.
    if (day.size() == 1 && day.at(0) >= u'0' && day.at(0) <= u'6')
      s.TimeFrameDays[size_t(day.at(0).unicode() - u'0')] = checked;
  }
  return true;
}

QString WriteConfSection(const QString& received, const TGroupSettings& s) {
  TXMLAction xml(received);
  // Unparsable received text comes back unchanged, and so does the whole text when any value fails
  // to be set.
  if (!xml.Parsed()) return received;
  bool ok = true;
  auto set = [&](const char16_t* name, const QString& value) {
    // The call comes before "&& ok", so every value is still set after one fails.
    ok = xml.SetNodeValue(QStringLiteral("//") + QString::fromUtf16(name), value) && ok;
  };
  set(u"RunTime", TimeToStore(s.RunTime));
  set(u"RunFrequency", QString::number(int(s.RunFrequency)));
  // RunDays are written Monday first. TimeFrame follows, true when any time-frame day is ticked.
  for (int day = 0; day < 7; ++day) set(kDayElements[day], Flag(s.RunDays[size_t(day)]));
  set(u"TimeFrame",
      Flag(std::find(s.TimeFrameDays.begin(), s.TimeFrameDays.end(), true) != s.TimeFrameDays.end()));
  set(u"RunStart", TimeToStore(s.RunStart));
  set(u"RunEnd", TimeToStore(s.RunEnd));
  set(u"RunBeforeCommand", s.RunBeforeCommand);
  set(u"RunBeforeParams", s.RunBeforeParams);
  set(u"RunAfterCommand", s.RunAfterCommand);
  set(u"RunAfterParams", s.RunAfterParams);
  set(u"VerCount", QString::number(s.UseVersions ? s.Versions : 0));
  set(u"MVersions", Digit(s.MonthlyVersions));
  set(u"UserLevel", s.AllRights ? QStringLiteral("0") : QStringLiteral("1"));
  set(u"NetDetect", Digit(s.NetDetect));
  set(u"bResv2", Flag(s.FileSizeActive));
  set(u"sResv3", s.FileSize + u'|' + UnitText(s.FileSizeUnit));
  // A blank address is not written, so the element keeps the value it was received with.
  const QString email = s.WeekReportEmail.trimmed();
  if (!email.isEmpty()) set(u"email", email);
  return ok ? xml.GetXMLStr() : received;
}

QString WriteDeltaSection(const TGroupSettings& s) {
  return WriteTypeHandlers(s.Delta);
}

// Fixed types come first, in FixedFileTypes order, then the custom rows; ReadFilterSection
// separates them again.
QString WriteFilterSection(const TGroupSettings& s) {
  QList<TCheckedRow> rows;
  const auto& types = FixedFileTypes();
  for (size_t i = 0; i < types.size(); ++i) rows.append({types[i], s.FixedTypes[i]});
  rows.append(s.CustomTypes);
  return WriteTypeHandlers(rows);
}

QString WriteBackupPathsSection(const TGroupSettings& s) {
  QString text;
  for (const TCheckedRow& row : s.BackupPaths) {
    text += u'|';
    if (!row.Checked) text += u'?';
    text += row.Caption;
  }
  return text;
}

QString WriteAlertSection(const TGroupSettings& s) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("VENAlerts");
  pugi::xml_node alerts = root.append_child("ALERTS");
  // Every known alert is written with chk "1" or "0", followed by a single EMAIL entry.
  for (const TAlertName& a : kAlertNames) {
    pugi::xml_node alert = alerts.append_child("ALERT");
    AddAttribute(alert, "name", QString::fromUtf16(a.Name));
    AddAttribute(alert, "chk", Digit(s.Alerts[size_t(a.Box - 1)]));
  }
  pugi::xml_node email = root.append_child("EMAILS").append_child("EMAIL");
  AddAttribute(email, "values", s.AlertEmails);
  return Serialize(doc, false);
}

QString WriteDeleteSection(const TGroupSettings& s) {
  QList<TDelEntry> entries;
  // The general rule goes first when files are deleted. This section always writes Subfolders as
  // "0".
  if (s.AutoDelete == TAutoDelete::Files)
    entries.append({kGeneralRulePath, s.RemoveDaysOpt1, QStringLiteral("0")});
  for (const TFolderRule& r : s.DeleteRules) entries.append({r.Path, r.Days, QStringLiteral("0")});
  return WriteDelHandlers(entries);
}

QString WriteVersionDeleteSection(const TGroupSettings& s) {
  QList<TDelEntry> entries;
  // Here Subfolders carries the version counts, including the general rule's VerRemoveDays.
  if (s.AutoDelete == TAutoDelete::Versions)
    entries.append({kGeneralRulePath, s.RemoveDays, s.VerRemoveDays});
  for (const TFolderRule& r : s.VersionDeleteRules) entries.append({r.Path, r.Days, r.Versions});
  return WriteDelHandlers(entries);
}

QString WriteTimeFrameSection(const TGroupSettings& s) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("TimeFrameHandler");
  // All seven days are written, each with the same start and end times, as held in the settings.
  for (int day = 0; day < 7; ++day) {
    pugi::xml_node entry = root.append_child("TimeFrames");
    AddElement(entry, "Day", QString::number(day));
    AddElement(entry, "Checked", Flag(s.TimeFrameDays[size_t(day)]));
    AddElement(entry, "Start", s.RunStart);
    AddElement(entry, "End", s.RunEnd);
  }
  return Serialize(doc, true);
}

// Builds the group record: one group element with id, name and quota, and one workstation element
// per member.
QString WriteGroupInfoSection(const QString& gid, const QString& gname, int gquota,
                              const QList<TGroupMember>& members) {
  pugi::xml_document doc;
  pugi::xml_node group = doc.append_child("GROUPINFO").append_child("group");
  AddAttribute(group, "gid", gid);
  AddAttribute(group, "gname", gname);
  AddAttribute(group, "gquota", QString::number(gquota));
  for (const TGroupMember& m : members) {
    pugi::xml_node w = group.append_child("workstation");
    AddAttribute(w, "w_id", m.Id);
    AddAttribute(w, "wname", m.Name);
    AddAttribute(w, "wquota", m.Quota);
  }
  return Serialize(doc, false);
}

}  // namespace tallimo
