#pragma once

#include <vector>

// The tests' own view of the X server, through plain Xlib and XTest, independent of Qt and of
// the code under test.
namespace brisquel::testing {

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int centreX() const { return x + width / 2; }
    int centreY() const { return y + height / 2; }
};

// The icons the notification area holds: the windows embedded in trayer's panel, in screen
// coordinates. Empty when no trayer panel exists.
std::vector<ScreenRect> notificationIcons();

// Moves the pointer to (x, y) and clicks `button` (1 left, 3 right) `count` times, as a hand
// would, through XTest.
void clickAt(int x, int y, int button, int count = 1);

// Moves the pointer to (x, y) through XTest, no button pressed.
void moveTo(int x, int y);

// Types one character key (a to z) through XTest.
void typeLetter(char letter);

// Where the window's inside lies on the screen, and its size.
ScreenRect windowRect(unsigned long window);

// Whether the window manager keeps the window above others (_NET_WM_STATE_ABOVE).
bool staysOnTop(unsigned long window);

}  // namespace brisquel::testing
