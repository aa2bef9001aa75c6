// game (browser): the page's entry point. The page passes its address's options
// (?level=N&phone=1&quality=N&seed=N&adverts=local) as arguments.
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/web/WebApp.h"

int main(int argc, char** argv) {
  app::WebOptions options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view name = argv[i];
    const char* value = argv[i + 1];
    if (name == "level") options.buildIndex = std::atoi(value);
    else if (name == "phone") options.phone = std::atoi(value) != 0 ? 1 : 0;
    else if (name == "quality") options.quality = std::atoi(value);
    else if (name == "seed") options.seed = std::strtoull(value, nullptr, 10);
    else if (name == "adverts") options.standInAdverts = std::string_view(value) == "local";
  }
  app::startWebGame(options);
  return 0;
}
