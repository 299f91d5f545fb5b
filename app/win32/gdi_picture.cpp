/*
 * Draws 32-bit pictures on a device context and makes icons of them. Both ways describe the pixels
 * to GDI with the same top-down header, so rows are used in the order the picture keeps them.
 */
#include "app/win32/gdi_picture.h"

#include <cstdint>
#include <vector>

namespace brisquel::win32 {

namespace {

BITMAPINFO topDownInfo(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height makes the rows run from the top down, as platform::Bitmap keeps them.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

}  // namespace

void paintPicture(HDC dc, int x, int y, const platform::Bitmap& picture, int sourceTop) {
    if (picture.isNull() || sourceTop >= picture.height()) return;
    // The header covers just the rows left, and the pixel pointer starts at `sourceTop`: with 300
    // rows and a `sourceTop` of 100, GDI sees a picture 200 rows high.
    const int rows = picture.height() - sourceTop;
    const BITMAPINFO info = topDownInfo(picture.width(), rows);
    SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(picture.width()), static_cast<DWORD>(rows), 0, 0,
                      0, static_cast<UINT>(rows), picture.row(sourceTop), &info, DIB_RGB_COLORS);
}

HICON makeIcon(const platform::Bitmap& picture) {
    if (picture.isNull()) return nullptr;
    const int width = picture.width();
    const int height = picture.height();
    // Colours with an alpha channel: white is the transparent background.
    BITMAPINFO info = topDownInfo(width, height);
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    // GDI owns the memory behind `bits`; it goes when the bitmap is deleted.
    HBITMAP colour = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (colour == nullptr || bits == nullptr) return nullptr;
    auto* target = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* source = picture.row(y);
        for (int x = 0; x < width; ++x) {
            // The source's top byte is dropped: 0xFFFFFF becomes 0, wholly transparent, and
            // 0x102030 becomes 0xFF102030, opaque.
            const std::uint32_t pixel = source[x] & 0xFFFFFFu;
            target[y * width + x] = pixel == 0xFFFFFFu ? 0u : (0xFF000000u | pixel);
        }
    }
    // The mask is all zero: the alpha channel decides what shows.
    const std::vector<std::uint8_t> maskBits(static_cast<std::size_t>((width + 15) / 16 * 2) *
                                             static_cast<std::size_t>(height));
    // CreateBitmap wants rows padded to 16 bits: a width of 17 takes (17 + 15) / 16 * 2 = 4 bytes.
    HBITMAP mask = CreateBitmap(width, height, 1, 1, maskBits.data());
    ICONINFO iconInfo{};
    iconInfo.fIcon = TRUE;
    iconInfo.hbmColor = colour;
    iconInfo.hbmMask = mask;
    HICON icon = CreateIconIndirect(&iconInfo);
    // The icon has its own copies of both bitmaps, so they are deleted whether or not it was made.
    DeleteObject(colour);
    DeleteObject(mask);
    return icon;
}

}  // namespace brisquel::win32
