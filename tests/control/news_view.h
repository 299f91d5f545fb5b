#pragma once

#include <memory>
#include <string_view>

#include "control/news_band.h"

namespace brisquel::test {

// What a band did to its view; it outlives the view.
struct ViewLog {
    bool shown = false;
    int repaints = 0;
    bool gone = false;
};

// A view with a fixed-width font of 5 pixels a character that notes what it is told.
class LoggingView final : public NewsBandView {
  public:
    static constexpr int kCharacterWidth = 5;

    explicit LoggingView(std::shared_ptr<ViewLog> log) : log_(std::move(log)) {}
    ~LoggingView() override { log_->gone = true; }

    int textWidth(std::string_view text) const override {
        return static_cast<int>(text.size()) * kCharacterWidth;
    }
    void setShown(bool shown) override { log_->shown = shown; }
    void repaint() override { ++log_->repaints; }

  private:
    std::shared_ptr<ViewLog> log_;
};

}  // namespace brisquel::test
