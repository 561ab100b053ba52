// Random drawings made of the input's bytes (RandomDrawing.h), drawn on each
// backend through its output and by the plain library: pixels farther apart
// than the library's own rounding are a finding, which the target prints
// (the backend, the difference and the drawing) before it aborts.
//
// Input: the size of the target, as the render-command inputs give it
// (RenderCommandFuzzing.h), then the drawing's choices, four bytes each,
// little-endian; past the end every choice is 0.

#include <cstdint>
#include <cstdio>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "RenderCommandFuzzing.h"
#include "graphics/DrawingChoices.h"
#include "graphics/DrawnTwice.h"
#include "graphics/RandomDrawing.h"

namespace {

using namespace harlix::testing;

class FuzzChoices final : public DrawingChoices {
public:
    explicit FuzzChoices(FuzzInput& input) : input(input) {}
    uint32_t next() override { return input.u32(); }

private:
    FuzzInput& input;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const harlix::fuzzing::TargetSize target = harlix::fuzzing::TargetSize::takenFrom(input);
    FuzzChoices choices(input);
    const RandomDrawing drawing =
            randomDrawing(choices, withRandomTile(choices, {target.width, target.height}));
    for (const Backend backend : {Backend::CAIRO, Backend::SKIA}) {
        const Rounding rounding = roundingOf(backend);
        const Difference difference =
                differenceOf(drawnTwice(backend, drawing.frame, drawing.scene()), drawing.frame, rounding);
        if (!difference.within(rounding)) {
            std::fprintf(stderr, "%s: %s, drawn %s", nameOf(backend), difference.text().c_str(),
                         drawing.text().c_str());
        }
        fuzzCheck(difference.within(rounding), "the output draws what the plain library draws");
    }
    return 0;
}
