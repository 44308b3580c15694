// The pictures of the play aids: the hint glow, the idle-hint arrow and card overlay, and the magic wand.
// Each comes from its prefab in the loaded packages, else the same tree is built here.
#pragma once

#include <string>

#include "engine/core/Node.h"

namespace cardeloom {

class AssistAssets {
public:
    static constexpr const char* kHintGlow = "normal_poker_hint.prefab";
    static constexpr const char* kHintArrow = "normal_poker_hint_arrow.prefab";
    static constexpr const char* kPokerFront = "normal_poker_poker_front.prefab";
    static constexpr const char* kMagicWand = "super_magic_ui";

    // An instance of the named aid under parent; never null.
    static engine::Node* Create(const std::string& name, engine::Node* parent);
    // Makes every graphic under node ignore pointer input.
    static void DestroyRaycast(engine::Node* node);
};

}  // namespace cardeloom
