/*
 * Appends time-stamped entries to one growing list and answers questions about them by scanning it
 * from the start. Every level goes through the same write, which stores the entry first and then
 * echoes it.
 */
#include "engine/Log.h"

namespace eng {

std::string withVisibleNuls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) c == '\0' ? out.append("\\0") : out.append(1, c);
  return out;
}

void Log::write(LogLevel level, std::string_view kind, std::string_view text) {
  // A NUL from a script or a file would end the line wherever it is printed as a C string.
  std::string line = text.find('\0') == std::string_view::npos ? std::string(text) : withVisibleNuls(text);
  // Without a clock the entry is stamped 0.0. The echo below gets the stored entry, so its text
  // already has NULs made visible.
  entries_.push_back(LogEntry{level, clock_ ? *clock_ : 0.0, std::string(kind), std::move(line)});
  if (echo_) echo_(entries_.back());
}

int Log::count(LogLevel level, std::string_view textOrKind) const {
  int n = 0;
  for (const auto& e : entries_) {
    if (e.level != level) continue;
    // Events match by kind and other levels by their whole text: event("gold", "12") is counted
    // under "gold", not under "12".
    if ((level == LogLevel::Event ? e.kind : e.text) == textOrKind) ++n;
  }
  return n;
}

bool Log::contains(LogLevel level, std::string_view textPart) const {
  for (const auto& e : entries_)
    if (e.level == level && e.text.find(textPart) != std::string::npos) return true;
  return false;
}

std::string_view toString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Event: return "event";
  }
  return "?";
}

}  // namespace eng
