#include <QMenu>
#include <QSystemTrayIcon>

#include "app/base_template_dlg.h"
#include "app/play_state.h"
#include "app/support/support_library.h"
#include "platform/context.h"
#include "settings/settings.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/program_options.h"
#include "ui/links/link_opener.h"
#include "ui/links/site_addresses.h"

namespace brisquel {

void CBaseTemplateDlg::OnShowHint() {
    if (!m_gameScreen.isReady() || m_play.flags.autoPlayRunning || !m_bStepReady) return;
    const std::string status = m_gameScreen.readScreenStatus();
    m_display.SetStatus(status);
    UpdateStats(status);
    const std::vector<int> codes = m_engine.decideActions(status);
    if (m_engine.thinking())
        arm(IDT_HINT_WAIT, 20);
    else
        m_display.SetHint(codes);
}

void CBaseTemplateDlg::OnPlayHint() {
    if (!m_gameScreen.isReady() || m_play.flags.autoPlayRunning || !m_bStepReady) return;
    m_play.playHintTick = platform::currentClock().tickCount();
    m_play.flags.playHintMode = true;
    ToggleAutoPlay();
}

void CBaseTemplateDlg::OnCollapse() {
    m_nCollapseOffset = kCollapseOffset;
    const int shift = m_bExpanded ? -kCollapseOffset : kCollapseOffset;
    for (CBitmapBtn* button : {&m_btnAutoPlay, &m_btnShowHint, &m_btnPlayHint, &m_btnCollapse})
        button->move(button->pos() + QPoint(0, shift));
    setFixedSize(width(), height() + shift);
    if (m_bExpanded) {
        m_display.hide();
        m_btnShowHint.setEnabled(false);
        m_btnCollapse.setText(QStringLiteral("Expand"));
        m_bExpanded = false;
    } else {
        m_display.show();
        m_btnShowHint.setEnabled(!m_play.flags.autoPlayRunning);
        m_btnCollapse.setText(QStringLiteral("Collapse"));
        m_bExpanded = true;
    }
    ShowExpandState(m_bExpanded);
    update();
}

void CBaseTemplateDlg::OnOptions() {
    CProgramOptions options(this);
    if (options.exec() != QDialog::Accepted) return;
    LoadSettings();
    m_engine.setPlayFromMemory(settings.SmartPlay);
    m_engine.requestRethink();
    applyTopmost();
}

void CBaseTemplateDlg::OnRestore() {
    showNormal();
    removeTrayIcon();
}

void CBaseTemplateDlg::OnTrayDoubleClick() {
    OnRestore();
    activateWindow();
    raise();
}

void CBaseTemplateDlg::OnTrayContextMenu(QPoint cursor) {
    activateWindow();
    // The menu opens above and to the left of the pointer, its corner at the pointer.
    const QSize size = m_trayMenu->sizeHint();
    m_trayMenu->popup(cursor - QPoint(size.width(), size.height()));
}

void CBaseTemplateDlg::OnAbout() {
    CAboutDlg about(this);
    about.exec();
}

void CBaseTemplateDlg::OnPogo() {
    openLink(gamePage());
}

void CBaseTemplateDlg::OnBugReport() {
    std::string title;
    if (const auto info = platform::currentDesktop().windowInfo(m_gameScreen.gameWindow))
        title = info->title;
    BugReport("hlpmenu", m_gameScreen.gameWindow, title, slotText(0).toStdString(), this);
}

}  // namespace brisquel
