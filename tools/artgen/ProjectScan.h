#pragma once

#include <string>
#include <vector>

#include "AssetNames.h"

namespace artgen {

// Reads what the project names: the data scripts (names and master rows), the layouts and
// animation files (names and stated sizes; animation files are also looked for under the
// generated root, where the build writes them), the atlases, the game sources (names the code
// spells out) and the list of names the code builds at run time. Files that cannot be read are
// reported in `warnings`; a missing directory is simply empty. `read` receives every file read.
AssetNames scanProject(const std::string& sourceRoot, const std::string& generatedRoot,
                       std::vector<std::string>* warnings, std::vector<std::string>* read);

}  // namespace artgen
