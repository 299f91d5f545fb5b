#pragma once

#include <functional>
#include <string_view>

#include "platform/bitmap.h"
#include "practice/practice_game.h"

namespace brisquel::practice {

// Plays one game with a player who knows the cards (after one deliberate mismatch) and hands
// every frame that differs from the one before to `save`, numbered from 0 with the name of the
// scene it shows. Returns how many frames were saved, or -1 when `save` failed.
int playShotTour(const Options& options,
                 const std::function<bool(const platform::Bitmap& frame, int number,
                                          std::string_view scene)>& save);

}  // namespace brisquel::practice
