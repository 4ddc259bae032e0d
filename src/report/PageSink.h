#pragma once

namespace Qelvo {

class PreparedPages;

/**
 * Takes the pages of a preparation as they are completed, so that an export
 * can write each page and the run need not keep it: memory stays flat however
 * many pages the report has. Texts that print the page count are finished
 * only once every page exists; while streaming, the engine keeps them apart
 * from the page (PreparedPage::late) and hands them over at the end.
 */
class PageSink
{
public:
    virtual ~PageSink() = default;
    /** A preparation starts; one that started before was thrown away (the layout was amended). */
    virtual void begin(const PreparedPages& pages) = 0;
    /** The page is complete but for its late objects; its objects are dropped after this call. */
    virtual void pageDone(int index) = 0;
    /** Every page is done and the late objects are final. Not called when the run was cancelled. */
    virtual void finish() = 0;
};

} // namespace Qelvo
