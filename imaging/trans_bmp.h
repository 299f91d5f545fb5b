#pragma once

#include <optional>

#include "platform/bitmap.h"
#include "platform/geometry.h"

namespace brisquel {

// A picture drawn with pure white (0xFFFFFF) as its transparent colour, at its own size or
// stretched. It holds at most one picture; giving it a new one drops the old one.
class CTransBmp {
  public:
    CTransBmp() = default;
    explicit CTransBmp(platform::Bitmap picture) : picture_(std::move(picture)) {}

    void setBitmap(platform::Bitmap picture) { picture_ = std::move(picture); }
    void clear() { picture_ = platform::Bitmap{}; }
    bool hasBitmap() const { return !picture_.isNull(); }
    const platform::Bitmap& bitmap() const { return picture_; }

    // The picture's size; nothing when no picture is held.
    std::optional<platform::Size> getSize() const;
    // White where the picture is pure white, black elsewhere; same size as the picture.
    platform::Bitmap createMask() const;
    // Draws the picture's non-white pixels onto `target` with the top-left corner at (x, y).
    void drawTransparent(platform::Bitmap& target, int x, int y) const;
    // Draws the picture scaled to cx x cy at (x, y). Each target pixel is the area-weighted mix of
    // the picture pixels it covers, where white pixels contribute the target's own colour.
    void stretchTransparent(platform::Bitmap& target, int x, int y, int cx, int cy) const;

  private:
    platform::Bitmap picture_;
};

}  // namespace brisquel
