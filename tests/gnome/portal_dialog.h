#pragma once

#include <vector>

#include "platform/desktop.h"
#include "platform/portal/remote_session.h"

namespace brisquel::test {

// A user's pointer and keyboard through a remote-desktop session: monitor pixels and Linux key
// codes.
class RemoteInput {
  public:
    explicit RemoteInput(platform::RemoteSession& session) : session_(session) {}
    void move(int x, int y);
    void click(int x, int y);
    // Holds Super, presses the left button at (x, y), moves to (toX, toY) and releases.
    void drag(int x, int y, int toX, int toY);
    void keys(const std::vector<int>& codes);

  private:
    platform::RemoteSession& session_;
};

// Answers the desktop portal's "Remote desktop" dialog on the screen: remote interaction
// switched on, then Share. False when no dialog shows within 20 s.
bool passPortalDialog(platform::Desktop& desktop, RemoteInput& input);

}  // namespace brisquel::test
