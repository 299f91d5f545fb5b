#pragma once

#include <QDialog>
#include <QImage>
#include <QString>
#include <array>
#include <memory>

#include "platform/geometry.h"
#include "ui/bitmap_btn.h"

class QFont;

namespace brisquel {

// The base of the main window: one skin picture fills the whole client area, five short texts
// are drawn over it in black, and the four push buttons are picture buttons. The text slots
// follow the window's size; while the window is collapsed the skin shows from row
// collapseOffset_, so the buttons and the footer stay in view.
class CSkinDialog : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kSlotCount = 5;

    explicit CSkinDialog(int skinId, QWidget* parent = nullptr);
    ~CSkinDialog() override;

    // Marks the window expanded, reads the client rectangle and gives the buttons their faces.
    // The main window's own initialisation calls it first.
    virtual bool onInitDialog();

    // Stores the text of a slot (0 to 4) and, with redraw, repaints that slot; false and no
    // change for any other slot.
    bool setSlotText(unsigned slot, const char* text, bool redraw);
    // Stop faces and the hint buttons disabled while auto-play runs; Autoplay faces, Play Hint
    // enabled and Show Hint enabled only in the expanded window otherwise.
    virtual void showAutoPlayState(bool running);
    // Collapse faces when expanded, Expand faces when collapsed.
    virtual void showExpandState(bool expanded);

    // Slot rectangles in client coordinates, right and bottom one past the last pixel; all
    // zero until the first resize.
    const std::array<platform::Rect, kSlotCount>& slotRects() const { return textRect_; }
    const QString& slotText(unsigned slot) const { return slotTexts_.at(slot); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    CBitmapBtn btnAutoPlay_;
    CBitmapBtn btnPlayHint_;
    CBitmapBtn btnShowHint_;
    CBitmapBtn btnCollapse_;
    std::unique_ptr<QFont> textFont_;
    std::array<QString, kSlotCount> slotTexts_;
    std::array<platform::Rect, kSlotCount> textRect_{};
    QImage bmpSkin_;
    QRect clientRect_;
    bool expanded_ = false;
    int collapseOffset_ = 0;
};

}  // namespace brisquel
