#pragma once

#include "CPopMessageBox.h"
#include "CVrkCliAbo.h"
#include "CVrkCliApp.h"

#include <QMainWindow>

/// The level that LogFile takes for failures.
constexpr int LogLevelError = 5;

/// Base of every module window. The host drives it through the virtual operations; see ModuleRunner for their order.
class CVrkCliMod : public QMainWindow
{
    Q_OBJECT

public:
    explicit CVrkCliMod(CVrkCliApp* app);

    virtual void LogFile(int level, const QString& source, const QString& text);
    /// False does not close the window.
    virtual bool ModuleStart() { return true; }
    virtual void ModuleStop() {}
    /// Notifications are waiting.
    virtual void MessageOn() { MessageGet(); }
    virtual bool MessageData(MDXCliParam*) { return true; }
    virtual void SetError(const QString& text) { LogFile(LogLevelError, m_moduleName, text); }
    virtual bool SetParamMod(QString) { return false; }
    virtual QString GetParamMod() { return {}; }
    virtual bool SetParamCommand(QString) { return false; }
    virtual bool SetParamProfile(QString) { return false; }
    virtual QString GetParamProfile() { return {}; }
    virtual bool SetParamState(QString) { return false; }
    virtual QString GetParamState() { return {}; }
    virtual void ParentResizeOn() {}
    virtual QStringList GetAlarmsList() { return {}; }
    virtual void AppIdleEvent() {}
    virtual void ModSesReconnect() {}
    virtual void ModDataEditPost() {}
    virtual void ModDataEditCancel() {}

    /// Whether closing would drop an edit: by default, what SetIsEdit last said.
    virtual bool hasUnsavedEdits() const { return m_isEdit; }

    void SetModTitle(const QString& title, const QString& subtitle);
    QString modTitle() const;
    void SetIsEdit(bool unsaved);
    bool isEdit() const { return m_isEdit; }
    /// The state text that the host kept from the last run.
    QString StateWinLoad() const;
    /// Passes every waiting notification to MessageData.
    void MessageGet();
    void setModuleStyle();
    static QPixmap icon(const QString& fileName);

    CVrkCliApp* app() const { return m_app; }
    CVrkCliAbo* subscriber() { return &m_subscriber; }
    CVrkCliSes* session() { return m_subscriber.session(); }
    QString moduleName() const { return m_moduleName; }
    void setModuleName(const QString& name) { m_moduleName = name; }

    /// The window's one pop-up box, made on first use.
    CPopMessageBox* PopMessageBoxCreate();
    /// Shows a message in that box and returns at once.
    void popUp(const QString& title, const QString& text, TMessageBoxIcon icon, TMessageBoxType type,
               const char* slot = SLOT(slot_popMessageBoxClicked(QAbstractButton*)));

public slots:
    virtual void slot_modNotify() {}
    virtual void slot_toolFinished() {}
    virtual void slot_popMessageBoxClicked(QAbstractButton*) {}
    virtual void slot_endRestructure() {}

signals:
    /// The title or the edit flag changed.
    void captionChanged();

protected:
    /// Asks before unsaved edits are dropped.
    void closeEvent(QCloseEvent* event) override;

    QString m_title;
    QString m_subtitle;

private:
    CVrkCliApp* m_app;
    CVrkCliAbo m_subscriber;
    QString m_moduleName;
    CPopMessageBox* m_popMessageBox = nullptr;
    bool m_isEdit = false;
};

/// The type of a plug-in's entry point, "CppCliModule".
using ModuleFactory = CVrkCliMod* (*)(CVrkCliApp* app, const char* name);
