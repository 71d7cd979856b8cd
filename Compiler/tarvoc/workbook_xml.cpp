#include "workbook_xml.h"

#include <rapidxml.hpp>

#include <cstdlib>
#include <new>

namespace {

// The parser's memory comes from here, so that a part's nodes cannot take
// more than their bound; one parse runs at a time.
std::size_t nodeBytesLeft = 0;
struct TooLarge {};

void* allocate(std::size_t size) {
  if (size > nodeBytesLeft) throw TooLarge();
  void* memory = std::malloc(size);
  if (memory == nullptr) throw std::bad_alloc();
  nodeBytesLeft -= size;
  return memory;
}

void release(void* memory) { std::free(memory); }

// How deep the elements of `text` nest, read no further than `limit`:
// tags outside comments, CDATA and declarations, quoted attribute values
// skipped.
std::size_t depthOf(std::string_view text, std::size_t limit) {
  std::size_t depth = 0;
  std::size_t most = 0;
  for (std::size_t i = text.find('<'); i != std::string_view::npos && most <= limit; i = text.find('<', i)) {
    const char after = i + 1 < text.size() ? text[i + 1] : '\0';
    if (after == '!' && text.compare(i, 4, "<!--") == 0) {
      i = text.find("-->", i);
    } else if (after == '!' && text.compare(i, 9, "<![CDATA[") == 0) {
      i = text.find("]]>", i);
    } else if (after == '?' || after == '!') {
      i = text.find('>', i);
    } else if (after == '/') {
      depth -= depth > 0;
      i = text.find('>', i);
    } else {
      // The tag's end, past its quoted attribute values.
      std::size_t j = text.find_first_of("\"'>", i + 1);
      while (j != std::string_view::npos && text[j] != '>') {
        const std::size_t close = text.find(text[j], j + 1);
        j = close == std::string_view::npos ? close : text.find_first_of("\"'>", close + 1);
      }
      if (j == std::string_view::npos) break;
      if (text[j - 1] != '/') most = std::max(most, ++depth);
      i = j;
    }
    if (i == std::string_view::npos) break;
  }
  return most;
}

}  // namespace

struct XmlPart::Document {
  rapidxml::xml_document<char> xml;
};

XmlPart::XmlPart() : document_(new Document) { document_->xml.set_allocator(allocate, release); }
XmlPart::~XmlPart() = default;

bool XmlPart::parse(std::string text) {
  text_ = std::move(text);
  what_.clear();
  tooLarge_ = false;
  document_->xml.clear();
  if (depthOf(text_, kMaxDepth) > kMaxDepth) {
    what_ = "its elements nest over " + std::to_string(kMaxDepth) + " deep";
    return false;
  }
  nodeBytesLeft = kMaxNodeBytes;
  try {
    document_->xml.parse<rapidxml::parse_default>(&text_[0]);
  } catch (const rapidxml::parse_error& e) {
    const std::size_t at = static_cast<std::size_t>(e.where<char>() - text_.data());
    what_ = std::string("it is no well-formed XML (") + e.what() + " at byte " + std::to_string(at) + ")";
    document_->xml.clear();
    return false;
  } catch (const TooLarge&) {
    what_ = "it holds too many cells to read";
    tooLarge_ = true;
    document_->xml.clear();
    return false;
  }
  if (root() == nullptr) {
    what_ = "it holds no XML element";
    return false;
  }
  return true;
}

const XmlNode* XmlPart::root() const { return firstElement(&document_->xml); }

std::string_view localName(const XmlNode* node) {
  const std::string_view name(node->name(), node->name_size());
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

const XmlNode* firstChild(const XmlNode* node) { return node->first_node(); }
const XmlNode* nextSibling(const XmlNode* node) { return node->next_sibling(); }

bool isElement(const XmlNode* node) { return node->type() == rapidxml::node_element; }

const XmlNode* firstElement(const XmlNode* node) {
  for (const XmlNode* c = node->first_node(); c != nullptr; c = c->next_sibling()) {
    if (isElement(c)) return c;
  }
  return nullptr;
}

const XmlNode* nextElement(const XmlNode* node) {
  for (const XmlNode* c = node->next_sibling(); c != nullptr; c = c->next_sibling()) {
    if (isElement(c)) return c;
  }
  return nullptr;
}

const XmlNode* child(const XmlNode* node, std::string_view name) {
  for (const XmlNode* c = firstElement(node); c != nullptr; c = nextElement(c)) {
    if (localName(c) == name) return c;
  }
  return nullptr;
}

const XmlNode* next(const XmlNode* node, std::string_view name) {
  for (const XmlNode* c = nextElement(node); c != nullptr; c = nextElement(c)) {
    if (localName(c) == name) return c;
  }
  return nullptr;
}

std::string_view attribute(const XmlNode* node, std::string_view name, std::string_view fallback) {
  for (const rapidxml::xml_attribute<char>* a = node->first_attribute(); a != nullptr; a = a->next_attribute()) {
    std::string_view n(a->name(), a->name_size());
    const std::size_t colon = n.find(':');
    if (colon != std::string_view::npos) n = n.substr(colon + 1);
    if (n == name) return std::string_view(a->value(), a->value_size());
  }
  return fallback;
}

std::string_view dataOf(const XmlNode* node) {
  if (node->type() != rapidxml::node_data && node->type() != rapidxml::node_cdata) return std::string_view();
  return std::string_view(node->value(), node->value_size());
}
