#pragma once

#include "ui_ErrOnDel.h"

/// Says that groups with measurements cannot be deleted, and on request lists them.
class ErrOnDel : public QDialog, private Ui_ErrOnDel
{
    Q_OBJECT

public:
    explicit ErrOnDel(QWidget* parent);

    void SetInfo(const QStringList& lines);
    /// However it is closed, the dialog next opens without the details.
    void done(int result) override;

private:
    void HideExp(bool show);
};
