#include "QueryDialect.h"

#include <QRegularExpression>

QString toSqlite(const QString& sql, const QSet<QString>& textColumns)
{
    // A literal, a name with its qualifiers (the last part is captured), or any other single character.
    static const QRegularExpression token(R"('(?:[^']|'')*'|(?:\[?\w+\]?\.)*\[?(\w+)\]?|\S)");
    QVector<QRegularExpressionMatch> tokens;
    for (auto matches = token.globalMatch(sql); matches.hasNext();)
        tokens.append(matches.next());

    const auto isText = [&](int i) {
        return tokens[i].captured().startsWith('\'') || textColumns.contains(tokens[i].captured(1).toLower());
    };
    QString result = sql;
    for (int i = tokens.size() - 2; i > 0; --i) {
        if (tokens[i].captured() == "+" && isText(i - 1) && isText(i + 1))
            result.replace(tokens[i].capturedStart(), 1, "||");
    }
    return result;
}
