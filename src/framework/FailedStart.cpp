/*
 * Turns a window into a disabled one with an error banner. It disables what exists at the time of
 * the call, so run it after the actions and tool bars are created.
 */
#include "FailedStart.h"

#include <QAction>
#include <QLabel>
#include <QToolBar>

void showFailedStart(CVrkCliMod* window, const QString& source, const QString& error)
{
    window->LogFile(LogLevelError, source, error);
    for (QAction* action : window->findChildren<QAction*>())
        action->setEnabled(false);
    for (QToolBar* toolBar : window->findChildren<QToolBar*>())
        toolBar->setEnabled(false);
    if (window->centralWidget())
        window->centralWidget()->setEnabled(false);

    auto* banner = new QLabel(QObject::tr("Не удалось загрузить данные. %1").arg(error));
    banner->setObjectName("failedStart");
    // Keeps markup characters in the error from being read as rich text.
    banner->setTextFormat(Qt::PlainText);
    banner->setWordWrap(true);
    banner->setStyleSheet("background: #fdecea; color: #8a1c14; padding: 8px;");
    window->setMenuWidget(banner);
}
