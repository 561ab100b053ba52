#pragma once

namespace harlix::graphics {

// True for the rendering APIs this backend draws with: none (0) and Metal (2).
bool isRenderingApiAvailable(int api);

}  // namespace harlix::graphics
