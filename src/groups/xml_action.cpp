/*
 * A pugixml document parsed from a QString. The constructor parses leniently and then refuses any
 * top level that is not exactly one root element. XPath queries go through Select. The getters and
 * setters turn any std::exception from a query into false. GetXMLStr prints the top-level nodes
 * back out unindented.
 */
#include "groups/xml_action.h"

#include <exception>
#include <sstream>

namespace tallimo {
namespace {

// QString::toStdString produces UTF-8, which matches the encoding_utf8 given to the parser.
std::string Utf8(const QString& text) {
  return text.toStdString();
}

QString FromUtf8(const char* text) {
  return QString::fromUtf8(text);
}

// Only space, tab, CR and LF count as blank; an empty string is blank.
bool IsBlank(const char* text) {
  for (const char* c = text; *c; ++c) {
    if (*c != ' ' && *c != '\t' && *c != '\r' && *c != '\n') return false;
  }
  return true;
}

// pugixml takes several things a DOM parser refuses: more than one root element, text beside the
// root, a document type declaration. They count as parse errors here.
QString CheckTopLevel(const pugi::xml_document& doc) {
  int elements = 0;
  for (pugi::xml_node node = doc.first_child(); node; node = node.next_sibling()) {
    switch (node.type()) {
      case pugi::node_element:
        ++elements;
        break;
      case pugi::node_pcdata:
      case pugi::node_cdata:
        if (!IsBlank(node.value())) return QStringLiteral("Text outside the root element");
        break;
      case pugi::node_doctype:
        return QStringLiteral("Document type declarations are not allowed");
      default:
        break;
    }
  }
  // Comments, processing instructions and declarations do not count as elements.
  if (elements == 0) return QStringLiteral("No document element found");
  if (elements > 1) return QStringLiteral("More than one root element");
  return {};
}

// Example: for node A holding B (text "x") and C (text "y"), the walk visits B, appends "x",
// climbs back to B, moves on to C, appends "y", then climbs to A and stops. The result is "xy".
// Stopping at `node` means its own siblings are never visited.
void AppendText(const pugi::xml_node& node, std::string& out) {
  // Depth first without recursion: a hostile document may nest deeply.
  pugi::xml_node current = node.first_child();
  while (current) {
    if (current.type() == pugi::node_pcdata || current.type() == pugi::node_cdata) out += current.value();
    if (current.first_child()) {
      current = current.first_child();
      continue;
    }
    while (current && current != node && !current.next_sibling()) current = current.parent();
    if (!current || current == node) break;
    current = current.next_sibling();
  }
}

bool IsNameStart(QChar c) {
  return c.isLetter() || c == u'_' || c == u':';
}

// A name starts with a letter, '_' or ':'. Later characters may also be digits, '-' or '.'. So
// "Foo-1" passes and "1Foo" fails.
bool IsValidElementName(const QString& name) {
  if (name.isEmpty() || !IsNameStart(name.at(0))) return false;
  for (const QChar c : name) {
    if (!IsNameStart(c) && !c.isDigit() && c != u'-' && c != u'.') return false;
  }
  return true;
}

}  // namespace

QString TextContent(const pugi::xml_node& node) {
  // A text node has no children for AppendText to walk, so its own value is returned.
  if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) return FromUtf8(node.value());
  std::string text;
  AppendText(node, text);
  return QString::fromStdString(text);
}

TXMLAction::TXMLAction(const QString& XMLstr) : XMLData_(XMLstr) {
  const std::string bytes = Utf8(XMLstr);
  // Blanks between elements are not content; the blanks that are an element's whole text are.
  const unsigned options = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments |
                           pugi::parse_pi | pugi::parse_doctype | pugi::parse_fragment |
                           pugi::parse_ws_pcdata_single;
  const pugi::xml_parse_result result =
      doc_.load_buffer(bytes.data(), bytes.size(), options, pugi::encoding_utf8);
  if (!result) {
    parseError_ = FromUtf8(result.description());
  } else {
    parseError_ = CheckTopLevel(doc_);
  }
  // The refused document is emptied, so nothing from it can be read; a non-empty parseError_ makes
  // Parsed() false.
  if (!parseError_.isEmpty()) doc_.reset();
}

pugi::xpath_node TXMLAction::Select(const QString& path) const {
  // select_node gives only the first match in document order.
  return doc_.select_node(Utf8(path).c_str());
}

bool TXMLAction::GetNodeValue(const QString& Path, QString& Output) const {
  Output.clear();
  try {
    const pugi::xpath_node found = Select(Path);
    if (!found) return false;
    // An attribute match returns the attribute's value, not any element text.
    if (found.attribute()) {
      Output = FromUtf8(found.attribute().value());
      return true;
    }
    Output = TextContent(found.node());
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TXMLAction::SetNodeValue(const QString& Path, const QString& value) {
  try {
    const std::string text = Utf8(value);
    const pugi::xpath_node found = Select(Path);
    if (found.attribute()) {
      pugi::xml_attribute a = found.attribute();
      return a.set_value(text.c_str());
    }
    if (found) {
      pugi::xml_node node = found.node();
      switch (node.type()) {
        case pugi::node_pcdata:
        case pugi::node_cdata:
        case pugi::node_comment:
        case pugi::node_pi:
          return node.set_value(text.c_str());
        case pugi::node_element:
          while (node.first_child()) node.remove_child(node.first_child());
          if (!text.empty()) node.append_child(pugi::node_pcdata).set_value(text.c_str());
          return true;
        default:
          return false;
      }
    }
    // When nothing matches, every slash is stripped from the path to make the name: "//Foo"
    // becomes "Foo" and "a/b" becomes "ab". If there is no VenRegister/VenReg element, nothing is
    // added, yet the result is still true.
    QString name = Path;
    name.remove(u'/');
    if (!IsValidElementName(name)) return false;
    const pugi::xpath_node parent = doc_.select_node("//VenRegister/VenReg");
    if (parent && parent.node().type() == pugi::node_element) {
      pugi::xml_node created = parent.node().append_child(Utf8(name).c_str());
      if (!text.empty()) created.append_child(pugi::node_pcdata).set_value(text.c_str());
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TXMLAction::NodeExists(const QString& Path) const {
  try {
    return bool(Select(Path));
  } catch (const std::exception&) {
    return false;
  }
}

QString TXMLAction::GetXMLStr() const {
  std::ostringstream out;
  for (pugi::xml_node node = doc_.first_child(); node; node = node.next_sibling()) {
    // Only top-level text nodes are skipped; comments and processing instructions are printed.
    if (node.type() == pugi::node_pcdata) continue;  // blanks between top-level nodes
    node.print(out, "", pugi::format_raw, pugi::encoding_utf8);
    out << "\r\n";
  }
  return QString::fromStdString(out.str());
}

}  // namespace tallimo
