/*
 * Creates the frame node through init and autorelease, then lifts its two named border children to
 * global z-order 3, passing over a name that has no child.
 */
#include "Common/PartsScreenFrame.h"

PartsScreenFrame* PartsScreenFrame::create() {
    auto* p = new PartsScreenFrame();
    if (!p->init()) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

void PartsScreenFrame::onAssignMemberVariable() {
    for (const char* name : {"screen_frame_1", "screen_frame_1_0"}) {
        if (engine::Node* frame = getChildByName(name)) frame->setGlobalZOrder(kFrameGlobalZOrder);
    }
}
