#pragma once

#include <QObject>
#include <functional>
#include <map>

#include "platform/clock.h"
#include "platform/timers.h"

namespace brisquel {

// The main window's timers on Qt's event loop: one restartable timer per id.
class QtTimerHost final : public QObject, public platform::TimerHost {
  public:
    void setTimer(int id, std::uint32_t ms, std::function<void()> fire) override;
    void killTimer(int id) override;

  protected:
    void timerEvent(QTimerEvent* event) override;

  private:
    struct Armed {
        int qtId = 0;
        std::function<void()> fire;
    };
    std::map<int, Armed> timers_;
};

// The user-interface thread's event queue: the application object's.
class QtEventPump final : public platform::EventPump {
  public:
    void drain() override;
    // Queued to the application object; dropped when there is none.
    void post(std::function<void()> task) override;
};

}  // namespace brisquel
