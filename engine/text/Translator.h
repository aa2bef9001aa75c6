#pragma once
// The language the player reads, and the translation of every text shown to him.
//
// The game's texts are written in Turkish, its source language: level data, code and the
// event log keep them so (saves, digests and tests never see a translation). What a front end
// draws and measures goes through translate(): the text in the chosen language, looked up by
// its source. A text with no exact entry is tried against the catalogue's patterns
// ("{0}. Bölüm"; what a placeholder stood for is translated in turn), and a text of several
// lines line by line; a text with no entry at all is shown as it is.
//
// A front end sets one Translator as an engine service; widgets ask for it and lay themselves
// out again when revision() changes.
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/Catalogue.h"

namespace eng::text {

// The source language, which needs no catalogue.
inline constexpr const char* kSourceLanguage = "tr";

class Translator {
 public:
  Translator();

  // Adds a language (a two-letter code such as "en") with its catalogue.
  void addLanguage(std::string code, Catalogue catalogue);
  // Loads <folder>/<code>.mo for every .mo file there; returns the problems, one line each
  // (a damaged file is left out, the others still load).
  std::vector<std::string> loadFolder(const std::string& folder);

  // The languages there are catalogues for, the source language first.
  std::vector<std::string> languages() const;
  bool has(std::string_view code) const;
  const std::string& language() const { return language_; }
  // Chooses a language; false (and nothing changes) for one without a catalogue.
  bool setLanguage(std::string_view code);
  // Changes with every change of language.
  unsigned revision() const { return revision_; }

  // `source` in the chosen language (the source itself where there is no translation).
  std::string translate(const std::string& source) const;
  // Whether `source` has a translation in `code`'s catalogue, exactly, by a pattern or line by
  // line (for the checks of the catalogues).
  bool covers(std::string_view code, const std::string& source) const;

 private:
  std::string lookup(const Catalogue& c, std::string_view source, int depth) const;
  bool hasEntry(const Catalogue& c, std::string_view source, int depth) const;

  std::map<std::string, Catalogue, std::less<>> catalogues_;
  std::string language_ = kSourceLanguage;
  const Catalogue* current_ = nullptr;
  unsigned revision_ = 0;
  // Translations already worked out for the current language (emptied when it grows past a
  // bound: scrambling text tweens show a new text every frame).
  mutable std::unordered_map<std::string, std::string> cache_;
};

// The language a new player gets: the first of $LANGUAGE, $LC_ALL, $LC_MESSAGES and $LANG that
// names a language the translator has, else the source language.
std::string systemLanguage(const Translator& translator);
// The same from given values (null for unset), for tests.
std::string languageFrom(const Translator& translator, const char* language, const char* lcAll, const char* lcMessages,
                         const char* lang);

// The name of a language in itself ("Türkçe", "English"), for the settings.
std::string languageName(std::string_view code);

}  // namespace eng::text
