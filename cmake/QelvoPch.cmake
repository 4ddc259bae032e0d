# Precompiled headers: Qt's headers are most of what every file compiles, so
# each library builds them once instead of once per file.
#
# qelvo_precompile(<target> <level> [<extra headers>...]): <level> is the
# highest Qt module the target's files use (core, gui or widgets; each adds to
# the one before). Tests share one precompiled header per folder (see
# qelvo_add_test), since each test is a single file.
option(QELVO_PCH "Precompile the Qt headers of each library and test folder" ON)

set(QELVO_PCH_core
    <QObject> <QString> <QStringList> <QList> <QHash> <QVariant> <QCoreApplication> <QDir>
    <QFile> <QFileInfo> <QDateTime> <QRegularExpression> <QSettings> <QTextStream>
    <memory> <vector> <functional> <algorithm>)
set(QELVO_PCH_gui ${QELVO_PCH_core} <QColor> <QFont> <QFontMetricsF> <QImage> <QPainter> <QPixmap>)
set(QELVO_PCH_widgets ${QELVO_PCH_gui}
    <QApplication> <QWidget> <QDialog> <QLabel> <QLineEdit> <QComboBox> <QPushButton>
    <QTableView> <QHeaderView> <QToolButton> <QMessageBox>)

function(qelvo_precompile target level)
    if(QELVO_PCH)
        target_precompile_headers(${target} PRIVATE ${QELVO_PCH_${level}} ${ARGN})
    endif()
endfunction()
