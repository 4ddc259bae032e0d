#pragma once

#include <QString>

namespace Qelvo {

/** What a report designer session starts from, besides the report it edits. */
struct DesignSession
{
    QString fileName; ///< where "Salvar" writes; empty: the first save asks where
    QString proposedFileName; ///< what that question proposes
    QString note; ///< a line under the page saying what is edited; empty: none
};

} // namespace Qelvo
