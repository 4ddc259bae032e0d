#pragma once

#include "db/Connection.h"

#include <QString>

#include <optional>

namespace Qelvo {

/**
 * The program's connection module: owns its one database connection, which
 * stays the same object across reconnections (the wizard keeps a pointer to it).
 */
class TdmUniDAC
{
public:
    /**
     * Connects with the texts as typed in the main window; the provider text
     * names the server family by the one rule of serverKindFromText. The port is empty (the family's
     * own port; SQLite has none) or an integer text from 0 (the same) to 65535 (otherwise
     * ConversionError before any attempt). A failed attempt raises the database error and leaves the
     * connection closed. \a ADll (client library path) is accepted and not applied:
     * Qt's drivers load the system's client libraries.
     */
    void Connect(const QString& AProvider, const QString& AHost, const QString& ADatabase,
        const QString& APort, const QString& AUserName, const QString& APassword, const QString& ADll);

    Qelvo::Connection Connection;
    /** Time limit of each statement in seconds for the next Connect (0: none); unset, the program's setting.
     */
    std::optional<int> StatementTimeout;
};

/**
 * The setting StatementTimeout of the program's settings (seconds, 0 or a
 * text that is no whole number from 0: no limit), which every connection applies.
 */
int statementTimeoutSetting();

/** Integer of a text as typed; raises ConversionError naming the text. */
int parseIntegerText(const QString& text);

} // namespace Qelvo
