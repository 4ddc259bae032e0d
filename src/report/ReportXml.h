#pragma once

#include <QString>

class QIODevice;

namespace Qelvo {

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

} // namespace ReportXml
} // namespace Qelvo
