#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace Qelvo {

/**
 * What an interrupted program (Ctrl-C, SIGTERM, its terminal closed) still
 * does before it ends: it stops the statement it has running on the server
 * and removes its temporary files, then ends by the signal it got (a shell
 * sees 130 for Ctrl-C, 143 for SIGTERM).
 *
 * No signal handler is involved. watchInterrupts() blocks those signals in
 * every thread of the process and leaves them to one watching thread of its
 * own (sigwait), which may therefore do anything a normal thread does: open a
 * connection to cancel a statement, remove a folder. Client libraries that
 * install handlers of their own (Firebird's ends its connections on Ctrl-C)
 * never see the signal.
 *
 * Code that owns something to undo registers it for as long as it exists
 * (InterruptCleanup, InterruptAction); a program that never calls
 * watchInterrupts() (the windows) just keeps a list nobody reads.
 */
namespace Interrupts {

/**
 * Starts the watch. Called first thing in main(), before any thread starts,
 * so that every thread inherits the blocked signals. A signal the program was
 * started with ignored (a background job, nohup) stays ignored. Unix only;
 * elsewhere nothing.
 */
void watch();

/** True once an interrupt arrived. */
bool arrived();

/**
 * Never returns once an interrupt arrived: the watch is cancelling and
 * cleaning up, and then ends the program. The main path calls it before it
 * reports an error, so that the failure the cancel caused is not printed as
 * the program's own.
 */
void holdIfInterrupted();

/** How long the watch waits for the registered actions before it ends the program anyway. */
constexpr int kActionWaitMs = 5000;

} // namespace Interrupts

/** A temporary file or folder (removed with its contents) if the program is interrupted while this exists. */
class InterruptCleanup
{
public:
    explicit InterruptCleanup(const QString& path);
    ~InterruptCleanup();
    InterruptCleanup(const InterruptCleanup&) = delete;
    InterruptCleanup& operator=(const InterruptCleanup&) = delete;

private:
    std::uint64_t m_id;
};

/**
 * Something to do first when the program is interrupted, such as cancelling
 * the statement a connection is running. It runs on a thread of the watch,
 * while the main thread is still inside that statement. The destructor waits
 * for a run already under way, so the action may use objects that outlive
 * this registration.
 */
class InterruptAction
{
public:
    explicit InterruptAction(std::function<void()> action);
    ~InterruptAction();
    InterruptAction(const InterruptAction&) = delete;
    InterruptAction& operator=(const InterruptAction&) = delete;

private:
    std::uint64_t m_id;
};

} // namespace Qelvo
