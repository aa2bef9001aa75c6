#include "engine/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <span>
#include <vector>

namespace eng {

bool readDataFile(const std::string& file, std::string& out, std::string& error, std::size_t limit) {
  // Non-blocking, so that opening a pipe with no writer cannot hang the game; a regular file
  // ignores the flag.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = "cannot be opened (" + std::string(std::strerror(errno)) + ")";
    return false;
  }
  // Asks about the open descriptor, not the name, so the checks and the reads concern the same
  // file even if the name is replaced in between.
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok) error = "cannot be opened (" + std::string(std::strerror(errno)) + ")";
  else if (S_ISDIR(st.st_mode)) ok = false, error = "is a folder, not a file";
  else if (!S_ISREG(st.st_mode)) ok = false, error = "is not a regular file";
  else if (static_cast<unsigned long long>(st.st_size) > limit)
    ok = false, error = "is larger than " + std::to_string(limit) + " bytes";
  std::string text;
  if (ok) {
    // The size may change while reading: read up to one byte past the limit, whatever stat said.
    text.resize(static_cast<std::size_t>(st.st_size));
    std::size_t have = 0;
    for (;;) {
      // A full buffer does not prove the end of the file, so it grows and reads again. A 10-byte
      // file fills 10 bytes, grows to 4096, then gets 0 from read and is cut back to 10. Growth
      // stops at limit + 1, the one extra byte that shows the file is too large.
      if (have == text.size()) text.resize(std::min(limit + 1, std::max<std::size_t>(4096, text.size() * 2)));
      if (have == text.size()) break;  // limit + 1 bytes read
      const ssize_t n = ::read(fd, text.data() + have, text.size() - have);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        ok = false;
        error = "cannot be read (" + std::string(std::strerror(errno)) + ")";
        break;
      }
      if (n == 0) break;
      have += static_cast<std::size_t>(n);
    }
    if (ok && have > limit) ok = false, error = "is larger than " + std::to_string(limit) + " bytes";
    text.resize(have);
  }
  ::close(fd);
  if (ok) out = std::move(text);
  return ok;
}

namespace {

// Thrown out of the parse callback to stop at once; its return value could only keep or drop a
// value.
struct TooDeep {};

// Where the parser is: one frame per open object or list.
struct Frame {
  bool list = false;
  std::size_t index = 0;             // of the next element of a list
  const std::string* key = nullptr;  // last key read in an object, as the document holds it
  bool hasKey = false;
};

std::string pointerOf(std::span<const Frame> frames) {
  std::string out;
  for (const Frame& f : frames) {
    if (f.list) {
      out += '/' + std::to_string(f.index);
    } else if (f.hasKey) {
      out += '/';
      for (char c : *f.key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
      }
    }
  }
  return out.empty() ? "/" : out;
}

std::string lineAndColumn(std::string_view text, std::size_t byte) {
  // `byte` counts from 1: the line and column of that byte.
  const std::size_t end = byte > 0 ? std::min(byte - 1, text.size()) : 0;
  std::size_t line = 1, lineStart = 0;
  while (lineStart < end) {
    const void* newline = std::memchr(text.data() + lineStart, '\n', end - lineStart);
    if (!newline) break;
    ++line;
    lineStart = static_cast<std::size_t>(static_cast<const char*>(newline) - text.data()) + 1;
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(end - lineStart + 1);
}

// Builds the document from the library's SAX events, as its own parser would, and knows where it
// is, for the path of a failure and the nesting limit. Cheaper than the library's parse callback
// (a call through std::function and a kept flag for every value), and a list is given room for
// four values at once: most lists are positions, angles, scales and colours, which would
// otherwise grow one, two, four.
class DocumentReader {
 public:
  using Json = nlohmann::json;
  DocumentReader(Json& root, int maxDepth) : root_(root), maxDepth_(maxDepth) {}
  std::span<const Frame> frames() const { return {frames_.data(), depth_}; }

  bool null() { return value(nullptr); }
  bool boolean(bool v) { return value(v); }
  bool number_integer(Json::number_integer_t v) { return value(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return value(v); }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return value(v); }
  bool string(Json::string_t& v) { return value(v); }
  bool binary(Json::binary_t& v) { return value(Json::binary(v)); }
  bool start_object(std::size_t) {
    open(false);
    open_.push_back(place(Json::object()));
    return true;
  }
  bool key(Json::string_t& k) {
    // A key given twice: the later value replaces the earlier, as in the library's own parser.
    auto named = open_.back()->get_ref<Json::object_t&>().try_emplace(k).first;
    member_ = &named->second;
    Frame& f = frames_[depth_ - 1];
    f.key = &named->first;
    f.hasKey = true;
    return true;
  }
  bool end_object() { return close(); }
  bool start_array(std::size_t) {
    open(true);
    Json* list = place(Json::array());
    list->get_ref<Json::array_t&>().reserve(4);
    open_.push_back(list);
    return true;
  }
  bool end_array() { return close(); }
  template <class Exception> bool parse_error(std::size_t, const std::string&, const Exception& e) {
    throw e;  // as its own type, as the library's parser does
  }

 private:
  // The place of a new value: the top, the end of the open list, or the member just named. A
  // value placed in a list stays where it is while it is open: nothing is added to the list
  // before it closes.
  Json* place(Json&& v) {
    if (open_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    if (open_.back()->is_array()) {
      auto& list = open_.back()->get_ref<Json::array_t&>();
      list.push_back(std::move(v));
      return &list.back();
    }
    *member_ = std::move(v);
    return member_;
  }
  bool value(Json&& v) {
    place(std::move(v));
    finished();
    return true;
  }
  // Frames past the depth are kept for the next list or object that deep.
  void open(bool list) {
    if (static_cast<int>(depth_) >= maxDepth_) throw TooDeep{};
    if (depth_ == frames_.size()) frames_.emplace_back();
    Frame& f = frames_[depth_++];
    f.list = list;
    f.index = 0;
    f.hasKey = false;
  }
  bool close() {
    open_.pop_back();
    --depth_;
    finished();
    return true;
  }
  void finished() {
    if (depth_ == 0) return;
    Frame& f = frames_[depth_ - 1];
    if (f.list) ++f.index;
    else f.hasKey = false;
  }

  Json& root_;
  int maxDepth_;
  std::vector<Frame> frames_;
  std::size_t depth_ = 0;
  std::vector<Json*> open_;
  Json* member_ = nullptr;
};

}  // namespace

bool parseJson(std::string_view text, nlohmann::json& out, JsonError& error, int maxDepth) {
  nlohmann::json doc;
  DocumentReader reader(doc, maxDepth);
  const auto frames = [&] { return pointerOf(reader.frames()); };
  try {
    if (nlohmann::json::sax_parse(text.begin(), text.end(), &reader)) {
      out = std::move(doc);
      return true;
    }
    error = {frames(), "valid JSON"};
  } catch (const TooDeep&) {
    error = {frames(), "lists and objects nested at most " + std::to_string(maxDepth) + " deep"};
  } catch (const nlohmann::json::parse_error& e) {
    // Broken syntax is found by its line and column; the path would only say where it began.
    error = {"/", "valid JSON (" + lineAndColumn(text, e.byte) + ": " + e.what() + ")"};
  } catch (const nlohmann::json::out_of_range& e) {
    error = {frames(), "a number within the range of a double (" + std::string(e.what()) + ")"};
  } catch (const nlohmann::json::exception& e) {
    error = {frames(), "valid JSON (" + std::string(e.what()) + ")"};
  } catch (const std::bad_alloc&) {
    error = {frames(), "a document that fits in memory"};
  }
  return false;
}

}  // namespace eng
