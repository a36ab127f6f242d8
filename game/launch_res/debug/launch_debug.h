// Asserts and the call-stack print, installed first at boot.
#pragma once
#include <string>
#include <string_view>

namespace game {

// Prints the call stack of its caller, one "[ line : %-4d]  %-20s :: %s" line per frame
// (functions and places only, never values).
void g_fnDebugPrintStack();

// When condition is false: prints the call stack, then raises a script error with message
// (the standard assertion text when message is empty).
void g_fnDebugAssert(bool condition, std::string_view message = {});

namespace launch_debug {
// One stack line in the system's layout.
std::string FormatStackLine(int line, std::string_view function, std::string_view source);
// Prints at most max_frames frames, starting skip frames above the caller.
void PrintFrames(int skip, int max_frames);
// Installs the trace handler that reports a caught script error; run once at boot.
void Init();
inline constexpr std::string_view kAssertText = "assertion failed!";
}  // namespace launch_debug

}  // namespace game
