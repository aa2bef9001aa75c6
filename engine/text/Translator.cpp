/*
 * Chooses the language to show and turns source texts into it. addLanguage() and loadFolder() fill
 * catalogues_, setLanguage() points current_ at one of them, and translate() answers from cache_
 * or works the text out through lookup(). current_, cache_ and revision_ belong together: whatever
 * changes the catalogue in use must also empty the cache and raise the revision. The functions at
 * the end pick a starting language from locale settings.
 */
#include "engine/text/Translator.h"

#include <cstdlib>
#include <filesystem>

#include "engine/text/Shown.h"

namespace eng::text {

namespace {
constexpr std::size_t kCacheBound = 4096;
constexpr int kMaxDepth = 3;  // placeholders translated within placeholders, at most this deep

// "en_GB.UTF-8" -> "en"; "" for "C" and "POSIX".
std::string codeOf(std::string_view locale) {
  // "C.UTF-8" and its like name no language either, so they give an empty code as "C" does.
  if (locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return {};
  const std::size_t end = locale.find_first_of("_.@");
  return std::string(locale.substr(0, end));
}
}  // namespace

Translator::Translator() = default;

void Translator::addLanguage(std::string code, Catalogue catalogue) {
  // The source language never gets a catalogue: current_ stays null for it, and languages() would
  // otherwise list it twice.
  if (code == kSourceLanguage) return;
  catalogues_[code] = std::move(catalogue);
  if (code == language_) {
    // Replacing the catalogue in use makes the cached texts stale. The pointer stays good when
    // other languages are added later, since a std::map does not move its elements.
    current_ = &catalogues_[code];
    cache_.clear();
    ++revision_;
  }
}

std::vector<std::string> Translator::loadFolder(const std::string& folder) {
  std::vector<std::string> problems;
  std::error_code ec;
  // If the folder cannot be opened, ec is set and the loop has nothing to walk; the problem is
  // reported after it.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() != ".mo") continue;
    std::string error;
    auto catalogue = readMo(entry.path().string(), error);
    if (!catalogue) {
      problems.push_back(entry.path().string() + ": " + error + "; that language is left out");
      continue;
    }
    addLanguage(entry.path().stem().string(), std::move(*catalogue));
  }
  if (ec) problems.push_back(folder + ": the translations cannot be read (" + ec.message() + ")");
  return problems;
}

std::vector<std::string> Translator::languages() const {
  std::vector<std::string> out{kSourceLanguage};
  for (const auto& [code, c] : catalogues_) out.push_back(code);
  return out;
}

bool Translator::has(std::string_view code) const { return code == kSourceLanguage || catalogues_.contains(code); }

bool Translator::setLanguage(std::string_view code) {
  if (!has(code)) return false;
  if (code == language_) return true;
  language_ = std::string(code);
  auto it = catalogues_.find(code);
  // Null stands for the source language, and translate() then returns its input unchanged.
  current_ = it == catalogues_.end() ? nullptr : &it->second;
  cache_.clear();
  ++revision_;
  return true;
}

std::string Translator::lookup(const Catalogue& c, std::string_view source, int depth) const {
  // An exact entry wins over a pattern, and both are tried on the whole text before it is split
  // into lines.
  if (const std::string* t = c.find(source)) return *t;
  std::string pattern;
  std::vector<std::string> arguments;
  // Patterns are used at depths 0, 1 and 2; at depth 3 only exact entries and line splitting are
  // left, which ends the recursion.
  if (depth < kMaxDepth && c.matchPattern(source, pattern, arguments)) {
    for (std::string& a : arguments)
      if (!a.empty()) a = lookup(c, a, depth + 1);
    // With "{0}. Bölüm" translated as "Chapter {0}", the text "3. Bölüm" gives the argument "3",
    // which has no entry and comes back as it is, and the result is "Chapter 3".
    return format(pattern, std::vector<std::string_view>(arguments.begin(), arguments.end()));
  }
  if (source.find('\n') != std::string_view::npos) {
    std::string out;
    std::size_t from = 0;
    while (true) {
      const std::size_t end = source.find('\n', from);
      // The depth is passed on unchanged: a single line holds no newline, so it cannot be split
      // again. Empty lines come back empty, which keeps the line breaks in place.
      out += lookup(c, source.substr(from, end == std::string_view::npos ? end : end - from), depth);
      if (end == std::string_view::npos) break;
      out += '\n';
      from = end + 1;
    }
    return out;
  }
  return std::string(source);
}

std::string Translator::translate(const std::string& source) const {
  if (!current_ || source.empty()) return source;
  auto it = cache_.find(source);
  if (it != cache_.end()) return it->second;
  // The whole cache is dropped when a new text finds it full, so it never holds more than
  // kCacheBound entries.
  if (cache_.size() >= kCacheBound) cache_.clear();
  return cache_.emplace(source, lookup(*current_, source, 0)).first->second;
}

bool Translator::hasEntry(const Catalogue& c, std::string_view source, int depth) const {
  if (c.find(source)) return true;
  std::string pattern;
  std::vector<std::string> arguments;
  // A matching pattern is enough here; whether the texts in its placeholders have translations is
  // not looked at.
  if (depth < kMaxDepth && c.matchPattern(source, pattern, arguments)) return true;
  if (source.find('\n') == std::string_view::npos) return false;
  std::size_t from = 0;
  while (true) {
    const std::size_t end = source.find('\n', from);
    const std::string_view line = source.substr(from, end == std::string_view::npos ? end : end - from);
    // Every line that is not empty needs an entry of its own; one without fails the whole text.
    if (!line.empty() && !hasEntry(c, line, depth)) return false;
    if (end == std::string_view::npos) return true;
    from = end + 1;
  }
}

bool Translator::covers(std::string_view code, const std::string& source) const {
  if (code == kSourceLanguage) return true;
  auto it = catalogues_.find(code);
  return it != catalogues_.end() && hasEntry(it->second, source, 0);
}

std::string languageFrom(const Translator& translator, const char* language, const char* lcAll, const char* lcMessages,
                         const char* lang) {
  // $LANGUAGE is a list by preference ("en_GB:en"); the others name one locale.
  if (language && *language) {
    std::string_view list(language);
    while (!list.empty()) {
      const std::size_t end = list.find(':');
      const std::string code = codeOf(list.substr(0, end));
      // Entries without a usable language are passed over, so "fr:en_GB" gives "en" when there is
      // no French catalogue.
      if (!code.empty() && translator.has(code)) return code;
      if (end == std::string_view::npos) break;
      list.remove_prefix(end + 1);
    }
  }
  for (const char* v : {lcAll, lcMessages, lang}) {
    if (!v || !*v) continue;
    // Unlike the list above, this does not go on to the next variable: with lcAll "fr_FR.UTF-8"
    // and no French catalogue the result is the source language, even if lang is "en_GB".
    const std::string code = codeOf(v);
    return translator.has(code) ? code : kSourceLanguage;  // the first one set decides, as for the C library
  }
  return kSourceLanguage;
}

std::string systemLanguage(const Translator& translator) {
  return languageFrom(translator, std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                      std::getenv("LANG"));
}

std::string languageName(std::string_view code) {
  if (code == "tr") return "Türkçe";
  if (code == "en") return "English";
  return std::string(code);
}

}  // namespace eng::text
