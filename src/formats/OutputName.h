// The name a generator (animated GIF, MPO) writes its file under: a new file in the pictures'
// folder, never a path out of it and never one of the pictures the file is made of.
#pragma once
#include <string>
#include <vector>

namespace qx {

// Empty when `name` may be written as `folder` + name while `inputs` (paths of the pictures used)
// are read; otherwise the message to show, opening with the field's label, e.g.
//   File name: "../x.gif" must be a file name in the pictures' folder, without "/" or "..".
// Refused: an empty name, a name with "/" or "..", and a name that leads to one of the inputs.
std::string outputNameProblem(const std::string& field, const std::string& name, const std::string& folder,
                              const std::vector<std::string>& inputs);

}  // namespace qx
