/*
 * Turns a level's JSON into a scene. loadFile() reads the text and loadText() runs a Builder over
 * it in a fixed order: parse, name and settings, collect() for templates and assets, objects() for
 * the tree, resolve() for references. Building needs the collected templates, and references come
 * last because they may name an object that stands later in the level. LoadContext carries the
 * current file and JSON path, pushed and popped along the way. The first failure ends the load
 * with its place and wording, and no scene is handed over.
 */
#include "engine/LevelLoader.h"

#include <filesystem>
#include <map>
#include <set>

#include "engine/DataFile.h"
#include "engine/Engine.h"
#include "engine/JsonFileCache.h"

namespace eng {

std::string LoadError::message() const {
  return file + ": at " + (path.empty() ? "/" : path) + ": expected " + expected;
}

namespace {

namespace fs = std::filesystem;

// The real levels nest a dozen objects deep and hold a few thousand; these bounds only stop a
// file that would exhaust the stack or the memory.
constexpr int kMaxObjectDepth = 256;
constexpr long kMaxObjects = 50000;

// A template as written, not yet built. `json` points into a parsed document, which must outlive
// the definition; `file` and `path` say where it was defined, so that errors inside an instance
// point there and not at the place of use.
struct TemplateDef {
  const Json* json;
  std::string file;
  std::string path;
};

// Refuses keys outside `allowed`, so a misspelt key is an error instead of being ignored. `j` must
// already be known to be an object: asking a list's iterator for its key throws.
bool checkKeys(const Json& j, std::initializer_list<const char*> allowed, LoadContext& ctx) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool ok = false;
    for (const char* a : allowed) ok = ok || it.key() == a;
    if (!ok) {
      std::string list;
      for (const char* a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
      ctx.push(it.key());
      ctx.fail("one of the keys " + list);
      ctx.pop();
      return false;
    }
  }
  return true;
}

class Builder {
 public:
  Builder(Engine& engine, Scene& scene, const std::string& file, JsonFileCache* includes)
      : engine_(engine), scene_(scene), ctx_(engine, scene, file), folder_(folderOf(file)), includes_(includes) {}

  LoadContext& ctx() { return ctx_; }

  bool parse(std::string_view text, const std::string& file, Json& out) {
    JsonError error;
    if (!parseJson(text, out, error)) return ctx_.failAt(file, error.path, error.expected);
    if (!out.is_object()) return ctx_.failAt(file, "/", "a level object { ... }");
    return true;
  }

  // Names are relative to the including file, not to the level: "shared/b.json" in levels/a.json
  // is levels/shared/b.json, and an include of "c.json" in there means levels/shared/c.json.
  // `depth` is 0 for the level's own list and grows by one per nested include.
  bool include(const std::string& fromFile, const Json& list, int depth) {
    ctx_.push("include");
    if (!list.is_array()) return ctx_.fail("a list of file names");
    for (std::size_t i = 0; i < list.size(); ++i) {
      ctx_.push(i);
      if (!list[i].is_string()) return ctx_.fail("a file name");
      const fs::path name = list[i].get<std::string>();
      const fs::path base = fs::path(fromFile).parent_path();
      const std::string file = (base / name).lexically_normal().string();
      if (name.is_absolute() || !inside(file))
        return ctx_.fail("a file inside the levels folder " + folder_.string() + ", not " + name.string());
      if (depth > 8 || included_.count(file)) {
        ctx_.pop();
        continue;  // already in, or a cycle of includes
      }
      // Entered before the file is read, so that a cycle meets its own entry and stops. It also
      // lets two files include the same third one, whose template names would otherwise count as
      // defined twice.
      included_.insert(file);
      ParsedFile parsed = includes_ ? includes_->read(file) : readJsonFile(file);
      if (!parsed.readError.empty()) return ctx_.fail("a readable file (" + file + " " + parsed.readError + ")");
      if (!parsed.doc) return ctx_.failAt(file, parsed.parseError.path, parsed.parseError.expected);
      if (!parsed.doc->is_object()) return ctx_.failAt(file, "/", "a level object { ... }");
      std::shared_ptr<const Json> doc = std::move(parsed.doc);
      ctx_.enter(file, "");
      // An included file brings definitions and further includes; objects or settings in it are
      // refused.
      const bool ok = checkKeys(*doc, {"include", "assets", "templates"}, ctx_) && collect(file, *doc, depth + 1);
      ctx_.leave();
      // templates_ and assets_ now point into this document. Sharing it keeps those pointers valid
      // for as long as the Builder lives, even if the cache drops its own copy meanwhile.
      docs_.push_back(std::move(doc));
      if (!ok) return false;
      ctx_.pop();
    }
    ctx_.pop();
    return true;
  }

  // Gathers includes, templates and assets of one document.
  bool collect(const std::string& file, const Json& doc, int depth) {
    // Includes go first, so a name defined both here and in an included file is reported here, at
    // the second definition.
    if (auto it = doc.find("include"); it != doc.end() && !include(file, *it, depth)) return false;
    if (auto it = doc.find("templates"); it != doc.end()) {
      ctx_.push("templates");
      if (!it->is_object()) return ctx_.fail("an object of named templates");
      for (auto t = it->begin(); t != it->end(); ++t) {
        ctx_.push(t.key());
        if (templates_.count(t.key())) return ctx_.fail("a template name not defined twice");
        templates_[t.key()] = TemplateDef{&t.value(), file, ctx_.path()};
        ctx_.pop();
      }
      ctx_.pop();
    }
    if (auto it = doc.find("assets"); it != doc.end()) {
      ctx_.push("assets");
      if (!it->is_object()) return ctx_.fail("an object of named assets");
      for (auto a = it->begin(); a != it->end(); ++a) {
        ctx_.push(a.key());
        if (assets_.contains(a.key())) return ctx_.fail("an asset name not defined twice");
        assets_[a.key()] = &a.value();
        ctx_.setAssetOrigin(a.key(), file, ctx_.path());
        ctx_.pop();
      }
      ctx_.pop();
    }
    return true;
  }

  bool objects(const Json& list) {
    ctx_.setAssets(&assets_);
    ctx_.push("objects");
    if (!list.is_array()) return ctx_.fail("a list of objects");
    for (std::size_t i = 0; i < list.size(); ++i) {
      ctx_.push(i);
      if (!build(list[i], nullptr)) return false;
      ctx_.pop();
    }
    ctx_.pop();
    return true;
  }

  bool resolve() {
    // Resolving may build prototypes, which may add references of their own.
    for (std::size_t i = 0; i < ctx_.pending().size(); ++i) {
      // A copy, and an index instead of an iterator: find() may append to the list and so move its
      // entries. With 3 references pending, a prototype that adds 2 makes this same loop run to 5.
      LoadContext::Pending p = ctx_.pending()[i];
      if (p.forgotten) continue;
      std::string expected;
      GameObject* target = find(p, expected);
      if (!target) return ctx_.failAt(p.file, p.path, expected);
      if (!p.set(*target, expected)) return ctx_.failAt(p.file, p.path, expected);
    }
    // Checks wait until the references are set, so they can look at the finished objects.
    for (std::size_t i = 0; i < ctx_.checks().size(); ++i) {
      LoadContext::PendingCheck c = ctx_.checks()[i];
      std::string expected;
      if (!c.check(expected)) return ctx_.failAt(c.file, c.path, expected);
    }
    return true;
  }

 private:
  // Includes come from the folder of the level being loaded and the folders under it, so a
  // level cannot read any other file of the machine.
  static fs::path folderOf(const std::string& file) {
    std::error_code ec;
    fs::path folder = fs::weakly_canonical(fs::absolute(fs::path(file), ec).parent_path(), ec);
    return ec ? fs::path(file).parent_path().lexically_normal() : folder;
  }

  // Compares real paths, with symbolic links followed, so a link inside the folder that leads out
  // of it is refused too. For the folder /g/levels, /g/levels/shared/b.json becomes shared/b.json
  // and passes, while /g/other.json becomes ../other.json and does not.
  bool inside(const std::string& file) const {
    std::error_code ec;
    const fs::path real = fs::weakly_canonical(fs::absolute(fs::path(file), ec), ec);
    if (ec) return false;
    const fs::path rel = real.lexically_relative(folder_);
    return !rel.empty() && *rel.begin() != ".." && !rel.is_absolute();
  }

  // Finds what a reference names: "@Name" is a template's prototype, "/A/B" a path from the
  // scene's roots, "." or "./A" the root of the surrounding template or a path below it. Null
  // comes with `expected` set. An empty reference reads the string's terminating zero here and
  // ends in the message about how references start.
  GameObject* find(const LoadContext::Pending& p, std::string& expected) {
    const std::string& ref = p.reference;
    if (ref[0] == '@') return prototype(ref.substr(1), expected);
    const Transform* at = nullptr;
    std::string_view rest;
    if (ref[0] == '/') {
      rest = std::string_view(ref).substr(1);
    } else if (ref == "." || ref.rfind("./", 0) == 0) {
      if (!p.localRoot) {
        expected = "an absolute path \"/...\" (\"./\" only works inside a template)";
        return nullptr;
      }
      at = &p.localRoot->transform();
      rest = ref == "." ? std::string_view{} : std::string_view(ref).substr(2);
    } else {
      expected = "a reference starting with \"/\", \"./\" or \"@\", not \"" + ref + "\"";
      return nullptr;
    }
    if (rest.empty()) {
      if (!at) expected = "a path to an object, not \"" + ref + "\"";
      return at ? &at->gameObject() : nullptr;
    }
    // An absolute path is passed whole, with its leading slash and no starting point; a local one
    // without its "./", so "./Door/Hinge" looks up "Door/Hinge" from the template's root.
    const PathLookup found = lookupPath(scene_.rootTransforms(), at, at ? rest : std::string_view(ref));
    if (!found) {
      expected = std::string(found.ambiguous ? "a unique path (" : "an existing object (") + "\"" + ref +
                 "\": " + found.error + ")";
      return nullptr;
    }
    return &found.found->gameObject();
  }

  // Builds a template's prototype on its first reference and gives the same object to later ones.
  // References inside it are queued, not followed, while it is built, so a template may refer to
  // its own prototype without recursing.
  GameObject* prototype(const std::string& name, std::string& expected) {
    if (auto it = prototypes_.find(name); it != prototypes_.end()) return it->second;
    auto def = templates_.find(name);
    if (def == templates_.end()) {
      expected = "a known template (\"" + name + "\" is not defined)";
      return nullptr;
    }
    GameObject* go = instance(def->second, &scene_.prototypes());
    if (!go) {
      expected = ctx_.error();
      return nullptr;
    }
    prototypes_[name] = go;
    return go;
  }

  // Builds one copy of a template under `parent`. expanding_ holds the templates being built at
  // this moment: if A contains B and B contains A, the second A is refused. The entry goes when
  // the copy is done, so A may still appear twice side by side.
  GameObject* instance(const TemplateDef& def, Transform* parent) {
    if (expanding_.count(def.path)) {
      ctx_.fail("a template that does not contain itself");
      return nullptr;
    }
    expanding_.insert(def.path);
    ctx_.enter(def.file, def.path);
    // The copy makes itself the local root while it is built; the surrounding template needs its
    // own root back for the "./" references that follow.
    GameObject* saved = ctx_.localRoot();
    GameObject* go = build(*def.json, parent, /*templateRoot=*/true);
    ctx_.setLocalRoot(saved);
    ctx_.leave();
    expanding_.erase(def.path);
    return go;
  }

  GameObject* build(const Json& j, Transform* parent, bool templateRoot = false) {
    if (!j.is_object()) {
      ctx_.fail("an object { \"name\": ... }");
      return nullptr;
    }
    // Templates placed inside templates nest without any file nesting deeply, and multiply.
    if (depth_ >= kMaxObjectDepth) {
      ctx_.fail("objects nested at most " + std::to_string(kMaxObjectDepth) + " deep, templates included");
      return nullptr;
    }
    // Counts calls, not finished objects: {"template": "Coin"} counts once for the place of use
    // and once for the template's root, and takes two levels of depth while the copy is made.
    if (++built_ > kMaxObjects) {
      ctx_.fail("a level of at most " + std::to_string(kMaxObjects) + " objects, templates included");
      return nullptr;
    }
    ++depth_;
    GameObject* go = buildObject(j, parent, templateRoot);
    --depth_;
    return go;
  }

  GameObject* buildObject(const Json& j, Transform* parent, bool templateRoot) {
    if (!checkKeys(
            j,
            {"name", "tag", "layer", "active", "position", "rotation", "scale", "template", "components", "children"},
            ctx_))
      return nullptr;
    GameObject* go = nullptr;
    bool fromTemplate = false;
    if (auto t = j.find("template"); t != j.end()) {
      ctx_.push("template");
      if (!t->is_string()) {
        ctx_.fail("a template name");
        return nullptr;
      }
      auto def = templates_.find(t->get<std::string>());
      if (def == templates_.end()) {
        std::string known;
        for (const auto& [n, d] : templates_) known += (known.empty() ? "" : ", ") + n;
        ctx_.fail("a known template (one of: " + (known.empty() ? std::string("none defined") : known) + ")");
        return nullptr;
      }
      go = instance(def->second, parent);
      if (!go) return nullptr;
      ctx_.pop();
      fromTemplate = true;
    } else {
      auto n = j.find("name");
      if (n == j.end() || !n->is_string() || n->get<std::string>().empty()) {
        ctx_.push("name");
        ctx_.fail("a non-empty object name");
        return nullptr;
      }
      go = &scene_.create(n->get<std::string>(), parent);
    }
    // Set before apply() loads the fields, since "./" references in them are tied to this root.
    // Where a template is merely used, the root stays as it was, so "./" in the overrides written
    // there means the surrounding template, if there is one.
    if (templateRoot) ctx_.setLocalRoot(go);
    if (!apply(*go, j, fromTemplate)) return nullptr;
    return go;
  }

  // Lays the keys of `j` over an object, new or copied from a template. A missing key leaves the
  // present value, which is how template values survive. `fromTemplate` lets components and
  // children match existing ones instead of being added.
  bool apply(GameObject& go, const Json& j, bool fromTemplate) {
    auto field = [&](const char* key, auto& out) {
      auto it = j.find(key);
      if (it == j.end()) return true;
      ctx_.push(key);
      const bool ok = FieldCodec<std::decay_t<decltype(out)>>::load(out, *it, ctx_);
      ctx_.pop();
      return ok;
    };
    std::string name = go.name;
    if (!field("name", name)) return false;
    if (name.empty()) {
      ctx_.push("name");
      return ctx_.fail("a non-empty object name");
    }
    go.name = name;
    if (!field("tag", go.tag) || !field("layer", go.layer)) return false;
    bool active = go.activeSelf();
    Vec3 pos = go.transform().localPosition();
    Vec3 euler = go.transform().localEulerAngles();
    Vec3 scale = go.transform().localScale();
    if (!field("active", active) || !field("position", pos) || !field("rotation", euler) || !field("scale", scale))
      return false;
    go.setActive(active);
    go.transform().setLocalPosition(pos);
    // Position and scale can be written back unchanged, but a rotation that was not given is left
    // alone instead of being passed through Euler angles and back.
    if (j.contains("rotation")) go.transform().setLocalEulerAngles(euler);
    go.transform().setLocalScale(scale);

    if (auto it = j.find("components"); it != j.end()) {
      ctx_.push("components");
      if (!it->is_array()) return ctx_.fail("a list of components");
      // How many entries of each type this list has had so far. The count pairs the entries with
      // the template's components: if it has two of a type and the list names three, the first two
      // change those and the third is added.
      std::map<const TypeInfo*, int> seen;
      for (std::size_t i = 0; i < it->size(); ++i) {
        ctx_.push(i);
        if (!component(go, (*it)[i], fromTemplate, seen)) return false;
        ctx_.pop();
      }
      ctx_.pop();
    }
    if (auto it = j.find("children"); it != j.end()) {
      ctx_.push("children");
      if (!it->is_array()) return ctx_.fail("a list of objects");
      for (std::size_t i = 0; i < it->size(); ++i) {
        ctx_.push(i);
        const Json& c = (*it)[i];
        Transform* existing = nullptr;
        // A child of a template copy is changed in place when its entry has the same name and no
        // "template" of its own; with several of that name the last is taken. Other entries become
        // new children.
        if (fromTemplate && c.is_object() && !c.contains("template"))
          if (auto n = c.find("name"); n != c.end() && n->is_string())
            for (Transform* t : go.transform().children())
              if (t->gameObject().name == n->get<std::string>()) existing = t;
        // Passing true on lets grandchildren match by name as well. "template" is not among the
        // keys, since the object already exists.
        if (existing) {
          if (!checkKeys(c,
                         {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"},
                         ctx_) ||
              !apply(existing->gameObject(), c, true))
            return false;
        } else if (!build(c, &go.transform())) {
          return false;
        }
        ctx_.pop();
      }
      ctx_.pop();
    }
    return true;
  }

  bool component(GameObject& go, const Json& j, bool fromTemplate, std::map<const TypeInfo*, int>& seen) {
    if (!j.is_object()) return ctx_.fail("a component { \"type\": ... }");
    auto t = j.find("type");
    if (t == j.end() || !t->is_string()) {
      ctx_.push("type");
      return ctx_.fail("a component type name");
    }
    const TypeInfo* type = engine_.types().find(t->get<std::string>());
    if (!type) {
      ctx_.push("type");
      return ctx_.fail("a registered component type (\"" + t->get<std::string>() + "\" is unknown)");
    }
    Component* c = nullptr;
    const int nth = seen[type]++;
    if (fromTemplate) {
      int k = 0;
      for (const auto& existing : go.allComponents())
        if (&existing->type() == type && k++ == nth) c = existing.get();
    }
    if (!c) c = &go.addComponent(*type);
    // The library keeps object keys sorted, so fields load in alphabetical order, not as written,
    // and "enabled" takes its turn among them. Fields not named keep their default or template
    // value.
    for (auto f = j.begin(); f != j.end(); ++f) {
      if (f.key() == "type") continue;
      ctx_.push(f.key());
      if (f.key() == "enabled") {
        bool on = true;
        if (!FieldCodec<bool>::load(on, f.value(), ctx_)) return false;
        c->setEnabled(on);
      } else {
        const FieldInfo* fi = type->field(f.key());
        if (!fi) {
          std::string known;
          for (const auto& x : type->fields) known += (known.empty() ? "" : ", ") + x.name;
          return ctx_.fail("a field of " + type->name + " (one of: " + (known.empty() ? "none" : known) + ")");
        }
        if (!fi->load(type->self(c), f.value(), ctx_)) return false;
      }
      ctx_.pop();
    }
    return true;
  }

  Engine& engine_;
  Scene& scene_;
  LoadContext ctx_;
  fs::path folder_;
  int depth_ = 0;
  long built_ = 0;
  std::map<std::string, TemplateDef> templates_;
  std::map<std::string, GameObject*> prototypes_;
  // Paths of the templates being built. Template names are unique across files, so the path alone
  // tells them apart.
  std::set<std::string> expanding_;
  std::set<std::string> included_;
  // Null when there is no cache; included files are then read afresh for each load.
  JsonFileCache* includes_;
  std::vector<std::shared_ptr<const Json>> docs_;
  LoadContext::Assets assets_;  // into docs_ and the level's own document
};

}  // namespace

LoadResult LevelLoader::loadFile(const std::string& file, int buildIndex) const {
  std::string text, error;
  if (!readDataFile(file, text, error)) {
    LoadResult r;
    // The wording continues readDataFile()'s text: "is a folder, not a file" becomes "expected a
    // readable level file (it is a folder, not a file)".
    r.error = LoadError{file, "/", "a readable level file (it " + error + ")"};
    return r;
  }
  return loadText(text, file, buildIndex);
}

LoadResult LevelLoader::loadText(std::string_view text, const std::string& fileName, int buildIndex) const {
  LoadResult result;
  // Named after the file until a "name" key says otherwise: levels/01.json gives "01". The modules
  // are added before any component joins, and the scene is not started here.
  auto scene = std::make_unique<Scene>(engine_, fs::path(fileName).stem().string(), buildIndex);
  engine_.equip(*scene);
  scene->setFile(fileName);
  Builder b(engine_, *scene, fileName, includes_);
  LoadContext& ctx = b.ctx();
  // Must stay in place and unchanged until resolve() is done, since templates_ and assets_ hold
  // pointers into it.
  Json doc;
  bool ok = b.parse(text, fileName, doc) &&
            checkKeys(doc, {"name", "include", "settings", "assets", "templates", "objects"}, ctx);
  if (ok) {
    if (auto n = doc.find("name"); n != doc.end()) {
      ctx.push("name");
      std::string name;
      ok = FieldCodec<std::string>::load(name, *n, ctx);
      if (ok) scene->setName(name);
      ctx.pop();
    }
  }
  if (ok) {
    if (auto s = doc.find("settings"); s != doc.end()) {
      if (s->is_object()) {
        scene->setSettings(*s);
      } else {
        ctx.push("settings");
        ok = ctx.fail("an object of settings");
      }
    }
  }
  // The object list is a temporary copy that lives to the end of this whole expression, so through
  // resolve() too. A level without "objects" gets an empty list and loads as an empty scene.
  ok = ok && b.collect(fileName, doc, 0) && b.objects(doc.contains("objects") ? doc["objects"] : Json::array()) &&
       b.resolve();
  if (!ok) {
    result.error = LoadError{ctx.errorFile(), ctx.errorPath(), ctx.error()};
    return result;
  }
  result.scene = std::move(scene);
  return result;
}

}  // namespace eng
