// A headless play screen with a real board for the play aids, card names for building layouts, and the
// hint texts in English so labels can be read.
#pragma once

#include "table/TableFixture.h"

#include <fstream>
#include <sstream>

#include "assist/AssistBoard.h"
#include "assist/AuxiliarySystem.h"
#include "assist/RobotPlayer.h"
#include "engine/assets/Resources.h"
#include "engine/core/Time.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "framework/LanguageConfig.h"
#include "framework/LocalizationHelper.h"
#include "table/PokerRules.h"

namespace cardeloom {

// Cards by suit and rank: spades and clubs are black, hearts and diamonds red.
constexpr int S(int rank) { return rank; }
constexpr int H(int rank) { return 13 + rank; }
constexpr int C(int rank) { return 26 + rank; }
constexpr int D(int rank) { return 39 + rank; }

class AssistTest : public TableTest {
protected:
    void SetUp() override {
        engine::PlayerPrefs::OpenInMemory();
        engine::Resources::Clear();
        engine::Resources::Add("languages", R"({"Configs":[{"Title":"English","FileName":"English","FontName":""}]})");
        engine::Resources::Add("normal_regions/English",
                               R"({"string_move_hint":"Move {0} of {1}","string_draw_hint":"Draw a card"})");
        Corvinel::Localization::LanguageConfig::SetDeviceLanguage("English");
        Corvinel::Localization::LocalizationHelper::Clear();
        TableTest::SetUp();
        TableRecord::Get().auto_hint_setting = false;  // tests that watch the idle hint switch it on
    }
    void TearDown() override {
        TableTest::TearDown();
        Corvinel::Localization::LocalizationHelper::Clear();
        Corvinel::Localization::LanguageConfig::SetDeviceLanguage("");
        engine::Resources::Clear();
    }

    std::string HintLabel() {
        engine::Node* label = board->node()->Find("hint_background_ui/label");
        return label ? label->GetComponent<engine::Label>()->text : "";
    }
    bool HintPanelShown() { return board->node()->Find("hint_background_ui")->activeSelf(); }
    engine::Node* Ghosts() { return board->node()->Find("hint_clone_object"); }
    static size_t Running(const engine::Component* c) { return c && c->routines() ? c->routines()->Count() : 0; }
    int CollectedCount() {
        int n = 0;
        for (auto* f : board->collect_stacks) n += int(f->current_pokers.size());
        return n;
    }
};

}  // namespace cardeloom
