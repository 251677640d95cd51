/*
 * Gives module windows their shared behaviour: caption, edit flag, delivery of notifications, a
 * pop-up box and the question on closing. Title and edit flag are stored before captionChanged is
 * emitted, so its slots read the new values. Saved state is looked up by module name, so
 * setModuleName must come before StateWinLoad.
 */
#include "CVrkCliMod.h"

#include <QCloseEvent>
#include <QLoggingCategory>
#include <QMessageBox>

namespace {
Q_LOGGING_CATEGORY(moduleLog, "vrk.module")
}

CVrkCliMod::CVrkCliMod(CVrkCliApp* app) : m_app(app), m_subscriber(app ? app->connectToServer() : nullptr) {}

void CVrkCliMod::LogFile(int level, const QString& source, const QString& text)
{
    if (level >= LogLevelError)
        qCWarning(moduleLog).noquote() << source + ':' << text;
    else
        qCInfo(moduleLog).noquote() << source + ':' << text;
}

void CVrkCliMod::SetModTitle(const QString& title, const QString& subtitle)
{
    m_title = title;
    m_subtitle = subtitle;
    setWindowTitle(modTitle());
    emit captionChanged();
}

QString CVrkCliMod::modTitle() const
{
    // Title A with subtitle B gives "A - B"; an empty subtitle, or one equal to the title, gives A
    // alone.
    return m_subtitle.isEmpty() || m_subtitle == m_title ? m_title : m_title + " - " + m_subtitle;
}

void CVrkCliMod::SetIsEdit(bool unsaved)
{
    if (std::exchange(m_isEdit, unsaved) != unsaved)
        emit captionChanged();
}

QString CVrkCliMod::StateWinLoad() const
{
    return m_app ? m_app->windowStates.value(m_moduleName) : QString();
}

void CVrkCliMod::MessageGet()
{
    // Each message is freed after its MessageData call, so an override must not keep the pointer;
    // notifications queued during a call are delivered by this same loop.
    while (const auto message = m_subscriber.takeMessage())
        MessageData(message.get());
}

void CVrkCliMod::setModuleStyle()
{
    setStyleSheet("QToolBar { spacing: 2px; } QSplitter::handle { background: palette(window); }");
}

QPixmap CVrkCliMod::icon(const QString& fileName)
{
    return QPixmap(":/host/icons/" + fileName);
}

CPopMessageBox* CVrkCliMod::PopMessageBoxCreate()
{
    if (!m_popMessageBox)
        m_popMessageBox = new CPopMessageBox(this);
    return m_popMessageBox;
}

void CVrkCliMod::popUp(const QString& title, const QString& text, TMessageBoxIcon icon, TMessageBoxType type,
                       const char* slot)
{
    CPopMessageBox* box = PopMessageBoxCreate();
    box->setMessage(title, text, icon, type, slot);
    box->show();
    // The box may still be open with an unanswered message, and show alone would not bring it to
    // the front.
    box->raise();
    box->activateWindow();
}

void CVrkCliMod::closeEvent(QCloseEvent* event)
{
    const QString question = tr("В окне \"%1\" есть несохраненные изменения. Закрыть его без сохранения?");
    // The question is skipped when there is nothing to lose; Escape counts as No, which refuses
    // the event and keeps the window open.
    event->setAccepted(!hasUnsavedEdits() ||
                       QMessageBox::question(this, tr("Предупреждение"), question.arg(modTitle()),
                                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes);
}
