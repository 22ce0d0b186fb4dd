#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QUrl>

#include "service/command_params.h"
#include "service/datapacket.h"

namespace tallimo {

class TMemTable;

// The alert window's rules that need no widget: its state names, the parameters of a state
// change, the e-mail to the customer, and the failed-files list as text and as a file.

// The alert window's state selector; index = STATUS - 1.
const QStringList& AlertStateNames();
inline constexpr int kBypassStateIndex = 3;  // "OHITETTAVA"

// A bypass period's end point as the service takes it: the picked date with the time of day of
// `timeOfDay`, "yyyy-mm-dd hh.nn.ss.zzz" with the Finnish time separator.
QString BypassValue(QDate date, QTime timeOfDay);

// The parameters of "UPDSURVEILLANCEDATA". `stateIndex` is the selector's index (-1 for none);
// the bypass values are sent only for "OHITETTAVA", empty otherwise.
TCommandParams AlertUpdateParams(const QString& alarmId, int stateIndex, const QString& bypassStart,
                                 const QString& bypassEnd, const QString& info);

// The items of an INFO text read as a comma-delimited list (quoted items may hold commas and
// blanks; a run of blanks separates items as a comma does; a comma at the very end adds an empty
// item).
QStringList SplitAlertKinds(const QString& info);
// The explanation of each known kind in INFO, in order, then the closing sentence.
QString AlertExplanation(const QString& info);
QString AlertMailSubject(const QString& customer, const QString& workstation);
// The "mailto:" address of the e-mail, each part percent-encoded so that the mail program shows
// exactly these texts; a line break ending the address answer is dropped.
// A text as a mail link carries it: a Unicode noncharacter (U+FDD0..U+FDEF, U+xFFFE, U+xFFFF), which
// is not for interchange and which URL decoders do not give back, becomes U+FFFD.
QString MailSafeText(const QString& text);
QUrl AlertMailUrl(const QString& address, const QString& subject, const QString& body);

// The failed-files footer.
QString FailedFilesFooter(qsizetype rows);
QString FailedFilesLoadFailedText();

// The grid's text for the clipboard: the field names, then every row (in the table's current
// order), each value followed by a tab, lines separated by CR LF.
QString TableClipboardText(const TMemTable& table);

// The file name the save dialog proposes: the customer box's text, a blank and the workstation
// box's text, with any path separator in them made a "_" (a name, not a folder).
QString ProposedSaveName(const QString& customer, const QString& workstation);

// The packet form a file is saved in: XML for a name ending in ".xml", binary otherwise.
TPacketForm SaveFormFor(const QString& path);

}  // namespace tallimo
