#pragma once

#include <QKeyEvent>
#include <QObject>

/// Reports Ctrl+S in the widgets that it is installed on, and in their editors. It lets every event through.
class MyFilter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool eventFilter(QObject*, QEvent* event) override
    {
        const auto* press = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
        if (press && press->key() == Qt::Key_S && press->modifiers() == Qt::ControlModifier)
            emit KeyS();
        return false;
    }

signals:
    void KeyS();
};
