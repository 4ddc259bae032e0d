#pragma once

#include <QList>
#include <QString>

namespace Qelvo {

/**
 * One entry of a list the user picks from by its text while the program needs
 * its id (a repository entry, a catalogue row). Windows put the text in a combo
 * or list box and keep the id as the item's data.
 */
struct TitledItem
{
    QString text;
    qint32 id = 0;

    friend bool operator==(const TitledItem&, const TitledItem&) = default;
};

using TitledItems = QList<TitledItem>;

} // namespace Qelvo
