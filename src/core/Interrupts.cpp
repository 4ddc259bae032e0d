#include "core/Interrupts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#ifdef Q_OS_UNIX
#include <csignal>
#include <pthread.h>
#include <unistd.h>
#endif

namespace Qelvo {

namespace {

struct Action
{
    std::function<void()> run;
    bool running = false;
};

/**
 * What to undo on an interrupt. Made once and never destroyed: the watching
 * thread may still be using it while main() returns and statics go away.
 */
struct Registry
{
    std::mutex mutex;
    std::condition_variable actionsIdle;
    std::map<std::uint64_t, QString> paths;
    std::map<std::uint64_t, Action> actions;
    std::uint64_t nextId = 1;
    std::atomic<bool> arrived { false };
};

Registry& registry()
{
    static Registry* const r = new Registry;
    return *r;
}

void runActions()
{
    Registry& r = registry();
    std::vector<std::pair<std::uint64_t, std::function<void()>>> todo;
    {
        const std::lock_guard lock(r.mutex);
        for (auto& [id, action] : r.actions) {
            action.running = true;
            todo.emplace_back(id, action.run);
        }
    }
    for (const auto& [id, run] : todo) {
        try {
            run();
        } catch (...) {
            // A cancel that fails changes nothing: the program ends all the same.
        }
    }
    {
        const std::lock_guard lock(r.mutex);
        for (const auto& [id, run] : todo) {
            const auto it = r.actions.find(id);
            if (it != r.actions.end())
                it->second.running = false;
        }
    }
    r.actionsIdle.notify_all();
}

void removeTemporaries()
{
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    for (const auto& [id, path] : r.paths) {
        // The main thread may still be writing there: a file it creates
        // between the removal of the files and of the folder is taken on the next try.
        for (int attempt = 0; attempt < 5 && QFileInfo::exists(path); ++attempt) {
            if (QFileInfo(path).isDir())
                QDir(path).removeRecursively();
            else
                QFile::remove(path);
            if (QFileInfo::exists(path))
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
}

#ifdef Q_OS_UNIX
constexpr int kWatched[] = { SIGINT, SIGTERM, SIGHUP };

[[noreturn]] void endBy(int signal)
{
    // The default action of the signal ends the program, so the shell and
    // the calling script see it was interrupted (128 + the signal number).
    std::signal(signal, SIG_DFL);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    raise(signal);
    _exit(128 + signal);
}

[[noreturn]] void watchLoop(sigset_t watched)
{
    int signal = 0;
    while (sigwait(&watched, &signal) != 0) { }
    registry().arrived = true;
    // The actions may wait on the network; a second signal, or the time
    // limit, ends the program without them.
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread([done] {
        runActions();
        *done = true;
    }).detach();
    const auto deadline
        = std::chrono::steady_clock::now() + std::chrono::milliseconds(Interrupts::kActionWaitMs);
    const timespec step { 0, 20'000'000 };
    while (!*done && std::chrono::steady_clock::now() < deadline) {
        if (sigtimedwait(&watched, nullptr, &step) > 0)
            break;
    }
    removeTemporaries();
    endBy(signal);
}
#endif

} // namespace

namespace Interrupts {

void watch()
{
#ifdef Q_OS_UNIX
    static bool started = false;
    if (started)
        return;
    started = true;
    sigset_t watched;
    sigemptyset(&watched);
    bool any = false;
    for (const int signal : kWatched) {
        struct sigaction current
        {
        };
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN) {
            sigaddset(&watched, signal);
            any = true;
        }
    }
    if (!any)
        return;
    pthread_sigmask(SIG_BLOCK, &watched, nullptr);
    std::thread(watchLoop, watched).detach();
#endif
}

bool arrived()
{
    return registry().arrived;
}

void holdIfInterrupted()
{
    if (!arrived())
        return;
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(60));
}

} // namespace Interrupts

InterruptCleanup::InterruptCleanup(const QString& path)
{
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    m_id = r.nextId++;
    r.paths.emplace(m_id, path);
}

InterruptCleanup::~InterruptCleanup()
{
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    r.paths.erase(m_id);
}

InterruptAction::InterruptAction(std::function<void()> action)
{
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    m_id = r.nextId++;
    r.actions.emplace(m_id, Action { std::move(action) });
}

InterruptAction::~InterruptAction()
{
    Registry& r = registry();
    std::unique_lock lock(r.mutex);
    r.actionsIdle.wait(lock, [&] {
        const auto it = r.actions.find(m_id);
        return it == r.actions.end() || !it->second.running;
    });
    r.actions.erase(m_id);
}

} // namespace Qelvo
