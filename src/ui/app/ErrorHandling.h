#pragma once

#include <functional>
#include <type_traits>
#include <utility>

namespace Qelvo::Ui {

/**
 * The program's one place where an error that ended a user action is shown:
 * call it inside a catch block. A Qelvo::Error (or any std::exception) shows
 * its message in the error box with the application title; the silent abort
 * shows nothing (the check that raised it already told the user). Never throws.
 */
void showCurrentError() noexcept;

/** Runs \a action; an error it raises is shown by showCurrentError(). */
void runGuarded(const std::function<void()>& action) noexcept;

/**
 * Wraps an event handler so that no exception reaches Qt's event loop, which
 * is not built to unwind them: connect(button, &X::clicked, this, guarded([this] { ... })).
 */
template <typename F> auto guarded(F handler)
{
    // Qt calls a generic lambda with every argument of the signal; a handler
    // that wants none of them (clicked(bool) -> no arguments) still fits.
    return [handler = std::move(handler)](auto&&... args) {
        runGuarded([&] {
            if constexpr (std::is_invocable_v<const F&, decltype(args)...>)
                handler(std::forward<decltype(args)>(args)...);
            else
                handler();
        });
    };
}

} // namespace Qelvo::Ui
