#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "groups/group_member.h"
#include "groups/group_settings.h"

namespace tallimo {

// The settings sections of a group, read into and written from the editor's values.
//
// A reader changes only what its section carries, in the order the section gives it; when the
// section cannot be read it returns false and sets `failure` to the reason, and what it had
// already filled stays. Writers give the exact text the service keeps: XML sections begin with
// the declaration <?xml version="1.0" standalone="yes"?>, are unindented, write an element
// without content as an empty-element tag and end with CR LF.

// hh:mm as stored <-> hh.mm as the editor shows it.
QString TimeToDisplay(const QString& text);
QString TimeToStore(const QString& text);

// The pieces of `text` between the separators, empty pieces included.
QStringList SplitList(const QString& text, QChar separator);

// The Boolean form the sections are read with: a number (zero is false) or true / false in any
// letter case. Nothing else is a Boolean.
bool ReadBoolean(const QString& text, bool& value);
// A decimal integer, blanks before it allowed.
bool ReadInteger(const QString& text, int& value);

// Escaping of the paths of the delete-rule sections, on top of the XML's own.
QString EscapeRulePath(const QString& path);
QString UnescapeRulePath(const QString& path);

// A skipped file type read from the filter section: a fixed type sets its box, any other
// non-empty type becomes a row of the custom types. The type is taken in lower case.
void ApplyFilterType(TGroupSettings& s, const QString& type, bool checked);

// VENCONF_XML, read in place: what the editor shows of it.
bool ReadConfSection(const QString& text, TGroupSettings& s, QString& failure);
// VDDELTA_XML: appends the delta types, then sorts them.
bool ReadDeltaSection(const QString& text, TGroupSettings& s, QString& failure);
// VENFILTER_XML: every entry through ApplyFilterType, then the custom types sorted.
bool ReadFilterSection(const QString& text, TGroupSettings& s, QString& failure);
// VDDATANET_XML: replaces the default backup paths. Any text reads.
void ReadBackupPathsSection(const QString& text, TGroupSettings& s);
// VENALERT_XML: unticks the seven alerts, then ticks what the section holds.
bool ReadAlertSection(const QString& text, TGroupSettings& s, QString& failure);
// VENDEL_XML and VENVERDEL_XML: add their folder rules; a general rule sets the general delete
// mode (read the version section last: its general rule wins).
bool ReadDeleteSection(const QString& text, TGroupSettings& s, QString& failure);
bool ReadVersionDeleteSection(const QString& text, TGroupSettings& s, QString& failure);
// VENTF_XML: the time-window days. A blank section, or one without a root element, gives every
// day the TimeFrame value read from VENCONF_XML.
bool ReadTimeFrameSection(const QString& text, TGroupSettings& s, QString& failure);

// VENCONF_XML: the received document with the editor's settings written into it in place (an
// element the document lacks is appended to its VenReg). A received text that does not parse
// comes back as it was.
QString WriteConfSection(const QString& received, const TGroupSettings& s);
QString WriteDeltaSection(const TGroupSettings& s);
QString WriteFilterSection(const TGroupSettings& s);
QString WriteBackupPathsSection(const TGroupSettings& s);
QString WriteAlertSection(const TGroupSettings& s);
QString WriteDeleteSection(const TGroupSettings& s);
QString WriteVersionDeleteSection(const TGroupSettings& s);
QString WriteTimeFrameSection(const TGroupSettings& s);
// VENGRPINFO_XML: the group record and its members.
QString WriteGroupInfoSection(const QString& gid, const QString& gname, int gquota,
                              const QList<TGroupMember>& members);

}  // namespace tallimo
