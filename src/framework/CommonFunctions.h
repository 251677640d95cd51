#pragma once

// Conversions between record values and Qt values, and small text helpers.

#include "RecordFields.h"

#include <QTextCodec>

/// Windows-1251, the encoding of server texts.
extern QTextCodec* const loc_codec;

/// Invalid for a null and for a byte string.
QVariant MDRVar2QVar(const MDRVar& value);
/// The text that a cell shows; empty for a null and for a byte string.
QString MDRVar2QVar_S(const MDRVar& value);
/// A value that does not convert gives 0. For a text or byte string, `out` points into `buffer`.
void QVar2MDRVarWOchar(const QVariant& value, MDRFldType type, std::string& buffer, MDRVar& out);
bool IsTypeSimChar(MDRFldType type);
/// Decodes a text that is compiled into the library.
QString GetRusQStr(const char* text);

/// A name that shows as nothing: empty, or spaces only. A window refuses to store such a name; any other name is
/// stored as typed, spaces and all.
bool isBlankName(const QString& name);

/// The value of one item of a text such as "SingularCaption=Зона;exclude=1"; empty when there is none.
QString parseParams(QString params, QString name);
/// The surname with initials, as in "Петров И.С."; empty without a surname.
QString getWorkerShortCaption(const MDRData* record, const CMDArray* table);
/// The same caption put together from the stored Windows-1251 bytes of the three names.
std::string workerShortCaption(std::string_view lastName, std::string_view firstName, std::string_view patronymic);
