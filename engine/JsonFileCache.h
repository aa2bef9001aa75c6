#pragma once
// Data files read and parsed once, for loads that include the same files again and again (a
// level retried, the levels sharing their templates, a fuzzer feeding the loader).
//
// A file is read and parsed again whenever it is not the one parsed before: another device or
// inode, another size, modification or change time. A file rewritten in place with the same size
// within one tick of the file system's clock would still be taken for the old one; nothing the
// game writes is read through here.
#include <sys/types.h>

#include <ctime>
#include <map>
#include <memory>
#include <string>

#include "engine/DataFile.h"

namespace eng {

struct ParsedFile {
  std::shared_ptr<const nlohmann::json> doc;  // null when the file could not be read or parsed
  std::string readError;                      // as readDataFile says it, when it could not be read
  JsonError parseError;                       // as parseJson says it, when it is not JSON
};

// The whole of a regular file, parsed; each call reads it afresh.
ParsedFile readJsonFile(const std::string& file);

class JsonFileCache {
 public:
  // As readJsonFile, but a file unchanged since an earlier call gives the same document without
  // being read. Failures are not kept: a file that could not be read or parsed is tried again.
  ParsedFile read(const std::string& file);

  std::size_t size() const { return files_.size(); }
  void clear() { files_.clear(); }

 private:
  struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    bool operator==(const Identity& o) const;
  };
  static bool identify(const std::string& file, Identity& out);
  struct Kept {
    Identity identity;
    std::shared_ptr<const nlohmann::json> doc;
  };
  std::map<std::string, Kept> files_;
};

}  // namespace eng
