#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

namespace artgen {

// Builds one picture of many, each shrunk into a square cell over a checkerboard (so that
// transparency shows), for judging the whole set at a glance.
class ContactSheet {
public:
    ContactSheet(int cell, int columns) : cell_(cell), columns_(columns) {}
    void add(const Canvas& picture);
    Canvas build() const;

private:
    int cell_, columns_;
    std::vector<Canvas> thumbs_;
};

}  // namespace artgen
