/*
 * Fills the translator before picking the language, as systemLanguage is handed that same
 * translator; a loading problem becomes a warning and does not stop the start.
 */
#include "app/Translations.h"

#include "app/DataPaths.h"
#include "engine/Log.h"
#include "engine/text/Translator.h"

namespace app {

void loadTranslations(eng::text::Translator& translator, const std::string& folder, eng::Log& log) {
  for (const std::string& problem : translator.loadFolder(folder)) log.warn("translations: " + problem);
}

void startTranslations(eng::text::Translator& translator, eng::Log& log) {
  loadTranslations(translator, localeFolder(), log);
  translator.setLanguage(eng::text::systemLanguage(translator));
}

}  // namespace app
