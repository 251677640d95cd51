#pragma once

#include <QLineEdit>

/// A field for an IPv4 address, in which the arrow keys move from octet to octet.
class IPLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit IPLineEdit(QWidget* parent);

    bool isUntouched() const { return text() == "..."; }
    bool hasAllOctets() const { return !text().split('.').contains(QString()); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
