// The build table's text from anywhere.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scenes/BuildTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::BuildTable table;
  std::string error;
  if (eng::BuildTable::parse(std::string_view(reinterpret_cast<const char*>(data), size), "levels/build.json", table,
                             error)) {
    // Indexes one below and one past the table are asked for as well: with three entries the loop
    // runs from -1 to 3, so file() must cope with both ends.
    for (int i = -1; i <= table.size(); ++i) (void)table.file(i);
  }
  return 0;
}
