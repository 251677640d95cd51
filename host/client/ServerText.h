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

/// What to tell the user whose text isServerText refused.
QString unstorableTextMessage();

inline std::string_view viewOf(const QByteArray& bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}
