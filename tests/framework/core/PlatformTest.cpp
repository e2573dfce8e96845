/*
 * Checks the platform helpers: the design size derived from a window size, the names given to
 * platform ids, and the ordered folders searched for resources. They are called as plain functions
 * with explicit inputs, so apart from the Linux check the results do not depend on the machine.
 */
#include "framework/core/Platform.h"

#include <gtest/gtest.h>

namespace nf {
namespace {

using Paths = std::vector<std::string>;

TEST(Platform, DesignSizeKeepsHeight640AndClampsTheWidth) {
    struct Case {
        engine::Size frame, design;
    };
    // The width is frame width * 640 / frame height, rounded and held within 960 to 1136. 800x480
    // gives 1066.7, so 1067; 1280x720 gives 1137.8, cut to 1136; 1024x768 gives 853.3, raised to
    // 960.
    for (const auto& c :
         {Case{{1280, 720}, {1136, 640}}, Case{{960, 640}, {960, 640}}, Case{{1024, 768}, {960, 640}},
          Case{{1000, 640}, {1000, 640}}, Case{{800, 480}, {1067, 640}}, Case{{2340, 1080}, {1136, 640}}})
        EXPECT_EQ(designSizeFor(c.frame), c.design) << c.frame.width << "x" << c.frame.height;
    EXPECT_EQ(platformName(PLATFORM_WIN32), "win32");
    EXPECT_EQ(platformName(99), "unknown");
    EXPECT_EQ(KeyCode::QKNU, 4199);
}

TEST(Platform, TheDesktopNamesTheSystemItRunsOnAndAPhoneItsOwnName) {
    // The desktop reports the Windows id to the server whatever it runs on; the banner names its real system.
#if defined(__linux__)
    EXPECT_EQ(runningPlatformName(PLATFORM_WIN32), "linux");
#endif
    EXPECT_EQ(runningPlatformName(PLATFORM_ANDROID), "android");
    EXPECT_EQ(runningPlatformName(PLATFORM_IOS), "ios");
    EXPECT_EQ(runningPlatformName(99), "unknown");
}

TEST(Platform, SearchPathsPutDownloadsAndDebugFoldersFirst) {
    const PathConfig shippedAndroid{{""}, {""}};
    // A usable storage root replaces the writable folder altogether: "/data/w/" does not appear in
    // the result.
    EXPECT_EQ(resourceSearchPaths(PLATFORM_ANDROID, "/data/w/", &shippedAndroid, "/sd/", "pkg"),
              (Paths{"/sd/tovrin/pkg/", "/sd/tovrin/pkg/QKDebug/", ""}));
    EXPECT_EQ(resourceSearchPaths(PLATFORM_ANDROID, "/data/w/", nullptr, "/", "pkg"),
              (Paths{"/data/w/", "/data/w/QKDebug/"}));  // no usable storage root: the writable folder stays

    const PathConfig split{{"U/"}, {"P/"}};
    // The first list is placed under the Library folder beside the writable one, while the second
    // is used as it stands and searched last.
    EXPECT_EQ(resourceSearchPaths(PLATFORM_IOS, "/w/", &split),
              (Paths{"/w/../Library/QKDebug/", "/w/../Library/U/", "P/"}));
    const PathConfig shippedDesktop{{"../../Resource/"}, {"../../Resource/"}};
    // On the desktop the first list is joined directly to the writable folder and comes even
    // before the debug folder.
    EXPECT_EQ(resourceSearchPaths(PLATFORM_WIN32, "/w/", &shippedDesktop),
              (Paths{"/w/../../Resource/", "/w/../Library/QKDebug/", "../../Resource/"}));
}

}  // namespace
}  // namespace nf
