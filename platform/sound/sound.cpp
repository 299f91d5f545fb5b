#include "platform/sound/sound.h"

#include <canberra.h>

#include <filesystem>
#include <mutex>
#include <system_error>

namespace brisquel {
namespace {

// One sound context for the whole run, opened at the first sound. Every call holds the lock,
// so sounds may be started from any thread.
class SoundContext {
  public:
    ~SoundContext() {
        if (context_) ca_context_destroy(context_);
    }

    bool play(const std::string& path) {
        std::lock_guard lock(mutex_);
        if (!context_ && ca_context_create(&context_) != CA_SUCCESS) {
            context_ = nullptr;
            return false;
        }
        std::error_code ec;
        const bool present = !path.empty() && std::filesystem::is_regular_file(path, ec);
        const int result =
            present ? ca_context_play(context_, 0, CA_PROP_MEDIA_FILENAME, path.c_str(), nullptr)
                    : ca_context_play(context_, 0, CA_PROP_EVENT_ID, "bell", nullptr);
        return result == CA_SUCCESS;
    }

  private:
    std::mutex mutex_;
    ca_context* context_ = nullptr;
};

}  // namespace

bool playSoundFile(const std::string& path) {
    static SoundContext context;
    return context.play(path);
}

}  // namespace brisquel
