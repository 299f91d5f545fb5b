#pragma once

#include <array>
#include <string>

#include "control/view.h"

namespace brisquel::test {

// A window that only remembers what the assistant asked of it; the test sets the handles and
// whether a bug report is open.
class RecordingView final : public AssistantView {
  public:
    void showText(TextSlot slot, const std::string& text) override {
        texts[static_cast<std::size_t>(slot)] = text;
    }
    void panelChanged() override { ++panelChanges; }
    void showAutoPlayState(bool running) override { autoPlayShown = running; }
    void setAlwaysOnTop(bool on) override { onTop = on; }
    void hideToTray() override { ++trayHides; }
    platform::WindowHandle ownWindow() override { return own; }
    platform::WindowHandle autoPlayButtonWindow() override { return button; }
    bool bugReportOpen() override { return bugReport; }
    void gameNotFound() override { ++notFound; }

    std::array<std::string, kTextSlotCount> texts;
    int panelChanges = 0;
    bool autoPlayShown = false;
    bool onTop = false;
    int trayHides = 0;
    int notFound = 0;
    platform::WindowHandle own = platform::kNoWindow;
    platform::WindowHandle button = platform::kNoWindow;
    bool bugReport = false;
};

}  // namespace brisquel::test
