// An input script from anywhere: read, and when accepted, played into an input state over a
// few seconds of ticks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/input/InputScript.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::input::InputScript script;
  std::string error;
  if (!eng::input::parseInputScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzzed.input", script,
                                    error))
    return 0;
  eng::input::ScriptPlayer player(std::move(script));
  int uiCommands = 0;
  player.setUiHandler([&](const eng::input::ScriptCommand&) { ++uiCommands; });
  eng::input::InputState input;
  for (int tick = 0; tick < 200 && !player.finished(); ++tick) {
    input.beginTick();
    player.apply(tick * 0.05, tick, input);
    input.endEvents(0.05f);
    (void)input.axis("Horizontal");
    (void)input.axis("Mouse X");
  }
  return 0;
}
