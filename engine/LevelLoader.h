#pragma once
// Builds a scene from a JSON level file.
//
// A level file:
//   { "name": "Level 1",
//     "include": ["templates/soldier.json"],   // files of shared "templates" and "assets"
//     "settings": { ... },                     // read by engine modules (physics, ui, ...)
//     "assets": { "name": { ... } },           // named shared data (state machines, ...)
//     "templates": { "Soldier": OBJECT },
//     "objects": [ OBJECT, ... ] }
// An OBJECT:
//   { "name": "Soldier1", "tag": "mogollar", "layer": 0, "active": true,
//     "position": [x, y, z], "rotation": [pitch, yaw, roll], "scale": [x, y, z],
//     "template": "Soldier",        // start from a copy of a template, then apply the rest
//     "components": [ { "type": "BotClass", "enabled": true, "field": value, ... } ],
//     "children": [ OBJECT, ... ] }  // in order: child index i is the i-th entry
// On a template instance, a component entry of a type the template has fills that component
// (the n-th entry of a type fills its n-th component) and a child whose name the template
// has applies to that child; others are added.
// References are strings: "/Root/Child" from the scene's roots (each name unique among its
// siblings), "./Child" from the root of the template instance being built, "@Template" for
// the template's prototype, kept inactive, to copy at run time.
//
// A refused file names the file, the JSON path and what was expected there; nothing of it is
// kept and no component of it has run.
//
// Given a cache, included files are parsed once and taken from it while they stay unchanged;
// every load still checks what it includes as if read afresh.
#include <memory>
#include <string>
#include <string_view>

#include "engine/Scene.h"

namespace eng {

class Engine;
class JsonFileCache;

struct LoadError {
  std::string file;
  std::string path;      // JSON pointer of the offending value
  std::string expected;  // what should have been there
  std::string message() const;
};

struct LoadResult {
  std::unique_ptr<Scene> scene;
  LoadError error;
  explicit operator bool() const { return scene != nullptr; }
};

class LevelLoader {
 public:
  explicit LevelLoader(Engine& engine, JsonFileCache* includes = nullptr) : engine_(engine), includes_(includes) {}
  LoadResult loadFile(const std::string& file, int buildIndex = -1) const;
  LoadResult loadText(std::string_view text, const std::string& fileName, int buildIndex = -1) const;

 private:
  Engine& engine_;
  JsonFileCache* includes_;
};

}  // namespace eng
