/*
 * Converts between bytes in the Windows-1252 code page and Qt text, one byte to one UTF-16 unit.
 * Bytes below 0x80 and from 0xA0 up keep their own number; the 32 bytes 0x80..0x9F go through the
 * kHigh table by position.
 */
#include "core/Windows1252.h"

#include <algorithm>
#include <iterator>

namespace Qelvo::Windows1252 {

namespace {

// 0x80..0x9F; the rest of the code page is Latin-1.
const char16_t kHigh[32] = { 0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
    0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
    0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178 };

} // namespace

QString decode(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // The table index is the byte minus 0x80, so byte 0x85 reads kHigh[5].
        text[i] = QChar(byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : char16_t(byte));
    }
    return text;
}

std::optional<QByteArray> encode(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Units below 0x80 or from 0xA0 to 0xFF are the byte of the same number, with no table
        // lookup.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            bytes[i] = char(c);
            continue;
        }
        // A linear search over 32 entries; the position found gives the byte back.
        const char16_t* found = std::find(std::begin(kHigh), std::end(kHigh), c);
        if (found == std::end(kHigh))
            return std::nullopt;
        // Position 5 gives byte 0x85, the reverse of decode.
        bytes[i] = char(0x80 + (found - std::begin(kHigh)));
    }
    return bytes;
}

} // namespace Qelvo::Windows1252
