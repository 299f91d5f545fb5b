#pragma once

#include <gtest/gtest.h>

#include <string>

#include "practice/perfect_player.h"
#include "tests/support/assistant_desktop.h"

namespace brisquel::testing {

// The assistant on the practice desktop, with what its tests ask of it.
class AssistantRun : public AssistantDesktop {
  public:
    using AssistantDesktop::AssistantDesktop;

    // Presses the game's buttons as a user would until `scene` shows, then waits until the
    // assistant has read it.
    void userPlayTo(practice::Scene scene) {
        for (int i = 0; i < 10 && practice.game.scene() != scene; ++i) {
            const auto move = practice::perfectMove(practice.game.view());
            ASSERT_TRUE(move.has_value());
            practice.userClick(*move);
        }
        ASSERT_EQ(practice.game.scene(), scene);
        ASSERT_TRUE(runUntil(
            [&] { return assistant->game().screenType.load() == practice.game.screenType(); },
            5000));
        runFor(500);
    }

    // What the window shows in a slot; the assistant keeps the same text.
    std::string slot(TextSlot s) const {
        EXPECT_EQ(view.texts[static_cast<std::size_t>(s)], assistant->text(s));
        return view.texts[static_cast<std::size_t>(s)];
    }
};

}  // namespace brisquel::testing
