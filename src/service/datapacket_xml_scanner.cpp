/*
 * Turns packet XML into a stream of tokens for the reader. Next skips white space, comments and
 * processing instructions, the XML declaration among them, and returns a start tag, an end tag or
 * the end. After a start tag, Name, SelfClosing and Attributes describe it until the following
 * call. Names and values are views into the scanned text, so that text must outlive every token.
 * One byte table classes name and space bytes, another marks which value bytes end a value, need
 * decoding or are refused, and every error goes through Fail with the current byte offset.
 */
#include "service/datapacket_xml_scanner.h"

#include <QString>
#include <array>

#include "service/datapacket_table.h"

namespace tallimo {
namespace {

// These are bits of kCharClass. A letter byte carries both name bits, while a digit, '-' or '.'
// carries only kNameChar.
enum : unsigned char { kNameChar = 1, kNameStart = 2, kSpace = 4 };

// Attribute value bytes: 0 ordinary, 1 quote, 2 needs decoding (reference or white space),
// 3 not allowed ('<' and control characters).
constexpr std::array<unsigned char, 256> MakeValueClass() {
  std::array<unsigned char, 256> t{};
  // Control bytes are refused first, then tab, LF and CR are let through as needing decoding, so
  // the order of these lines matters.
  for (int c = 0; c < 0x20; ++c) t[std::size_t(c)] = 3;
  t['\t'] = t['\n'] = t['\r'] = 2;
  t['&'] = 2;
  t['<'] = 3;
  t['"'] = t['\''] = 1;
  return t;
}

constexpr std::array<unsigned char, 256> MakeCharClass() {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c) {
    // Every byte of 0x80 or more counts as a letter, so names in UTF-8 or Windows-1252 are scanned
    // without decoding.
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
    const bool digit = (c >= '0' && c <= '9') || c == '-' || c == '.';
    if (letter) t[std::size_t(c)] |= kNameChar | kNameStart;
    if (digit) t[std::size_t(c)] |= kNameChar;
  }
  t[' '] = t['\t'] = t['\n'] = t['\r'] = kSpace;
  return t;
}

constexpr auto kValueClass = MakeValueClass();
constexpr auto kCharClass = MakeCharClass();

}  // namespace

// Follows the same rules as ScanName: '1abc' and an empty string fail, while 'Name_2' passes.
bool IsXmlName(std::string_view bytes) {
  if (bytes.empty() || !(kCharClass[static_cast<unsigned char>(bytes[0])] & kNameStart)) return false;
  for (char c : bytes) {
    if (!(kCharClass[static_cast<unsigned char>(c)] & kNameChar)) return false;
  }
  return true;
}

// pos_ is where scanning stood; value errors first move it to the offending byte or to the value's
// start.
void TXmlScanner::Fail(const char* what) const {
  throw EDataPacketError(
      QStringLiteral("Malformed XML packet at byte %1: %2.").arg(pos_).arg(QLatin1String(what)));
}

// Small helpers kept static so that the compiler folds them into Next, the hot loop.
static std::size_t SpaceEnd(std::string_view s, std::size_t pos) {
  while (pos < s.size() && (kCharClass[static_cast<unsigned char>(s[pos])] & kSpace)) ++pos;
  return pos;
}

static std::size_t NameEnd(std::string_view s, std::size_t pos) {
  if (pos >= s.size() || !(kCharClass[static_cast<unsigned char>(s[pos])] & kNameStart)) return pos;
  ++pos;
  while (pos < s.size() && (kCharClass[static_cast<unsigned char>(s[pos])] & kNameChar)) ++pos;
  return pos;
}

void TXmlScanner::SkipSpace() {
  pos_ = SpaceEnd(s_, pos_);
}

std::string_view TXmlScanner::ScanName() {
  const std::size_t start = pos_;
  pos_ = NameEnd(s_, pos_);
  if (pos_ == start) Fail("a name expected");
  return s_.substr(start, pos_ - start);
}

void TXmlScanner::SkipPast(std::string_view terminator, const char* what) {
  const std::size_t at = s_.find(terminator, pos_);
  if (at == std::string_view::npos) Fail(what);
  pos_ = at + terminator.size();
}

TXmlScanner::TToken TXmlScanner::Next() {
  for (;;) {
    SkipSpace();
    if (pos_ >= s_.size()) return TToken::End;
    // Any text between tags is refused.
    if (s_[pos_] != '<') Fail("text content is not expected");
    const char second = pos_ + 1 < s_.size() ? s_[pos_ + 1] : '\0';
    if (second == '!' || second == '?') {
      const std::string_view rest = s_.substr(pos_);
      if (rest.starts_with("<!--")) {
        pos_ += 4;
        SkipPast("-->", "unterminated comment");
        continue;
      }
      // A '<!' that does not start a comment is refused, while '<?' is skipped up to its '?>'.
      if (second == '!') Fail("document types and CDATA sections are not accepted");
      pos_ += 2;
      SkipPast("?>", "unterminated processing instruction");
      continue;
    }
    ++pos_;
    if (pos_ < s_.size() && s_[pos_] == '/') {
      ++pos_;
      name_ = ScanName();
      SkipSpace();
      if (pos_ >= s_.size() || s_[pos_] != '>') Fail("'>' expected");
      ++pos_;
      return TToken::EndTag;
    }
    name_ = ScanName();
    attributes_.clear();
    selfClosing_ = false;
    for (;;) {
      // `before` detects attributes with no space between them: after a="1"b="2" the position does
      // not move, and scanning fails.
      const std::size_t before = pos_;
      pos_ = SpaceEnd(s_, pos_);
      if (pos_ >= s_.size()) Fail("unterminated tag");
      const char c = s_[pos_];
      if (c == '>') {
        ++pos_;
        return TToken::StartTag;
      }
      if (c == '/') {
        if (pos_ + 1 >= s_.size() || s_[pos_ + 1] != '>') Fail("'/>' expected");
        pos_ += 2;
        selfClosing_ = true;
        return TToken::StartTag;
      }
      if (pos_ == before) Fail("white space expected between attributes");
      TXmlAttribute attr;
      attr.Name = ScanName();
      pos_ = SpaceEnd(s_, pos_);
      if (pos_ >= s_.size() || s_[pos_] != '=') Fail("'=' expected");
      pos_ = SpaceEnd(s_, pos_ + 1);
      if (pos_ >= s_.size() || (s_[pos_] != '"' && s_[pos_] != '\'')) Fail("a quoted value expected");
      const char quote = s_[pos_++];
      const std::size_t start = pos_;
      const char* p = s_.data() + pos_;
      const char* const end = s_.data() + s_.size();
      for (;; ++p) {
        if (p == end) {
          // The error then names the byte where the value began.
          pos_ = start;
          Fail("unterminated attribute value");
        }
        // Class 1 ends the value only for the matching quote. The other quote falls through and is
        // kept, so "it's" stays plain.
        const unsigned char k = kValueClass[static_cast<unsigned char>(*p)];
        if (k == 0) continue;
        if (*p == quote) break;
        if (k == 2) attr.Plain = false;
        if (k == 3) {
          pos_ = std::size_t(p - s_.data());
          Fail("'<' or a control character in an attribute value");
        }
      }
      pos_ = std::size_t(p - s_.data());
      attr.Value = s_.substr(start, pos_ - start);
      ++pos_;
      attributes_.push_back(attr);
    }
  }
}

}  // namespace tallimo
