#pragma once

#include <QWidget>

#include "control/hint_panel.h"

namespace brisquel {

// The framed panel at the top of the main window: paints the picture the assistant's panel
// composes, at the widget's size.
class HintDisplay : public QWidget {
    Q_OBJECT

  public:
    explicit HintDisplay(HintPanel& panel, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    HintPanel& panel_;
};

}  // namespace brisquel
