/*
 * Serialises PDF tokens into byte buffers and writes whole objects to a device through a 256 KiB
 * buffer, recording each object's file offset so the cross-reference table can be built at the
 * end. Bytes formats numbers, references and escaped strings; ObjectWriter is the only part that
 * touches the device. Calls go reserve(), then object() or stream() for each id in any order, and
 * finish() last, once every reserved id has been written. Once a device write fails, nothing more
 * reaches the device.
 */
#include "report/pdf/PdfStream.h"

#include <libdeflate.h>

#include <cmath>
#include <cstring>

namespace Qelvo::Pdf {

namespace {

// Deflate level 4, measured on the benchmark report's streams (239 pages):
// level 1 makes them 14 % larger than 4 for no time saved, level 6 makes them
// 5 % smaller in 50 % more time, and levels above 6 take two to three times as long.
constexpr int kDeflateLevel = 4;
constexpr qsizetype kBufferSize = 256 * 1024;

// Fills digits backwards so that the last one lands just before end, and returns the first; the
// do-while makes zero come out as "0".
char* writeUnsigned(char* end, quint64 value)
{
    do {
        *--end = char('0' + value % 10);
        value /= 10;
    } while (value);
    return end;
}

} // namespace

Bytes& Bytes::operator<<(const char* text)
{
    m_data.append(text, qsizetype(std::strlen(text)));
    return *this;
}

Bytes& Bytes::operator<<(qint64 value)
{
    char buffer[24];
    char* end = buffer + sizeof buffer;
    // Formats the magnitude, then prepends the sign, so -42 becomes "42" and then "-42".
    char* begin = writeUnsigned(end, quint64(value < 0 ? -value : value));
    if (value < 0)
        *--begin = '-';
    m_data.append(begin, end - begin);
    return *this;
}

Bytes& Bytes::operator<<(int value)
{
    return *this << qint64(value);
}

Bytes& Bytes::operator<<(double value)
{
    if (!std::isfinite(value))
        value = 0;
    // Rounds to whole thousandths first: 12.5 gives 12500; -0.0004 rounds to 0 and prints "0" with
    // no minus sign.
    const qint64 thousandths = std::llround(value * 1000);
    const quint64 magnitude = quint64(thousandths < 0 ? -thousandths : thousandths);
    char buffer[32];
    char* end = buffer + sizeof buffer;
    char* begin = end;
    quint64 fraction = magnitude % 1000;
    // Trailing zeros of the fraction are dropped, and a whole number gets no point: 12500 has
    // fraction 500, which becomes one digit "5", giving "12.5"; -3250 gives "-3.25"; 7000 gives
    // "7".
    if (fraction) {
        int digits = 3;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        for (int i = 0; i < digits; ++i) {
            *--begin = char('0' + fraction % 10);
            fraction /= 10;
        }
        *--begin = '.';
    }
    begin = writeUnsigned(begin, magnitude / 1000);
    if (thousandths < 0)
        *--begin = '-';
    m_data.append(begin, end - begin);
    return *this;
}

Bytes& Bytes::ref(int object)
{
    return *this << object << " 0 R";
}

Bytes& Bytes::literal(const QByteArray& bytes)
{
    m_data.append('(');
    for (char c : bytes) {
        switch (c) {
        case '(':
        case ')':
        case '\\':
            m_data.append('\\').append(c);
            break;
        // Parentheses and backslashes are escaped. A raw CR would be read back as a newline, so it
        // is written as an escape instead.
        case '\r': // a bare end of line inside a string reads as "\n"
            m_data.append("\\r", 2);
            break;
        default:
            m_data.append(c);
        }
    }
    m_data.append(')');
    return *this;
}

Bytes& Bytes::codes(const quint16* codes, qsizetype count)
{
    QByteArray raw(count * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < count; ++i) {
        // Each code becomes two bytes, high byte first: 0x0123 becomes the bytes 0x01 and 0x23,
        // which literal() then escapes as needed.
        raw[2 * i] = char(codes[i] >> 8);
        raw[2 * i + 1] = char(codes[i] & 0xFF);
    }
    return literal(raw);
}

ObjectWriter::ObjectWriter(QIODevice& device)
    : m_device(device)
    , m_compressor(libdeflate_alloc_compressor(kDeflateLevel))
{
    // The extra 1 KiB over the flush limit leaves room for appends that push the buffer slightly
    // past the limit.
    m_buffer.reserve(kBufferSize + 1024);
    // The binary comment tells transfer programs the file is not text.
    static const char header[] = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    put(header, sizeof header - 1);
}

ObjectWriter::~ObjectWriter()
{
    libdeflate_free_compressor(m_compressor);
}

int ObjectWriter::reserve()
{
    // Object numbers start at 1, because PDF reserves number 0 for the free entry. The first call
    // returns 1, and its offset sits at index 0.
    m_offsets.push_back(-1);
    return int(m_offsets.size());
}

void ObjectWriter::put(const char* data, qsizetype size)
{
    // The buffer is flushed before an oversized write, so bytes still reach the device in order.
    // Data larger than the whole buffer then bypasses it, and m_offset still advances by its size.
    if (m_buffer.size() + size > kBufferSize)
        flushBuffer();
    if (size > kBufferSize) {
        writeAll(data, size);
        m_offset += size;
        return;
    }
    m_buffer.append(data, size);
}

void ObjectWriter::flushBuffer()
{
    writeAll(m_buffer.constData(), m_buffer.size());
    m_offset += m_buffer.size();
    m_buffer.resize(0);
}

/*
 * A file device reports a write that stopped half-way (a disk that filled
 * up) only as a short count; writing the rest makes it fail outright, and
 * the device keeps that error for the safe file's commit to report.
 */
void ObjectWriter::writeAll(const char* data, qsizetype size)
{
    while (size > 0 && !m_failed) {
        const qint64 written = m_device.write(data, size);
        if (written <= 0) {
            m_failed = true;
            break;
        }
        data += written;
        size -= written;
    }
}

void ObjectWriter::begin(int id)
{
    // The object's file position is the bytes already handed to the device plus those still
    // buffered.
    m_offsets[size_t(id - 1)] = m_offset + m_buffer.size();
    Bytes head;
    head << id << " 0 obj\n";
    put(head.data().constData(), head.size());
}

void ObjectWriter::object(int id, const QByteArray& body)
{
    begin(id);
    put(body.constData(), body.size());
    put("\nendobj\n", 8);
}

void ObjectWriter::stream(int id, const QByteArray& dictionary, const QByteArray& content)
{
    // The whole content is compressed before anything is written, so /Length can be given
    // directly. m_deflated only grows and is reused by later streams; the bound is the size
    // libdeflate guarantees to be enough.
    const size_t bound = libdeflate_zlib_compress_bound(m_compressor, size_t(content.size()));
    if (m_deflated.size() < qsizetype(bound))
        m_deflated.resize(qsizetype(bound));
    const size_t length = libdeflate_zlib_compress(
        m_compressor, content.constData(), size_t(content.size()), m_deflated.data(), bound);
    begin(id);
    Bytes head;
    head << "<<" << dictionary << "/Length " << qint64(length) << "/Filter/FlateDecode>>\nstream\n";
    put(head.data().constData(), head.size());
    put(m_deflated.constData(), qsizetype(length));
    put("\nendstream\nendobj\n", 18);
}

void ObjectWriter::finish(int root, int info)
{
    const qint64 xref = m_offset + m_buffer.size();
    Bytes table;
    // The count includes entry 0, the free head of the list, so three objects give "0 4".
    table << "xref\n0 " << int(m_offsets.size() + 1) << "\n0000000000 65535 f \n";
    for (qint64 offset : m_offsets) {
        // Fixed 20-byte entries: ten digits of offset, generation, "n".
        char entry[20];
        std::memcpy(entry, "0000000000 00000 n \n", 20);
        quint64 value = quint64(offset < 0 ? 0 : offset);
        // Digits fill the ten offset places from the right: 1234 gives "0000001234 00000 n \n". An
        // id that was reserved but never written keeps -1 and is listed as offset 0.
        for (int i = 9; i >= 0 && value; --i, value /= 10)
            entry[i] = char('0' + value % 10);
        table.data().append(entry, 20);
        // Long tables are passed on in pieces so they do not pile up in memory.
        if (table.size() > kBufferSize) {
            put(table.data().constData(), table.size());
            table.clear();
        }
    }
    table << "trailer\n<</Size " << int(m_offsets.size() + 1) << "/Root ";
    table.ref(root) << "/Info ";
    table.ref(info) << ">>\nstartxref\n" << xref << "\n%%EOF\n";
    put(table.data().constData(), table.size());
    // The trailer may still sit in the buffer, so this final flush is what puts the end of the
    // file on the device.
    flushBuffer();
}

} // namespace Qelvo::Pdf
