#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace brisquel::platform {

// One Wayland connection to KWin with what Brisquel needs of it beyond the window list: casts
// of single windows (zkde_screencast_unstable_v1) and fake input (org_kde_kwin_fake_input).
// KWin offers both only to programs whose installed .desktop file names them in
// X-KDE-Wayland-Interfaces (the package's does). Use it from one thread.
class KWinClient {
  public:
    // Null when $WAYLAND_DISPLAY cannot be reached or KWin offers neither protocol.
    static std::unique_ptr<KWinClient> connect();
    ~KWinClient();
    KWinClient(const KWinClient&) = delete;
    KWinClient& operator=(const KWinClient&) = delete;

    bool canCast() const;
    bool hasInput() const;

    // A cast of the window with KWin's internal id: the PipeWire node on the user's PipeWire
    // daemon that carries its pictures (the cursor left out), or 0 when KWin refused. The cast
    // lasts until `endCast` with the node or the end of the connection.
    std::uint32_t castWindow(const std::string& id);
    void endCast(std::uint32_t node);

    // Absolute motion in KWin's logical pixels.
    void movePointer(double x, double y);
    // Linux input codes.
    void pointerButton(std::uint32_t button, bool down);
    void key(std::uint32_t code, bool down);

  private:
    struct Impl;
    explicit KWinClient(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace brisquel::platform
