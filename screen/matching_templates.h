#pragma once

#include <memory>

#include "platform/bitmap.h"
#include "screen/matching_search.h"

namespace brisquel::screen {

// A template picture as loaded, with its search preparation.
struct TemplateEntry {
    explicit TemplateEntry(platform::Bitmap bitmap)
        : picture(std::move(bitmap)), pattern(picture) {}
    platform::Bitmap picture;
    PreparedPattern pattern;
};

// The template of an id, loaded on first use; its picture is null when the id has none.
std::shared_ptr<const TemplateEntry> templateEntry(int id);

}  // namespace brisquel::screen
