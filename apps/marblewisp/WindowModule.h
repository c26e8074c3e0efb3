#pragma once

class FrameLoop;

// The window module's one entry point, looked up by name when the game needs a window.
extern "C" FrameLoop* marblewisp_create_window_loop();

// The module's file, beside the game's executable.
constexpr const char* kWindowModuleFile = "marblewisp-window.so";
constexpr const char* kWindowModuleEntry = "marblewisp_create_window_loop";
