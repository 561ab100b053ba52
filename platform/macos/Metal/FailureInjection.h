#pragma once

namespace standin::metal {

// What the control side asked to fail.
bool noDeviceAvailable();
// Whether this call of nextDrawable is to return null; counts it off.
bool takeDrawableFailure();

}  // namespace standin::metal
