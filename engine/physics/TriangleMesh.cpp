/*
 * Reads triangle meshes from level data and checks that their indices can be used. A mesh written
 * inline is parsed into its own object, while a named asset is parsed on first mention and then
 * shared through the load context's cache. Errors are phrased as what was expected, and the path
 * pushed on the context tells where.
 */
#include "engine/physics/TriangleMesh.h"

#include <cmath>
#include <string>

namespace eng {

std::string TriangleMesh::problem() const {
  if (indices.empty()) return "at least one triangle";
  if (indices.size() % 3 != 0) return "indices in threes (one three per triangle)";
  for (int i : indices)
    if (i < 0 || i >= static_cast<int>(vertices.size()))
      return "indices of listed vertices (0.." + std::to_string(vertices.size()) + ", not " + std::to_string(i) + ")";
  return {};
}

namespace {

bool finiteNumber(const Json& j) { return j.is_number() && std::isfinite(j.get<double>()); }

// Reads { "vertices": [[x, y, z], ...], "indices": [...] } at the context's current path.
bool parseMesh(const Json& j, TriangleMesh& m, LoadContext& ctx) {
  // Failure returns leave their pushed path steps in place, so the error path ends at the
  // offending element; only success pops back to where the caller was.
  if (!j.is_object()) return ctx.fail("a mesh object with \"vertices\" and \"indices\"");
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "vertices" && it.key() != "indices") {
      ctx.push(it.key());
      return ctx.fail("one of the keys vertices, indices");
    }
  auto v = j.find("vertices");
  auto ix = j.find("indices");
  if (v == j.end() || ix == j.end()) return ctx.fail("a mesh with both \"vertices\" and \"indices\"");
  ctx.push("vertices");
  if (!v->is_array()) return ctx.fail("a list of [x, y, z] points");
  for (std::size_t i = 0; i < v->size(); ++i) {
    const Json& p = (*v)[i];
    ctx.push(i);
    if (!p.is_array() || p.size() != 3 || !finiteNumber(p[0]) || !finiteNumber(p[1]) || !finiteNumber(p[2]))
      return ctx.fail("a point [x, y, z]");
    m.vertices.emplace_back(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
    ctx.pop();
  }
  ctx.pop();
  ctx.push("indices");
  if (!ix->is_array()) return ctx.fail("a list of vertex indices, three per triangle");
  for (std::size_t i = 0; i < ix->size(); ++i) {
    if (!(*ix)[i].is_number_integer()) {
      ctx.push(i);
      return ctx.fail("a vertex index");
    }
    m.indices.push_back((*ix)[i].get<int>());
  }
  // Runs while "indices" is still on the path, so an empty list, a count such as 7 or an index out
  // of range is reported there.
  if (const std::string p = m.problem(); !p.empty()) return ctx.fail(p);
  ctx.pop();
  return true;
}

}  // namespace

bool FieldCodec<MeshRef>::load(MeshRef& v, const Json& j, LoadContext& ctx) {
  if (j.is_string()) {
    const std::string name = j.get<std::string>();
    // A reference into the cache: filling the slot below is what lets later colliders naming this
    // mesh share it, search tree included.
    std::shared_ptr<void>& slot = ctx.cache("mesh:" + name);
    if (!slot) {
      const Json* asset = ctx.asset(name);
      if (!asset)
        return ctx.fail("a mesh, or the name of a mesh asset (\"" + name + "\" is not an asset of the level)");
      auto m = std::make_shared<TriangleMesh>();
      // The asset is parsed under a context of its own, so the path in the message leads into the
      // asset, while ctx still points at the field that named it.
      LoadContext probe(ctx.engine(), ctx.scene(), ctx.file());
      probe.push("assets");
      probe.push(name);
      if (!parseMesh(*asset, *m, probe))
        return ctx.fail("a valid mesh asset \"" + name + "\" (at " + probe.errorPath() + ": expected " + probe.error() +
                        ")");
      // Stored only after a successful parse, so a broken asset never sits in the cache as a
      // half-filled mesh.
      slot = m;
    }
    v = std::static_pointer_cast<const TriangleMesh>(slot);
    return true;
  }
  if (!j.is_object()) return ctx.fail("a mesh: { \"vertices\": ..., \"indices\": ... } or the name of a mesh asset");
  auto m = std::make_shared<TriangleMesh>();
  if (!parseMesh(j, *m, ctx)) return false;
  v = std::move(m);
  return true;
}

}  // namespace eng
