#pragma once

#include <QApplication>

#include <memory>

namespace Qelvo {
class TdmUniDAC;
}

namespace Qelvo::Ui {

class IPasswordStore;
class TViewPrincipal;

/**
 * The demonstration program's application object. It owns the connection
 * module and the main window, installs what the headless layers cannot
 * (the real message boxes, the wizard's windows, the desktop's PDF viewer)
 * and is the last line of the error handling: an error that escapes any
 * event handler is shown in the error box, and the program keeps running.
 */
class QelvoApplication final : public QApplication
{
    Q_OBJECT
public:
    QelvoApplication(int& argc, char** argv);
    ~QelvoApplication() override;

    /**
     * Start-up: the connection module, then the main window, shown. \a provider,
     * when not empty, is the server family the window opens on (a section of the
     * settings file); otherwise the window's own default.
     */
    void start(const QString& provider = {});
    TViewPrincipal* mainWindow() const { return m_main.get(); }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    std::unique_ptr<IPasswordStore> m_passwords;
    std::unique_ptr<TdmUniDAC> m_dmUniDAC;
    std::unique_ptr<TViewPrincipal> m_main;
};

} // namespace Qelvo::Ui
