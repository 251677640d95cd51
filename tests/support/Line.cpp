/*
 * Puts a layer between a workstation and its real connection that records requests and makes
 * chosen ones fail. A request passes the beforeRequest hook, is noted and checked by fails(), then
 * goes to the real connection unless it is to fail, and its reply may be altered on the way back.
 * Connections share the counters, hooks and last refusal of their Line, which must outlive them.
 */
#include "Line.h"

namespace {

// Gives texts such as "TableRecords Permissions", or the name followed by the tables in the packed
// data. Data that cannot be unpacked leaves the name alone.
QString describe(const QByteArray& name, const QByteArray& data)
{
    if (name.startsWith("Table"))
        return name + ' ' + data.split(',').first();
    QByteArrayList words{name};
    for (const PackedTable& table : unpackTables(data).value_or(QVector<PackedTable>()))
        words.append(table.name);
    return words.join(' ');
}

// The unknown table goes last, behind the real changes. The data must be unpackable, as value()
// has no fallback.
QByteArray withUnknownTable(const QByteArray& changes)
{
    const QVector<PackedTable> tables = unpackTables(changes).value();
    return packTables(tables + QVector{PackedTable{"Nothing", tables.value(0).array}});
}

} // namespace

class Line::Connection : public ServerConnection
{
public:
    Connection(Line& line, std::unique_ptr<ServerConnection> real) : m_line(line), m_real(std::move(real)) {}

    std::optional<Reply> request(const QByteArray& name, const QByteArray& data) override
    {
        if (m_line.beforeRequest)
            m_line.beforeRequest(name, data);
        const bool fails = m_line.fails(name, data);
        // Failures are answered here without reaching the server, except an SqlUpdate refused
        // midway, which is sent with the extra table so that the server itself refuses it.
        if (fails && (m_line.m_failure != RefusedMidway || name != "SqlUpdate"))
            return m_line.m_failure == Lost ? std::nullopt : m_line.noted(Reply{ReplyBadArguments, "отказ"});
        auto reply = m_real->request(name, fails ? withUnknownTable(data) : data);
        if (reply && m_line.tamperWithReply)
            m_line.tamperWithReply(name, *reply);
        return reply ? m_line.noted(*reply) : reply;
    }

    void listen(Listener listener) override
    {
        m_real->listen([this, listener](Notification notification) {
            if (m_line.tamperWithNotification)
                m_line.tamperWithNotification(notification);
            listener(notification);
        });
    }

private:
    Line& m_line;
    std::unique_ptr<ServerConnection> m_real;
};

std::unique_ptr<ServerConnection> Line::wrap(std::unique_ptr<ServerConnection> connection)
{
    return std::make_unique<Connection>(*this, std::move(connection));
}

// Counts from the next request: 1 fails that one, 3 lets two pass first. It fails once, whereas
// failRequests() goes on until heal(). Both set the same kind of failure, so the later call
// decides it.
void Line::failRequest(int n, Failure how)
{
    m_countdown = n;
    m_failure = how;
}

void Line::failRequests(const QString& start, Failure how)
{
    m_failingStart = start;
    m_failure = how;
}

std::optional<Reply> Line::noted(const Reply& reply)
{
    if (reply.code != ReplyOk)
        m_refusal = QString::fromUtf8(reply.payload);
    return reply;
}

// A lost request has no reply to quote, so the text is fixed; otherwise it is that of the last
// refusal.
QString Line::failureText() const
{
    return m_failure == Lost ? "При изменении данных возникла непредвиденная ошибка.\nДанные не были изменены!"
                             : m_refusal;
}

void Line::heal()
{
    m_countdown = 0;
    m_failingStart.clear();
}

// Must be called once per request, since it notes the request and moves the countdown.
bool Line::fails(const QByteArray& name, const QByteArray& data)
{
    requests.append(describe(name, data));
    const bool due = m_countdown > 0 && --m_countdown == 0;
    const bool failing = due || (!m_failingStart.isEmpty() && requests.last().startsWith(m_failingStart));
    failures += failing;
    return failing;
}
