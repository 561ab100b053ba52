#pragma once

#include <CoreVideo/CoreVideo.h>

#include <cstddef>

// The test side of the CoreVideo stand-in: the links alive, and a failure of
// setting a handler on demand.

namespace standin::corevideo {

// Links created and not yet freed by their last release.
CV_STANDIN_EXPORT std::size_t liveDisplayLinkCount();
// The next call of CVDisplayLinkSetOutputHandler answers kCVReturnError and
// keeps the handler the link had.
CV_STANDIN_EXPORT void failNextSetOutputHandler();

}  // namespace standin::corevideo
