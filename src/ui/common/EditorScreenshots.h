#pragma once

#include <functional>

class QString;
class QWidget;

namespace Qelvo::Ui {

/**
 * Pictures of the editing windows for the screenshot tour, on a fresh SQLite
 * demonstration database in the working directory: the catalogue editor with
 * a data source selected, the repository window with an entry open, and the
 * field window of a configured data source. \a save shows a window and
 * stores its picture under a name.
 */
void editorWindowPictures(const std::function<void(QWidget&, const QString&)>& save);

} // namespace Qelvo::Ui
