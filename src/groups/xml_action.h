#pragma once

#include <QString>
#include <pugixml.hpp>

namespace tallimo {

// One parsed XML document whose single elements are read and written by XPath 1.0. The group
// settings read and write their main configuration section through it, changing the received
// document in place. Each instance holds its own document; nothing it does raises to its caller.
class TXMLAction {
 public:
  // Parses `XMLstr`. A text that does not parse, whole and well-formed with exactly one root
  // element, leaves the document empty: part of a truncated text must never be taken for the
  // whole of it. The error is kept in ParseError().
  explicit TXMLAction(const QString& XMLstr);
  TXMLAction(const TXMLAction&) = delete;
  TXMLAction& operator=(const TXMLAction&) = delete;

  // The text content (all text below the node) of the first node matching `Path`. False and an
  // empty `Output` when nothing matches or the expression is not valid.
  bool GetNodeValue(const QString& Path, QString& Output) const;
  // Replaces the text content of the first node matching `Path` with `value`. When nothing
  // matches, an element named `Path` without its slashes is appended, with `value` as its text,
  // to the first "//VenRegister/VenReg"; true also when there is no such parent. False for an
  // invalid expression or an element name that XML does not allow.
  bool SetNodeValue(const QString& Path, const QString& value);
  bool NodeExists(const QString& Path) const;
  // The whole document: each top-level node (the declaration, when the text had one, and the
  // root element) unindented and followed by CR LF. Empty for an empty document.
  QString GetXMLStr() const;

  QString XMLData() const { return XMLData_; }
  // The parsed document, for readers that walk it themselves.
  const pugi::xml_document& Document() const { return doc_; }
  bool Parsed() const { return parseError_.isEmpty(); }
  QString ParseError() const { return parseError_; }

 private:
  pugi::xpath_node Select(const QString& path) const;

  QString XMLData_;
  pugi::xml_document doc_;
  QString parseError_;
};

// The text content of a node: all text below it, in document order.
QString TextContent(const pugi::xml_node& node);

}  // namespace tallimo
