#pragma once

#include <QString>

#include <exception>

namespace Qelvo {

/**
 * Base of every error the system raises. The application object catches these
 * once, at the top of each event handler, and shows message() in an error box;
 * the command-line tool prints it on one line.
 */
class Error : public std::exception
{
public:
    explicit Error(QString message);
    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};

/** The database refused a statement or a connection. Carries the driver's text and the SQL. */
class DatabaseError : public Error
{
public:
    DatabaseError(QString message, QString driverText = {}, QString sql = {});
    const QString& driverText() const noexcept { return m_driverText; }
    const QString& sql() const noexcept { return m_sql; }

private:
    QString m_driverText;
    QString m_sql;
};

/** A file could not be read, written or parsed. */
class FileError : public Error
{
public:
    using Error::Error;
};

/** A text could not be converted to a number or a date. */
class ConversionError : public Error
{
public:
    using Error::Error;
};

/**
 * Ends the user action in progress without any message: the top-level handler
 * ignores it. Raised after a check has already told the user what is wrong.
 */
class SilentAbort : public Error
{
public:
    SilentAbort();
};

} // namespace Qelvo
