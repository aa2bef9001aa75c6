#pragma once
// The game's translations for a front end: the compiled catalogues of the data folder's locale/
// loaded into a translator, and the language a player who chose none reads.
#include <string>

namespace eng {
class Log;
namespace text {
class Translator;
}
}  // namespace eng

namespace app {

// Loads <folder>/*.mo; a catalogue that cannot be read is left out with a warning.
void loadTranslations(eng::text::Translator& translator, const std::string& folder, eng::Log& log);
// Loads them from the data folder and reads the system's language (a stored choice, applied
// by the settings when a scene starts, overrides it).
void startTranslations(eng::text::Translator& translator, eng::Log& log);

}  // namespace app
