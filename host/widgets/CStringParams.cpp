/*
 * Keeps keys and values in two parallel lists and converts them to and from one text, with the
 * values percent-encoded.
 */
#include "CStringParams.h"

#include <QUrl>

void CStringParams::setValue(const QString& key, const QString& value)
{
    if (const int place = m_keys.indexOf(key); place >= 0) {
        m_values[place] = value;
    } else {
        m_keys.append(key);
        m_values.append(value);
    }
}

QString CStringParams::getParams(char separator) const
{
    QStringList items;
    // The separator is encoded within a value, so that setParams does not split there: with '&',
    // "a&b" becomes "a%26b".
    for (int i = 0; i < m_keys.size(); ++i)
        items.append(m_keys[i] + '=' + QUrl::toPercentEncoding(m_values[i], "+/=", QByteArray(1, separator)));
    return items.join(separator);
}

void CStringParams::setParams(const QString& text, char separator)
{
    *this = {};
    for (const QString& item : text.split(separator)) {
        // Only the first '=' divides an item: "a=b=c" gives the key "a" and the value "b=c".
        if (const int sign = item.indexOf('='); sign > 0)
            setValue(item.left(sign), QUrl::fromPercentEncoding(item.mid(sign + 1).toUtf8()));
    }
}
