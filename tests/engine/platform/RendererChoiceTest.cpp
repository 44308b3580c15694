// The renderer choice: CPU GL drivers get the software renderer, GPUs the accelerated one, the override wins.
#include <gtest/gtest.h>

#include "engine/platform/RendererChoice.h"

namespace {

TEST(RendererChoiceTest, SoftwareGlDriversDrawInSoftwareAndGpusKeepGl) {
    struct Case {
        bool device;
        const char* driver;
        const char* override_value;
        bool software;
    } cases[] = {
        {true, "llvmpipe (LLVM 15.0.6, 256 bits)", "", true},
        {true, "softpipe", "", true},
        {true, "Mesa X11 swrast", "auto", true},
        {true, "", "", true},  // no GL at all
        {true, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "", false},
        {true, "NVIDIA GeForce RTX 3060/PCIe/SSE2", "", false},
        {true, "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", "", false},  // LLVM in the name is no CPU driver
        {true, "llvmpipe (LLVM 15.0.6, 256 bits)", "gpu", false},
        {true, "NVIDIA GeForce RTX 3060/PCIe/SSE2", "SOFTWARE", true},
        {true, "llvmpipe (LLVM 15.0.6, 256 bits)", "nonsense", true},  // a bad override falls back to the driver
        {false, "", "", true},                                         // no GPU device: the driver is not asked
        {false, "", "gpu", false},
    };
    for (const Case& c : cases) {
        auto choice = engine::ChooseRenderer(c.device, c.driver, c.override_value);
        EXPECT_EQ(choice.software, c.software) << c.driver << " / " << c.override_value;
        EXPECT_FALSE(choice.reason.empty());
    }
}

TEST(RendererChoiceTest, TheDriverIsAskedOnlyWhenItCanDecide) {
    EXPECT_TRUE(engine::NeedsGlProbe(true, ""));
    EXPECT_TRUE(engine::NeedsGlProbe(true, "auto"));
    EXPECT_FALSE(engine::NeedsGlProbe(false, ""));
    EXPECT_FALSE(engine::NeedsGlProbe(true, "software"));
    EXPECT_FALSE(engine::NeedsGlProbe(true, "gpu"));
}

}  // namespace
