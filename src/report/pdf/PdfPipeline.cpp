#include "report/pdf/PdfPipeline.h"

#include "report/pdf/PdfDocument.h"

#ifdef Q_OS_LINUX
#include <pthread.h>
#endif

namespace Qelvo::Pdf {

DocumentPipeline::DocumentPipeline(QIODevice& device, const QString& title, const QString& creator)
{
    m_thread = std::thread([this, &device, title, creator] { work(device, title, creator); });
}

DocumentPipeline::~DocumentPipeline()
{
    if (!m_thread.joinable())
        return;
    {
        std::lock_guard lock(m_mutex);
        m_abandoned = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void DocumentPipeline::newFontsAndStyles(const PreparedPages& pages, Job& job)
{
    for (; m_fontsSent < pages.fontCount(); ++m_fontsSent)
        job.fonts.push_back(pages.font(m_fontsSent));
    for (; m_stylesSent < pages.styleCount(); ++m_stylesSent)
        job.styles.push_back(pages.style(m_stylesSent));
}

void DocumentPipeline::addPage(const PreparedPages& pages, int index)
{
    Q_ASSERT(index == m_pagesSent);
    Job job;
    const PreparedPage& page = pages.page(index);
    job.size = page.size;
    job.objects = page.objects;
    newFontsAndStyles(pages, job);
    ++m_pagesSent;
    enqueue(std::move(job));
}

void DocumentPipeline::finish(const PreparedPages& pages)
{
    Job job;
    job.last = true;
    newFontsAndStyles(pages, job);
    for (int i = 0; i < m_pagesSent; ++i)
        if (!pages.page(i).late.empty())
            job.late.emplace_back(i, pages.page(i).late);
    enqueue(std::move(job));
    m_thread.join();
    if (m_error)
        std::rethrow_exception(m_error);
}

void DocumentPipeline::enqueue(Job&& job)
{
    {
        // A page's objects are some kilobytes: a few waiting keep the thread
        // busy without holding the document in memory.
        constexpr size_t kMaxWaiting = 4;
        std::unique_lock lock(m_mutex);
        m_room.wait(lock, [this] { return m_jobs.size() < kMaxWaiting || m_stopped; });
        if (m_stopped)
            return;
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void DocumentPipeline::work(QIODevice& device, const QString& title, const QString& creator)
{
#ifdef Q_OS_LINUX
    pthread_setname_np(pthread_self(), "qelvo-pdf"); // as profilers and debuggers list it
#endif
    try {
        // The thread's own copy of the pages: only what the jobs bring reaches it.
        PreparedPages pages;
        DocumentWriter writer(pages, device);
        writer.setTitle(title);
        writer.setCreator(creator);
        for (;;) {
            Job job;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return !m_jobs.empty() || m_abandoned; });
                if (m_abandoned)
                    return;
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            m_room.notify_one();
            // New fonts and styles are distinct from those before them: they
            // take the same indices here as in the preparation.
            for (const TfrxFont& font : job.fonts)
                pages.fontIndex(font);
            for (const PreparedStyle& style : job.styles)
                pages.styleIndex(style);
            if (job.last) {
                for (auto& [index, late] : job.late)
                    pages.page(index).late = std::move(late);
                if (!writer.failed())
                    writer.finish();
                m_failed = writer.failed();
                return;
            }
            const int index = pages.count();
            pages.addPage(job.size).objects = std::move(job.objects);
            // After a failed write the rest is not worth composing; the pages
            // are still taken, so the caller never waits on a full queue.
            if (!writer.failed())
                writer.writePage(index);
            pages.release(index);
            m_failed = writer.failed();
        }
    } catch (...) {
        m_error = std::current_exception();
        m_failed = true;
        // The caller may be waiting for room: nothing more will be taken.
        std::lock_guard lock(m_mutex);
        m_stopped = true;
        m_jobs.clear();
        m_room.notify_all();
    }
}

} // namespace Qelvo::Pdf
