#include "QueryDialect.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace {

const Table* tableNamed(const QVector<Table>& tables, const QString& name)
{
    for (const Table& table : tables) {
        if (QString::fromUtf8(table.name).compare(name, Qt::CaseInsensitive) == 0)
            return &table;
    }
    return nullptr;
}

bool isKeyword(const QString& word)
{
    const QByteArray bytes = word.toUtf8();
    return sqlite3_keyword_check(bytes.constData(), bytes.size()) != 0;
}

} // namespace

QString toSqlite(const QString& sql, const QVector<Table>& tables)
{
    // A literal, a name with its qualifiers (the last qualifier and the name are captured), or any other character.
    // A name may stand in brackets or in double quotes.
    static const QRegularExpression token(
        R"('(?:[^']|'')*'|(?:(?:[\["]?\w+[\]"]?\.)*[\["]?(\w+)[\]"]?\.)?[\["]?(\w+)[\]"]?|\S)");
    QVector<QRegularExpressionMatch> tokens;
    for (auto matches = token.globalMatch(sql); matches.hasNext();)
        tokens.append(matches.next());

    // The tables named in the query, by their names and by their aliases.
    QHash<QString, const Table*> named;
    for (int i = 0; i < tokens.size(); ++i) {
        const QString schema = tokens[i].captured(1); // the one schema, if it is named
        const Table* table = schema.isEmpty() || schema.compare("main", Qt::CaseInsensitive) == 0
                                 ? tableNamed(tables, tokens[i].captured(2))
                                 : nullptr;
        if (!table)
            continue;
        named.insert(tokens[i].captured(2).toLower(), table);
        int alias = i + 1;
        if (alias < tokens.size() && tokens[alias].captured().compare("AS", Qt::CaseInsensitive) == 0)
            ++alias;
        if (alias < tokens.size() && !tokens[alias].captured(2).isEmpty() && tokens[alias].captured(1).isEmpty() &&
            !isKeyword(tokens[alias].captured(2)))
            named.insert(tokens[alias].captured(2).toLower(), table);
    }
    // A column is a text when every named table that it may belong to holds it as one.
    const auto isTextColumn = [&](const QString& qualifier, const QString& name) {
        bool found = false;
        for (auto table = named.cbegin(); table != named.cend(); ++table) {
            if (!qualifier.isEmpty() && table.key() != qualifier.toLower())
                continue;
            for (const Column& column : (*table)->columns) {
                if (QString::fromUtf8(column.name).compare(name, Qt::CaseInsensitive) != 0)
                    continue;
                if (column.type != MDR_TEXT)
                    return false;
                found = true;
            }
        }
        return found;
    };
    const auto isText = [&](int i) {
        const QRegularExpressionMatch& operand = tokens[i];
        if (operand.captured().startsWith('\''))
            return true;
        return !operand.captured(2).isEmpty() && isTextColumn(operand.captured(1), operand.captured(2));
    };

    QString result = sql;
    for (int i = tokens.size() - 2; i > 0; --i) {
        if (tokens[i].captured() == "+" && isText(i - 1) && isText(i + 1))
            result.replace(tokens[i].capturedStart(), 1, "||");
    }
    return result;
}
