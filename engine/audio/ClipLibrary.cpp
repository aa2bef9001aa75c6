/*
 * Collects the playable clips by name, from folders of WAV files or one at a time. A folder scan
 * reads only each file's header for its length and hands the result to add(), where a later clip
 * replaces an earlier one of the same name.
 */
#include "engine/audio/ClipLibrary.h"

#include <algorithm>
#include <filesystem>

#include "engine/Log.h"
#include "engine/audio/WavFile.h"

namespace eng {

int ClipLibrary::addFolder(const std::string& folder, Log& log) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    log.warn("sound folder " + folder + " is missing: no sounds");
    return 0;
  }
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".wav") files.push_back(entry.path());
  std::sort(files.begin(), files.end());  // the same warnings in the same order on every machine
  int added = 0;
  for (const fs::path& p : files) {
    WavInfo info;
    std::string error;
    if (!readWavInfo(p.string(), info, error)) {
      log.warn("sound left out: " + error);
      continue;
    }
    // The stem is the key, so a clip from a second folder replaces one of the same stem, and is
    // still counted as added.
    add(ClipInfo{p.stem().string(), p.string(), info.seconds()});
    ++added;
  }
  return added;
}

void ClipLibrary::add(ClipInfo clip) {
  // The key is moved from a copy, so clip.name is still whole when the clip is stored.
  std::string name = clip.name;
  clips_[std::move(name)] = std::move(clip);
}

const ClipInfo* ClipLibrary::find(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

std::vector<std::string> ClipLibrary::names() const {
  std::vector<std::string> out;
  out.reserve(clips_.size());
  for (const auto& [name, clip] : clips_) out.push_back(name);
  return out;
}

}  // namespace eng
