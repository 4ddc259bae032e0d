// Writes the tests' small music store into an SQLite file, to try the
// program by hand on the same rows the tests use:
//   make_sample_store FILE [--with-report]
// Without --with-report the catalogue stays empty: the whole report is then
// built through the windows, from the first module to the PDF.
#include "core/Errors.h"
#include "db/Connection.h"
#include "support/SampleStore.h"
#include "wizard/catalogue/CatalogueSchema.h"
#include "wizard/state/WizardState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

using namespace Qelvo;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: make_sample_store FILE [--with-report]\n";
        return 2;
    }
    try {
        // The gateway writes every query it opens under temp/, as in the program.
        QDir().mkpath(QStringLiteral("temp"));
        QFile::remove(args.at(1));
        Connection connection;
        connection.setProviderName(QStringLiteral("SQLite"));
        connection.setDatabase(args.at(1));
        connection.setCreateIfMissing(true);
        connection.open();
        wizardState().useConnection(&connection);
        Test::createSampleStore(connection);
        if (args.contains(QStringLiteral("--with-report"))) {
            createCatalogueTables(connection);
            Test::addSampleStoreReport();
        }
        wizardState().reset();
    } catch (const Error& e) {
        QTextStream(stderr) << e.message() << '\n';
        return 1;
    }
    return 0;
}
