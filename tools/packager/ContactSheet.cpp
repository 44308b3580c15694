// contact_sheet DATA_DIR OUT.png: draws the 52 faces of the default theme, the card backs and the table
// backgrounds from the built packages with the engine's own renderer, to look at the shipped art in one picture.
#include <cstdio>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/sdl/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

using namespace engine;

namespace {
// Loads the theme packages, builds a temporary node tree under one canvas, renders it off screen
// and saves the PNG. Faces are instantiated from prefabs and the other pictures become plain image
// nodes, both found by searching the loaded bundles and both positioned by the same helper. A
// missing piece is named on stderr and leaves a gap, yet the sheet is still saved and the exit
// code turns to 1. Wrong arguments give 2.
constexpr float kCardW = 165, kCardH = 229, kGap = 14;

void Place(Node* n, float x, float y, float w, float h) {
    // Anchors and pivot sit at the parent's top left corner. Callers count y downwards from there,
    // hence the minus sign: y = 14 becomes -14.
    n->SetAnchors({0, 1}, {0, 1});
    n->SetPivot({0, 1});
    n->SetSizeDelta({w, h});
    n->SetAnchoredPosition({x, -y});
}

bool Picture(Node* root, const std::string& name, float x, float y, float w, float h) {
    std::shared_ptr<Sprite> sprite;
    // The first bundle that yields the sprite wins, and the loop leaves it in the variable for the
    // test below.
    for (auto& b : AssetBundle::GetAllLoadedAssetBundles())
        if ((sprite = b->LoadAsset<Sprite>(name))) break;
    if (!sprite) {
        std::fprintf(stderr, "contact_sheet: %s is in no package\n", name.c_str());
        return false;
    }
    Node* n = root->CreateChild(name);
    n->AddComponent<Image>()->sprite = sprite;
    Place(n, x, y, w, h);
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: contact_sheet DATA_DIR OUT.png\n");
        return 2;
    }
    std::string dir = std::string(argv[1]) + "/Cardeloom-Coins-GooglePlay/";
    // The returned bundles are not kept here; later lookups reach them through
    // GetAllLoadedAssetBundles.
    for (const char* p : {"poker_fronts_001", "poker_backgrounds_1", "poker_backgrounds_2", "poker_backgrounds_3",
                          "play_backgrounds_1", "play_backgrounds_2", "play_backgrounds_3"})
        if (!AssetBundle::LoadFromFile(dir + p + ".assetbundle")) return 1;
    RegisterEngineComponents();

    World world;
    Screen screen;
    // Thirteen columns of 165 + 14 plus a closing gap make 2341 pixels. The height is 14 + 4 * 243
    // + 458 + 14 = 1458, the 458 being a bottom strip two cards high.
    int width = int(13 * (kCardW + kGap) + kGap);
    int height = int(kGap + 4 * (kCardH + kGap) + 2 * kCardH + kGap);
    screen.SetSize(width, height);
    Node* root = world.CreateNode("sheet");
    root->AddComponent<Canvas>();
    bool ok = true;
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank) {
            std::string name = "Assets/Builds/themes/poker_fronts/001/prefabs/poker_" + std::to_string(suit) + "_" +
                               std::to_string(rank) + ".prefab";
            std::shared_ptr<Prefab> prefab;
            for (auto& b : AssetBundle::GetAllLoadedAssetBundles())
                if ((prefab = b->LoadAsset<Prefab>(name))) break;
            Node* face = prefab ? Instantiate(*prefab, root) : nullptr;
            if (!face) {
                std::fprintf(stderr, "contact_sheet: face %s missing\n", name.c_str());
                ok = false;
                continue;
            }
            // Suits are rows and ranks are columns: suit 2, rank 3 lands at x = 14 + 2 * 179 =
            // 372, y = 14 + 243 = 257.
            Place(face, kGap + (rank - 1) * (kCardW + kGap), kGap + (suit - 1) * (kCardH + kGap), kCardW, kCardH);
        }
    float y = kGap + 4 * (kCardH + kGap);
    // The &= operator does not short-circuit, so each picture is tried and reported even after a
    // failure. Half a card height centres the backs in the strip.
    for (int i = 1; i <= 3; ++i)
        ok &= Picture(root, "assets/builds/themes/poker_backgrounds/" + std::to_string(i) + ".png",
                      kGap + (i - 1) * (kCardW + kGap), y + kCardH / 2, kCardW, kCardH);
    // Keeps the 1080 to 1920 proportion at full strip height: 458 * 1080 / 1920 = 257.625 wide.
    float bw = (kCardH * 2) * 1080.f / 1920.f;
    for (int i = 1; i <= 3; ++i)
        ok &= Picture(root, "assets/builds/themes/play_backgrounds/" + std::to_string(i) + ".png",
                      kGap + 3 * (kCardW + kGap) + 20 + (i - 1) * (bw + kGap), y, bw, kCardH * 2);
    OffscreenRenderer renderer;
    renderer.SetTableColor(Color::FromRgba8(40, 44, 52));
    if (!renderer.Render(world, screen) || !renderer.SavePng(argv[2])) return 1;
    std::printf("contact_sheet: %d x %d written to %s\n", width, height, argv[2]);
    return ok ? 0 : 1;
}
