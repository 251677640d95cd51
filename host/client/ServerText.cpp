#include "ServerText.h"

#include <QObject>
#include <QTextCodec>

#include <algorithm>
#include <array>

namespace {

struct Tables
{
    std::array<QChar, 256> characters{};
    std::array<char, 0x10000> bytes{};   // 0: the encoding lacks the character, or it would end the text
    std::array<bool, 256> isCharacter{}; // the byte stands for a character that converts back to it

    Tables()
    {
        for (int code = 1; code < 256; ++code) {
            const char byte = static_cast<char>(code);
            characters[code] = serverCodec()->toUnicode(&byte, 1).at(0);
            isCharacter[code] = characters[code] != QChar::ReplacementCharacter;
            if (isCharacter[code])
                bytes[characters[code].unicode()] = byte;
        }
    }
};

const Tables& tables()
{
    static const Tables instance;
    return instance;
}

} // namespace

QTextCodec* serverCodec()
{
    static QTextCodec* const codec = QTextCodec::codecForName("Windows-1251");
    return codec;
}

QString fromServerText(std::string_view bytes)
{
    if (!bytes.data())
        return {};
    const auto& characters = tables().characters;
    QString text(static_cast<int>(bytes.size()), Qt::Uninitialized);
    std::transform(bytes.begin(), bytes.end(), text.begin(), [&](char byte) { return characters[uchar(byte)]; });
    return text;
}

QByteArray toServerText(const QString& text)
{
    const auto& known = tables().bytes;
    QByteArray bytes(text.size(), Qt::Uninitialized);
    std::transform(text.begin(), text.end(), bytes.begin(), [&](QChar character) {
        const char byte = known[character.unicode()];
        return byte ? byte : '?';
    });
    return bytes;
}

bool isServerText(const QString& text)
{
    const auto& known = tables().bytes;
    return std::all_of(text.begin(), text.end(), [&](QChar character) { return known[character.unicode()] != 0; });
}

bool isWholeServerText(std::string_view bytes)
{
    const auto& isCharacter = tables().isCharacter;
    return std::all_of(bytes.begin(), bytes.end(), [&](char byte) { return isCharacter[uchar(byte)]; });
}

QString unstorableTextMessage()
{
    return QObject::tr("Текст содержит символы, которых нет в кодировке Windows-1251, и не может быть сохранен.");
}
