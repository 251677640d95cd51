#pragma once

#include <QLineEdit>
#include <QPersistentModelIndex>

class QToolButton;

/// The editor of a reference row: a text that cannot be typed, and a "..." button, which Space presses too.
class MyButtonEdit : public QLineEdit
{
    Q_OBJECT

public:
    MyButtonEdit(const QModelIndex& index, QWidget* parent);

signals:
    void signPressButton(const QModelIndex& index);
    /// Return was pressed on a text that is not empty.
    void signClearText(const QModelIndex& index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void pressButton() { emit signPressButton(m_index); }
    void OnReturnPressed();

    QToolButton* m_button;
    QPersistentModelIndex m_index;
};
