#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>

#include "control/news_band.h"

namespace brisquel {

// The news band on the screen: a strip over the main window that paints what its NewsBand says.
class TickerBand : public QWidget {
  public:
    // Placed at the band's place in `parent`, hidden until the band shows it.
    TickerBand(QWidget* parent, const NewsBand& band);

    // The band's texts, empty once it is detached.
    const std::string& text() const;
    const std::string& shownText() const;

    // The band is going: the strip paints nothing from it any more.
    void detach() { band_ = nullptr; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const NewsBand* band_;
};

// Shows a NewsBand through a TickerBand on `parent`; the strip goes when the view does.
class TickerBandView final : public NewsBandView {
  public:
    TickerBandView(QWidget* parent, const NewsBand& band);
    ~TickerBandView() override;
    TickerBandView(const TickerBandView&) = delete;
    TickerBandView& operator=(const TickerBandView&) = delete;

    TickerBand* widget() const { return widget_; }

    int textWidth(std::string_view text) const override;
    void setShown(bool shown) override;
    void repaint() override;

  private:
    QPointer<TickerBand> widget_;
};

}  // namespace brisquel
