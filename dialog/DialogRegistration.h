#pragma once
// Registers the components of the dialog folder with an engine: the quest panel, the patrol and
// level-exit dialogs, and conversations.
namespace eng {
class Engine;
}

namespace dialog {

void registerDialog(eng::Engine& engine);

}  // namespace dialog
