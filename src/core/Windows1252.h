#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Qelvo {

/**
 * Windows-1252, the "ANSI" code page of Western Windows systems, in which
 * files written by older Windows programs are kept. Bytes 0x81, 0x8D, 0x8F,
 * 0x90 and 0x9D have no character there; they read as the control character
 * of the same number (as Windows itself reads them), so every byte survives a
 * read and a write.
 */
namespace Windows1252 {

QString decode(QByteArrayView bytes);
/** The text's bytes, or nothing when a character has no place in the code page. */
std::optional<QByteArray> encode(QStringView text);

} // namespace Windows1252

} // namespace Qelvo
