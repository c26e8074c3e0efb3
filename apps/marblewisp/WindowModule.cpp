/*
 * Creates the window loop as a new object the caller must delete.
 */
#include "WindowModule.h"

#include "SdlFrameLoop.h"

FrameLoop* marblewisp_create_window_loop() { return new SdlFrameLoop(); }
