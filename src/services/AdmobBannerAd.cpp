// Banner loads and the conversion of its height to reference units.
#include "services/AdmobBannerAd.h"

#include "engine/ui/Screen.h"
#include "framework/PlatformStringHelper.h"

namespace cardeloom {

// The first call creates the banner and its retry listener, while later calls only reload the same
// object.
void AdmobBannerAd::RequestAd() {
    if (!bannerView) {
        auto weak = Weak<AdmobBannerAd>();
        AdListener l;
        l.failed_to_load = RelayReason<AdmobBannerAd>(weak, [](AdmobBannerAd& a, const std::string&) {
            a.Later<AdmobBannerAd>(kRetry, [](AdmobBannerAd& x) {
                // DestoryAd may run during the wait; a pending retry then finds no banner and ends
                // without creating one.
                if (x.bannerView) x.bannerView->Load();
            });
        });
        bannerView =
            provider_->Create(AdFormat::Banner, Corvinel::Platform::PlatformStringHelper::GetString("bannerView"), l);
    }
    if (bannerView) bannerView->Load();
}

void AdmobBannerAd::DestoryAd() {
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
}

float AdmobBannerAd::ReferenceHeight(float h, float W, float H) {
    // Cross-multiplied to test whether height is the limiting side. On 1536 x 2048, 2211840 <
    // 2949120, so 128 pixels become 128 * 1920 / 2048 = 120 units.
    if (H * 1080 < W * 1920) return h * 1920 / H;
    return h * 1080 / W;
}

float AdmobBannerAd::GetHeightInPixels() const {
    if (!bannerView) return 0;
    auto& screen = engine::Screen::main();
    return ReferenceHeight(bannerView->HeightInPixels(), float(screen.width), float(screen.height));
}

}  // namespace cardeloom
