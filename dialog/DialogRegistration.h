#pragma once
// Registers the components of the dialog folder with an engine: the quest panel.
namespace eng {
class Engine;
}

namespace dialog {

void registerDialog(eng::Engine& engine);

}  // namespace dialog
