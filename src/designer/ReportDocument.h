#pragma once

#include <QObject>
#include <QRectF>
#include <QStringList>
#include <QUndoStack>
#include <QVariant>

#include <map>
#include <vector>

namespace Qelvo {

class TfrxBand;
class TfrxComponent;
class TfrxReport;
class TfrxReportPage;

/** An object and its children as a file fragment, with the place it goes to. */
struct ObjectFragment
{
    QString parent;
    size_t index = size_t(-1); // past the end: appended
    QByteArray xml;
    bool keepNames = true;
};

/**
 * The report being designed, the undo stack of the changes made to it, the
 * selection and the file it came from. Views read the report directly; every
 * change goes through one of the change functions below, which push a command
 * onto the undo stack. Commands and the selection name objects instead of
 * pointing at them: a deleted object that comes back by undo is a new object
 * with the old name.
 */
class ReportDocument final : public QObject
{
    Q_OBJECT
public:
    explicit ReportDocument(TfrxReport& report, QObject* parent = nullptr);
    ~ReportDocument() override;

    TfrxReport& report() const { return m_report; }
    QUndoStack& undoStack() { return m_undo; }

    /** The page shown; nullptr when the report has none. */
    TfrxReportPage* page() const;
    int pageIndex() const { return m_pageIndex; }
    void setPageIndex(int index);

    QString fileName() const { return m_fileName; }
    void setFileName(const QString& fileName);

    TfrxComponent* find(const QString& name) const;

    const QStringList& selection() const { return m_selection; }
    std::vector<TfrxComponent*> selectedObjects() const;
    void setSelection(const QStringList& names);
    /** The band of the selected object, or the selected band; nullptr when none. */
    TfrxBand* currentBand() const;

    // Changes: each is one undoable command. Errors raise Qelvo::Error and change nothing.
    using Geometry = std::map<QString, QRectF>;
    void setGeometry(const Geometry& before, const Geometry& after, const QString& text);
    void setProperty(const QString& object, const QString& property, const QVariant& value);
    QStringList insertObjects(const std::vector<ObjectFragment>& fragments, const QString& text);
    void removeObjects(const QStringList& names, const QString& text);

    /** The current geometry of named objects (Left, Top, Width, Height). */
    Geometry geometryOf(const QStringList& names) const;
    static QRectF rectOf(const TfrxComponent& object);
    static void applyRect(TfrxComponent& object, const QRectF& rect);

    /** Tells the views that the report changed outside a command (a file was opened). */
    void reset();
    /** Emitted by the commands after they changed the report. */
    void notifyChanged();

signals:
    void changed();
    void selectionChanged();
    void fileNameChanged();

private:
    TfrxReport& m_report;
    QUndoStack m_undo;
    QStringList m_selection;
    QString m_fileName;
    int m_pageIndex = 0;
};

} // namespace Qelvo
