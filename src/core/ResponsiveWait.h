#pragma once

#include <functional>
#include <memory>

namespace Qelvo {

/**
 * How a thread waits for blocking work that another thread can stop, such as
 * a database statement (the database layer runs its statements through run()).
 *
 * Without a scope the work runs on the calling thread, which blocks until it
 * is over. A window that must stay responsive meanwhile (to hear "Cancelar")
 * installs a scope on its thread: while the scope exists, the work runs on a
 * helper thread of the scope, and the window's thread calls the waiter until
 * it is over. The waiter keeps the window's events flowing and calls stop()
 * when the user asks; the work then ends early (a cancelled statement raises
 * its error, which reaches the caller of run() as if it had run here).
 *
 * The work must not depend on the thread it runs on beyond what its owner
 * allows (a database connection may be used by one thread at a time: the
 * window's thread sends nothing on it while it waits). Work started from
 * inside the waiter (re-entered event handling) runs on the calling thread
 * when it uses something else, and is refused with Error when it names the
 * same resource as the work under way.
 */
class ResponsiveWaitScope
{
public:
    /** finished(ms) waits up to ms milliseconds and says whether the work is over. */
    using Finished = std::function<bool(int ms)>;
    /**
     * Returns once finished() said true, or raises: the work is then stopped,
     * and the caller of run() gets that exception once the work is over (a
     * waiter that stopped the work raises SilentAbort, and the error the stop
     * caused is dropped).
     */
    using Waiter = std::function<void(const Finished& finished, const std::function<void()>& stop)>;

    explicit ResponsiveWaitScope(Waiter waiter);
    ~ResponsiveWaitScope();
    ResponsiveWaitScope(const ResponsiveWaitScope&) = delete;
    ResponsiveWaitScope& operator=(const ResponsiveWaitScope&) = delete;

    /**
     * Runs \a work as the calling thread's scope says; \a stop ends it early
     * from the waiting thread. \a resource names what the work uses (a
     * connection), for work started while other work is under way.
     */
    static void run(
        const std::function<void()>& work, const std::function<void()>& stop, const void* resource = nullptr);

    class Helper;

private:
    std::unique_ptr<Helper> m_helper;
    Helper* m_previous;
};

} // namespace Qelvo
