#pragma once

#include "report/PreparedPages.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

class QIODevice;

namespace Qelvo::Pdf {

/**
 * Writes the pages of a running preparation to a PDF file on a thread of its
 * own, while the engine lays out the next ones: composing, compressing and
 * writing a page then costs the run no time of its own on a machine with a
 * second core.
 *
 * Each page is handed over as a copy of its objects, with the fonts and
 * styles the preparation added since the page before; the thread writes from
 * its own copy of the pages, so it never reads what the engine is changing.
 * It drops a page once written, and at most a few pages wait, so the memory
 * does not grow with the page count. The file is the one DocumentWriter
 * writes on the caller's thread, byte for byte.
 *
 * Until finish() returns or the pipeline is destroyed, the device belongs to
 * the thread: the caller must not touch it.
 */
class DocumentPipeline
{
public:
    DocumentPipeline(QIODevice& device, const QString& title, const QString& creator);
    /** Without finish(), the pages still waiting are dropped: the file was abandoned. */
    ~DocumentPipeline();
    DocumentPipeline(const DocumentPipeline&) = delete;
    DocumentPipeline& operator=(const DocumentPipeline&) = delete;

    /** Queues page \a index of \a pages, the next one: pages come in order, from 0. */
    void addPage(const PreparedPages& pages, int index);
    /**
     * Queues the pages' late objects, now final, and waits until the file is
     * complete. An error the thread met is thrown here.
     */
    void finish(const PreparedPages& pages);
    /** True once a write to the device failed (a full disk); shows a page or so after it happened. */
    bool failed() const { return m_failed.load(std::memory_order_relaxed); }

private:
    struct Job
    {
        bool last = false; // the late objects and the end of the file
        QSizeF size;
        PreparedObjects objects; // the page's
        std::vector<TfrxFont> fonts; // new since the job before
        std::vector<PreparedStyle> styles; // new since the job before
        std::vector<std::pair<int, PreparedObjects>> late; // by page, the last job's
    };

    void newFontsAndStyles(const PreparedPages& pages, Job& job);
    void enqueue(Job&& job);
    void work(QIODevice& device, const QString& title, const QString& creator);

    int m_fontsSent = 0;
    int m_stylesSent = 0;
    int m_pagesSent = 0;

    std::mutex m_mutex;
    std::condition_variable m_wake; // a job waits, or the work is abandoned
    std::condition_variable m_room; // a job was taken
    std::deque<Job> m_jobs;
    bool m_abandoned = false;
    bool m_stopped = false; // the thread takes no more jobs (an error ended it)
    std::atomic<bool> m_failed { false };
    std::exception_ptr m_error; // read once the thread has ended
    std::thread m_thread; // last: starts once everything above exists
};

} // namespace Qelvo::Pdf
