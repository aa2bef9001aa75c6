#pragma once
// The developer log and the event log. Tests read both; the headless runner prints events.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel : std::uint8_t { Info, Warning, Error, Event };

struct LogEntry {
  LogLevel level;
  double time;       // game time when written
  std::string kind;  // for events: what happened ("kill", "gold", "panel", "scene", "death")
  std::string text;
};

// `text` with each NUL byte written as the two characters \0, so that no reader of a C string
// loses what follows it.
std::string withVisibleNuls(std::string_view text);

class Log {
 public:
  void info(std::string_view text) { write(LogLevel::Info, {}, text); }
  void warn(std::string_view text) { write(LogLevel::Warning, {}, text); }
  void error(std::string_view text) { write(LogLevel::Error, {}, text); }
  // A game event for the event log, e.g. event("gold", "12").
  void event(std::string_view kind, std::string_view detail) { write(LogLevel::Event, kind, detail); }

  const std::vector<LogEntry>& entries() const { return entries_; }
  void clear() { entries_.clear(); }
  // How many entries of a level carry exactly this text (events: this kind).
  int count(LogLevel level, std::string_view textOrKind) const;
  bool contains(LogLevel level, std::string_view textPart) const;

  // Time stamp source (the game clock); set by the engine.
  void setClock(const double* gameTime) { clock_ = gameTime; }
  // Where lines are echoed as they are written (stderr by default in the runners); empty: nowhere.
  void setEcho(std::function<void(const LogEntry&)> echo) { echo_ = std::move(echo); }

 private:
  void write(LogLevel level, std::string_view kind, std::string_view text);

  std::vector<LogEntry> entries_;
  const double* clock_ = nullptr;
  std::function<void(const LogEntry&)> echo_;
};

std::string_view toString(LogLevel level);

}  // namespace eng
