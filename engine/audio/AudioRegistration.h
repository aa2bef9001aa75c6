#pragma once
// Registers the audio component types with an engine. The services (a ClipLibrary and an
// AudioOutput) are the front end's to provide.
namespace eng {

class Engine;

void registerAudio(Engine& engine);

}  // namespace eng
