// The oscilloscope's shader programs compile, and a program that does not
// is logged with the compiler's reason.

#include <gtest/gtest.h>

#include <string>

#include "graphics/skia/SkiaFixture.h"
#include "trundo/app/gui/graphics-extensions/OscilloscopeShaders.h"

namespace harlix::testing {
namespace {

using gui::OscilloscopeStroke;

TEST(OscilloscopeShaderProgramTest, EveryKindCompiles) {
    for (OscilloscopeStroke kind :
         {OscilloscopeStroke::NONE, OscilloscopeStroke::THIN, OscilloscopeStroke::THICK}) {
        const sk_sp<SkRuntimeEffect> effect = gui::createRuntimeEffect(kind);
        ASSERT_NE(effect, nullptr) << static_cast<int>(kind);
        EXPECT_NE(effect->findChild("minmax"), nullptr);
    }
}

TEST(OscilloscopeShaderProgramTest, AProgramThatDoesNotCompileIsLoggedAndGivesNoShader) {
    const std::string program = "half4 main(float2 p) { return undeclared; }";
    const std::string reason = SkRuntimeEffect::MakeForShader(SkString(program.c_str())).errorText.c_str();
    ASSERT_FALSE(reason.empty());
    sk_sp<SkRuntimeEffect> effect;
    const std::string log = standardOutputOf([&] { effect = gui::compileOscilloscopeShader(program); });
    EXPECT_EQ(effect, nullptr);
    EXPECT_NE(log.find(" skia error] failed to compile Oscilloscope shader: " + reason + "\n"),
              std::string::npos)
            << log;
}

}  // namespace
}  // namespace harlix::testing
