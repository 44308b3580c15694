// The rules pages: six pictures with their text, paged by swipes and the previous/next buttons, with page
// dots; the title's close button and the last page's close button close it.
#pragma once
#include <functional>
#include <string>

#include "framework/ScenesManager/BaseScene.h"

namespace cardeloom {

class TutorialScene : public Corvinel::ScenesManager::BaseScene {
public:
    static constexpr int kPages = 6;
    static constexpr float kSwipeDistance = 120;  // canvas units a drag must travel to turn the page

    // Pops the pages up on page 1; the callback runs once they are closed (at once when they cannot open).
    static TutorialScene* Open(std::function<void()> callback);
    // The picture of page p (1-based) as the packages name it.
    static std::string PagePicture(int page);

    void ShowPage(int page);
    int CurrentPage() const { return page_; }
    void Start() override;
    std::string TypeName() const override { return "TutorialScene"; }

private:
    void Bind(const std::string& path, std::function<void()> click);
    void CloseTutorial();

    std::function<void()> callback_;
    int page_ = 1;
    bool closing_ = false;
};

}  // namespace cardeloom
