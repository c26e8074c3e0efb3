#pragma once

#include <string>
#include <vector>

namespace engine {

// Static checks of a layout file, for the lint test and asset tools. Files and pictures are
// resolved through FileUtils, exactly as the loader resolves them.
class LayoutLint {
public:
    // Appends one line per problem to problems; true when there is none.
    static bool checkFile(const std::string& fileName, std::vector<std::string>* problems);
    // The same for layout text already read (fileName only names it in the messages).
    static bool checkText(const std::string& fileName, const std::string& text,
                          std::vector<std::string>* problems);
};

}  // namespace engine
