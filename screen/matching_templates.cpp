/*
 * Resolves a template id to a prepared picture: a matcher's own override wins, then a cache shared
 * by the whole process, filled on a miss from the user's folder or else the built-in bitmaps.
 */
#include "screen/matching_templates.h"

#include <map>
#include <mutex>
#include <string>

#include "platform/bmp.h"
#include "resources/builtin.h"
#include "screen/matching.h"

namespace brisquel::screen {

namespace {

struct TemplateCache {
    std::mutex mutex;
    // Where the user's pictures are, ending with '/'; empty: nowhere.
    std::string userFolder;
    std::map<int, std::shared_ptr<const TemplateEntry>> entries;
};

TemplateCache& cache() {
    static TemplateCache instance;
    return instance;
}

Bitmap readTemplate(const std::string& userFolder, int id) {
    if (!userFolder.empty()) {
        // With place folder "/p", id 7 reads "/p/templates/7.bmp".
        Bitmap picture = platform::readBmpFile(userFolder + std::to_string(id) + ".bmp");
        if (!picture.isNull()) return picture;
    }
    return platform::readBmp(resources::builtinBitmap(id));
}

}  // namespace

void readUserTemplatesFrom(const ProgramPlace& place) {
    TemplateCache& c = cache();
    std::lock_guard lock(c.mutex);
    c.userFolder = place.folder() + "/templates/";
    // Entries already handed out live on through their shared pointers.
    c.entries.clear();
}

std::shared_ptr<const TemplateEntry> templateEntry(int id) {
    TemplateCache& c = cache();
    std::lock_guard lock(c.mutex);
    auto& entry = c.entries[id];
    // Loading under the lock keeps two threads from reading one id twice; a null picture is cached
    // too, until the entries are cleared.
    if (!entry) entry = std::make_shared<const TemplateEntry>(readTemplate(c.userFolder, id));
    return entry;
}

Bitmap loadTemplate(int id) {
    return templateEntry(id)->picture;
}

void WindowMatcher::overrideTemplate(int id, Bitmap picture) {
    // Held by this matcher alone, so clearing the shared cache leaves it in place.
    overrides_[id] = std::make_shared<const TemplateEntry>(std::move(picture));
}

std::shared_ptr<const TemplateEntry> WindowMatcher::templateFor(int id) const {
    const auto own = overrides_.find(id);
    return own != overrides_.end() ? own->second : templateEntry(id);
}

}  // namespace brisquel::screen
