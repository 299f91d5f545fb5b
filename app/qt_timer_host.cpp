/*
 * Maps the caller's timer ids to Qt's in timers_ and runs the stored callback each time Qt reports
 * a timeout. Timers repeat until killed, so a callback that wants one shot kills its own id.
 * QtEventPump runs or queues work on the application's event loop.
 */
#include "app/qt_timer_host.h"

#include <QCoreApplication>
#include <QTimerEvent>
#include <algorithm>

namespace brisquel {

void QtTimerHost::setTimer(int id, std::uint32_t ms, std::function<void()> fire) {
    killTimer(id);
    const int period = static_cast<int>(std::max(ms, kMinimumPeriodMs));
    const int qtId = startTimer(period, Qt::PreciseTimer);
    // Qt returns 0 when it could not start a timer; then nothing is stored and the id stays
    // unarmed.
    if (qtId != 0) timers_[id] = Armed{qtId, std::move(fire)};
}

void QtTimerHost::killTimer(int id) {
    const auto it = timers_.find(id);
    if (it == timers_.end()) return;
    // Qualified, since the plain name would call this method again.
    QObject::killTimer(it->second.qtId);
    timers_.erase(it);
}

void QtTimerHost::timerEvent(QTimerEvent* event) {
    const auto it = std::find_if(timers_.begin(), timers_.end(), [&](const auto& entry) {
        return entry.second.qtId == event->timerId();
    });
    if (it == timers_.end()) return;
    // The callback may kill or re-arm its own timer, so it runs from a copy.
    const std::function<void()> fire = it->second.fire;
    fire();
}

void QtEventPump::drain() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtEventPump::post(std::function<void()> task) {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) return;
    QMetaObject::invokeMethod(application, std::move(task), Qt::QueuedConnection);
}

}  // namespace brisquel
