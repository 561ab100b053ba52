#pragma once

#include <CoreVideo/CoreVideo.h>

#include <cstddef>

// The test side of the CoreVideo stand-in: the links alive, the links let go
// while running, and a failure of setting a handler on demand.

namespace standin::corevideo {

// Links created and not yet freed by their last release.
CV_STANDIN_EXPORT std::size_t liveDisplayLinkCount();
// Last releases of a link that was still running, since the process started.
// The stand-in stops such a link all the same, but its owner should have
// stopped it first: a test sees here that it did not.
CV_STANDIN_EXPORT std::size_t runningLinkReleaseCount();
// The next call of CVDisplayLinkSetOutputHandler answers kCVReturnError and
// keeps the handler the link had.
CV_STANDIN_EXPORT void failNextSetOutputHandler();

}  // namespace standin::corevideo
