#pragma once

#include <QDialog>
#include <QImage>
#include <QString>
#include <array>
#include <memory>

#include "control/window_layout.h"
#include "platform/geometry.h"
#include "ui/bitmap_btn.h"

class QFont;

namespace brisquel {

// The base of the main window: one skin picture fills the whole client area, five short texts
// are drawn over it in black, and the four push buttons are picture buttons. The text slots
// follow the window's size; while the window is collapsed the skin shows from the collapse
// offset on, so the buttons and the footer stay in view.
class CSkinDialog : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kSlotCount = kTextSlotCount;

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
    // Collapses the window to its buttons and footer, or expands it again: the buttons move by
    // the collapse offset, the window's height follows, and the Collapse button changes its
    // faces and text.
    void setExpanded(bool expanded);
    bool isExpanded() const { return expanded_; }

    // Slot rectangles in client coordinates, right and bottom one past the last pixel; all
    // zero until the first resize.
    const std::array<platform::Rect, kSlotCount>& slotRects() const { return textRect_; }
    const QString& slotText(unsigned slot) const { return slotTexts_.at(slot); }

    CBitmapBtn& autoPlayButton() { return btnAutoPlay_; }
    CBitmapBtn& showHintButton() { return btnShowHint_; }
    CBitmapBtn& playHintButton() { return btnPlayHint_; }
    CBitmapBtn& collapseButton() { return btnCollapse_; }
    const CBitmapBtn& autoPlayButton() const { return btnAutoPlay_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Paints the skin from the collapse offset on (collapsed) or whole, moving nothing.
    void setSkinCollapsed(bool collapsed);

  private:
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

// Gives a picture button the four faces of `faces`.
void setFaces(CBitmapBtn& button, const layout::ButtonFaces& faces);

}  // namespace brisquel
