#pragma once
// Small shared helpers: characters, three-character file extensions, label
// text widths, rounding to even, the reference-black lowering, the tick
// count and the dialog keys.

#include <cstdint>
#include <string>

#include "Framework.h"

namespace Globals422 {

std::string quoteChar();
std::string tabChar(int64_t count);
std::string lineFeed(int64_t count);

// Extensions are a full stop and three characters; lengths count characters,
// not bytes.
bool HasExtension(const std::string& name);
std::string GetFileNameNoExtension(const std::string& name);
void GetFileNameAndExtension(const std::string& name, std::string& baseName, std::string& extension);

// Width of the label's text in its font, truncated; with fitLabel the label
// is fitted to it (keeping its anchor by alignment) plus 2 pixels.
int64_t GetStaticTextWidth(cvx::fw::Label& label, bool fitLabel);

bool IsEven(double x);
int64_t RoundToEven(double x);
float RefBlackDecrease(float lightness);

// Ticks of 1/60 s of the clock, as a signed 32-bit number.
int32_t TickCount();

// Return (13) or Enter (3) pushes the window's default button, Escape (27)
// its cancel button; true when a button was pushed.
bool ProcessKeyDown(cvx::fw::Window& window, const std::string& key);
// which 0: the first enabled default push button; 1: the first enabled cancel
// push button, in control order; visibility does not matter.
bool PushNormalButton(cvx::fw::Window& window, int64_t which);

}  // namespace Globals422
