#pragma once

#include <QString>

namespace tallimo {

// Size above which the next write first cuts the log down to its newest lines.
inline constexpr qint64 kLogCutThreshold = 102400000;
// The cut keeps the newest lines whose text (lines joined by CR LF) is shorter than this.
inline constexpr qint64 kLogKeepBelow = 5094400;

// Appends one line "<short date> <long time> : <text>" to the local log KX.LOG in the
// application folder; each control character (C0, DEL, C1) and line or paragraph separator in
// `text` is written as one blank. The folder and the file lose any group or other rights. Only a
// plain file of the user's own with no second name is written: a KX.LOG that is a symbolic link
// (never followed), a pipe, another user's file or a hard link is left as it is and nothing is
// logged until it is removed. Never reports its own failures: without a folder nothing is written.
void WriteLog(const QString& text);

// Sets `path` to the per-user application folder ".../Vendrel/Tallimo/" (final slash included),
// creating it when missing and taking group and other rights off it when it is the user's own;
// empty when it cannot be made.
void AppDataFolder(QString& path);

// Creates a folder and any missing parents, readable by the user only. True when it exists afterwards.
bool MakeFolders(const QString& path);

// The full path of the log file, whether or not it exists yet.
QString LogFilePath();

// Cuts the file at `path` down to its newest lines when it is larger than kLogCutThreshold.
// Reads only the file's tail, so the cost does not depend on the file's size. Leaves alone what
// WriteLog would not write (a symbolic link is never followed). True when it cut.
bool CutLogFile(const QString& path);

}  // namespace tallimo
