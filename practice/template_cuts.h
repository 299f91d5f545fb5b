#pragma once

#include <utility>
#include <vector>

#include "platform/bitmap.h"
#include "practice/game_view.h"

// The template pictures the assistant searches, cut from frames of the practice game at the
// places the layout gives.
namespace brisquel::practice {

// A fixed demonstration frame of the screen: every card kind, a highlighted card, a mismatched
// pair, empty slots and every button on show; the letter board holds the hearts ace to queen
// in its first twelve cells and a face-down card in cell kShowcaseLetterBackCell.
GameView showcaseView(Scene scene);
// The frame a template is cut from.
GameView viewFor(const TemplatePlace& place);
// Every template picture with its id, in the order of templatePlaces().
std::vector<std::pair<int, platform::Bitmap>> cutTemplates();

}  // namespace brisquel::practice
