#include "service/sort_keys.h"

#include <QChar>
#include <algorithm>
#include <array>
#include <cstring>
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

// The folded captions compared from unit `from` on (the units before it being equal).
bool LessFrom(QStringView a, QStringView b, qsizetype from) {
  const char16_t* x = a.utf16();
  const char16_t* y = b.utf16();
  const qsizetype size = std::min(a.size(), b.size());
  qsizetype i = from;
  while (i < size) {
    if (i + kWordUnits <= size) {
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
    if (c != d) return c < d;
    ++i;
  }
  return a.size() < b.size();
}

// What the sort moves: four folded units of a row's caption from the depth being sorted, in one
// word that compares as they do (the first unit in the high bits, units past the caption's end as
// 0), how many units of the caption are left from that depth (kGoesOn: more than the word holds),
// and the row. A caption that ends within the word comes before a longer one with the same word:
// its missing units read as 0, and it is a beginning of the other.
constexpr quint32 kGoesOn = kWordUnits + 1;

struct TRecord {
  quint64 Word;
  quint32 Rest;
  quint32 Row;
};

bool Before(const TRecord& a, const TRecord& b) {
  return a.Word != b.Word ? a.Word < b.Word : a.Rest < b.Rest;
}

inline void Load(TRecord& record, QStringView caption, qsizetype depth) {
  const qsizetype rest = std::clamp<qsizetype>(caption.size() - depth, 0, kGoesOn);
  record.Rest = quint32(rest);
  if (rest >= kWordUnits) {
    // The units with the first in the low bits (one load on a little-endian machine).
    const char16_t* u = caption.utf16() + depth;
    const quint64 units = quint64(u[0]) | quint64(u[1]) << 16 | quint64(u[2]) << 32 | quint64(u[3]) << 48;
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

// Rows that agree up to `depth` and still have to be ordered from there.
struct TRange {
  TRecord* First;
  TRecord* Last;
  qsizetype Depth;
};

// The captions lie apart in memory: the sort asks for them a few rows ahead, the place of a
// caption's text twice as far ahead as the text itself. The units to be read run from `depth` for
// `reach` more, which may cross into the next cache line of the text; that line is asked for too.
// Inlined where it is called: a function of prefetches alone has no effect the compiler keeps, so
// a call to it would be dropped with them.
constexpr qsizetype kAhead = 24;

[[gnu::always_inline]] inline void Prefetch(const QString* captions, qsizetype stride, const TRecord* r,
                                            const TRecord* last, qsizetype depth, qsizetype reach) {
  if (last - r > 2 * kAhead) __builtin_prefetch(&captions[r[2 * kAhead].Row * stride]);
  if (last - r > kAhead) {
    const QChar* text = captions[r[kAhead].Row * stride].constData() + depth;
    __builtin_prefetch(text);
    __builtin_prefetch(text + reach);
  }
}

// How many of the `common` units from `x` on `y` has too, compared as they stand (equal units fold
// alike, but a surrogate at either end may pair with one that differs).
qsizetype CommonWith(const char16_t* x, const char16_t* y, qsizetype common) {
  qsizetype i = 0;
  while (i + kWordUnits <= common && ReadUnits(x + i) == ReadUnits(y + i)) i += kWordUnits;
  while (i < common && x[i] == y[i]) ++i;
  return i;
}

// A common beginning never ends inside a surrogate pair.
qsizetype WholeCharacters(const char16_t* x, qsizetype common) {
  return common > 0 && QChar::isHighSurrogate(x[common - 1]) ? common - 1 : common;
}

// How many units from the range's depth on all its rows have in common, so that a long common
// beginning is stepped over in one pass over the rows instead of a pass a word.
qsizetype CommonUnits(const TRange& range, const QString* captions, qsizetype stride) {
  const qsizetype depth = range.Depth;
  const QString& first = captions[range.First->Row * stride];
  qsizetype common = first.size() - depth;
  if (common <= 0 || QChar::isLowSurrogate(first[depth].unicode())) return 0;
  const char16_t* x = QStringView(first).utf16() + depth;
  for (const TRecord* r = range.First + 1; r < range.Last && common > 0; ++r) {
    Prefetch(captions, stride, r, range.Last, depth, common);
    const QString& caption = captions[r->Row * stride];
    common = CommonWith(x, QStringView(caption).utf16() + depth, std::min(common, caption.size() - depth));
  }
  return WholeCharacters(x, common);
}

// The common beginning of the first row and a few more spread over a large range: as long as the
// range's, or longer. Checking it while the words after it are loaded takes one pass over the
// captions instead of two, unless a row parts earlier than the sample does.
constexpr qsizetype kSampledRows = 256;

qsizetype SampledCommonUnits(const TRange& range, const QString* captions, qsizetype stride) {
  constexpr qsizetype kSamples = 8;
  std::array<TRecord, kSamples + 1> sample;
  const qsizetype count = range.Last - range.First;
  for (qsizetype k = 0; k <= kSamples; ++k) sample[size_t(k)] = range.First[k * (count - 1) / kSamples];
  return CommonUnits({sample.data(), sample.data() + sample.size(), range.Depth}, captions, stride);
}

// Loads every row's word from depth + `common` on, provided that every row has the first row's
// `common` units from the depth on; false (and the words left half loaded) when one has not.
bool LoadAfterCommon(const TRange& range, const QString* captions, qsizetype stride, qsizetype common) {
  const qsizetype depth = range.Depth;
  const char16_t* x = QStringView(captions[range.First->Row * stride]).utf16() + depth;
  for (TRecord* r = range.First; r < range.Last; ++r) {
    Prefetch(captions, stride, r, range.Last, depth, common + kWordUnits);
    const QString& caption = captions[r->Row * stride];
    if (caption.size() - depth < common ||
        CommonWith(x, QStringView(caption).utf16() + depth, common) != common)
      return false;
    Load(*r, caption, depth + common);
  }
  return true;
}

// A few rows: insertion sort, the rest of the captions compared as texts where the words agree.
constexpr qsizetype kFewRows = 32;
// Rows that agree in a word are compared as texts at once if there are no more of them than this.
constexpr qsizetype kTiesInPlace = 8;

void SortFew(const TRange& range, const QString* captions, qsizetype stride) {
  const qsizetype next = range.Depth + kWordUnits;
  const auto less = [&](const TRecord& a, const TRecord& b) {
    if (a.Word != b.Word || a.Rest != b.Rest || a.Rest != kGoesOn) return Before(a, b);
    return LessFrom(captions[a.Row * stride], captions[b.Row * stride], next);
  };
  for (TRecord* i = range.First + 1; i < range.Last; ++i) {
    const TRecord record = *i;
    TRecord* j = i;
    for (; j > range.First && less(record, j[-1]); --j) *j = j[-1];
    *j = record;
  }
}

// A range of more rows than this is first parted by its most significant digit, and each part is
// then sorted on its own: one pass instead of one a digit where the rows' first letters already
// part them, and parts that stay in the cache. A smaller range is not: each part's own passes cost
// their counts of 256 besides their rows, which parts of a few hundred rows do not repay (measured:
// parting ranges of over 128 rows made a large list's sort a quarter slower, of over 1,024 a
// twentieth).
constexpr qsizetype kPartedRows = 16384;

// The digits of a record, least significant first: the rest, then the word's bytes from the lowest.
unsigned Digit(const TRecord& r, int d) {
  return d == 0 ? r.Rest : unsigned(r.Word >> (8 * (d - 1))) & 0xFF;
}

// Moves the records of `from` (`count` of them) to `to` in the order of digit `d`, keeping the
// order of equal ones; where each digit's records end in `to`.
std::array<quint32, 256> MoveByDigit(const TRecord* from, qsizetype count, TRecord* to, int d) {
  std::array<quint32, 256> place{};
  for (const TRecord* r = from; r < from + count; ++r) ++place[Digit(*r, d)];
  quint32 sum = 0;
  for (quint32& n : place) sum += std::exchange(n, sum);
  for (const TRecord* r = from; r < from + count; ++r) to[place[Digit(*r, d)]++] = *r;
  return place;
}

// Sorts the range by word and rest, keeping the order of equal ones: a least-significant-digit
// radix sort, a byte at a time, over the bytes in which the rows differ only (the high byte of a
// Latin letter is 0 in all of them), and none when the range is in order already; a large range
// is parted by the most significant of those bytes first. `buffer` has room for the range's
// records.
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
  const quint64 differ = wordAll ^ wordAny;
  std::array<int, 9> digits;
  int used = 0;
  for (int d = 0; d < 9; ++d) {
    if (d == 0 ? restAll != restAny : (differ >> (8 * (d - 1)) & 0xFF) != 0) digits[size_t(used++)] = d;
  }
  const qsizetype count = range.Last - range.First;
  if (count > kPartedRows && used > 1) {
    const std::array<quint32, 256> ends = MoveByDigit(range.First, count, buffer, digits[size_t(used - 1)]);
    std::copy(buffer, buffer + count, range.First);
    quint32 begin = 0;
    for (const quint32 end : ends) {
      if (end - begin > 1) SortByWord({range.First + begin, range.First + end, range.Depth}, buffer + begin);
      begin = end;
    }
    return;
  }
  TRecord* from = range.First;
  TRecord* to = buffer;
  for (int k = 0; k < used; ++k) {
    MoveByDigit(from, count, to, digits[size_t(k)]);
    std::swap(from, to);
  }
  if (from != range.First) std::copy(from, from + count, range.First);
}

// Sorts one range by its word at its depth and puts the runs of rows that still agree on `ranges`.
// `buffer` has the range's place in the records' spare copy.
void SortRange(TRange range, const QString* captions, qsizetype stride, TRecord* buffer,
               std::vector<TRange>& ranges) {
  if (range.Depth > 0) {
    const qsizetype sampled =
        range.Last - range.First > kSampledRows ? SampledCommonUnits(range, captions, stride) : -1;
    if (sampled >= 0 && LoadAfterCommon(range, captions, stride, sampled)) {
      range.Depth += sampled;
    } else {
      range.Depth += CommonUnits(range, captions, stride);
      for (TRecord* r = range.First; r < range.Last; ++r) Load(*r, captions[r->Row * stride], range.Depth);
    }
  }
  if (range.Last - range.First <= kFewRows) {
    SortFew(range, captions, stride);
    return;
  }
  SortByWord(range, buffer);
  // Rows that agree here and go on are ordered by what follows: a handful at once, by comparing
  // their captions; more as a range of their own.
  for (TRecord* first = range.First; first < range.Last;) {
    TRecord* last = first + 1;
    while (last < range.Last && last->Word == first->Word && last->Rest == first->Rest) ++last;
    if (first->Rest == kGoesOn && last - first > kTiesInPlace) {
      ranges.push_back({first, last, range.Depth + kWordUnits});
    } else if (first->Rest == kGoesOn && last - first > 1) {
      SortFew({first, last, range.Depth}, captions, stride);
    }
    first = last;
  }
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
  const size_t count = rows.size();
  // Every record is written before it is read: neither array is cleared first.
  const std::unique_ptr<TRecord[]> records(new TRecord[count]);
  const std::unique_ptr<TRecord[]> buffer(new TRecord[count]);
  for (size_t i = 0; i < count; ++i) {
    if (i + kAhead < count) __builtin_prefetch(captions[rows[i + kAhead] * stride].constData());
    records[i].Row = quint32(rows[i]);
    Load(records[i], captions[rows[i] * stride], 0);
  }
  std::vector<TRange> ranges{{records.get(), records.get() + count, 0}};
  while (!ranges.empty()) {
    const TRange range = ranges.back();
    ranges.pop_back();
    SortRange(range, captions, stride, buffer.get() + (range.First - records.get()), ranges);
  }
  for (size_t i = 0; i < count; ++i) rows[i] = records[i].Row;
}

}  // namespace tallimo
