#pragma once

// cairo aborts the whole process when it meets a value outside one of its
// enumerations (an operator of 99, say, at the next paint). Values that
// arrive from render commands or from Java are checked here before they
// reach cairo.
namespace harlix::graphics {

bool isCairoOperator(long long value);
bool isCairoLineCap(long long value);
bool isCairoLineJoin(long long value);
bool isCairoFillRule(long long value);
bool isCairoAntialias(long long value);
bool isCairoFilter(long long value);
bool isCairoHintMetrics(long long value);
bool isCairoHintStyle(long long value);
bool isCairoSubpixelOrder(long long value);

// Logs a warning that the value of the named setting was ignored.
void logIgnoredCairoValue(const char* setting, long long value);

}  // namespace harlix::graphics
