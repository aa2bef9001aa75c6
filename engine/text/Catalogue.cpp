/*
 * Holds source texts with their translations and fills that store from a compiled gettext
 * catalogue. parseMo() checks the bytes, walks the two string tables side by side and passes each
 * usable pair to add(), which also cuts a source with placeholders into a pattern. find() answers
 * for exact texts from a hash map; matchPattern() tries the patterns in the order they were added,
 * so an earlier one wins where two would match.
 */
#include "engine/text/Catalogue.h"

#include <cstdint>
#include <fstream>
#include <sstream>

namespace eng::text {

namespace {

// Splits a source at its placeholders: the literal text around them and their numbers.
void splitPattern(std::string_view text, std::vector<std::string>& literals, std::vector<int>& slots) {
  // There is one literal from the start and one more after each placeholder, so "a {0} b" gives
  // the literals "a " and " b" and the slot 0. Two placeholders side by side have an empty literal
  // between them.
  literals.assign(1, std::string());
  slots.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a single digit counts: "{10}" stays literal text.
    if (text[i] == '{' && i + 2 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9' && text[i + 2] == '}') {
      slots.push_back(text[i + 1] - '0');
      literals.emplace_back();
      i += 2;
    } else {
      literals.back() += text[i];
    }
  }
}

// Matches `text` against literals[from..] with the gaps between them filled by anything
// non-empty; the shortest fill first, so "a: {0}" takes the rest of the line.
bool matchFrom(std::string_view text, const std::vector<std::string>& literals, std::size_t from,
               std::vector<std::string>& fills) {
  // With no literal left the match holds only if the text is used up too, since a pattern has to
  // cover it whole.
  if (from == literals.size()) return text.empty();
  const std::string& next = literals[from];
  // A placeholder stands for a piece of one line: a text of several lines is translated line by
  // line, and a fill across lines would hide the lines inside it from their own patterns.
  const std::size_t lineEnd = text.find('\n');
  // The pattern ends in a placeholder, which takes all that is left, provided that is not empty
  // and stays on one line.
  if (from == literals.size() - 1 && next.empty()) {
    if (text.empty() || lineEnd != std::string_view::npos) return false;
    fills.emplace_back(text);
    return true;
  }
  // The search starts at 1 so that the fill has at least one character. A later place is tried
  // when the rest fails: for "{0} m" and "5 m m" the fill "5" leaves " m" over, so it is dropped
  // and "5 m" matches.
  for (std::size_t at = text.find(next, 1); at != std::string_view::npos && at <= lineEnd;
       at = text.find(next, at + 1)) {
    fills.emplace_back(text.substr(0, at));
    if (matchFrom(text.substr(at + next.size()), literals, from + 1, fills)) return true;
    fills.pop_back();
    // An empty literal is found at every position, so only the one-character fill is tried between
    // adjacent placeholders.
    if (next.empty()) break;
  }
  return false;
}

// Puts the four bytes together by shifts, lowest first or, with swap, highest first, so the result
// does not depend on the machine's own byte order. The caller makes sure that at + 4 lies within
// bytes.
std::uint32_t word(std::string_view bytes, std::size_t at, bool swap) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) {
    const auto b = static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    v |= static_cast<std::uint32_t>(b) << (swap ? 8 * (3 - i) : 8 * i);
  }
  return v;
}

}  // namespace

void Catalogue::add(std::string source, std::string translation) {
  if (translation.empty() || source.empty()) return;
  if (!placeholders(source).empty()) {
    Pattern p;
    splitPattern(source, p.literals, p.slots);
    p.translation = translation;
    // The pattern gets its own copy of the translation, because the entry below moves the strings
    // away.
    patterns_.push_back(std::move(p));
  }
  entries_[std::move(source)] = std::move(translation);
}

const std::string* Catalogue::find(std::string_view source) const {
  auto it = entries_.find(source);
  return it == entries_.end() ? nullptr : &it->second;
}

bool Catalogue::matchPattern(std::string_view text, std::string& translation,
                             std::vector<std::string>& arguments) const {
  for (const Pattern& p : patterns_) {
    if (!text.starts_with(p.literals.front())) continue;
    std::vector<std::string> fills;
    if (!matchFrom(text.substr(p.literals.front().size()), p.literals, 1, fills)) continue;
    // Ten places, one for each possible digit, so a slot number is always a valid index; numbers
    // the pattern lacks stay empty. "{1} / {0}" on "3 / 5" puts "3" in place 1 and "5" in place 0.
    arguments.assign(10, std::string());
    for (std::size_t i = 0; i < p.slots.size(); ++i) arguments[static_cast<std::size_t>(p.slots[i])] = fills[i];
    translation = p.translation;
    return true;
  }
  return false;
}

std::vector<int> placeholders(std::string_view text) {
  std::vector<std::string> literals;
  std::vector<int> slots;
  splitPattern(text, literals, slots);
  return slots;
}

std::optional<Catalogue> parseMo(std::string_view bytes, std::string& error) {
  // With 28 bytes present, the header words read below, the last at bytes 16 to 19, need no check
  // of their own.
  if (bytes.size() < 28) {
    error = "too short for a compiled catalogue";
    return std::nullopt;
  }
  bool swap = false;
  // The magic number tells the byte order: if it only fits when read in reverse, every later word
  // is read that way too.
  if (word(bytes, 0, false) != 0x950412deu) {
    if (word(bytes, 0, true) != 0x950412deu) {
      error = "not a compiled catalogue (bad magic number)";
      return std::nullopt;
    }
    swap = true;
  }
  const std::uint32_t count = word(bytes, 8, swap), sources = word(bytes, 12, swap),
                      translations = word(bytes, 16, swap);
  auto string = [&](std::uint32_t table, std::uint32_t i, std::string& out) {
    // A table entry is eight bytes, the string's length and then its offset, so entry 2 starts 16
    // bytes into the table.
    const std::size_t at = static_cast<std::size_t>(table) + 8u * i;
    if (at + 8 > bytes.size()) return false;
    const std::uint32_t length = word(bytes, at, swap), offset = word(bytes, at + 4, swap);
    // The offset is tested first so that the subtraction cannot wrap: in 100 bytes, offset 90
    // leaves room for 10, and a length of 20 is refused.
    if (offset > bytes.size() || length > bytes.size() - offset) return false;
    out.assign(bytes.substr(offset, length));
    return true;
  };
  Catalogue c;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string source, translation;
    if (!string(sources, i, source) || !string(translations, i, translation)) {
      error = "entry " + std::to_string(i) + " lies outside the file";
      return std::nullopt;
    }
    // The header (empty source) and plural or context entries are not texts the game shows.
    if (source.empty() || source.find('\0') != std::string::npos || source.find('\4') != std::string::npos) continue;
    c.add(std::move(source), std::move(translation));
  }
  return c;
}

std::optional<Catalogue> readMo(const std::string& path, std::string& error) {
  // Binary mode keeps the bytes as they are on disk; a newline conversion would shift the offsets
  // in the tables.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot be read";
    return std::nullopt;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return parseMo(bytes.str(), error);
}

}  // namespace eng::text
