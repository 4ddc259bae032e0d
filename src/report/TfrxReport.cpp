/*
 * Holds a report's design pages, a case-insensitive registry of named components, variables,
 * data-set lists and the pages of the last preparation, and moves them between report files, the
 * engine and the PDF exporter. Every load goes through LoadFromStream, which clears before and
 * after a failed read, so a report is never left half loaded. PrepareReport makes a new
 * PreparedPages on each pass and repeats while the engine amends the layout or the review asks for
 * another run. Components reach the name registry only through the friend hooks at the end.
 */
#include "report/TfrxReport.h"

#include "core/Errors.h"
#include "core/Language.h"
#include "core/SafeFile.h"
#include "report/PreparedPages.h"
#include "report/ReportEngine.h"
#include "report/ReportXml.h"
#include "report/TfrxPDFExport.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

namespace Qelvo {

// The built-in template's captions ("Emissão:", "Página x de y") are its
// own text, so English has a twin of it with the same layout.
static QString builtInTemplatePath()
{
    return installedLanguage() == InterfaceLanguage::English ? QStringLiteral(":/report/Modelo1_en.fr3")
                                                             : QStringLiteral(":/report/Modelo1.fr3");
}
// The page a template file must hold for LoadTemplate to accept it; FindObject matches it ignoring
// case.
static const QString templatePageName = QStringLiteral("Page1");

TfrxReport::TfrxReport()
    : m_prepared(std::make_unique<PreparedPages>())
{
}

TfrxReport::~TfrxReport() = default;

void TfrxReport::Clear()
{
    Title.clear();
    m_pages.clear();
    m_names.clear();
    m_nextNumber.clear();
    m_variables.Clear();
    m_dataSets.Clear();
    m_enabledDataSets.Clear();
    // A new empty PreparedPages rather than null, so preparedPages() and notices() can dereference
    // m_prepared at any time.
    m_prepared = std::make_unique<PreparedPages>();
    // Without a review, a later PrepareReport ends after its first finished pass.
    m_review = {};
    m_notices.clear();
}

// On case-sensitive file systems "modelo1.fr3" and "Modelo1.fr3" must name the
// same file, as they do where the program came from.
QString TfrxReport::existingFile(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists())
        return path;
    // Reached only when the exact path fails: the directory is listed for names matching ignoring
    // case, sorted by name, and the first match is used, so with both a.fr3 and A.fr3 present the
    // one sorted first wins.
    const QDir dir = info.dir();
    const QStringList matches
        = dir.entryList({ info.fileName() }, QDir::Files, QDir::Name | QDir::IgnoreCase);
    // entryList's name filters already ignore case on every platform.
    return matches.isEmpty() ? QString() : QDir::cleanPath(dir.filePath(matches.first()));
}

bool TfrxReport::LoadFromFile(const QString& path)
{
    Clear();
    // Paths starting with ':' are Qt resources and are opened as given, without the
    // case-insensitive search.
    const QString existing = path.startsWith(u':') ? path : existingFile(path);
    if (existing.isEmpty())
        return false;
    QFile file(existing);
    if (!file.open(QIODevice::ReadOnly)) {
        // A file gone between the lookup and the open counts as missing and returns false; one
        // that exists but cannot be opened raises FileError naming the path as the caller gave it.
        if (!file.exists())
            return false;
        throw FileError(
            tr("Não foi possível abrir o arquivo de relatório %1: %2").arg(path, file.errorString()));
    }
    LoadFromStream(file, path);
    return true;
}

void TfrxReport::LoadFromStream(QIODevice& device, const QString& sourceName)
{
    Clear();
    try {
        ReportXml::read(*this, device, sourceName);
    } catch (...) {
        Clear(); // never leave half a report behind
        throw;
    }
}

void TfrxReport::SaveToFile(const QString& path) const
{
    // commit() comes only after SaveToStream returns, so a throw while writing never reaches it.
    SafeFile file(path);
    SaveToStream(file.device());
    file.commit();
}

void TfrxReport::SaveToStream(QIODevice& device) const
{
    ReportXml::write(*this, device);
}

bool TfrxReport::LoadTemplate(const QString& path)
{
    // A file that loads but has no Page1 is treated like a missing one: the built-in template
    // replaces it and false is returned. A malformed file throws from LoadFromFile and gets no
    // fallback.
    if (LoadFromFile(path) && FindObject(templatePageName))
        return true;
    LoadBuiltInTemplate();
    return false;
}

void TfrxReport::LoadBuiltInTemplate()
{
    QFile file(builtInTemplatePath());
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(tr("O modelo de relatório embutido não foi encontrado."));
    LoadFromStream(file, file.fileName());
}

TfrxComponent* TfrxReport::FindObject(const QString& name) const
{
    return m_names.value(name.toLower(), nullptr);
}

QStringList TfrxReport::notices() const
{
    // The caller's notices first, then the preparation's that are not already there: {A} and {A,
    // B} give {A, B}.
    QStringList all = m_notices;
    for (const QString& notice : m_prepared->notices())
        if (!all.contains(notice))
            all << notice;
    return all;
}

TfrxReportPage* TfrxReport::addPage()
{
    m_pages.push_back(std::make_unique<TfrxReportPage>());
    TfrxReportPage* page = m_pages.back().get();
    page->setReport(this);
    return page;
}

std::vector<TfrxReportPage*> TfrxReport::pages() const
{
    std::vector<TfrxReportPage*> result;
    for (const auto& page : m_pages)
        result.push_back(page.get());
    return result;
}

bool TfrxReport::PrepareReport(PageSink* sink)
{
    QElapsedTimer clock;
    clock.start();
    m_lastPreparation = {};
    for (;;) {
        // Each pass fills a new PreparedPages, so the pages of the earlier run stay readable until
        // run() returns.
        auto prepared = std::make_unique<PreparedPages>();
        ReportEngine engine(*this, *prepared, m_progress, m_review, sink);
        // The guard clears m_preparing when run() throws; after a normal return it is cleared
        // directly.
        m_preparing = true;
        auto endOnThrow = qScopeGuard([this] { m_preparing = false; });
        const ReportEngine::Outcome outcome = engine.run();
        endOnThrow.dismiss();
        m_preparing = false;
        // Cancelled and amended runs replace the pages too, so the pages made so far are kept.
        m_prepared = std::move(prepared);
        m_printedDataBands = engine.printedDataBands();
        // An amended layout is prepared again at once, without asking the review; the clock is not
        // restarted, so the time covers every pass.
        if (outcome == ReportEngine::Outcome::LayoutAmended)
            continue;
        m_lastPreparation.milliseconds = clock.elapsed();
        if (outcome == ReportEngine::Outcome::Cancelled)
            return false;
        // A finished run asks the review: true means the layout changed and the loop prepares
        // again; no review or false marks the preparation complete.
        if (!m_review || !m_review()) {
            m_lastPreparation = { true, clock.elapsed() };
            return true;
        }
    }
}

void TfrxReport::setPreparationReview(std::function<bool()> review)
{
    m_review = std::move(review);
}

void TfrxReport::setProgressHandler(std::function<bool(const ReportProgress&)> handler)
{
    m_progress = std::move(handler);
}

void TfrxReport::Export(TfrxPDFExport& exporter) const
{
    // Fills the caller's exporter only when its title is empty.
    if (exporter.Title.isEmpty())
        exporter.Title = Title;
    exporter.exportPages(*m_prepared);
}

QString TfrxReport::registerComponent(TfrxComponent* component, const QString& prefix)
{
    // Generated names take the first free number of their prefix; the counter
    // only moves forward, so a report of thousands of objects never rescans.
    int& next = m_nextNumber[prefix];
    // With Memo1 and Memo2 already taken and the counter at 0, this tries Memo1 and Memo2, returns
    // Memo3 and leaves the counter at 3; numbers freed later are not tried again.
    QString name;
    do
        name = prefix + QString::number(++next);
    while (m_names.contains(name.toLower()));
    m_names.insert(name.toLower(), component);
    return name;
}

void TfrxReport::renameComponent(TfrxComponent* component, const QString& newName)
{
    const QString key = newName.toLower();
    // Renaming to the component's own name in another case passes; only a different holder of the
    // name raises Error.
    if (TfrxComponent* holder = m_names.value(key, nullptr); holder && holder != component)
        throw Error(tr("Já existe um objeto chamado \"%1\" no relatório.").arg(newName));
    // Relies on component->name() still returning the old name when this runs.
    m_names.remove(component->name().toLower());
    m_names.insert(key, component);
}

void TfrxReport::unregisterComponent(TfrxComponent* component)
{
    const QString key = component->name().toLower();
    // Removes the entry only when it points to this component, so a name now held by another
    // object stays registered.
    if (m_names.value(key, nullptr) == component)
        m_names.remove(key);
}

} // namespace Qelvo
