#pragma once

// Reports a failed internal check in the platform log as "<file> function:<name> line:<n>";
// the caller then carries on with a safe value.
#define GAME_ASSERT_REPORT() ::gameAssertReport(__FILE__, __func__, __LINE__)

void gameAssertReport(const char* file, const char* function, int line);
