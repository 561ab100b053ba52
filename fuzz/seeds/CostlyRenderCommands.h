#pragma once

namespace harlix::fuzzing::seeds {

// Render-command inputs that measure what a stream may cost: the one that
// honestly asks for the most pixels, and hostile ones that must stay cheap.
void costlyRenderCommands();

}  // namespace harlix::fuzzing::seeds
