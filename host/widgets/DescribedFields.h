#pragma once

#include "CLiteModel.h"
#include "FieldDelegate.h"

/// One row of a passport's properties.
struct DescribedField
{
    QByteArray name;
    QString caption;
    QString hint;
    FieldChoices choices;
    bool isTime = false;
    bool editable = false;

    QString text(const QVariant& value) const;
};

/// What a window wants done with the fields of a table, beyond their descriptions.
struct PassportRules
{
    QByteArrayList hidden;
    QByteArrayList readOnly;
    QHash<QByteArray, QString> captions;
};

/// The descriptions in "Fields", and the menus that an account may be given.
class DescribedFields
{
public:
    void setDescriptions(const CMDArray* fields) { m_descriptions = fields; }
    void setMenus(const CMDArray& menuFolder);

    /// The table's described fields, in its own order.
    QVector<DescribedField> of(const CModelTable& table, const PassportRules& rules) const;
    FieldChoices choices(const std::string& table, const QByteArray& field) const;

private:
    const MDRData* description(const std::string& table, const QByteArray& field) const;
    DescribedField describe(const std::string& table, const MDRField& field, const PassportRules& rules) const;

    const CMDArray* m_descriptions = nullptr;
    FieldChoices m_menus;
};
