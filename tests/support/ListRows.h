// List entries in test tables, written as the list window shows them: "[X] a.jpg" is a marked
// a.jpg, "[_] b.jpg" an unmarked b.jpg.
#pragma once
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/ImageList.h"

namespace qxtest {

inline qx::ListEntry listRow(std::string_view row) {
  const bool marked = row.substr(0, 4) == "[X] ";
  if (!marked && row.substr(0, 4) != "[_] ") throw std::invalid_argument("not a list row: " + std::string(row));
  return {std::string(row.substr(4)), marked};
}

inline std::vector<qx::ListEntry> listRows(std::initializer_list<std::string_view> rows) {
  std::vector<qx::ListEntry> out;
  for (std::string_view r : rows) out.push_back(listRow(r));
  return out;
}

}  // namespace qxtest
