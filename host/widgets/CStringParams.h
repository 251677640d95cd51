#pragma once

#include <QStringList>

/// An ordered list of key=value items, and its form as one text. A value may hold any character.
class CStringParams
{
public:
    void setValue(const QString& key, const QString& value);
    /// Empty when there is no such key.
    QString getValue(const QString& key) const { return m_values.value(m_keys.indexOf(key)); }
    QStringList getKeys() const { return m_keys; }

    QString getParams(char separator) const;
    /// Replaces the items; one without a key is skipped.
    void setParams(const QString& text, char separator);

private:
    QStringList m_keys;
    QStringList m_values;
};
