#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tallimo {

// Whether the bytes form an XML name (as this scanner reads names).
bool IsXmlName(std::string_view bytes);

// One attribute of a tag, as it stands in the document.
struct TXmlAttribute {
  std::string_view Name;
  std::string_view Value;  // between the quotes, references not yet resolved
  bool Plain = true;       // no reference and no white space that XML normalises
};

// A pull scanner over the markup of an XML document, just enough for dataset packets: tags with
// attributes, comments and processing instructions (skipped), white space between tags. Text
// content, CDATA and document types are refused, as a packet has none. It does not allocate per
// tag: names and values are views into the document, and the attribute list is reused.
// Malformed markup throws EDataPacketError naming the byte offset.
class TXmlScanner {
 public:
  enum class TToken { StartTag, EndTag, End };

  TXmlScanner(std::string_view text, std::size_t start) : s_(text), pos_(start) {}

  TToken Next();
  std::string_view Name() const { return name_; }
  bool SelfClosing() const { return selfClosing_; }
  const std::vector<TXmlAttribute>& Attributes() const { return attributes_; }
  std::size_t Position() const { return pos_; }
  std::size_t Remaining() const { return s_.size() - pos_; }

  [[noreturn]] void Fail(const char* what) const;

 private:
  void SkipSpace();
  std::string_view ScanName();
  void SkipPast(std::string_view terminator, const char* what);

  std::string_view s_;
  std::size_t pos_;
  std::string_view name_;
  bool selfClosing_ = false;
  std::vector<TXmlAttribute> attributes_;
};

}  // namespace tallimo
