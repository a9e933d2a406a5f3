/*
 * Reads and writes whole text files. A write encodes the text as UTF-8, adds one CR LF, and goes
 * through a FileReplacement. A read opens only a regular file or one a table's gate admits, caps
 * its size at textFileLimit, and drops one trailing CR LF. textFileBytes is the one definition of
 * the written bytes, so fileHoldsText compares against exactly what writeFile would write.
 */
#include "documents/text_files.h"

#include "documents/file_replacement.h"
#include "platform/files/device_writes.h"
#include "platform/files/regular_file.h"
#include "platform/files/table_file_gate.h"
#include "platform/ui/ui_services.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

// Set by every writeFile call; writeFileBytes leaves it alone.
bool lastWriteOk = false;

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F.
constexpr char16_t cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString decodeWindows1252(const QByteArray &bytes)
{
    // Each byte becomes one UTF-16 unit, so the string is sized to the byte count and filled
    // through its data pointer.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char byte : bytes) {
        // A byte from 0x80 to 0x9F indexes cp1252High at b - 0x80, so byte 0x85 takes entry 5.
        // Every other byte keeps its value.
        const auto b = static_cast<unsigned char>(byte);
        *out++ = QChar(b >= 0x80 && b < 0xA0 ? cp1252High[b - 0x80] : char16_t(b));
    }
    return text;
}

// The bytes writeFile writes for the text.
QByteArray textFileBytes(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    bytes += "\r\n";
    return bytes;
}

} // namespace

QString decodeText(const QByteArray &bytes)
{
    // Stateless decoding checks the whole array in one call. One invalid sequence anywhere sends
    // all the bytes to Windows-1252, so a file is never decoded half each way.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return decodeWindows1252(bytes);
}

// The bytes of a kept file are on the disk before the rename, so the path never names a file
// that a crash left short.
bool writeFileBytes(const QString &path, const QByteArray &bytes, FileLasting lasting)
{
    FileReplacement replacement(path, lasting);
    // The && chain stops at the first failure, so commit runs only after the open and the full
    // write have both succeeded.
    return replacement.isOpen() && writeAll(replacement.device(), bytes) && replacement.commit();
}

void reportWriteFailure(const QString &path)
{
    ui().message(QStringLiteral("Cannot write to file ") + path +
                 QStringLiteral("\r\n\r\nPlease check if file name is incorrect, file is "
                                "read-only, or if there is enough disk space"));
}

bool writeFile(const QString &path, const QString &text, bool silent)
{
    lastWriteOk = writeFileBytes(path, textFileBytes(text));
    if (!lastWriteOk && !silent)
        reportWriteFailure(path);
    return lastWriteOk;
}

bool fileHoldsText(const TableFileGate &gate, const QString &path, const QString &text)
{
    const QByteArray bytes = textFileBytes(text);
    QFile file;
    // A file of a different size is rejected without being read. A file the gate refuses counts as
    // not holding the text, so writeFileIfChanged writes it.
    return openThroughGate(gate, file, path).isEmpty() && file.size() == bytes.size() &&
           file.readAll() == bytes;
}

void writeFileIfChanged(const TableFileGate &gate, const QString &path, const QString &text,
                        bool silent)
{
    if (!fileHoldsText(gate, path, text))
        writeFile(path, text, silent);
}

QByteArray asTextFileBytes(QByteArray bytes)
{
    if (bytes.size() > textFileLimit)
        return {};
    // Only one CR LF is removed, matching the single one writeFile adds.
    if (bytes.size() >= 2 && bytes.endsWith("\r\n"))
        bytes.chop(2);
    return bytes;
}

namespace {

// The open file's bytes but one CRLF at their end; none when it is larger than readFile reads.
QByteArray textBytes(QFile &file)
{
    return file.size() > textFileLimit ? QByteArray() : asTextFileBytes(file.readAll());
}

} // namespace

QByteArray readFileBytes(const QString &path)
{
    QFile file;
    return openRegularFile(file, path).isEmpty() ? textBytes(file) : QByteArray();
}

QString readFile(const QString &path) { return decodeText(readFileBytes(path)); }

QString readTableFile(const TableFileGate &gate, const QString &path)
{
    QFile file;
    return openThroughGate(gate, file, path).isEmpty() ? decodeText(textBytes(file)) : QString();
}

bool normalFileExists(const QString &path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

bool pathTaken(const QString &path)
{
    const QFileInfo info(path);
    // isSymLink is checked on its own because exists follows links and is false for a dangling
    // one.
    return !path.isEmpty() && (info.isSymLink() || info.exists());
}

void deleteFile(const QString &path) { QFile::remove(path); }
