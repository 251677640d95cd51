#pragma once

// Texts in server records are Windows-1251. These convert through tables taken once from Qt's codec,
// which is too slow to be called for every field of a large table.

#include <QByteArray>
#include <QString>

#include <string_view>

class QTextCodec;

QTextCodec* serverCodec();

/// A view without data gives a null text.
QString fromServerText(std::string_view bytes);
inline QString fromServerText(const char* bytes)
{
    return bytes ? fromServerText(std::string_view(bytes)) : QString();
}

/// A character that the encoding lacks becomes "?": ask isServerText before storing what a user typed.
QByteArray toServerText(const QString& text);

/// Whether a record can hold the text without loss.
bool isServerText(const QString& text);
/// Whether the bytes of a record's text are each a character of the encoding, and none of them a zero: what another
/// client sends has to be checked before it is stored as a text.
bool isWholeServerText(std::string_view bytes);

/// What to tell the user whose text isServerText refused.
QString unstorableTextMessage();

inline std::string_view viewOf(const QByteArray& bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}
