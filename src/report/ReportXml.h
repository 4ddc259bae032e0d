#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

namespace Qelvo {

class TfrxComponent;
class TfrxReport;

/**
 * The report file: versioned XML, one element per object named after its
 * class, properties as attributes. Numbers are written with "." whatever the
 * locale; "," is accepted on reading. Only properties that differ from their
 * defaults are written, so files stay short and readable.
 */
namespace ReportXml {

inline constexpr int currentVersion = 1;

void write(const TfrxReport& report, QIODevice& device);
/** Reads into an empty report; FileError naming the line for anything malformed. */
void read(TfrxReport& report, QIODevice& device, const QString& sourceName);

/** One object and its children as an XML fragment of the same format (the designer's copy and undo). */
QByteArray writeObject(TfrxComponent& component);
/**
 * Reads a fragment written by writeObject into `parent` at `index` (the end
 * when past it). With `keepNames` the objects take the names the fragment
 * holds (an error when one is taken); otherwise they get free names.
 */
TfrxComponent* readObject(TfrxComponent& parent, const QByteArray& xml, size_t index, bool keepNames);

} // namespace ReportXml
} // namespace Qelvo
