// The star widget of the rating dialog ("play_lights"): five stars; picking star n lights the first n.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace cardeloom {

class RateStarsView : public engine::Component {
public:
    std::vector<engine::Handle<engine::Node>> stars;  // first to fifth, each with a Button and an Image
    engine::Event<int> onRate;                        // the number of stars picked, 1 to 5

    int Rating() const { return rating_; }
    // Lights the first n stars and tells the listeners.
    void Pick(int n);
    void Start() override;
    std::string TypeName() const override { return "RateStarsView"; }

private:
    int rating_ = 0;
};

}  // namespace cardeloom
