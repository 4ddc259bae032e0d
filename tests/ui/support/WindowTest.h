#pragma once

#include "core/Language.h"
#include "ui/frames/TFrameButton.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace Qelvo::Test {

/** A fresh, empty working directory for one test (the program works in the current one). */
class ScratchWorkingDir
{
public:
    ScratchWorkingDir()
        : m_previous(QDir::currentPath())
    {
        QDir::setCurrent(m_dir.path());
    }
    ~ScratchWorkingDir() { QDir::setCurrent(m_previous); }
    ScratchWorkingDir(const ScratchWorkingDir&) = delete;
    ScratchWorkingDir& operator=(const ScratchWorkingDir&) = delete;

    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return QDir(m_dir.path()).filePath(name); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

/** The English interface while the object lives; Portuguese again after it, whatever the test's outcome. */
class EnglishInterface
{
public:
    EnglishInterface() { QVERIFY(installLanguage(InterfaceLanguage::English)); }
    ~EnglishInterface() { installLanguage(InterfaceLanguage::Portuguese); }
    EnglishInterface(const EnglishInterface&) = delete;
    EnglishInterface& operator=(const EnglishInterface&) = delete;
};

/** The named child of \a window, failing the test when it is missing. */
template <typename T> T* control(QWidget& window, const char* name)
{
    T* widget = window.findChild<T*>(QString::fromLatin1(name));
    if (!widget)
        QTest::qFail(
            qPrintable(QStringLiteral("no control %1").arg(QString::fromLatin1(name))), __FILE__, __LINE__);
    return widget;
}

/** Replaces the text of \a edit by typing \a text, as a user does (textEdited fires). */
inline void typeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

/** Clicks a button frame with the mouse, in its middle. */
inline void clickButton(Ui::TFrameButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

/**
 * Runs \a onDialog on the next modal dialog as soon as it is open (for the
 * real, blocking message boxes), then lets the code that opened it go on.
 */
inline void whenModalOpens(std::function<void(QWidget*)> onDialog)
{
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, onDialog] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            onDialog(modal);
        }
    });
    timer->start();
}

} // namespace Qelvo::Test
