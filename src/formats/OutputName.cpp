/*
 * Checks an output name before a generator writes it and returns the first problem found, testing
 * in the order empty, "/" or "..", then a clash with an input. Each message opens with the field
 * label, and an empty result means the name may be written.
 */
#include "formats/OutputName.h"

#include "app/FileNames.h"

namespace qx {

std::string outputNameProblem(const std::string& field, const std::string& name, const std::string& folder,
                              const std::vector<std::string>& inputs) {
  const std::string quoted = "\"" + name + "\"";
  if (name.empty()) return field + ": " + quoted + " is no file name; please enter one.";
  if (name.find('/') != std::string::npos || name.find("..") != std::string::npos)
    return field + ": " + quoted + " must be a file name in the pictures' folder, without \"/\" or \"..\".";
  for (const std::string& input : inputs)
    if (sameFile(folder + name, input))
      return field + ": " + quoted + " is one of the pictures the file is made of; please choose another name.";
  return {};
}

}  // namespace qx
