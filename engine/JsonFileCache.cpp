/*
 * Parses data files into shared documents and keeps them by file name. read() compares the file's
 * current stat identity with the one stored beside the kept document; on a mismatch it goes
 * through readJsonFile(), which does the reading and parsing and knows nothing of the cache.
 */
#include "engine/JsonFileCache.h"

#include <sys/stat.h>

namespace eng {

ParsedFile readJsonFile(const std::string& file) {
  ParsedFile out;
  std::string text;
  if (!readDataFile(file, text, out.readError)) return out;
  auto doc = std::make_shared<nlohmann::json>();
  if (parseJson(text, *doc, out.parseError)) out.doc = std::move(doc);
  return out;
}

bool JsonFileCache::Identity::operator==(const Identity& o) const {
  return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
         modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
         changed.tv_nsec == o.changed.tv_nsec;
}

bool JsonFileCache::identify(const std::string& file, Identity& out) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  out = Identity{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
  return true;
}

ParsedFile JsonFileCache::read(const std::string& file) {
  Identity before;
  // When stat fails, the read still goes ahead, since readJsonFile() supplies the error text for
  // the caller.
  const bool known = identify(file, before);
  if (known)
    if (auto it = files_.find(file); it != files_.end() && it->second.identity == before)
      return {it->second.doc, {}, {}};
  ParsedFile parsed = readJsonFile(file);
  // Kept only when the file did not change while it was read, so that what is kept is what the
  // identity names.
  Identity after;
  // In the other cases an entry from an earlier read is dropped, so its outdated document is not
  // held on to.
  if (parsed.doc && known && identify(file, after) && after == before) files_[file] = Kept{before, parsed.doc};
  else files_.erase(file);
  return parsed;
}

}  // namespace eng
