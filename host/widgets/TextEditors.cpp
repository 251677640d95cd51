#include "TextEditors.h"

#include <QLineEdit>

#include <limits>

namespace {

constexpr int qtDefaultLimit = 32767;

void lift(QLineEdit* line)
{
    if (line->maxLength() == qtDefaultLimit)
        line->setMaxLength(std::numeric_limits<int>::max());
}

} // namespace

void allowAnyLength(QWidget* editor)
{
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        lift(line);
    for (QLineEdit* line : editor->findChildren<QLineEdit*>())
        lift(line);
}
