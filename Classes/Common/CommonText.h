#pragma once

#include <string>

// The master data's common strings as screens use them.
class CommonText {
public:
    // The text of common string `id`; empty when the data lacks it.
    static std::string get(int id);
};
