/*
 * Turns stored colour integers into text and swatches for cells, and such text back into its
 * number. The cell functions return an invalid value for a record without a colour.
 */
#include "ColourTable.h"

int FindByLocIntRGB(int colour)
{
    // Stops before the last row, whose white only stands for the dialog entry.
    for (int row = 0; row < colourDialogRow; ++row) {
        if (m_RGBA[row].locInt == colour)
            return row;
    }
    return -1;
}

QString colourText(int colour, const char* name)
{
    return QString("%1(%2)").arg(name).arg(colour);
}

QString namedColourText(int colour)
{
    const int row = FindByLocIntRGB(colour);
    return colourText(colour, row < 0 ? "" : m_RGBA[row].nameRu);
}

QString colourNumberIn(const QString& text)
{
    // "Красный(255)" gives "255)" after the first cut and "255" after the second.
    return text.contains('(') ? text.section('(', 1).section(')', 0, 0) : text;
}

QPixmap colourSwatch(int colour, QSize size)
{
    QPixmap swatch(size);
    // Lowest byte first: 16711680 gives red 0, green 0, blue 255.
    swatch.fill(QColor(colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF));
    return swatch;
}

QVariant colourCell(const MDRData* record, bool named)
{
    if (isNull(record, "color"))
        return {};
    const int colour = intOf(record, "color");
    return named ? namedColourText(colour) : colourText(colour);
}

QVariant swatchCell(const MDRData* record)
{
    return isNull(record, "color") ? QVariant() : colourSwatch(intOf(record, "color"));
}
