/*
 * Appends entries to a list in memory and searches it, by whole text or kind in count() and by
 * part of the text in contains().
 */
#include "engine/Log.h"

namespace eng {

void Log::write(LogLevel level, std::string_view kind, std::string_view text) {
  entries_.push_back(LogEntry{level, clock_ ? *clock_ : 0.0, std::string(kind), std::string(text)});
  // The echo receives a reference into entries_, which holds only until the next write() or
  // clear().
  if (echo_) echo_(entries_.back());
}

int Log::count(LogLevel level, std::string_view textOrKind) const {
  int n = 0;
  for (const auto& e : entries_) {
    if (e.level != level) continue;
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
