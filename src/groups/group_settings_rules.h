#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include "groups/group_settings.h"

namespace tallimo {

// The settings editor's rules that need no widget.

// A time of the editor (hh.mm, "_" for an unfilled position) that a backup can run at.
bool IsValidTime(const QString& text);

// edFilterFileSize after every change: not an integer (empty included) "100", above 9999 "9999",
// below 0 "0"; otherwise unchanged.
QString ClampFileSize(const QString& text);
// edRemoveDays on leaving a general-rule number edit: blank "30", above 1000 "1000", 0 or less "1".
QString ClampRemoveDays(const QString& text);
// A spin button's step: up while below `highest`, down while above 1; anything else unchanged.
QString SpinUp(const QString& text, int highest);
QString SpinDown(const QString& text);

// Which general-rule number edits (with their spin buttons) are usable for a general delete mode.
struct TDeleteRuleControls {
  bool RemoveDaysOpt1 = false;
  bool RemoveDays = false;
  bool VerRemoveDays = false;
  friend bool operator==(const TDeleteRuleControls&, const TDeleteRuleControls&) = default;
};
TDeleteRuleControls DeleteRuleControls(TAutoDelete mode);

// After every change of a path list: a row whose text holds an earlier unticked row's text is
// unticked too, so that unticking a folder unticks what lies below it.
void ApplyNestedPathRule(QList<TCheckedRow>& rows);

// The three path lists that take typed paths.
enum class TPathList { BackupPaths, DeleteRules, VersionDeleteRules };

enum class TPathOutcome {
  Added,             // add Path to the list
  Invalid,           // error box InvalidPathMessage()
  Empty,             // nothing to add, no message
  NoDrive,           // "Aseman tunnus puuttuu!"
  DirectoryTooLong,  // "Tiedostopolun enimmäispituus voi olla 450 merkkiä"
  NameTooLong,       // "Tiedostonimen enimmäispituus voi olla 255 merkkiä"
  AlreadyListed,     // see InTarget / InOther
};

struct TPathAddition {
  QString EditText;  // the edit's own text with the macros in upper case (written back first)
  QString Path;
  TPathOutcome Outcome = TPathOutcome::Empty;
  bool InTarget = false;  // "Kohde on jo valittuna!"
  bool InOther = false;   // "Kohde on jo valittuna toisella listalla!"
  bool Notice = false;    // show PathNoticeText() (and clear the first-time flag)
};

// Checks a typed path against the list it goes to (`target`) and, for folder rules, the other
// folder-rule list. `firstTimeNotice`: the group panel's first-time path notification flag.
TPathAddition CheckPathAddition(TPathList list, const QString& editText, const QStringList& target,
                                const QStringList& other, bool firstTimeNotice);
QString InvalidPathMessage(TPathList list);
QString PathNoticeText();

// Adding a file type to the custom skipped types ("Muut") or the delta types.
enum class TTypeOutcome { Added, Empty, Fixed, AlreadyListed };
struct TTypeAddition {
  QString Type;
  TTypeOutcome Outcome = TTypeOutcome::Empty;
};
TTypeAddition CheckCustomTypeAddition(const QString& editText, const QList<TCheckedRow>& rows);
TTypeAddition CheckDeltaTypeAddition(const QString& editText, const QList<TCheckedRow>& rows);

// The typed characters the alert addresses memo takes (not the double quote or the ampersand).
bool AlertEmailCharAccepted(QChar c);
// The typed characters the weekly-report address takes: letters a-z and A-Z, digits, "@", ".",
// "-", "_", ";" and the blank, as typed.
bool WeekReportEmailCharAccepted(QChar c);
// A whole text (typed or pasted) through a character filter.
QString FilteredText(const QString& text, bool (*accepted)(QChar));

}  // namespace tallimo
