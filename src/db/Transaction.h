#pragma once

#include "db/Connection.h"

namespace Qelvo {

/**
 * A transaction bracket on a connection: begins on construction, and rolls
 * back on destruction unless commit() was reached, so every way out of a
 * failed block (any exception) leaves nothing half-written. Brackets nest as
 * the connection's transactions do.
 */
class Transaction
{
public:
    explicit Transaction(Connection& connection)
        : m_connection(connection)
    {
        m_connection.startTransaction();
    }
    ~Transaction()
    {
        if (m_open) {
            try {
                m_connection.rollback();
            } catch (...) {
                // The original failure is what the caller must see; a lost
                // connection has already ended the transaction on the server.
            }
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit()
    {
        m_open = false;
        m_connection.commit();
    }

private:
    Connection& m_connection;
    bool m_open = true;
};

/**
 * A transaction that only reads: begins read-only where the family can
 * (Connection::startReadOnlyTransaction) and always ends in a rollback, so
 * whatever ran inside leaves the database as it was.
 */
class ReadOnlyTransaction
{
public:
    explicit ReadOnlyTransaction(Connection& connection)
        : m_connection(connection)
    {
        m_connection.startReadOnlyTransaction();
    }
    ~ReadOnlyTransaction()
    {
        try {
            m_connection.rollback();
        } catch (...) {
            // A lost connection has already ended the transaction on the server.
        }
    }
    ReadOnlyTransaction(const ReadOnlyTransaction&) = delete;
    ReadOnlyTransaction& operator=(const ReadOnlyTransaction&) = delete;

private:
    Connection& m_connection;
};

} // namespace Qelvo
