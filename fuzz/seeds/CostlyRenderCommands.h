#pragma once

namespace harlix::fuzzing::seeds {

// Render-command inputs that measure what a stream may cost: the costliest
// one a stream honestly asks for.
void costlyRenderCommands();

}  // namespace harlix::fuzzing::seeds
