#pragma once

// Qt's line edits keep at most 32,767 characters and quietly cut a longer text that they are given. A stored text may
// be longer, and an editor must give it back whole.

class QWidget;

/// Lifts that limit from the editor, if it is a line edit, and from the line edits within it, such as an editable
/// combo box's. A limit that was set on purpose stays.
void allowAnyLength(QWidget* editor);
