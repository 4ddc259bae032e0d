#pragma once

#include <QByteArray>
#include <QIODevice>

#include <memory>
#include <vector>

struct libdeflate_compressor;

namespace Qelvo::Pdf {

/**
 * Appends PDF tokens to a byte buffer. Numbers are written the short way
 * PDF readers expect ("12.5", "0", "-3.25"): at most three decimals, enough
 * for a thousandth of a report unit, with no exponent whatever the value.
 */
class Bytes
{
public:
    Bytes& operator<<(const char* text);
    Bytes& operator<<(const QByteArray& bytes)
    {
        m_data.append(bytes);
        return *this;
    }
    Bytes& operator<<(char c)
    {
        m_data.append(c);
        return *this;
    }
    Bytes& operator<<(int value);
    Bytes& operator<<(qint64 value);
    Bytes& operator<<(double value);
    /** A number followed by a space: the usual form between operands. */
    Bytes& num(double value)
    {
        *this << value;
        m_data.append(' ');
        return *this;
    }
    /** An object reference "n 0 R". */
    Bytes& ref(int object);
    /** A literal string of raw bytes, escaped where PDF needs it. */
    Bytes& literal(const QByteArray& bytes);
    /** A literal string of 16-bit codes, high byte first (Identity-H). */
    Bytes& codes(const quint16* codes, qsizetype count);

    QByteArray& data() { return m_data; }
    const QByteArray& data() const { return m_data; }
    void clear() { m_data.resize(0); }
    qsizetype size() const { return m_data.size(); }

private:
    QByteArray m_data;
};

/**
 * Writes the objects of a PDF file one after the other to a device, keeping
 * only their offsets for the cross-reference table: a page is on disk once
 * it is written. Object numbers may be reserved before the object is
 * written (the page tree, fonts whose subset is known only at the end).
 * Streams are compressed with a fast deflate level once, whole, so their
 * length is known before their dictionary is written.
 */
class ObjectWriter
{
public:
    explicit ObjectWriter(QIODevice& device);
    ~ObjectWriter();
    ObjectWriter(const ObjectWriter&) = delete;
    ObjectWriter& operator=(const ObjectWriter&) = delete;

    /** A new object number, to be written later. */
    int reserve();
    /** Writes object \a id with the body \a body ("<< ... >>", a number ...). */
    void object(int id, const QByteArray& body);
    /**
     * Writes object \a id as a compressed stream of \a content; \a dictionary
     * holds the entries besides /Length and /Filter (may be empty).
     */
    void stream(int id, const QByteArray& dictionary, const QByteArray& content);
    /** Writes the cross-reference table and trailer, and flushes to the device. */
    void finish(int root, int info);

    /** True once a write to the device failed: nothing more is written. */
    bool failed() const { return m_failed; }

private:
    void begin(int id);
    void put(const char* data, qsizetype size);
    void flushBuffer();
    void writeAll(const char* data, qsizetype size);

    QIODevice& m_device;
    QByteArray m_buffer;
    QByteArray m_deflated;
    qint64 m_offset = 0; // of the buffer's first byte in the file
    std::vector<qint64> m_offsets; // by object number - 1; -1 while reserved
    libdeflate_compressor* m_compressor = nullptr;
    bool m_failed = false;
};

} // namespace Qelvo::Pdf
