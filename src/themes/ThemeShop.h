// What the themes need of the reward shell above them: the coin balance, spending it, hearing of its changes,
// the free-coins dialog, the top bar and the treasure boxes still to come. The reward shell installs it.
#pragma once

#include <functional>

#include "engine/core/Node.h"

namespace cardeloom {

struct ThemeShop {
    std::function<int()> coins;
    std::function<bool(int number)> use_coins;  // false and nothing spent when the balance is short
    std::function<void(const void* group, std::function<void()> changed)> add_coins_listener;
    std::function<void(const void* group)> remove_coins_listener;
    std::function<void(std::function<void()> done)> show_free_coins;
    std::function<void(engine::Node* canvas)> create_menu;
    std::function<void()> destroy_menu;
    // Remaining boxes that give a table background and a card back.
    std::function<void(int& play_background, int& poker_background)> remain_treasure_box_reward;

    std::function<void(engine::Node* node, engine::Vec2 at, float scale)> create_red_dot;
    std::function<void(engine::Node* node)> remove_red_dot;

    static ThemeShop& Get();
};

}  // namespace cardeloom
