#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/kwin/kwin_window_list.h"
#include "platform/portal/bus.h"

namespace brisquel::platform {

// KWin's window list, kept current by a script that KWin runs: the script sends the whole list
// when it starts and whenever a window changes, to an object this class puts on the session
// bus. One list costs KWin a few hundred milliseconds the first time, so it is never asked
// for per tick; reading the newest list costs nothing. The bus is served by a thread of its
// own; the list is read from any thread. The script is unloaded when the object goes.
class KWinWindows {
  public:
    // Null when KWin's scripting is not on the session bus or the script cannot be loaded.
    static std::unique_ptr<KWinWindows> start();
    ~KWinWindows();
    KWinWindows(const KWinWindows&) = delete;
    KWinWindows& operator=(const KWinWindows&) = delete;

    // The newest list; empty until the first has come.
    KWinWindowList list() const;
    // How many lists have come.
    std::uint64_t version() const;
    // Waits until a list newer than `seen` has come, up to the timeout; true when one has.
    bool waitForList(std::uint64_t seen, std::chrono::milliseconds timeout) const;
    // Asks KWin to activate (raise and focus) the window; the list shows it once KWin did.
    void activate(const std::string& id);

  private:
    KWinWindows() = default;
    void serve();
    void wake();
    void waitForWork();
    void receive(const std::string& json);
    bool runScript(const std::string& text, const std::string& name);

    static int onUpdate(sd_bus_message* m, void* data, sd_bus_error* error);

    bus::Bus bus_;
    bus::Slot object_;
    std::string kwin_;  // the unique bus name of KWin, the only sender taken
    std::string scriptName_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    int wake_ = -1;  // an eventfd that wakes the thread for an activation or the end

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    KWinWindowList list_;
    std::uint64_t version_ = 0;
    std::string pendingActivation_;
};

}  // namespace brisquel::platform
