/*
 * Puts a NewsTicker on a Qt window. init gives the ticker a factory that builds the band's view on
 * the parent widget, and the finished strip is remembered through a QPointer. Both the destructor
 * and the application's aboutToQuit signal stop the ticker.
 */
#include "ui/dialogs/status_bar_ticker.h"

#include <QCoreApplication>
#include <utility>

namespace brisquel {

// quitWatch_ is the last member, so it is destroyed first and its connection ends before news_
// goes.
StatusBarTicker::StatusBarTicker(platform::Clock& clock, platform::TimerHost& timers,
                                 platform::EventPump& pump)
    : news_(clock, timers, pump, downloader_), quitWatch_(std::make_unique<QObject>()) {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        QObject::connect(app, &QCoreApplication::aboutToQuit, quitWatch_.get(),
                         [this] { news_.stop(); });
    }
}

StatusBarTicker::~StatusBarTicker() {
    news_.stop();
}

void StatusBarTicker::init(QWidget* parent, platform::Rect place, std::string address,
                           std::vector<std::string> keys, platform::ColorRef textColour,
                           platform::ColorRef bandColour) {
    parent_ = parent;
    NewsTicker::ViewMaker makeView;
    if (parent != nullptr) {
        makeView = [this](const NewsBand& band) -> std::unique_ptr<NewsBandView> {
            // A window destroyed before the view is made reads as null here, giving no view.
            if (!parent_) return nullptr;
            auto view = std::make_unique<TickerBandView>(parent_, band);
            band_ = view->widget();
            return view;
        };
    }
    news_.init(std::move(makeView), place, std::move(address), std::move(keys), textColour,
               bandColour);
}

}  // namespace brisquel
