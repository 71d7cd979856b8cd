// One XML part of a workbook, parsed whole with bounded memory and depth,
// and the few ways the readers walk it: elements and attributes by their
// local names, so that any namespace prefix (x:row, table:table-row) and
// both of Excel's namespaces (transitional and strict) read alike.
#ifndef TARVOC_WORKBOOK_XML_H_
#define TARVOC_WORKBOOK_XML_H_

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace rapidxml {
template <class Ch>
class xml_node;
}

using XmlNode = rapidxml::xml_node<char>;

class XmlPart {
 public:
  // The parse takes at most this much memory beyond the text itself, and
  // elements nest at most kMaxDepth deep (the parser recurses).
  static constexpr std::size_t kMaxNodeBytes = 160u << 20;
  static constexpr std::size_t kMaxDepth = 512;

  XmlPart();
  ~XmlPart();
  // Parses `text`, which the part takes and decodes in place. False, with
  // what() saying why, where it is no well-formed XML or passes the
  // bounds; tooLarge() tells the second.
  bool parse(std::string text);
  const std::string& what() const { return what_; }
  bool tooLarge() const { return tooLarge_; }
  // The root element; nullptr before a parse succeeds.
  const XmlNode* root() const;

 private:
  struct Document;
  std::unique_ptr<Document> document_;
  std::string text_;
  std::string what_;
  bool tooLarge_ = false;
};

// The name of `node` after its prefix.
std::string_view localName(const XmlNode* node);
// The first child element of `node` with local name `name`, or nullptr.
const XmlNode* child(const XmlNode* node, std::string_view name);
// The next sibling element of `node` with local name `name`, or nullptr.
const XmlNode* next(const XmlNode* node, std::string_view name);
// The first child of any kind (data too), and its next.
const XmlNode* firstChild(const XmlNode* node);
const XmlNode* nextSibling(const XmlNode* node);
// The first element child of any name, and its next.
const XmlNode* firstElement(const XmlNode* node);
const XmlNode* nextElement(const XmlNode* node);
// The value of the attribute with local name `name`; `fallback` where none.
std::string_view attribute(const XmlNode* node, std::string_view name, std::string_view fallback = {});
// The text of a data node; empty for an element.
std::string_view dataOf(const XmlNode* node);
bool isElement(const XmlNode* node);

#endif  // TARVOC_WORKBOOK_XML_H_
