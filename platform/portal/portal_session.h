#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/portal/bus.h"
#include "platform/portal/remote_session.h"

namespace brisquel::platform {

// A remote-desktop session through the desktop portal (org.freedesktop.portal.RemoteDesktop
// with its ScreenCast on the same session): pointer and keyboard, one monitor, the cursor left
// out of the pictures. Starting it shows the desktop's permission dialog unless a restore token
// from an earlier run lets the desktop skip it (portal version 2 and later). The session ends
// when the object goes, with the D-Bus connection that holds it. Use it from one thread at a
// time.
class PortalSession final : public RemoteSession {
  public:
    enum class Outcome { Started, Refused, NoPortal };
    struct Start {
        Outcome outcome = Outcome::NoPortal;
        std::unique_ptr<PortalSession> session;
        // The token to give the next start, when the portal gave one.
        std::string restoreToken;
    };
    // Makes and starts the session, waiting for the user's answer to the dialog until `stop`
    // holds or ten minutes pass.
    static Start start(const std::string& restoreToken, const std::function<bool()>& stop);
    ~PortalSession() override;
    PortalSession(const PortalSession&) = delete;
    PortalSession& operator=(const PortalSession&) = delete;

    std::uint32_t node() const override;
    Rect monitor() const override;
    int openPipeWire() override;
    void movePointer(double x, double y) override;
    void pointerButton(std::int32_t code, bool down) override;
    void key(std::int32_t code, bool down) override;

  private:
    PortalSession(bus::Bus bus, std::string handle);
    bus::Message newCall(const char* interface, const char* method);

    bus::Bus bus_;
    std::string handle_;
    std::uint32_t node_ = 0;
    Rect monitor_;
};

}  // namespace brisquel::platform
