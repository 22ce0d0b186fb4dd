#pragma once

#include <QString>
#include <QStringView>
#include <vector>

namespace tallimo {

// The order of captions in lists sorted by caption with letter case ignored: the captions compared
// code unit by code unit as case-folded (each character on its own, the folding that a
// case-insensitive comparison of texts applies), but for one thing: the Finnish alphabet ends
// "z å ä ö", while the code points run ä, å, ö, so the folding swaps those two letters. The
// captions are folded as they are compared, four ASCII units at a time: a list keeps no folded
// copy of them.

// a before b: a's folded form is less than b's, code unit by code unit.
bool CaptionLess(QStringView a, QStringView b);

// Sorts `rows` by their captions (row r's caption at captions[r * stride]) in the order above;
// rows with equal folded captions keep the order they are given in. A row is below 2^32 (a view's
// rows are ints).
void SortRowsByCaption(const QString* captions, qsizetype stride, std::vector<qsizetype>& rows);

}  // namespace tallimo
