#include "service/sort_keys.h"

#include <QChar>
#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

namespace tallimo {
namespace {

// Four code units read as one word, each in its own 16 bits.
constexpr qsizetype kWordUnits = 4;
constexpr quint64 kLanes7 = 0x0080'0080'0080'0080;    // bit 7 of each unit
constexpr quint64 kNotAscii = 0xFF80'FF80'FF80'FF80;  // the bits an ASCII unit leaves clear

quint64 ReadUnits(const char16_t* units) {
  quint64 word;
  std::memcpy(&word, units, sizeof word);
  return word;
}

// Four ASCII units with A..Z made a..z, all at once: a unit's bit 7 says after adding 0x3F that it
// is at least 'A', and after adding 0x25 that it is beyond 'Z' (no sum reaches the next unit).
quint64 FoldAscii(quint64 units) {
  const quint64 upper = (units + 0x003F'003F'003F'003F) & ~(units + 0x0025'0025'0025'0025) & kLanes7;
  return units + (upper >> 2);  // 0x80 >> 2 is the distance from 'A' to 'a'
}

// Unit i of the folded caption. A surrogate pair folds as one character, so each half looks at its
// partner; the result is the same whether the caption is folded from the start or from i.
char16_t FoldedAt(QStringView caption, qsizetype i) {
  const char16_t c = caption.utf16()[i];
  if (c < 0x80) return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
  if (QChar::isHighSurrogate(c) && i + 1 < caption.size() && QChar::isLowSurrogate(caption.utf16()[i + 1]))
    return QChar::highSurrogate(QChar::toCaseFolded(QChar::surrogateToUcs4(c, caption.utf16()[i + 1])));
  if (QChar::isLowSurrogate(c) && i > 0 && QChar::isHighSurrogate(caption.utf16()[i - 1]))
    return QChar::lowSurrogate(QChar::toCaseFolded(QChar::surrogateToUcs4(caption.utf16()[i - 1], c)));
  const char16_t folded = QChar(c).toCaseFolded().unicode();
  return folded == u'\u00E4' ? u'\u00E5' : folded == u'\u00E5' ? u'\u00E4' : folded;
}

// The folded captions compared over units [from, end) (the units before `from` being equal, and
// both captions holding `end` units): negative, 0 or positive as a's are less, equal or greater.
int CompareFrom(QStringView a, QStringView b, qsizetype from, qsizetype end) {
  const char16_t* x = a.utf16();
  const char16_t* y = b.utf16();
  qsizetype i = from;
  while (i < end) {
    if (i + kWordUnits <= end) {
      const quint64 p = ReadUnits(x + i);
      const quint64 q = ReadUnits(y + i);
      // Equal units fold alike, unless a surrogate at either end has its partner outside.
      const bool alike = p == q && !QChar::isLowSurrogate(x[i]) && !QChar::isHighSurrogate(x[i + 3]);
      if (alike || (((p | q) & kNotAscii) == 0 && FoldAscii(p) == FoldAscii(q))) {
        i += kWordUnits;
        continue;
      }
    }
    const char16_t c = FoldedAt(a, i);
    const char16_t d = FoldedAt(b, i);
    if (c != d) return c < d ? -1 : 1;
    ++i;
  }
  return 0;
}

// The folded captions compared from unit `from` on (the units before it being equal).
bool LessFrom(QStringView a, QStringView b, qsizetype from) {
  const int order = CompareFrom(a, b, from, std::min(a.size(), b.size()));
  return order != 0 ? order < 0 : a.size() < b.size();
}

// The first units of each caption as they stand, in one place per row: the first pass over the
// captions copies them there, and the deeper levels of the sort read them from there while they
// can, rather than from the captions, which lie apart in memory and are reached through their
// QString. `Size` is the caption's length.
constexpr qsizetype kHeadUnits = 46;

struct alignas(32) THead {
  char16_t Units[kHeadUnits];
  quint32 Size;
};

// What the sort moves: four folded units of a row's caption from the depth being sorted, in one
// word that compares as they do (the first unit in the high bits, units past the caption's end as
// 0), how many units of the caption are left from that depth (kGoesOn: more than the word holds),
// and where the row stands among the rows given (its head stands there too). A caption that ends
// within the word comes before a longer one with the same word: its missing units read as 0, and
// it is a beginning of the other.
constexpr quint32 kGoesOn = kWordUnits + 1;

struct TRecord {
  quint64 Word;
  quint32 Rest;
  quint32 Given;
};

bool Before(const TRecord& a, const TRecord& b) {
  return a.Word != b.Word ? a.Word < b.Word : a.Rest < b.Rest;
}

// The sort's view of the rows: their captions, the rows as given and the heads.
struct TRows {
  const QString* Captions;
  qsizetype Stride;
  const qsizetype* Given;
  const THead* Heads;

  const QString& Caption(const TRecord& r) const { return Captions[Given[r.Given] * Stride]; }
  const THead& Head(const TRecord& r) const { return Heads[r.Given]; }
};

// The head as a text: the whole caption if it fits, else its first kHeadUnits units.
QStringView HeadText(const THead& head) {
  return QStringView(head.Units, std::min<qsizetype>(head.Size, kHeadUnits));
}

// Whether the head answers for the units before `end`: it holds them and the partner of any
// surrogate among them.
bool HeadHolds(const THead& head, qsizetype end) {
  return head.Size <= kHeadUnits || end < kHeadUnits;
}

inline void Load(TRecord& record, QStringView caption, qsizetype depth) {
  const qsizetype rest = std::clamp<qsizetype>(caption.size() - depth, 0, kGoesOn);
  record.Rest = quint32(rest);
  if (rest >= kWordUnits) {
    // The units with the first in the low bits (one load on a little-endian machine).
    const quint64 units = ReadUnits(caption.utf16() + depth);
    if ((units & kNotAscii) == 0) {
      // Folded, and the first unit moved to the high bits.
      const quint64 folded = FoldAscii(units);
      record.Word = folded << 48 | (folded & 0xFFFF'0000) << 16 | (folded >> 16 & 0xFFFF'0000) | folded >> 48;
      return;
    }
  }
  quint64 word = 0;
  for (qsizetype i = 0; i < kWordUnits; ++i)
    word = word << 16 | (i < rest ? FoldedAt(caption, depth + i) : 0u);
  record.Word = word;
}

// The word at `depth`, from the head where it answers for it.
inline void Load(TRecord& record, const TRows& rows, qsizetype depth) {
  const THead& head = rows.Head(record);
  if (HeadHolds(head, depth + kWordUnits)) {
    Load(record, HeadText(head), depth);  // the head's shortness only shows beyond kGoesOn
  } else {
    Load(record, rows.Caption(record), depth);
  }
}

// Rows that agree up to `depth` and still have to be ordered from there.
struct TRange {
  TRecord* First;
  TRecord* Last;
  qsizetype Depth;
};

// The heads and the captions lie apart from their records: the sort asks for them a few rows
// ahead, the place of a caption's text twice as far ahead as the text itself.
constexpr qsizetype kAhead = 8;

void PrefetchHead(const TRows& rows, const TRecord* r, const TRecord* last, qsizetype depth) {
  if (last - r > kAhead) __builtin_prefetch(rows.Head(r[kAhead]).Units + std::min(depth, kHeadUnits - 1));
}

void PrefetchCaption(const TRows& rows, const TRecord* r, const TRecord* last, qsizetype depth) {
  if (last - r > 2 * kAhead) __builtin_prefetch(&rows.Caption(r[2 * kAhead]));
  if (last - r > kAhead) __builtin_prefetch(rows.Caption(r[kAhead]).constData() + depth);
}

// How many units from `depth` on the range's rows have in common, compared as they stand in
// `Text` (the head or the caption), given that they agree as they stand over [depth, from).
// Equal units fold alike, but a surrogate at either end may pair with one that differs: a low
// one at `depth` stops the count, and a high one at its end is not counted.
template <typename Text>
qsizetype CommonUnitsIn(const TRange& range, qsizetype depth, qsizetype from, Text text) {
  const QStringView first = text(*range.First);
  qsizetype common = first.size() - depth;
  if (common <= 0 || QChar::isLowSurrogate(first[depth].unicode())) return 0;
  const char16_t* x = first.utf16() + depth;
  for (const TRecord* r = range.First + 1; r < range.Last && common > from - depth; ++r) {
    const QStringView other = text(*r);
    const char16_t* y = other.utf16() + depth;
    common = std::min(common, other.size() - depth);
    qsizetype i = from - depth;
    while (i + kWordUnits <= common && ReadUnits(x + i) == ReadUnits(y + i)) i += kWordUnits;
    while (i < common && x[i] == y[i]) ++i;
    common = i;
  }
  return common > 0 && QChar::isHighSurrogate(x[common - 1]) ? common - 1 : common;
}

// How many units from the range's depth on all its rows have in common, so that a long common
// beginning is stepped over in one pass over the rows instead of a pass a word: over the heads,
// and only where all of them agree up to their end, over the captions from there.
qsizetype CommonUnits(const TRange& range, const TRows& rows) {
  const qsizetype depth = range.Depth;
  const TRecord* last = range.Last;
  if (depth < kHeadUnits) {
    const qsizetype inHeads = CommonUnitsIn(range, depth, depth, [&](const TRecord& r) {
      PrefetchHead(rows, &r, last, depth);
      return HeadText(rows.Head(r));
    });
    // Short of the heads' last unit, the captions differ there (or one ends). Else the heads
    // agree up to their end, but for a high surrogate at the end not counted or a difference in
    // their last unit: the captions tell, compared on from where the heads stopped.
    if (depth + inHeads < kHeadUnits - 1) return inHeads;
    return CommonUnitsIn(range, depth, depth + inHeads, [&](const TRecord& r) {
      PrefetchCaption(rows, &r, last, depth + inHeads);
      return QStringView(rows.Caption(r));
    });
  }
  return CommonUnitsIn(range, depth, depth, [&](const TRecord& r) {
    PrefetchCaption(rows, &r, last, depth);
    return QStringView(rows.Caption(r));
  });
}

// Two rows' folded captions compared from unit `from` on (the units before it being equal): over
// the heads as far as they answer for it, and only where they agree there, over the captions.
bool RowLessFrom(const TRecord& a, const TRecord& b, const TRows& rows, qsizetype from) {
  const THead& p = rows.Head(a);
  const THead& q = rows.Head(b);
  if (p.Size <= kHeadUnits && q.Size <= kHeadUnits) return LessFrom(HeadText(p), HeadText(q), from);
  // A long caption's head answers for all but its last unit (whose partner may lie beyond).
  const qsizetype end = std::min<qsizetype>(std::min(p.Size, q.Size), kHeadUnits - 1);
  if (from < end) {
    const int order = CompareFrom(HeadText(p), HeadText(q), from, end);
    if (order != 0) return order < 0;
    from = end;
  }
  return LessFrom(rows.Caption(a), rows.Caption(b), from);
}

// A few rows: insertion sort, the rest of the captions compared as texts where the words agree.
constexpr qsizetype kFewRows = 32;

void SortFew(const TRange& range, const TRows& rows) {
  const qsizetype next = range.Depth + kWordUnits;
  const auto less = [&](const TRecord& a, const TRecord& b) {
    if (a.Word != b.Word || a.Rest != b.Rest || a.Rest != kGoesOn) return Before(a, b);
    return RowLessFrom(a, b, rows, next);
  };
  for (TRecord* i = range.First + 1; i < range.Last; ++i) {
    const TRecord record = *i;
    TRecord* j = i;
    for (; j > range.First && less(record, j[-1]); --j) *j = j[-1];
    *j = record;
  }
}

// Sorts the range by word and rest, keeping the order of equal ones: a least-significant-digit
// radix sort, a byte at a time, over the bytes in which the rows differ only (the high byte of a
// Latin letter is 0 in all of them), and none when the range is in order already.
void SortByWord(const TRange& range, TRecord* buffer) {
  quint64 wordAll = ~quint64(0), wordAny = 0;
  quint32 restAll = ~quint32(0), restAny = 0;
  bool inOrder = true;
  for (const TRecord* r = range.First; r < range.Last; ++r) {
    wordAll &= r->Word;
    wordAny |= r->Word;
    restAll &= r->Rest;
    restAny |= r->Rest;
    inOrder = inOrder && (r == range.First || !Before(*r, r[-1]));
  }
  if (inOrder) return;
  // The digits, least significant first: the rest, then the word's bytes from the lowest.
  const quint64 differ = wordAll ^ wordAny;
  const auto digit = [](const TRecord& r, int d) -> unsigned {
    return d == 0 ? r.Rest : unsigned(r.Word >> (8 * (d - 1))) & 0xFF;
  };
  const qsizetype count = range.Last - range.First;
  TRecord* from = range.First;
  TRecord* to = buffer;
  for (int d = 0; d < 9; ++d) {
    if (d == 0 ? restAll == restAny : (differ >> (8 * (d - 1)) & 0xFF) == 0) continue;
    std::array<quint32, 256> at{};
    for (const TRecord* r = from; r < from + count; ++r) ++at[digit(*r, d)];
    quint32 sum = 0;
    for (quint32& n : at) sum += std::exchange(n, sum);
    for (const TRecord* r = from; r < from + count; ++r) to[at[digit(*r, d)]++] = *r;
    std::swap(from, to);
  }
  if (from != range.First) std::copy(from, from + count, range.First);
}

}  // namespace

bool CaptionLess(QStringView a, QStringView b) {
  return LessFrom(a, b, 0);
}

// Most significant word first: the rows are sorted by the first four folded units of their
// captions, then each run of rows that agree there (and go on) by the next four, and so on, so a
// long common beginning costs a pass over its rows per word rather than a comparison of texts per
// pair. Every step keeps the order of equal rows, so ties stay in the order given.
void SortRowsByCaption(const QString* captions, qsizetype stride, std::vector<qsizetype>& rows) {
  if (rows.size() < 2) return;
  std::vector<TRecord> records(rows.size());
  // Left unset here: the first pass fills each head as far as its caption goes.
  const std::unique_ptr<THead[]> heads(new THead[rows.size()]);
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i + kAhead < rows.size()) __builtin_prefetch(captions[rows[i + kAhead] * stride].constData());
    const QStringView caption = captions[rows[i] * stride];
    THead& head = heads[i];
    head.Size = quint32(std::min<qsizetype>(caption.size(), std::numeric_limits<quint32>::max()));
    std::memcpy(head.Units, caption.utf16(), sizeof(char16_t) * std::min(caption.size(), kHeadUnits));
    records[i].Given = quint32(i);
    Load(records[i], caption, 0);
  }
  const TRows view{captions, stride, rows.data(), heads.get()};
  std::vector<TRecord> buffer(records.size());
  std::vector<TRange> ranges{{records.data(), records.data() + records.size(), 0}};
  while (!ranges.empty()) {
    TRange range = ranges.back();
    ranges.pop_back();
    if (range.Depth > 0) {
      range.Depth += CommonUnits(range, view);
      for (TRecord* r = range.First; r < range.Last; ++r) {
        PrefetchHead(view, r, range.Last, range.Depth);
        Load(*r, view, range.Depth);
      }
    }
    if (range.Last - range.First <= kFewRows) {
      SortFew(range, view);
      continue;
    }
    SortByWord(range, buffer.data());
    for (TRecord* first = range.First; first < range.Last;) {
      TRecord* last = first + 1;
      while (last < range.Last && last->Word == first->Word && last->Rest == first->Rest) ++last;
      if (first->Rest == kGoesOn && last - first > 1)
        ranges.push_back({first, last, range.Depth + kWordUnits});
      first = last;
    }
  }
  // The rows in their new order, through the records' words (the rows given are read until the
  // last of them is placed).
  for (TRecord& r : records) r.Word = quint64(rows[r.Given]);
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = qsizetype(records[i].Word);
}

}  // namespace tallimo
