/*
 * Walks a list of arguments with one cursor: next() steps to an option, first() rejects a repeat,
 * and a typed reader takes the following argument as its value. The readers go through text(),
 * which moves the cursor, and every failure goes through fail(), which fills the caller's error
 * string and returns false. arg() may be read only after next() has returned true.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace app {

namespace {
// The whole string must be used up: "12" passes, while "12x", " 12", "+12" and a number too large
// for T fail.
template <class T> bool parseWhole(const std::string& v, T& out) {
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  return !v.empty() && ec == std::errc() && p == v.data() + v.size();
}
}  // namespace

bool ArgCursor::fail(std::string message) {
  error_ = std::move(message);
  return false;
}

bool ArgCursor::first() {
  const std::string& a = arg();
  // Plain arguments and a lone "-" are not recorded, so they may repeat here.
  if (a.size() < 2 || a[0] != '-') return true;
  if (!seen_.insert(a).second) return fail(a + " is given twice; give each option once");
  return true;
}

bool ArgCursor::path(std::string& out) {
  const std::string name = arg();
  std::string v;
  if (!text(v)) return false;
  if (v.empty()) return fail(name + " needs a file name, not an empty one");
  if (v[0] == '-')
    return fail(name + " needs a file name, not the option '" + v + "' (write ./" + v +
                " for a file whose name starts with '-')");
  out = std::move(v);
  return true;
}

bool ArgCursor::text(std::string& out) {
  if (at_ + 1 >= args_.size()) return fail(arg() + " needs a value");
  out = args_[++at_];
  return true;
}

bool ArgCursor::buildIndex(std::optional<int>& out) {
  // Copied before text() moves the cursor; afterwards arg() would give the value, and the message
  // would name the wrong thing.
  const std::string name = arg();
  std::string v;
  if (!text(v)) return false;
  int n = 0;
  if (!parseWhole(v, n) || n < 0) return fail(name + " needs a build index (0 or more), not '" + v + "'");
  out = n;
  return true;
}

bool ArgCursor::seconds(double& out) {
  const std::string name = arg();
  std::string v;
  if (!text(v)) return false;
  char* end = nullptr;
  const double s = std::strtod(v.c_str(), &end);
  // strtod also accepts "inf" and "nan", which the finite check turns away; the end pointer
  // catches trailing text such as "5s".
  if (v.empty() || end != v.c_str() + v.size() || !std::isfinite(s) || s < 0 || s > kMaxSeconds)
    return fail(name + " needs a number of seconds (0 to " + std::to_string(static_cast<long>(kMaxSeconds)) +
                "), not '" + v + "'");
  out = s;
  return true;
}

bool ArgCursor::seed(std::uint64_t& out) {
  const std::string name = arg();
  std::string v;
  if (!text(v)) return false;
  // The target is unsigned, so "-1" is refused rather than wrapped to a huge seed.
  if (!parseWhole(v, out)) return fail(name + " needs a whole number, not '" + v + "'");
  return true;
}

bool ArgCursor::whole(int& out, int lo, int hi, const std::string& what) {
  const std::string name = arg();
  std::string v;
  if (!text(v)) return false;
  int n = 0;
  // Both bounds are allowed: with lo 1 and hi 4, 1 and 4 pass while 0 and 5 fail.
  if (!parseWhole(v, n) || n < lo || n > hi)
    return fail(name + " needs " + what + " (" + std::to_string(lo) + " to " + std::to_string(hi) + "), not '" + v +
                "'");
  out = n;
  return true;
}

bool ArgCursor::levelFile(std::string& out) {
  const std::string& a = arg();
  if (!a.empty() && a[0] == '-') return fail("unknown option '" + a + "'");
  if (!out.empty()) return fail("only one level file may be given ('" + out + "' and '" + a + "')");
  out = a;
  return true;
}

bool checkLevelChoice(const std::string& levelFile, const std::optional<int>& buildIndex, std::string& error) {
  // An index of 0 still counts as given, since the test is whether the optional holds a value.
  if (levelFile.empty() || !buildIndex) return true;
  error = "give either a level file or --level N, not both";
  return false;
}

}  // namespace app
