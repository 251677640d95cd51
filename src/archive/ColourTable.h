#pragma once

// A display colour is stored as one integer: red in bits 0-7, green in bits 8-15, blue in bits 16-23.

#include "RecordFields.h"

#include <QColor>
#include <QPixmap>

#include <array>

constexpr int colourInteger(int red, int green, int blue)
{
    return red | green << 8 | blue << 16;
}

struct NamedColour
{
    const char* nameRu;
    int locInt;
};

inline constexpr std::array<NamedColour, 17> m_RGBA{{
    {"Черный", colourInteger(0, 0, 0)},
    {"Серый", colourInteger(128, 128, 128)},
    {"Серебристый", colourInteger(192, 192, 192)},
    {"Белый", colourInteger(255, 255, 255)},
    {"Фуксия", colourInteger(255, 0, 255)},
    {"Фиолетовый", colourInteger(128, 0, 128)},
    {"Красный", colourInteger(255, 0, 0)},
    {"Бордовый", colourInteger(128, 0, 0)},
    {"Желтый", colourInteger(255, 255, 0)},
    {"Оливковый", colourInteger(128, 128, 0)},
    {"Лайм", colourInteger(0, 255, 0)},
    {"Зеленый", colourInteger(0, 128, 0)},
    {"Аква", colourInteger(0, 255, 255)},
    {"Бирюзовый", colourInteger(0, 128, 128)},
    {"Синий", colourInteger(0, 0, 255)},
    {"Темносиний", colourInteger(0, 0, 128)},
    {"Дополнительно...", colourInteger(255, 255, 255)},
}};
/// The last row is no colour of its own: it opens the colour dialog.
constexpr int colourDialogRow = m_RGBA.size() - 1;

/// The colour's row in m_RGBA, or -1.
int FindByLocIntRGB(int colour);

/// As in "Красный(255)"; without a name, "(255)".
QString colourText(int colour, const char* name = "");
/// With the name that m_RGBA has for the colour, if any.
QString namedColourText(int colour);
/// What stands between the brackets of such a text; the whole text when it has none.
QString colourNumberIn(const QString& text);

QPixmap colourSwatch(int colour, QSize size = {32, 16});

// A record without a colour is shown without one, so that it is not taken for black.
/// Its colour as text, with the name when `named`; invalid when it has none.
QVariant colourCell(const MDRData* record, bool named);
/// Its colour's swatch; invalid when it has none.
QVariant swatchCell(const MDRData* record);
