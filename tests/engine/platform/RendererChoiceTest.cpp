// The renderer choice: CPU GL drivers get the software renderer, GPUs the accelerated one, the override wins.
#include <gtest/gtest.h>

#include "engine/platform/RendererChoice.h"

namespace {

TEST(RendererChoiceTest, SoftwareGlDriversDrawInSoftwareAndGpusKeepGl) {
    struct Case {
        const char* driver;
        const char* override_value;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", "", true},
        {"softpipe", "", true},
        {"Mesa X11 swrast", "auto", true},
        {"", "", true},  // no GL at all
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", "", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", "", false},  // LLVM in the name is no CPU driver
        {"llvmpipe (LLVM 15.0.6, 256 bits)", "gpu", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", "SOFTWARE", true},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", "nonsense", true},  // a bad override falls back to the driver
    };
    for (const Case& c : cases) {
        auto choice = engine::ChooseRenderer(c.driver, c.override_value);
        EXPECT_EQ(choice.software, c.software) << c.driver << " / " << c.override_value;
        EXPECT_FALSE(choice.reason.empty());
    }
}

}  // namespace
