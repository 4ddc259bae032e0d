#pragma once

#include "core/ResponsiveWait.h"
#include "report/DesignSession.h"

#include <QString>

#include <functional>
#include <memory>

class QLabel;

namespace Qelvo {

class IQelvoRepoSQL;
class IQelvoTreeView;
class TfrxPDFExport;
class TfrxReport;

/**
 * What only the window layer can do, reached from the headless controllers.
 *
 * The wizard's controllers open windows (the repository window, the field,
 * filter and catalogue windows) and the facade hands out the tree controller
 * and loads the logo; all of these need Qt Widgets, which the headless layers
 * never link. The window layer fills these hooks at start-up; a hook left
 * empty raises an Error saying so, which is what the command-line tool and
 * the headless tests see.
 */
struct WindowHooks
{
    /** Shows the repository window modally; it keeps the controller alive while open. */
    std::function<void(std::shared_ptr<IQelvoRepoSQL>)> showRepoSQL;
    std::function<void()> showConfigFields;
    std::function<void()> showConfigFiltros;
    std::function<void()> showConfigRelatorios;
    /** A new catalogue tree controller (QTreeWidget based). */
    std::function<std::shared_ptr<IQelvoTreeView>()> newTreeView;
    /** Puts the logo picture into \a image. */
    std::function<void(QLabel* image)> loadLogo;
    /**
     * Prepares the report and shows it in the preview window, modally. A
     * preparation the user cancels raises SilentAbort, which ends the run.
     */
    std::function<void(TfrxReport& report)> showReport;
    /**
     * Prepares the report and writes it through the exporter, with a progress
     * window and "Cancelar" as the preview has; a preparation the user cancels
     * raises SilentAbort. Empty: prepared and written without a window.
     */
    std::function<void(TfrxReport& report, TfrxPDFExport& pdf)> exportReport;
    /** Opens the report designer on the report, modally, as \a session says. */
    std::function<void(TfrxReport& report, const DesignSession& session)> designReport;
    /** Opens an exported file in the desktop's viewer; empty: nothing opens (command line, tests). */
    std::function<void(const QString& path)> openFile;
    /**
     * How a run waits for a statement (the master's query, before the preview
     * or the export window is there): a waiting window whose "Cancelar" stops
     * the statement on the server and raises SilentAbort (see
     * ResponsiveWaitScope). Empty: the run blocks until the answer is in.
     */
    ResponsiveWaitScope::Waiter waitForData;
};

WindowHooks& windowHooks();

/**
 * Returns \a hook, or raises an Error naming \a what when the window layer
 * did not install it (a headless program asked for a window). \a what is
 * marked QT_TRANSLATE_NOOP("Qelvo::WindowHooks", ...): the error translates it.
 */
template <typename F> const F& requireHook(const F& hook, const char* what);

/** Raises the Error of a missing window hook. */
[[noreturn]] void noWindowLayer(const char* what);

template <typename F> const F& requireHook(const F& hook, const char* what)
{
    if (!hook)
        noWindowLayer(what);
    return hook;
}

} // namespace Qelvo
