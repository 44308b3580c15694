// The free offers: coins or one magic use in exchange for a rewarded video, each in its own dialog.
#pragma once
#include <functional>
#include <string>

namespace cardeloom {

class StoreHelper {
public:
    static constexpr int kFreeCoins = 200;

    // Shows a rewarded video and answers whether it was watched to the end. The play flow plugs in its
    // own (with the waiting cover and the failure message); until then the advertising service is asked.
    using RewardVideo = std::function<void(std::function<void(bool)> watched)>;
    static inline RewardVideo reward_video;

    // "free_coins_scene.prefab": a watched video pays 200 coins through the collect animation, then callback.
    static void ShowFreeCoins(std::function<void()> callback);
    // "free_magic_scene.prefab": a watched video closes it and callback performs the one magic use.
    static void ShowFreeMagic(std::function<void()> callback);

private:
    static void ShowFree(const std::string& prefab, std::function<void()> paid);
};

}  // namespace cardeloom
