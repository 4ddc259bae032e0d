#pragma once

#include <QString>

#include <vector>

namespace Qelvo {

class PreparedPages;
class TfrxReport;

/** One printed text that holds what was searched for. */
struct FindHit
{
    int page = 0;
    int object = 0; // index into the page's objects
};

/** Every printed text of the first \a pageCount pages that contains \a text, in reading order. */
std::vector<FindHit> findText(const PreparedPages& pages, int pageCount, const QString& text,
    Qt::CaseSensitivity sensitivity = Qt::CaseInsensitive);

/** A group as the outline shows it: the text its header printed, where, and how deep. */
struct OutlineEntry
{
    QString text;
    int page = 0;
    double y = 0; // report units from the page's top
    int level = 0;
};

/**
 * The outline of a prepared report: one entry per group that starts, built
 * from the texts its group header printed, nested as the groups are (outer
 * groups first, a detail's groups inside its master's). A header reprinted
 * at the top of a new page is the same group and adds nothing.
 */
std::vector<OutlineEntry> buildOutline(const TfrxReport& report, const PreparedPages& pages);

} // namespace Qelvo
