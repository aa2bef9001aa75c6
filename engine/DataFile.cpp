/*
 * Reads a data file into memory under a size limit and parses JSON under a nesting limit,
 * reporting failures as text instead of exceptions. The two functions are independent: a caller
 * passes the text from readDataFile on to parseJson. Both write their result only on success, so
 * on failure out keeps its earlier value. During parsing a callback keeps a stack of frames in
 * step with the open objects and lists, from which the path of a failure is built.
 */
#include "engine/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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
  std::size_t index = 0;  // of the next element of a list
  std::string key;        // last key read in an object
  bool hasKey = false;
};

// Builds a JSON pointer from the open frames: in {"a": [1, 1e999]} the second number fails at
// /a/1. In keys, ~ and / are escaped, so a/b becomes a~1b.
std::string pointerOf(const std::vector<Frame>& frames) {
  std::string out;
  for (const Frame& f : frames) {
    if (f.list) {
      out += '/' + std::to_string(f.index);
    } else if (f.hasKey) {
      out += '/';
      for (char c : f.key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
      }
    }
  }
  return out.empty() ? "/" : out;
}

std::string lineAndColumn(std::string_view text, std::size_t byte) {
  std::size_t line = 1, col = 1;
  for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

}  // namespace

bool parseJson(std::string_view text, nlohmann::json& out, JsonError& error, int maxDepth) {
  using Event = nlohmann::json::parse_event_t;
  std::vector<Frame> frames;
  auto finished = [&] {
    if (frames.empty()) return;
    if (frames.back().list) ++frames.back().index;
    else frames.back().hasKey = false;
  };
  auto track = [&](int, Event event, nlohmann::json& parsed) {
    switch (event) {
      case Event::object_start:
      case Event::array_start:
        // Checked before the push: with maxDepth 200 the 200th level still opens and the 201st
        // throws, while frames still points at the place where it would start.
        if (static_cast<int>(frames.size()) >= maxDepth) throw TooDeep{};
        frames.push_back(Frame{event == Event::array_start, 0, {}, false});
        break;
      case Event::key:
        frames.back().key = parsed.is_string() ? parsed.get<std::string>() : std::string();
        frames.back().hasKey = true;
        break;
      case Event::object_end:
      case Event::array_end:
        frames.pop_back();
        // The closed object or list was itself a value of its parent, so the parent moves on too.
        finished();
        break;
      case Event::value: finished(); break;
    }
    return true;
  };
  try {
    nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), track);
    out = std::move(doc);
    return true;
  } catch (const TooDeep&) {
    error = {pointerOf(frames), "lists and objects nested at most " + std::to_string(maxDepth) + " deep"};
  } catch (const nlohmann::json::parse_error& e) {
    // Broken syntax is found by its line and column; the path would only say where it began.
    error = {"/", "valid JSON (" + lineAndColumn(text, e.byte) + ": " + e.what() + ")"};
  } catch (const nlohmann::json::out_of_range& e) {
    error = {pointerOf(frames), "a number within the range of a double (" + std::string(e.what()) + ")"};
  } catch (const nlohmann::json::exception& e) {
    error = {pointerOf(frames), "valid JSON (" + std::string(e.what()) + ")"};
  } catch (const std::bad_alloc&) {
    error = {pointerOf(frames), "a document that fits in memory"};
  }
  return false;
}

}  // namespace eng
