#pragma once
// Registers the quest panel component with an engine.
namespace eng {
class Engine;
}

namespace dialog {

void registerQuest(eng::Engine& engine);

}  // namespace dialog
