// The remembered window: written and read back, a broken file ignored, and a window from a bigger screen
// brought inside the current one.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/platform/WindowState.h"

namespace {

using engine::WindowState;

// Saves a window state to a file, loads it back and fits it to a screen. The fixture gives each
// process its own folder, which TearDown deletes, and Write plants broken text there for Load to
// reject.
class WindowStateTest : public ::testing::Test {
protected:
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("cardeloom_window_" + std::to_string(::getpid())) / "window.txt";
    void TearDown() override { std::filesystem::remove_all(file.parent_path()); }
    void Write(const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
};

TEST_F(WindowStateTest, ASavedStateReadsBackAsItWasAndABrokenOneIsIgnored) {
    WindowState s{40, 30, 1280, 720, true};
    // Nothing has created the folder at this point, so Save has to do it.
    ASSERT_TRUE(s.Save(file.string()));
    auto back = WindowState::Load(file.string());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->x, 40);
    EXPECT_EQ(back->y, 30);
    EXPECT_EQ(back->width, 1280);
    EXPECT_EQ(back->height, 720);
    EXPECT_TRUE(back->fullscreen);
    // Besides text that does not parse, these hold a zero width, a negative height, a fullscreen
    // flag of 7 and a width that is too large.
    for (const char* broken : {"", "wide and tall", "10 10 0 720 0", "10 10 1280 -5 0", "1 2 3 4 7", "1 2 99999 4 0"}) {
        Write(broken);
        EXPECT_FALSE(WindowState::Load(file.string())) << broken;
    }
    EXPECT_FALSE(WindowState::Load((file.parent_path() / "missing.txt").string()));
}

TEST(WindowStateFit, AWindowFromABiggerScreenOpensInsideThisOne) {
    WindowState big{3000, 2000, 2560, 1440, false};
    // The size is cut to the screen's first; a window that fills it can then sit only at 0, 0.
    WindowState fitted = big.FittedTo(0, 0, 1366, 768, 400, 400);
    EXPECT_EQ(fitted.width, 1366);
    EXPECT_EQ(fitted.height, 768);
    EXPECT_EQ(fitted.x, 0);
    EXPECT_EQ(fitted.y, 0);
    // Too small and off to the left: the width grows to 400 and x moves to 0, while y already fits
    // and stays 100.
    WindowState tiny{-500, 100, 100, 100, false};
    fitted = tiny.FittedTo(0, 0, 1920, 1080, 400, 400);
    EXPECT_EQ(fitted.width, 400) << "never below the minimum";
    EXPECT_EQ(fitted.x, 0);
    EXPECT_EQ(fitted.y, 100);
}

}  // namespace
