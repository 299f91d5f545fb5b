/*
 * Builds the game views that other tests draw, each under a name. Some are showcase views, edited
 * to put the pointer on a button or to fill or clear the board, and others come from real games
 * that playUntil runs up to a given screen. Variants are made by copying an earlier view and
 * changing only what differs, so the order of the steps in screenStates matters.
 */
#include "screen_states.h"

#include "practice/perfect_player.h"
#include "practice/practice_game.h"
#include "practice/template_cuts.h"

namespace brisquel::practice::testing {

namespace {

struct ButtonOf {
    Scene scene;
    Rect button;
};
constexpr ButtonOf kButtons[] = {
    {Scene::Title, kPlayButton},         {Scene::Welcome, kWelcomeButton},
    {Scene::MainBoard, kUpperButton},    {Scene::MainBoard, kLowerButton},
    {Scene::LetterBonus, kLetterButton}, {Scene::RoundOver, kRoundOverButton},
    {Scene::Tiles, kTilesButton},        {Scene::Summary, kSummaryButton},
    {Scene::Trophy, kTrophyButton},      {Scene::EndBox, kPlayAgainButton},
};

// Plays the game with the perfect player until the scene shows.
PracticeGame playUntil(unsigned seed, Scene scene) {
    PracticeGame game({.seed = seed, .memorizeMs = 1000});
    std::uint32_t now = 0;
    // The scene is tested before each move, so the game comes back as the screen opened, with no
    // card clicked on it. Nothing limits the steps, so the scene must be one the perfect player
    // reaches.
    while (game.scene() != scene) {
        now += 100;
        game.tick(now);
        if (auto move = perfectMove(game.view())) game.click(*move, now);
    }
    return game;
}

}  // namespace

GameView dealtBoard(unsigned seed) {
    return playUntil(seed, Scene::MainBoard).view();
}

GameView letterBoardShowing(unsigned seed) {
    return playUntil(seed, Scene::LetterBonus).view();
}

std::vector<NamedView> screenStates() {
    std::vector<NamedView> states;
    for (Scene scene : kAllScenes) {
        states.push_back({std::string(sceneName(scene)), showcaseView(scene)});
    }
    for (const ButtonOf& b : kButtons) {
        GameView v = showcaseView(b.scene);
        v.pointer = buttonPoint(b.scene, b.button);
        states.push_back({std::string(sceneName(b.scene)) + " hovered", v});
    }

    states.push_back({"dealt board", dealtBoard(3)});
    GameView faces = showcaseView(Scene::MainBoard);
    for (int i = 0; i < kMainCells; ++i) {
        faces.board.cells[static_cast<std::size_t>(i)] = {.face = i % kOrdinaryFaces,
                                                          .faceUp = true};
    }
    faces.board.upperButton = faces.board.lowerButton = false;
    states.push_back({"every face up", faces});
    GameView specials = faces;
    const int rare[] = {kWildStar, kWildPeak, kWildFrost, kSpecial};
    for (int i = 0; i < kMainCells; ++i) {
        // The cards stay face up from the copied view; only their faces are replaced, four kinds
        // in turn.
        specials.board.cells[static_cast<std::size_t>(i)].face = rare[i % 4];
        // Steps of 5 against 4 kinds highlight each kind: cells 0, 5, 10 and 15 hold kinds 0, 1, 2
        // and 3.
        specials.board.cells[static_cast<std::size_t>(i)].highlighted = i % 5 == 0;
    }
    states.push_back({"wildcards and specials up", specials});
    GameView empty = faces;
    empty.board.cells = {};
    // The copied view has both buttons off, so the upper one is switched on again.
    empty.board.upperButton = true;
    states.push_back({"empty board, round over", empty});

    GameView showing = letterBoardShowing(5);
    states.push_back({"letter cards showing", showing});
    GameView hidden = showing;
    for (LetterCell& c : hidden.letters.cells) c.faceUp = false;
    hidden.letters.phase = BonusPhase::Play;
    states.push_back({"letter cards hidden", hidden});

    GameView zero = showcaseView(Scene::EndBox);
    zero.score = zero.tokens = 0;
    states.push_back({"end box zero", zero});
    GameView top = showcaseView(Scene::EndBox);
    top.score = 999999;
    top.tokens = 9999;
    states.push_back({"end box full", top});
    return states;
}

}  // namespace brisquel::practice::testing
