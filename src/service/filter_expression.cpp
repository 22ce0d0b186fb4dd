/*
 * Parses a small row-filter language into a flat vector of nodes and evaluates it against table
 * rows. TParser appends nodes as it reads, children before their parent, and returns the root's
 * index; And and Or nodes hold operand indices. Bind then resolves each leaf's field to a column
 * and chooses how that column is read, and Matches walks from the root for one row. A
 * case-insensitive LIKE folds its pattern once in Bind and each row's text per call, using a
 * shared folding table and the mutable scratch_ buffer.
 */
#include "service/filter_expression.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "service/datapacket_values.h"

namespace tallimo {
namespace {

constexpr int kMaxDepth = 64;  // nesting of parentheses; deeper is refused, not recursed into

// Simple case folding of every UTF-16 unit, built once. Pairs are folded apart (below).
const std::array<char16_t, 0x10000>& FoldTable() {
  // Surrogate units map to themselves, and a unit whose folding would leave the basic plane keeps
  // its own value, so table folding never changes the length.
  static const std::unique_ptr<std::array<char16_t, 0x10000>> table = [] {
    auto t = std::make_unique<std::array<char16_t, 0x10000>>();
    for (char32_t c = 0; c < 0x10000; ++c) {
      const char32_t f = QChar::isSurrogate(c) ? c : QChar::toCaseFolded(c);
      (*t)[c] = f < 0x10000 ? char16_t(f) : char16_t(c);
    }
    return t;
  }();
  return *table;
}

// Folds `text` into `out`; the length stays the same, as simple folding keeps every character
// in its plane.
void Fold(QStringView text, std::u16string& out) {
  const auto& table = FoldTable();
  out.resize(std::size_t(text.size()));
  const char16_t* p = text.utf16();
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = p[i];
    // A valid pair is folded as one code point and written back as a pair. A lone surrogate falls
    // through to the table, which leaves it unchanged.
    if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) {
      const char32_t f = QChar::toCaseFolded(QChar::surrogateToUcs4(c, p[i + 1]));
      out[std::size_t(i)] = QChar::highSurrogate(f);
      out[std::size_t(i + 1)] = QChar::lowSurrogate(f);
      ++i;
      continue;
    }
    out[std::size_t(i)] = table[c];
  }
}

bool IsSurrogate(char16_t c) {
  // Masking off the low 11 bits makes this hold for the whole range 0xD800 to 0xDFFF, high and low
  // halves alike.
  return (c & 0xF800) == 0xD800;
}

// Whether `hay` folded holds `needle` (already folded): 1 or 0, or -1 when `hay` has a
// surrogate, which only a folded copy handles right.
int ContainsFolded(std::u16string_view hay, std::u16string_view needle) {
  if (needle.empty()) return 1;
  const auto& fold = FoldTable();
  const char16_t first = needle[0];
  const std::size_t m = needle.size();
  for (std::size_t i = 0; i < hay.size(); ++i) {
    const char16_t c = hay[i];
    if (IsSurrogate(c)) return -1;
    // Skips start positions where too few units remain, which also keeps hay[i + j] below in
    // range.
    if (fold[c] != first || hay.size() - i < m) continue;
    std::size_t j = 1;
    while (j < m && !IsSurrogate(hay[i + j]) && fold[hay[i + j]] == needle[j]) ++j;
    if (j == m) return 1;
    // A mismatch on a surrogate cannot be decided without pairing, so the caller has to fold a
    // full copy instead.
    if (IsSurrogate(hay[i + j])) return -1;
  }
  return 0;
}

template <typename T>
bool Compare(T a, T b, int op) {
  // op is a TOp value passed as int. The cases follow TOp's order Eq, Ne, Lt, Gt, Le, Ge, with Ge
  // as the default.
  switch (op) {
    case 0:
      return a == b;
    case 1:
      return a != b;
    case 2:
      return a < b;
    case 3:
      return a > b;
    case 4:
      return a <= b;
    default:
      return a >= b;
  }
}

// Leading and trailing blanks are ignored, and a value that is not finite counts as no number.
bool NumberFromText(QStringView text, double& v) {
  bool ok = false;
  v = text.trimmed().toDouble(&ok);
  return ok && std::isfinite(v);
}

}  // namespace

// --- parsing ---

class TFilterExpression::TParser {
 public:
  TParser(TFilterExpression& e, const QString& text) : e_(e), s_(text) {}

  // Blank text gives -1, the empty expression that admits every row. Anything left after the
  // top-level OR chain is an error.
  int Parse() {
    Skip();
    if (pos_ >= s_.size()) return -1;
    const int root = ParseOr(0);
    Skip();
    if (pos_ < s_.size()) Fail("AND, OR or the end expected");
    return root;
  }

 private:
  // The message quotes at most 200 characters of the text and gives a 1-based position.
  [[noreturn]] void Fail(const char* what) const {
    throw EFilterError(
        QStringLiteral("Invalid filter \"%1\": %2 at position %3.")
            .arg(s_.size() > 200 ? s_.left(200) + QStringLiteral("...") : s_, QLatin1StringView(what))
            .arg(pos_ + 1));
  }
  void Skip() {
    while (pos_ < s_.size() && s_[pos_].isSpace()) ++pos_;
  }
  bool IsWordChar(qsizetype i) const { return i < s_.size() && (s_[i].isLetterOrNumber() || s_[i] == u'_'); }
  // A keyword as a whole word, any letter case.
  bool Keyword(QLatin1StringView word) {
    Skip();
    const qsizetype n = word.size();
    // The check on the following character keeps "ORDER" from being read as OR followed by "DER".
    if (pos_ + n > s_.size() || QStringView(s_).mid(pos_, n).compare(word, Qt::CaseInsensitive) != 0 ||
        IsWordChar(pos_ + n))
      return false;
    pos_ += n;
    return true;
  }
  int Add(TNode node) {
    e_.nodes_.push_back(std::move(node));
    return int(e_.nodes_.size() - 1);
  }
  // Operands joined by one keyword make one node with a flat list.
  template <typename TNext>
  int Chain(TKind kind, QLatin1StringView keyword, TNext next) {
    // If no keyword follows the first operand, no node is made, so "A = 1" stays a single leaf
    // rather than a one-operand chain.
    const int first = next();
    if (!Keyword(keyword)) return first;
    TNode n;
    n.Kind = kind;
    // A parenthesised chain of the same kind joins this one: (A OR B) OR C is A OR B OR C.
    auto take = [&](int operand) {
      TNode& o = e_.nodes_[std::size_t(operand)];
      if (o.Kind == kind)
        n.Operands.insert(n.Operands.end(), o.Operands.begin(), o.Operands.end());
      else
        n.Operands.push_back(operand);
    };
    take(first);
    do {
      take(next());
    } while (Keyword(keyword));
    return Add(std::move(n));
  }

  int ParseOr(int depth) {
    // Only parentheses recurse, each adding one to depth. A long AND or OR chain therefore runs in
    // a loop, and nesting is capped at kMaxDepth.
    return Chain(TKind::Or, QLatin1StringView("OR"), [&] { return ParseAnd(depth); });
  }
  int ParseAnd(int depth) {
    return Chain(TKind::And, QLatin1StringView("AND"), [&] { return ParsePrimary(depth); });
  }
  int ParsePrimary(int depth) {
    Skip();
    if (pos_ >= s_.size()) Fail("a field name or '(' expected");
    if (s_[pos_] == u'(') {
      if (depth >= kMaxDepth) Fail("parentheses nested too deep");
      ++pos_;
      const int inner = ParseOr(depth + 1);
      Skip();
      if (pos_ >= s_.size() || s_[pos_] != u')') Fail("')' expected");
      ++pos_;
      return inner;
    }
    if (!s_[pos_].isLetter() && s_[pos_] != u'_') Fail("a field name or '(' expected");
    const qsizetype start = pos_;
    while (IsWordChar(pos_)) ++pos_;
    TNode n;
    n.Field = s_.mid(start, pos_ - start);
    if (Keyword(QLatin1StringView("LIKE"))) {
      ParsePattern(n);
      return Add(std::move(n));
    }
    ParseOperator(n);
    Skip();
    // The date is tried first. For "D = 2024-05-01" the number parser would stop after 2024 and
    // leave "-05-01", which would then fail as trailing text.
    if (!ParseDate(n) && !ParseNumber(n)) Fail("a number or a date (yyyy-mm-dd) expected");
    return Add(std::move(n));
  }

  void ParseOperator(TNode& n) {
    Skip();
    // Two-character operators come before their one-character prefixes, so "<=" is not read as "<"
    // followed by a stray "=".
    static constexpr std::pair<const char16_t*, TOp> kOps[] = {{u"<>", TOp::Ne}, {u"<=", TOp::Le},
                                                               {u">=", TOp::Ge}, {u"=", TOp::Eq},
                                                               {u"<", TOp::Lt},  {u">", TOp::Gt}};
    for (const auto& [text, op] : kOps) {
      const QStringView symbol(text);
      if (QStringView(s_).mid(pos_).startsWith(symbol)) {
        n.Op = op;
        pos_ += symbol.size();
        return;
      }
    }
    Fail("a comparison (=, <>, <, >, <=, >=) or LIKE expected");
  }

  bool Digits(qsizetype& i, int min, int max, int& value) const {
    int n = 0;
    value = 0;
    while (i < s_.size() && n < max && s_[i] >= u'0' && s_[i] <= u'9')
      value = value * 10 + (s_[i++].unicode() - u'0'), ++n;
    return n >= min;
  }

  bool ParseDate(TNode& n) {
    qsizetype i = pos_;
    int y = 0, m = 0, d = 0;
    // Returning false lets the caller try a number. Once four digits and a '-' are seen, a bad
    // month or day is an error, not a fallback.
    if (!Digits(i, 4, 4, y) || i >= s_.size() || s_[i] != u'-') return false;
    ++i;
    if (!Digits(i, 1, 2, m) || i >= s_.size() || s_[i] != u'-') Fail("a date written yyyy-mm-dd expected");
    ++i;
    // Month and day take one or two digits, so "2024-5-1" is accepted. A letter or digit right
    // after the day, or a date IsValidDate refuses, is an error.
    if (!Digits(i, 1, 2, d) || IsWordChar(i) || !IsValidDate(y, m, d))
      Fail("a valid date written yyyy-mm-dd expected");
    pos_ = i;
    n.Kind = TKind::Date;
    n.Ms = DayNumber(y, m, d) * kMsPerDay;
    return true;
  }

  bool ParseNumber(TNode& n) {
    qsizetype i = pos_;
    if (i < s_.size() && (s_[i] == u'-' || s_[i] == u'+')) ++i;
    const qsizetype digitsStart = i;
    while (i < s_.size() && (s_[i].isDigit() || s_[i] == u'.')) ++i;
    if (i == digitsStart) return false;
    if (i < s_.size() && (s_[i] == u'e' || s_[i] == u'E')) {
      ++i;
      if (i < s_.size() && (s_[i] == u'-' || s_[i] == u'+')) ++i;
      while (i < s_.size() && s_[i].isDigit()) ++i;
    }
    if (IsWordChar(i)) return false;
    bool ok = false;
    // Dots were collected without a count, so "1.2.3" is refused here and ParsePrimary reports a
    // missing number.
    const double v = QStringView(s_).mid(pos_, i - pos_).toDouble(&ok);
    if (!ok || !std::isfinite(v)) return false;
    pos_ = i;
    n.Kind = TKind::Number;
    n.Number = v;
    // Integral marks a whole number small enough for an exact qint64 conversion: "3" and "1e3"
    // qualify, "2.5" does not.
    n.Integral = v == std::trunc(v) && std::fabs(v) < 9.0e15;
    n.Integer = n.Integral ? qint64(v) : 0;
    return true;
  }

  void ParsePattern(TNode& n) {
    Skip();
    if (pos_ >= s_.size() || s_[pos_] != u'\'') Fail("a quoted pattern expected after LIKE");
    ++pos_;
    QString text;
    for (;;) {
      if (pos_ >= s_.size()) Fail("unterminated quoted text");
      if (s_[pos_] == u'\'') {
        // A doubled quote gives one literal quote, so 'O''Brien' yields O'Brien.
        if (pos_ + 1 < s_.size() && s_[pos_ + 1] == u'\'') {
          text += u'\'';
          pos_ += 2;
          continue;
        }
        ++pos_;
        break;
      }
      text += s_[pos_++];
    }
    n.Kind = TKind::Like;
    // Only one '%' at each end is a wildcard; any other '%' is literal. For '%ab%' the literal is
    // "ab" with both flags set. For '%' alone only AnyBefore is set, and the empty literal then
    // matches every non-NULL value.
    n.AnyBefore = text.startsWith(u'%');
    if (n.AnyBefore) text.remove(0, 1);
    n.AnyAfter = text.endsWith(u'%');
    if (n.AnyAfter) text.chop(1);
    n.Literal.assign(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size()));
  }

  TFilterExpression& e_;
  const QString& s_;
  qsizetype pos_ = 0;
};

TFilterExpression::TFilterExpression(const QString& text) : text_(text) {
  // The parser refers to the member text_, not to the argument.
  root_ = TParser(*this, text_).Parse();
}

QString TFilterExpression::QuoteText(QStringView text) {
  QString quoted = text.toString();
  quoted.replace(u'\'', QStringLiteral("''"));
  // The result reads back through ParsePattern unchanged: "O'Brien" becomes 'O''Brien'.
  return u'\'' + quoted + u'\'';
}

// --- binding and evaluation ---

void TFilterExpression::Bind(const TDataTable& table, bool caseInsensitive) {
  caseInsensitive_ = caseInsensitive;
  for (TNode& n : nodes_) {
    if (n.Kind == TKind::And || n.Kind == TKind::Or) continue;
    n.Column = table.FieldIndex(n.Field);
    if (n.Column < 0)
      throw EFilterError(QStringLiteral("Filter \"%1\": the field '%2' is not there.").arg(text_, n.Field));
    const TFieldDef& f = table.Fields()[n.Column];
    switch (StorageOf(f.Type)) {
      case TStorage::Float:
        n.Access = TAccess::Float;
        break;
      case TStorage::Text:
        n.Access = TAccess::Text;
        break;
      case TStorage::Bytes:
        n.Access = TAccess::Other;
        break;
      case TStorage::Int:
        if (IsFixedType(f.Type)) {
          n.Access = TAccess::Scaled;
          // A fixed-decimal field stores a scaled integer: with 2 decimals, a stored 12345 is read
          // as 123.45.
          n.Scale = std::pow(10.0, f.Decimals);
        } else if (f.Type == TFieldType::Time) {
          n.Access = TAccess::TimeMs;
        } else if (IsDateTimeType(f.Type)) {
          n.Access = TAccess::DateMs;
        } else {
          // UInt64 values are reinterpreted as unsigned and compared as doubles, because they may
          // not fit a qint64.
          n.Access = f.Type == TFieldType::UInt64 ? TAccess::IntegerAsFloat : TAccess::Integer;
        }
        break;
    }
    if (n.Kind == TKind::Like) {
      // The pattern is folded once here, so each row only folds its own text. A pattern with a
      // surrogate turns off the fast path in Like.
      if (caseInsensitive_)
        Fold(QStringView(n.Literal.data(), qsizetype(n.Literal.size())), n.Pattern);
      else
        n.Pattern = n.Literal;
      n.PatternHasSurrogates = std::any_of(n.Pattern.begin(), n.Pattern.end(), IsSurrogate);
    }
  }
}

bool TFilterExpression::UsesField(int field) const {
  for (const TNode& n : nodes_) {
    if (n.Kind != TKind::And && n.Kind != TKind::Or && n.Column == field) return true;
  }
  return false;
}

bool TFilterExpression::Matches(const TDataTable& table, qsizetype row) const {
  return root_ < 0 || Eval(root_, table, row);
}

// And stops at the first false operand and Or at the first true one. The recursion depth follows
// the parenthesis nesting, which the parser limits.
bool TFilterExpression::Eval(int node, const TDataTable& table, qsizetype row) const {
  const TNode& n = nodes_[std::size_t(node)];
  switch (n.Kind) {
    case TKind::And:
      for (int operand : n.Operands) {
        if (!Eval(operand, table, row)) return false;
      }
      return true;
    case TKind::Or:
      for (int operand : n.Operands) {
        if (Eval(operand, table, row)) return true;
      }
      return false;
    case TKind::Number:
      return CompareNumber(n, table, row);
    case TKind::Date:
      return CompareDate(n, table, row);
    case TKind::Like:
      return Like(n, table, row);
  }
  return false;
}

bool TFilterExpression::CompareNumber(const TNode& n, const TDataTable& table, qsizetype row) const {
  const TDataColumn& c = table.Column(n.Column);
  if (c.IsNull(row)) return false;
  const int op = int(n.Op);
  double v = 0;
  switch (n.Access) {
    case TAccess::Integer:
      // With an integer column and a whole-number literal, the comparison stays in qint64, which
      // keeps values beyond 2^53 exact.
      if (n.Integral) return Compare(c.Int(row), n.Integer, op);
      v = double(c.Int(row));
      break;
    case TAccess::IntegerAsFloat:
      v = double(quint64(c.Int(row)));
      break;
    case TAccess::Float:
      v = c.Float(row);
      break;
    case TAccess::Scaled:
      v = double(c.Int(row)) / n.Scale;
      break;
    case TAccess::DateMs:
    case TAccess::TimeMs:
    case TAccess::Serial:
      // These are read through CellFloat, so a date or time compares as the number CellFloat gives
      // for the cell.
      v = CellFloat(table, row, n.Column);
      break;
    case TAccess::Text:
      if (!NumberFromText(c.Text(row), v)) return false;
      break;
    case TAccess::Other:
      return false;
  }
  return Compare(v, n.Number, op);
}

bool TFilterExpression::CompareDate(const TNode& n, const TDataTable& table, qsizetype row) const {
  const TDataColumn& c = table.Column(n.Column);
  if (c.IsNull(row)) return false;
  qint64 ms = 0;
  switch (n.Access) {
    case TAccess::DateMs:
      ms = c.Int(row);
      break;
    case TAccess::TimeMs:
      // The stored milliseconds are shifted by kSerialDayZero whole days so they sit on the same
      // scale as a date literal's Ms.
      ms = kSerialDayZero * kMsPerDay + c.Int(row);
      break;  // a time alone is on 1899-12-30
    case TAccess::Text:
      if (!ParseDateTimeText(c.Text(row), ms)) return false;
      break;
    case TAccess::Other:
      return false;
    default: {
      const double serial = CellFloat(table, row, n.Column);
      // Any other reading is taken as a day serial. Shifting it by kSerialDayZero days and
      // rounding to whole milliseconds puts it on n.Ms's scale; for example, serial 0.5 becomes
      // noon of day kSerialDayZero.
      ms = qint64(std::llround((serial + double(kSerialDayZero)) * double(kMsPerDay)));
      break;
    }
  }
  return Compare(ms, n.Ms, int(n.Op));
}

bool TFilterExpression::Like(const TNode& n, const TDataTable& table, qsizetype row) const {
  const TDataColumn& c = table.Column(n.Column);
  if (c.IsNull(row)) return false;
  QString converted;
  QStringView text;
  if (n.Access == TAccess::Text) {
    text = c.Text(row);
  } else {
    converted = CellText(table, row, n.Column);
    text = converted;
  }
  std::u16string_view hay(text.utf16(), std::size_t(text.size()));
  const std::u16string_view needle = n.Pattern;
  if (caseInsensitive_) {
    // The common case without a folded copy; a surrogate pair needs the copy.
    if (n.AnyBefore && n.AnyAfter && !n.PatternHasSurrogates) {
      // ContainsFolded returns -1 when it meets a surrogate in the row text. The code then falls
      // through and folds a full copy into scratch_.
      const int found = ContainsFolded(hay, needle);
      if (found >= 0) return found > 0;
    }
    Fold(text, scratch_);
    hay = scratch_;
  }
  // The wildcards pick the test: '%' at both ends searches anywhere, a leading '%' needs a suffix,
  // a trailing one needs a prefix, and none needs an exact match.
  if (n.AnyBefore && n.AnyAfter) return hay.find(needle) != std::u16string_view::npos;
  if (n.AnyBefore) return hay.ends_with(needle);
  if (n.AnyAfter) return hay.starts_with(needle);
  return hay == needle;
}

}  // namespace tallimo
