#include "word_list.h"

#include <limits>

bool WordList::add(std::string_view word, std::string_view translation) {
  constexpr std::size_t kMax = std::numeric_limits<std::uint32_t>::max();
  // One test covers both fields: neither is longer than the two together.
  if (word.size() + translation.size() > kMax || entries_.size() == kMax) return false;
  // Must come before the appends below: the entry starts where bytes_ ends now.
  entries_.push_back({bytes_.size(), static_cast<std::uint32_t>(word.size()),
                      static_cast<std::uint32_t>(translation.size())});
  bytes_ += word;
  bytes_ += translation;
  return true;
}

// The bytes of dropped entries stay in bytes_, so the starts of kept ones remain right. Copying in
// place works because kept never passes the entry being read.
void WordList::removeDropped() {
  std::size_t kept = 0;
  for (const Entry& e : entries_) {
    if (e.wordBytes != 0) entries_[kept++] = e;
  }
  entries_.resize(kept);
}
