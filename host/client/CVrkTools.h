#pragma once

// Server tools: each is set up, performed once, and then asked for its result.

#include "CLiteModel.h"
#include "Protocol.h"

#include <QObject>

class CVrkCliMod;

class CVrkToolObject : public QObject
{
public:
    enum State : int { Ready = 0, Done = 2, Failed = 3 };

    /// Returns when the server has answered; true when the state is Done.
    bool Perform(bool inBackground);
    State state() const { return m_state; }
    QString errorText() const { return m_errorText; }

protected:
    /// The tool has no Qt parent; `request` is also its object name.
    CVrkToolObject(CVrkCliMod* module, const char* request);

    virtual TableQuery query() const = 0;

    std::unique_ptr<CLiteModel> m_result;

private:
    CVrkCliMod* m_module;
    const char* m_request;
    State m_state = Ready;
    QString m_errorText;
};

/// Loads several tables, and "Fields" with them, in one request.
class CToolLiteModel : public CVrkToolObject
{
public:
    explicit CToolLiteModel(CVrkCliMod* module) : CVrkToolObject(module, "LiteModel") {}

    /// Null unless the state is Done.
    CLiteModel* model() const { return m_result.get(); }
    std::unique_ptr<CLiteModel> takeModel() { return std::move(m_result); }

    QStringList tables;
    RequestKeys keys; // empty: all records

private:
    TableQuery query() const override { return {tables, {}, keys.packed()}; }
};

/// Base of the tools that load records of one table.
class CToolOneTable : public CVrkToolObject
{
public:
    /// Null unless the state is Done.
    CMDArray* result() const;
    /// Moves the result into `target`; false, leaving it alone, when there is none.
    bool takeResult(CMDArray& target);

    QString table;
    QStringList keys; // empty: all records

protected:
    using CVrkToolObject::CVrkToolObject;

private:
    TableQuery query() const override { return {{table}, keys}; }
};

/// Loads a table with its computed fields.
class CVrkToolGetTableView : public CToolOneTable
{
public:
    explicit CVrkToolGetTableView(CVrkCliMod* module) : CToolOneTable(module, "GetTableView") {}
};

/// Loads the records of a table that have the given keys.
class CToolRecByKey : public CToolOneTable
{
public:
    explicit CToolRecByKey(CVrkCliMod* module) : CToolOneTable(module, "RecByKey") {}
};
