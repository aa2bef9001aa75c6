#pragma once
// One language's translations of the game's texts, looked up by the source (Turkish) text.
//
// A source may hold placeholders {0}..{9}: "Kare Sınırı: {0}" is a pattern that matches
// "Kare Sınırı: 60" and gives "Frame Cap: 60". Catalogues are compiled from gettext's .po files
// at build time into .mo files, which readMo() reads.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng::text {

class Catalogue {
 public:
  // Adds (or replaces) one entry. An empty translation is no translation (gettext's rule).
  void add(std::string source, std::string translation);
  // The translation of exactly `source`, or null.
  const std::string* find(std::string_view source) const;
  // The first pattern that matches `text` whole: its translation and the texts its
  // placeholders stood for, by placeholder number. False where none does.
  bool matchPattern(std::string_view text, std::string& translation, std::vector<std::string>& arguments) const;
  std::size_t size() const { return entries_.size(); }

 private:
  struct Pattern {
    std::vector<std::string> literals;  // the text around the placeholders: one more than `slots`
    std::vector<int> slots;             // the placeholder number at each gap
    std::string translation;
  };
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::string, Hash, std::equal_to<>> entries_;
  std::vector<Pattern> patterns_;
};

// The placeholders of a text ({0}..{9}), in the order they appear.
std::vector<int> placeholders(std::string_view text);

// Reads a compiled catalogue (GNU .mo, either byte order). On failure, null and `error` says why.
std::optional<Catalogue> readMo(const std::string& path, std::string& error);
std::optional<Catalogue> parseMo(std::string_view bytes, std::string& error);

}  // namespace eng::text
