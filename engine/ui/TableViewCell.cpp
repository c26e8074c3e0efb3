/*
 * Makes an autoreleased cell, or null after releasing one whose init() fails.
 */
#include "engine/ui/TableViewCell.h"

namespace engine {

TableViewCell* TableViewCell::create() {
    auto* c = new TableViewCell();
    if (!c->init()) {
        c->release();
        return nullptr;
    }
    c->autorelease();
    return c;
}

}  // namespace engine
