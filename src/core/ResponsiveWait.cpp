#include "core/ResponsiveWait.h"

#include "core/Errors.h"

#include <QCoreApplication>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace Qelvo {

namespace {
struct ResponsiveWaitTexts
{
    Q_DECLARE_TR_FUNCTIONS(Qelvo::ResponsiveWait)
};
} // namespace

/**
 * The scope's helper thread: it takes one piece of work at a time and hands
 * back its end (or its exception). One thread for the whole scope, as a
 * report run sends a statement for each master row of a detail.
 */
class ResponsiveWaitScope::Helper
{
public:
    explicit Helper(Waiter waiter)
        : m_waiter(std::move(waiter))
        , m_thread([this] { loop(); })
    {
    }

    ~Helper()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    void run(const std::function<void()>& work, const std::function<void()>& stop, const void* resource)
    {
        if (m_busy) {
            // Work started from inside the waiter: on what the running work
            // uses it would have to wait for it; on anything else it simply runs here.
            if (resource && resource == m_resource)
                throw Error(
                    ResponsiveWaitTexts::tr("Um comando ainda está em andamento; espere que ele termine."));
            work();
            return;
        }
        m_busy = true;
        m_resource = resource;
        {
            const std::lock_guard lock(m_mutex);
            m_task = &work;
            m_done = false;
            m_error = nullptr;
        }
        m_changed.notify_all();
        const Finished finished = [this](int ms) {
            std::unique_lock lock(m_mutex);
            return m_changed.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_done; });
        };
        // Short work ends before the window would notice it waited.
        std::exception_ptr waiterError;
        if (!finished(kQuickMs)) {
            try {
                m_waiter(finished, stop);
            } catch (...) {
                waiterError = std::current_exception();
                // A waiter that gave up without stopping the work would wait for it below.
                stop();
            }
        }
        // The work owns what it uses until it is over, whatever the waiter did.
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_done; });
        }
        m_busy = false;
        m_resource = nullptr;
        // A waiter that stopped the work and raised says how it ended (SilentAbort for
        // "Cancelar"): the work's own error is then only the stop's doing.
        if (waiterError)
            std::rethrow_exception(waiterError);
        if (m_error)
            std::rethrow_exception(m_error);
    }

private:
    static constexpr int kQuickMs = 30;

    void loop()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] { return m_stop || m_task; });
            if (!m_task)
                return;
            const std::function<void()>* task = std::exchange(m_task, nullptr);
            lock.unlock();
            std::exception_ptr error;
            try {
                (*task)();
            } catch (...) {
                error = std::current_exception();
            }
            lock.lock();
            m_error = error;
            m_done = true;
            m_changed.notify_all();
        }
    }

    Waiter m_waiter;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    const std::function<void()>* m_task = nullptr;
    bool m_done = false;
    bool m_stop = false;
    bool m_busy = false; // only the waiting thread reads and writes it, as m_resource
    const void* m_resource = nullptr;
    std::exception_ptr m_error;
    std::thread m_thread;
};

namespace {
thread_local ResponsiveWaitScope::Helper* t_helper = nullptr;
} // namespace

ResponsiveWaitScope::ResponsiveWaitScope(Waiter waiter)
    : m_helper(std::make_unique<Helper>(std::move(waiter)))
    , m_previous(std::exchange(t_helper, m_helper.get()))
{
}

ResponsiveWaitScope::~ResponsiveWaitScope()
{
    t_helper = m_previous;
}

void ResponsiveWaitScope::run(
    const std::function<void()>& work, const std::function<void()>& stop, const void* resource)
{
    if (t_helper)
        t_helper->run(work, stop, resource);
    else
        work();
}

} // namespace Qelvo
