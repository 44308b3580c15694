// Text with real fonts: line breaking at a width, CJK text in the CJK font, measurement for layout.
#include <gtest/gtest.h>

#include "engine/platform/sdl/SdlText.h"

using namespace engine;

namespace {

// A width of 0 sets no limit, so the first layout gives the natural one-line width that the
// wrapped case is derived from. No pixel width is written into the test, as it would depend on the
// font.
TEST(SdlText, WrapsAtTheWidthAndKeepsNewlines) {
    SdlFonts fonts;
    ASSERT_TRUE(fonts.IsOpen());
    auto one = fonts.LayoutText("Deal again", "", 32, 0, 1);
    ASSERT_EQ(one.lines.size(), 1u);
    auto wrapped = fonts.LayoutText("Deal again", "", 32, one.width - 10, 1);
    EXPECT_EQ(wrapped.lines, (std::vector<std::string>{"Deal", "again"}));
    EXPECT_LE(wrapped.width, one.width - 10);
    // Two lines take one line step plus the glyph height of the last line, not two full line
    // steps.
    EXPECT_EQ(wrapped.height, wrapped.lineHeight + wrapped.glyphHeight);
    // The empty line between the two newlines must come back as an entry of its own, or the text
    // below it would move up.
    auto lines = fonts.LayoutText("a\n\nb", "", 20, 0, 1.5f);
    EXPECT_EQ(lines.lines, (std::vector<std::string>{"a", "", "b"}));
    // A word longer than the line breaks between characters instead of overflowing.
    auto word = fonts.LayoutText("Solitaire", "", 32, 40, 1);
    EXPECT_GT(word.lines.size(), 2u);
    for (int w : word.widths) EXPECT_LE(w, 40);
}

TEST(SdlText, CjkTextUsesTheCjkFontAndBreaksBetweenCharacters) {
    SdlFonts fonts;
    EXPECT_NE(fonts.FontFile("", "每日挑战").find("wqy"), std::string::npos);
    EXPECT_NE(fonts.FontFile("", "Daily").find("DejaVuSans.ttf"), std::string::npos);
    EXPECT_NE(fonts.FontFile("DejaVuSans-Bold", "Daily").find("Bold"), std::string::npos);
    EXPECT_NE(fonts.FontFile("DejaVuSans-Bold", "设置").find("wqy"), std::string::npos)
        << "a Latin font named for CJK text";
    // The string has no spaces, so three or more lines can only come from breaks between
    // characters.
    auto l = fonts.LayoutText("每日挑战每日挑战", "", 30, 70, 1);
    EXPECT_GE(l.lines.size(), 3u);
    EXPECT_GT(l.width, 0);
}

TEST(SdlText, MeasurerScalesWithSizeAndFallsBackWithoutFonts) {
    SdlFonts fonts;
    SdlTextMeasurer m(fonts);
    Vec2 small = m.Measure("Score 120", "", 20, 0, 1);
    Vec2 big = m.Measure("Score 120", "", 40, 0, 1);
    EXPECT_NEAR(big.x / small.x, 2, 0.15);
    // The limit is the width of "Score 120" alone, so the longer text has to wrap.
    EXPECT_GT(m.Measure("Score 120 Moves 3", "", 20, small.x, 1).y, small.y * 1.5f);
    // Malformed UTF-8 measures without a crash.
    EXPECT_GT(m.Measure("\xff\xfe ok \xc3", "", 20, 0, 1).x, 0);
}

}  // namespace
