#pragma once
// Marks a text in the code as one the player reads, so that the catalogue template picks it up
// (scripts/extract-texts looks for N_("...") and format(N_("..."), ...)). The text itself stays
// the source text: what is drawn is translated by the front end (engine/text/Translator.h).
#include <string>
#include <string_view>
#include <vector>

namespace eng::text {

constexpr const char* N_(const char* source) { return source; }

// A pattern's placeholders {0}..{9} filled with the arguments, in the source language:
// format(N_("Kare Sınırı: {0}"), "60") is "Kare Sınırı: 60", which the translator matches back
// to its pattern. Placeholders without an argument stay as written.
std::string format(std::string_view pattern, std::initializer_list<std::string_view> arguments);
// The same with the arguments in a list (placeholder n takes arguments[n]).
std::string format(std::string_view pattern, const std::vector<std::string_view>& arguments);

}  // namespace eng::text
