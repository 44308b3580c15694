// Draws fixture scenes with the offscreen renderer and checks real pixels: nine-slice panels, text, a card
// turned 0 and 180 degrees about y, a half-transparent group, a rotated image, letterbox, materials.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/fx/HoleMask.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/sdl/Screenshot.h"
#include "engine/render/Damage.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Label.h"
#include "engine/ui/Mask.h"
#include "sdl/SceneFixture.h"

using namespace engine;
using fixture::MakeImage;
using fixture::Near;

namespace {

const Color kRed = Color::FromRgba8(255, 0, 0), kWhite = Color::White(), kBlue = Color::FromRgba8(0, 0, 255);
const Color kYellow = Color::FromRgba8(255, 255, 0), kGreen = Color::FromRgba8(0, 255, 0);

// 540 x 960 screen: the 1080 x 1920 canvas at half scale, so canvas (x, y) lands on pixel (270 + x/2, 480 + y/2).
class FixtureScene : public ::testing::Test {
protected:
    void SetUp() override {
        screen.SetSize(540, 960);
        canvas = fixture::MakeCanvas(world);

        // A 30 px sprite with a 10 px red frame round a white middle, sliced at the frame.
        auto frame = fixture::MakeSprite("panel", 30, 30, [](int x, int y) {
            bool edge = x < 10 || x >= 20 || y < 10 || y >= 20;
            return edge ? kRed : kWhite;
        });
        frame->border = {10, 10, 10, 10};
        Image* panel = MakeImage(canvas, "panel", {-250, 600}, {400, 300}, kWhite);
        panel->sprite = frame;
        panel->type = ImageType::Sliced;

        Image* paper = MakeImage(canvas, "paper", {250, 600}, {400, 200}, kWhite);
        Node* text = paper->node()->CreateChild("text");
        text->StretchToParent();
        auto* label = text->AddComponent<Label>();
        label->text = "Hello";
        label->fontSize = 80;
        label->color = Color::Black();
        label->alignment = TextAnchor::MiddleCenter;

        // Cards: the back faces the viewer at 0 degrees, the face is turned away until the card turns over.
        for (auto [name, x, turn] : {std::tuple{"card0", -250.f, 0.f}, std::tuple{"card180", 250.f, 180.f}}) {
            Node* card = canvas->CreateChild(name);
            card->SetAnchoredPosition({x, 0});
            card->SetSizeDelta({200, 300});
            card->SetLocalEulerAngles({0, turn, 0});
            for (auto [part, color, own] : {std::tuple{"back", kBlue, 0.f}, std::tuple{"face", kYellow, 180.f}}) {
                Node* n = card->CreateChild(part);
                n->StretchToParent();
                n->SetLocalEulerAngles({0, own, 0});
                n->AddComponent<Image>()->color = color;
            }
        }

        Node* group = canvas->CreateChild("group");
        group->SetAnchoredPosition({-250, -500});
        group->SetSizeDelta({200, 200});
        group->AddComponent<CanvasGroup>()->alpha = 0.5f;
        Node* inner = group->CreateChild("red");
        inner->StretchToParent();
        inner->AddComponent<Image>()->color = kRed;

        MakeImage(canvas, "rotated", {250, -500}, {200, 200}, kGreen)->node()->SetLocalEulerAngles({0, 0, 45});
    }

    Pixels Draw() {
        EXPECT_TRUE(offscreen.Render(world, screen));
        return offscreen.Read();
    }

    World world;
    Screen screen;
    Node* canvas = nullptr;
    OffscreenRenderer offscreen;
};

TEST_F(FixtureScene, NineSlicePanelKeepsItsFrameThinAndItsCornersRed) {
    Pixels px = Draw();
    ASSERT_EQ(px.width, 540);
    ASSERT_EQ(px.height, 960);
    // The panel covers pixels x 45..245, y 705..855; its 10 px frame is 5 screen pixels at this scale.
    for (auto [x, y] : {std::pair{47, 707}, std::pair{242, 707}, std::pair{47, 852}, std::pair{242, 852}})
        EXPECT_PRED3(Near, px.At(x, y), kRed, 3) << "corner " << x << "," << y;
    EXPECT_PRED3(Near, px.At(47, 780), kRed, 3);    // the frame runs along the left edge
    EXPECT_PRED3(Near, px.At(60, 780), kWhite, 3);  // and stays 5 px wide: plain scaling would make it 66 px
    EXPECT_PRED3(Near, px.At(145, 780), kWhite, 3);
    EXPECT_PRED3(Near, px.At(40, 780), fixture::kBackground, 3);
}

TEST_F(FixtureScene, CardShowsItsBackAtZeroAndItsFaceAtHalfTurn) {
    Pixels px = Draw();
    EXPECT_PRED3(Near, px.At(145, 480), kBlue, 3);
    EXPECT_PRED3(Near, px.At(395, 480), kYellow, 3);
    // Both cards are 100 x 150 px; just outside them is background.
    EXPECT_PRED3(Near, px.At(145 + 53, 480), fixture::kBackground, 3);
    EXPECT_PRED3(Near, px.At(395, 480 + 78), fixture::kBackground, 3);
}

TEST_F(FixtureScene, HalfTransparentGroupBlendsWithWhatIsBelow) {
    Pixels px = Draw();
    Color c = px.At(145, 230);
    // Red at alpha 0.5 over rgb(40, 40, 40).
    EXPECT_PRED3(Near, c, Color::FromRgba8(148, 20, 20), 4);
}

TEST_F(FixtureScene, RotatedImageCoversADiamond) {
    Pixels px = Draw();
    EXPECT_PRED3(Near, px.At(395, 230), kGreen, 3);
    // Inside the unturned square's corner but outside the diamond.
    EXPECT_PRED3(Near, px.At(395 + 42, 230 + 42), fixture::kBackground, 3);
    // Outside the unturned square but inside the diamond, along its diagonal axis.
    EXPECT_PRED3(Near, px.At(395 + 62, 230), kGreen, 3);
    EXPECT_PRED3(Near, px.At(395, 230 - 62), kGreen, 3);
}

TEST_F(FixtureScene, TextIsDrawnCentredInItsRect) {
    Pixels px = Draw();
    // The paper covers x 295..495, y 730..830; the text is black on it, centred.
    int dark = 0, dark_left = 0, dark_right = 0;
    for (int y = 731; y < 830; ++y)
        for (int x = 296; x < 495; ++x)
            if (px.At(x, y).r < 0.3f) {
                ++dark;
                (x < 395 ? dark_left : dark_right)++;
            }
    EXPECT_GT(dark, 150);
    EXPECT_GT(dark_left, dark / 4);
    EXPECT_GT(dark_right, dark / 4);
    EXPECT_PRED3(Near, px.At(300, 825), kWhite, 3);  // margins stay paper
}

TEST_F(FixtureScene, AMaskShowsOnlyThePartOfAPictureInsideIt) {
    // A 200 x 200 mask at (0, 300) covers pixels x 220..320, y 580..680; the picture in it reaches up to y 755.
    Node* mask = canvas->CreateChild("mask");
    mask->SetAnchoredPosition({0, 300});
    mask->SetSizeDelta({200, 200});
    mask->AddComponent<RectMask>();
    MakeImage(mask, "tall", {0, 100}, {100, 300}, kRed);
    Pixels px = Draw();
    EXPECT_PRED3(Near, px.At(270, 620), kRed, 3);
    EXPECT_PRED3(Near, px.At(270, 677), kRed, 3);
    EXPECT_PRED3(Near, px.At(270, 684), fixture::kBackground, 3) << "cut at the mask's edge";
    EXPECT_PRED3(Near, px.At(270, 740), fixture::kBackground, 3);
}

TEST_F(FixtureScene, TurnedTextTurnsWithItsRect) {
    Image* paper = MakeImage(canvas, "sign", {0, -700}, {400, 200}, kWhite);
    paper->node()->SetLocalEulerAngles({0, 0, 90});
    Node* text = paper->node()->CreateChild("text");
    text->StretchToParent();
    auto* label = text->AddComponent<Label>();
    label->text = "Hello";
    label->fontSize = 80;
    label->color = Color::Black();
    label->alignment = TextAnchor::MiddleCenter;
    Pixels px = Draw();
    // The sign stands upright now: x 220..320, y 30..230. The word must run up it, not across.
    int dark = 0, x0 = 999, x1 = 0, y0 = 999, y1 = 0;
    for (int y = 30; y < 230; ++y)
        for (int x = 220; x < 320; ++x)
            if (px.At(x, y).r < 0.3f) {
                ++dark;
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    EXPECT_GT(dark, 150);
    EXPECT_GT(y1 - y0, 2 * (x1 - x0));
}

TEST_F(FixtureScene, OutlinedTextDrawsItsOutlineAroundTheGlyphs) {
    auto* label = world.Find("canvas/paper/text")->GetComponent<Label>();
    label->color = kWhite;  // white on white paper: only the outline can be seen
    Pixels plain = Draw();
    label->outlineColor = Color::Black();
    label->outlineWidth = 6;
    Pixels outlined = Draw();
    auto dark = [](const Pixels& px) {
        int n = 0;
        for (int y = 731; y < 830; ++y)
            for (int x = 296; x < 495; ++x) n += px.At(x, y).r < 0.3f;
        return n;
    };
    EXPECT_EQ(dark(plain), 0);
    EXPECT_GT(dark(outlined), 150);
}

TEST_F(FixtureScene, AtlasSpriteShowsOnlyItsPartOfTheTexture) {
    // A 20 x 10 atlas: red on the left half, blue on the right; the sprite is the right half.
    auto atlas = fixture::MakeSprite("atlas", 20, 10, [](int x, int) { return x < 10 ? kRed : kBlue; });
    auto right = std::make_shared<Sprite>(*atlas);
    right->rect = {10, 0, 10, 10};
    Image* img = MakeImage(canvas, "chip", {0, -800}, {100, 100}, kWhite);
    img->sprite = right;
    Image* turned = MakeImage(canvas, "chip2", {300, -800}, {100, 100}, kWhite);
    turned->sprite = right;
    turned->node()->SetLocalEulerAngles({0, 0, 30});
    Pixels px = Draw();
    for (auto [x, y] : {std::pair{248, 58}, std::pair{270, 80}, std::pair{292, 102}, std::pair{420, 80}})
        EXPECT_PRED3(Near, px.At(x, y), kBlue, 3) << x << "," << y;
}

TEST_F(FixtureScene, QuarterAndHalfTurnsKeepThePictureTheRightWayRound) {
    // Red on the left half, blue on the right; turned a quarter counter-clockwise the red half is at the
    // bottom, turned half round it is on the right. Red over blue turned half round has blue on top.
    auto halves = fixture::MakeSprite("halves", 20, 20, [](int x, int) { return x < 10 ? kRed : kBlue; });
    auto rows = fixture::MakeSprite("rows", 20, 20, [](int, int y) { return y < 10 ? kRed : kBlue; });
    for (auto [name, x, turn] : {std::tuple{"q", -200.f, 90.f}, std::tuple{"h", 200.f, 180.f}}) {
        Image* img = MakeImage(canvas, name, {x, -800}, {100, 100}, kWhite);
        img->sprite = halves;
        img->node()->SetLocalEulerAngles({0, 0, turn});
    }
    Image* upside_down = MakeImage(canvas, "rows", {0, -800}, {100, 100}, kWhite);
    upside_down->sprite = rows;
    upside_down->node()->SetLocalEulerAngles({0, 0, 180});
    Pixels px = Draw();
    EXPECT_PRED3(Near, px.At(270, 95), kBlue, 3);
    EXPECT_PRED3(Near, px.At(270, 65), kRed, 3);
    EXPECT_PRED3(Near, px.At(170, 60), kRed, 3);
    EXPECT_PRED3(Near, px.At(170, 100), kBlue, 3);
    EXPECT_PRED3(Near, px.At(350, 80), kBlue, 3);
    EXPECT_PRED3(Near, px.At(390, 80), kRed, 3);
}

TEST_F(FixtureScene, ALargePictureUnderALastingTintLooksTheSameOnceItsTintIsBakedIn) {
    // Drawn with the renderer's colour modulation at first, then from a copy with the tint in its pixels.
    auto noise = fixture::MakeSprite("noise", 300, 300, [](int x, int y) {
        return Color::FromRgba8(uint8_t(x * 7 + y), uint8_t(x ^ y), uint8_t(y * 3), 255);
    });
    Image* table = MakeImage(canvas, "table", {0, 0}, {1000, 1000}, Color::FromRgba8(22, 110, 62));
    table->sprite = noise;
    table->node()->SetAsFirstSibling();
    Pixels first = Draw();
    const size_t copies = offscreen.scaledBytes();
    Pixels later;
    for (int i = 0; i < 4; ++i) later = Draw();
    EXPECT_GT(offscreen.scaledBytes(), copies) << "the tinted copy was never made";
    EXPECT_TRUE(first.rgba == later.rgba);
}

TEST_F(FixtureScene, ALargeTurnedPictureKeepsEveryPartInItsPlace) {
    // A disc of four quarters, red, blue / yellow, green from the top, clear round it (so it is blended), 820 px
    // on a full-size screen, turned 20 degrees: a wide triangle loses its mapping in the software rasteriser.
    screen.SetSize(1080, 1920);
    auto quarters = fixture::MakeSprite("quarters", 820, 820, [](int x, int y) {
        if ((x - 410) * (x - 410) + (y - 410) * (y - 410) > 400 * 400) return Color::Clear();
        return y < 410 ? (x < 410 ? kRed : kBlue) : (x < 410 ? kYellow : kGreen);
    });
    Image* img = MakeImage(canvas, "wheel", {0, 0}, {820, 820}, kWhite);
    img->sprite = quarters;
    const float turn = 20 * 3.14159265f / 180;
    img->node()->SetLocalEulerAngles({0, 0, 20});
    Pixels px = Draw();
    for (float r : {60.f, 200.f, 270.f})
        for (auto [sx, sy, colour] : {std::tuple{-1.f, 1.f, kRed}, std::tuple{1.f, 1.f, kBlue},
                                      std::tuple{-1.f, -1.f, kYellow}, std::tuple{1.f, -1.f, kGreen}}) {
            const float x = sx * r, y = sy * r;
            const int px_x = static_cast<int>(std::lround(540 + x * std::cos(turn) - y * std::sin(turn)));
            const int px_y = static_cast<int>(std::lround(960 + x * std::sin(turn) + y * std::cos(turn)));
            EXPECT_PRED3(Near, px.At(px_x, px_y), colour, 3) << "quarter " << sx << "," << sy << " at " << r;
        }
}

TEST_F(FixtureScene, TheTableColourShowsWhereTheFirstPictureNoLongerCovers) {
    // The clear under an opaque first picture that covers the frame (or the damaged rect) is left out; once the
    // picture covers only part of it, the rest is the table colour again, in whole and in partial frames.
    const Color table = Color::FromRgba8(10, 90, 50);
    auto opaque = fixture::MakeSprite("opaque", 64, 64, [](int, int) { return kRed; });
    canvas->Find("bg")->SetActive(false);
    for (Node* n : canvas->children())
        if (n->name() != "bg") n->SetActive(false);
    Image* cover = MakeImage(canvas, "cover", {0, 0}, {1080, 1920}, kWhite);
    cover->sprite = opaque;
    offscreen.SetTableColor(table);
    OffscreenRenderer partial;
    partial.SetTableColor(table);
    DamageTracker tracker;
    auto both = [&] {
        DrawList list = BuildDrawList(world, screen);
        Damage damage = tracker.Update(list);
        EXPECT_TRUE(partial.Render(list, &damage));
        return Draw();
    };
    Pixels whole = both();
    EXPECT_PRED3(Near, whole.At(400, 480), kRed, 3);
    cover->node()->SetSizeDelta({400, 1920});  // the middle 200 px of the window
    whole = both();
    EXPECT_PRED3(Near, whole.At(270, 480), kRed, 3);
    EXPECT_PRED3(Near, whole.At(400, 480), table, 2);
    EXPECT_PRED3(Near, partial.Read().At(400, 480), table, 2);
    EXPECT_TRUE(partial.Read().rgba == whole.rgba);
}

TEST_F(FixtureScene, WiderWindowIsLetterboxedWithTheTableColour) {
    screen.SetSize(600, 960);
    offscreen.SetTableColor(Color::FromRgba8(10, 90, 50));
    Pixels px = Draw();
    // The canvas is 540 px wide, centred: bars of 30 px on each side even though the background stretches.
    EXPECT_PRED3(Near, px.At(10, 480), Color::FromRgba8(10, 90, 50), 2);
    EXPECT_PRED3(Near, px.At(590, 100), Color::FromRgba8(10, 90, 50), 2);
    EXPECT_PRED3(Near, px.At(40, 480), fixture::kBackground, 2);
}

TEST_F(FixtureScene, GreyMaterialDesaturatesPictures) {
    auto red = fixture::MakeSprite("red", 4, 4, [](int, int) { return kRed; });
    Image* img = MakeImage(canvas, "locked", {0, -800}, {200, 100}, kWhite);
    img->sprite = red;
    img->material = Material::Grey;
    Pixels px = Draw();
    Color c = px.At(270, 80);
    EXPECT_NEAR(c.r, c.g, 0.02f);
    EXPECT_NEAR(c.g, c.b, 0.02f);
    EXPECT_NEAR(c.r, 0.299f, 0.02f);
}

TEST_F(FixtureScene, HoleMaskDarkensAllButTheHole) {
    Image* mask = MakeImage(canvas, "mask", {0, 0}, {1080, 1920}, Color{0, 0, 0, 0.75f});
    mask->node()->StretchToParent();
    auto* hole = mask->node()->AddComponent<HoleMask>();
    hole->circle = true;
    hole->Follow(world.Find("canvas/card0"));
    Pixels px = Draw();
    EXPECT_PRED3(Near, px.At(145, 480), kBlue, 3);  // the card under the hole shows as it is
    // Elsewhere a quarter of the light remains.
    EXPECT_PRED3(Near, px.At(395, 480), Color::FromRgba8(64, 64, 0), 3);
    // The corner of the card's rect lies outside the inscribed ellipse, so it is dimmed.
    EXPECT_PRED3(Near, px.At(145 - 48, 480 + 73), Color::FromRgba8(0, 0, 64), 3);
}

TEST_F(FixtureScene, ParticlesDrawAsSoftDotsAtTheirPlaces) {
    Node* fx = canvas->CreateChild("sparks");
    fx->SetAnchoredPosition({0, -800});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->burstCount = 1;
    ps->speedMin = ps->speedMax = 0;
    ps->startSize = ps->endSize = 60;
    ps->startAlpha = ps->endAlpha = 1;
    ps->color = Color::FromRgba8(255, 0, 255);
    ps->Play();
    Pixels px = Draw();
    EXPECT_PRED3(Near, px.At(270, 80), Color::FromRgba8(255, 0, 255), 12);  // the dot's centre is opaque
    EXPECT_PRED3(Near, px.At(270 + 16, 80 + 16), fixture::kBackground, 3);  // its corners are clear
}

TEST_F(FixtureScene, ScreenshotWritesTheFrameAsPng) {
    auto path = std::filesystem::temp_directory_path() / "cardeloom_screenshot_test.png";
    ASSERT_TRUE(Screenshot(world, screen, path.string()));
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    Pixels png = DecodePng(bytes);
    Pixels direct = Draw();
    ASSERT_EQ(png.width, 540);
    ASSERT_EQ(png.height, 960);
    EXPECT_EQ(png.rgba, direct.rgba);
    std::filesystem::remove(path);
    EXPECT_FALSE(Screenshot(world, screen, "/nonexistent-dir/x.png"));
}

TEST(PngCodec, BrokenBytesGiveAnEmptyImage) {
    EXPECT_EQ(DecodePng({1, 2, 3, 4}).width, 0);
    uint8_t rgba[8] = {255, 0, 0, 255, 0, 0, 255, 128};
    Pixels p = DecodePng(EncodePng(2, 1, rgba));
    ASSERT_EQ(p.width, 2);
    EXPECT_EQ(p.rgba, std::vector<uint8_t>(rgba, rgba + 8));
}

}  // namespace
