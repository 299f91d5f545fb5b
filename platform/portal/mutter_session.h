#pragma once

#include <memory>
#include <string>

#include "platform/portal/bus.h"
#include "platform/portal/remote_session.h"

namespace brisquel::platform {

// A remote-desktop session straight through GNOME's compositor (org.gnome.Mutter.RemoteDesktop
// and org.gnome.Mutter.ScreenCast), which shows no dialog: what the desktop's own tools and
// tests use. One monitor, named by its connector, the cursor left out of the pictures. The
// session ends when the object goes. Use it from one thread at a time.
class MutterSession final : public RemoteSession {
  public:
    // Null when mutter's interfaces are not on the session bus or the monitor is unknown.
    static std::unique_ptr<MutterSession> start(const std::string& connector);
    ~MutterSession() override;
    MutterSession(const MutterSession&) = delete;
    MutterSession& operator=(const MutterSession&) = delete;

    std::uint32_t node() const override;
    Rect monitor() const override;
    int openPipeWire() override;
    void movePointer(double x, double y) override;
    void pointerButton(std::int32_t code, bool down) override;
    void key(std::int32_t code, bool down) override;

  private:
    explicit MutterSession(bus::Bus bus);
    bus::Message newCall(const char* method);

    bus::Bus bus_;
    std::string session_;
    std::string stream_;
    std::uint32_t node_ = 0;
    Rect monitor_;
};

}  // namespace brisquel::platform
