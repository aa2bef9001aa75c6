#pragma once
// The sound clips a build has, by name. Level data names clips; a name the library does not
// hold is refused at load (see ClipName) and plays nothing.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Log;

struct ClipInfo {
  std::string name;   // the file's stem: "sounds/click.wav" is "click"
  std::string file;   // empty for clips that exist only in memory (tests)
  float seconds = 0;  // length at pitch 1
};

class ClipLibrary {
 public:
  // Adds every .wav file of `folder`; files that are not PCM WAV are left out with a warning.
  // Returns how many clips were added (a missing folder: 0, with a warning).
  int addFolder(const std::string& folder, Log& log);
  // Adds or replaces a clip.
  void add(ClipInfo clip);
  const ClipInfo* find(std::string_view name) const;
  // In name order.
  std::vector<std::string> names() const;
  std::size_t size() const { return clips_.size(); }

 private:
  std::map<std::string, ClipInfo, std::less<>> clips_;
};

}  // namespace eng
