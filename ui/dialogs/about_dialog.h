#pragma once

#include <QDialog>

#include "ui/links/link_opener.h"

class QLabel;

namespace brisquel {

// The About box: the program's name and version, two notices, and two links drawn in blue over
// hidden hot areas: the maker's web site (1062) and its support contact page (1063). The hand
// pointer shows over the hot areas only. The links open through `links`, which outlives the
// dialog.
class CAboutDlg : public QDialog {
  public:
    explicit CAboutDlg(LinkOpener& links, QWidget* parent = nullptr);

    // The hot areas in the dialog's coordinates.
    QRect websiteArea() const;
    QRect contactArea() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QWidget* hotWebsite_ = nullptr;
    QWidget* hotContact_ = nullptr;
    LinkOpener& links_;
};

}  // namespace brisquel
