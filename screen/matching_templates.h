#pragma once

#include <memory>

#include "platform/bitmap.h"
#include "screen/matching_search.h"
#include "settings/program_path.h"

namespace brisquel::screen {

// A template picture as loaded, with its search preparation.
struct TemplateEntry {
    explicit TemplateEntry(platform::Bitmap bitmap)
        : picture(std::move(bitmap)), pattern(picture) {}
    platform::Bitmap picture;
    PreparedPattern pattern;
};

// Takes the user's template pictures from `templates/<id>.bmp` files in the place's folder,
// where they win over the built-in pictures, and forgets the pictures read so far. Until a
// place is given, only the built-in pictures are read.
void readUserTemplatesFrom(const ProgramPlace& place);

// The template of an id, loaded on first use; its picture is null when the id has none.
std::shared_ptr<const TemplateEntry> templateEntry(int id);

}  // namespace brisquel::screen
