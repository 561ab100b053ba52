#include "tools/audio-interface-control-panel/launcher/BundleInformation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "base/core/tests/FileTestSupport.h"

using harlix::testing::InTemporaryDirectory;

namespace {

// Bytes drawn from a fixed seed.
std::string randomBytes() {
    std::string bytes;
    unsigned state = 7;
    for (int i = 0; i < 512; ++i) {
        state = state * 1103515245 + 12345;
        bytes += static_cast<char>(state >> 16);
    }
    return bytes;
}

std::string withIdentifier(const std::string& value) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
           "\t<key>CFBundleExecutable</key>\n\t<string>Harlix Tavro Control Panel</string>\n" +
           (value.empty() ? "" : "\t<key>CFBundleIdentifier</key>\n\t" + value + "\n") +
           "</dict>\n</plist>\n";
}

const std::string WHOLE = withIdentifier("<string>com.harlix.audio-interface.control-panel</string>");

struct InfoPlistCase {
    const char* name;
    // The Info.plist's bytes; nothing for none.
    std::optional<std::string> bytes;
    bool unreadable;
};

class UnreadableInfoPlistTest : public InTemporaryDirectory<::testing::TestWithParam<InfoPlistCase>> {};

TEST_P(UnreadableInfoPlistTest, IsToldApartFromAMissingOne) {
    std::filesystem::create_directories(native("A.app/Contents"));
    if (GetParam().bytes) {
        harlix::testing::writeFile(native("A.app/Contents/Info.plist"), *GetParam().bytes);
    }

    const std::optional<std::string> told = unreadableInfoPlist(native("A.app"));

    if (GetParam().unreadable) {
        EXPECT_EQ(told, native("A.app/Contents/Info.plist"));
    } else {
        EXPECT_EQ(told, std::nullopt);
    }
}

INSTANTIATE_TEST_SUITE_P(
        Files, UnreadableInfoPlistTest,
        ::testing::Values(InfoPlistCase{"none", std::nullopt, false}, InfoPlistCase{"whole", WHOLE, false},
                          InfoPlistCase{"withoutIdentifier", withIdentifier(""), false},
                          InfoPlistCase{"cutShort", WHOLE.substr(0, WHOLE.find("audio-interface")), true},
                          InfoPlistCase{"randomBytes", randomBytes(), true},
                          InfoPlistCase{"identifierANumber", withIdentifier("<integer>42</integer>"), true},
                          InfoPlistCase{"identifierAnArray",
                                        withIdentifier("<array><string>com.harlix</string></array>"), true}),
        [](const auto& info) { return info.param.name; });

}  // namespace
