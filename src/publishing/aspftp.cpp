/*
 * Implements ASPFTP on top of an FtpSession. bConnect creates the session lazily and logs in,
 * recording the server's starting folder as currentDir, which absolute uses to resolve relative
 * names. Transfers and renames connect on demand, while folder and delete commands need an
 * existing connection. The quick operations wrap one of these between two disconnects. Every
 * failure passes through setError: a server refusal yields its reply code and the text after it.
 * bOpenFile caches the remote text for sReadFile or empties the file for appends by bWriteFile,
 * and listings fill dirList, which the getters read with 1-based indices.
 */
#include "publishing/aspftp.h"

#include "documents/file_replacement.h"
#include "documents/text_files.h"
#include "platform/files/regular_file.h"
#include "publishing/ftp_listing.h"

#include <QBuffer>
#include <QFile>

namespace {

// These numbers become lErrorNum for failures on the local side and for writing through a read
// handle.
constexpr int fileNotFound = 2;
constexpr int fileExists = 80;
constexpr int invalidHandle = 6;

// The folder a PWD reply names: the text between its first quote and the closing one,
// where a doubled quote stands for one.
QString quotedFolder(const QString &reply)
{
    // For example, the reply 257 "/a ""b"" c" is current yields /a "b" c. A doubled quote copies
    // one quote and skips the second, and a lone quote ends the folder. Without a closing quote
    // the rest of the reply is taken; without any quote the result is empty.
    const qsizetype start = reply.indexOf(QChar('"'));
    if (start < 0)
        return {};
    QString folder;
    for (qsizetype i = start + 1; i < reply.size(); ++i) {
        if (reply[i] == QChar('"')) {
            if (i + 1 >= reply.size() || reply[i + 1] != QChar('"'))
                break;
            ++i;
        }
        folder += reply[i];
    }
    return folder;
}

// The reply's text after its number and the one character that follows the number.
QString replyText(const QString &reply, int number)
{
    // For example, "550 No such file" with 550 gives "No such file". The first occurrence of the
    // number anywhere in the reply is used, and the whole reply is returned when the number is
    // absent.
    const QString numberText = QString::number(number);
    const qsizetype at = reply.indexOf(numberText);
    return at < 0 ? reply : reply.mid(at + numberText.size() + 1);
}

} // namespace

ASPFTP::ASPFTP() = default;

// Destruction goes through bDisconnect, so the connection count is settled and the session is
// ended.
ASPFTP::~ASPFTP() { bDisconnect(); }

// --- errors -----------------------------------------------------------------------------

void ASPFTP::clearError() { setError(0, {}); }

void ASPFTP::setError(int number, const QString &description)
{
    errorNum = number;
    errorDesc = description;
}

void ASPFTP::setError(const FtpResult &result)
{
    // Any other failure keeps the session's own code and message.
    if (result.refusedByServer()) {
        setError(result.replyCode(), replyText(result.lastReply, result.replyCode()));
    } else {
        setError(result.code, result.message);
    }
}

QString ASPFTP::sError() const
{
    return QString::number(errorNum) + QStringLiteral(": ") + errorDesc;
}

// --- connection -------------------------------------------------------------------------

bool ASPFTP::bConnect()
{
    clearError();
    // Proxy settings are copied only when a session is created; later changes to lAccessType or
    // the proxy names take effect only after bDisconnect drops the session. Access type 1 leaves
    // the proxy empty, meaning a direct connection.
    if (!session) {
        session = std::make_unique<FtpSession>();
        sessionProxy = {};
        if (accessType != 1) {
            sessionProxy.proxy = proxyName;
            sessionProxy.proxyBypass = proxyBypass;
        }
    }
    if (connected)
        return true;
    if (serverName.isEmpty()) {
        setError(-1, QStringLiteral("Server name required."));
        // Dropping the session here makes the next attempt read the proxy settings anew.
        bDisconnect();
        return false;
    }
    FtpEndpoint endpoint = sessionProxy;
    endpoint.server = serverName;
    endpoint.user = userID;
    endpoint.password = password;
    endpoint.passive = passiveMode;
    session->setEndpoint(endpoint);
    // The login fills currentDir. On failure the session is kept and connected stays false, so the
    // next call logs in again.
    const FtpResult result = session->login(&currentDir);
    if (!result.ok) {
        setError(result);
        return false;
    }
    connected = true;
    return true;
}

bool ASPFTP::bDisconnect()
{
    openFile.reset();
    connected = false;
    // The session's count is added before the session is destroyed, so connectionsOpened keeps
    // counting across sessions.
    if (session)
        closedConnections += session->connectionsOpened();
    session.reset(); // says QUIT to the server
    dirList.Clear();
    return true;
}

int ASPFTP::connectionsOpened() const
{
    return closedConnections + (session ? session->connectionsOpened() : 0);
}

bool ASPFTP::connectForTransfer()
{
    if (!connected)
        bConnect();
    // This generic message replaces whatever error bConnect left.
    if (!connected)
        setError(-1, QStringLiteral("Could not connect to server."));
    return connected;
}

bool ASPFTP::connectionAvailable()
{
    if (!connected)
        setError(-1, QStringLiteral("No available connection."));
    return connected;
}

QString ASPFTP::absolute(const QString &name) const
{
    // For example, with currentDir "/pub", "a.txt" becomes "/pub/a.txt"; with an empty currentDir
    // it becomes "/a.txt". Names starting with '/' pass unchanged.
    if (name.startsWith(QChar('/')))
        return name;
    QString folder = currentDir.isEmpty() ? QStringLiteral("/") : currentDir;
    if (!folder.endsWith(QChar('/')))
        folder += QChar('/');
    return folder + name;
}

bool ASPFTP::command(const QStringList &commands, QStringList *replies)
{
    // The session must exist; every caller first checks connected, which is true only while a
    // session is held.
    const FtpResult result = session->commands(commands, replies);
    if (!result.ok)
        setError(result);
    return result.ok;
}

// --- auto-connect family --------------------------------------------------------------

bool ASPFTP::transfer(const std::function<FtpResult()> &operation)
{
    // The type is set on each transfer because fillDirList switches the session to ASCII.
    session->setAscii(ascii());
    const FtpResult result = operation();
    if (!result.ok)
        setError(result);
    return result.ok;
}

bool ASPFTP::bPutFile(const QString &localFile, const QString &remoteFile)
{
    clearError();
    if (!connectForTransfer())
        return false;
    QFile source;
    // A non-empty result from openRegularFile means the file could not be opened; its text is
    // replaced by this error.
    if (!openRegularFile(source, localFile).isEmpty()) {
        setError(fileNotFound, QStringLiteral("Cannot read the local file ") + localFile);
        return false;
    }
    return bPutFile(source, remoteFile);
}

bool ASPFTP::bPutFile(QIODevice &source, const QString &remoteFile)
{
    clearError();
    return connectForTransfer() &&
           transfer([&] { return session->upload(absolute(remoteFile), source); });
}

bool ASPFTP::bGetFile(const QString &remoteFile, const QString &localFile)
{
    clearError();
    if (!connectForTransfer())
        return false;
    // The check runs before the download, so an existing file is untouched when overwriting is
    // off.
    if (failIfExists && pathTaken(localFile)) {
        setError(fileExists, QStringLiteral("The local file exists already: ") + localFile);
        return false;
    }
    FileReplacement sink(localFile);
    const bool received = sink.isOpen() && transfer([&] {
        return session->download(absolute(remoteFile), sink.device());
    });
    // commit runs only after a successful download. When the sink reports a failure, whether
    // opening or committing, the local write error replaces any transfer error.
    if (received && sink.commit())
        return true;
    if (!sink.failed())
        return false; // the server's or the connection's failure stands
    setError(fileNotFound, QStringLiteral("Cannot write the local file ") + localFile);
    return false;
}

bool ASPFTP::bRename(const QString &oldName, const QString &newName)
{
    clearError();
    return connectForTransfer() &&
           command({QStringLiteral("RNFR ") + absolute(oldName),
                    QStringLiteral("RNTO ") + absolute(newName)});
}

bool ASPFTP::bOpenFile(const QString &remoteFile)
{
    clearError();
    if (!connectForTransfer())
        return false;
    const QString path = absolute(remoteFile);
    QByteArray bytes;
    // For reading, the whole remote file is downloaded into bytes. For writing, an empty buffer is
    // uploaded to the path, so later bWriteFile calls append to an empty file.
    const auto open = [&] {
        if (fileAccess != genericWrite)
            return session->read(path, bytes);
        QBuffer nothing;
        nothing.open(QIODevice::ReadOnly);
        return session->upload(path, nothing);
    };
    if (!transfer(open))
        return false;
    // Opening replaces any file opened before.
    openFile = OpenFile{path, bytes};
    return true;
}

// --- connection-required family -------------------------------------------------------

bool ASPFTP::bMakeDir(const QString &folder)
{
    clearError();
    // Unlike transfers, folder and delete commands never connect by themselves.
    return connectionAvailable() && command({QStringLiteral("MKD ") + absolute(folder)});
}

bool ASPFTP::bRemoveDir(const QString &folder)
{
    clearError();
    return connectionAvailable() && command({QStringLiteral("RMD ") + absolute(folder)});
}

bool ASPFTP::bDeleteFile(const QString &remoteFile)
{
    clearError();
    return connectionAvailable() && command({QStringLiteral("DELE ") + absolute(remoteFile)});
}

bool ASPFTP::bSetCurrentDir(const QString &folder)
{
    clearError();
    QStringList replies;
    // CWD and PWD go in one call, so the second reply names the folder the server actually
    // entered.
    if (!connectionAvailable() ||
        !command({QStringLiteral("CWD ") + absolute(folder), QStringLiteral("PWD")}, &replies))
        return false;
    QString entered = absolute(folder); // unless the server names the folder it entered
    // The last 257 reply with a non-empty quoted folder wins.
    for (const QString &reply : replies)
        if (reply.startsWith(QLatin1String("257")) && !quotedFolder(reply).isEmpty())
            entered = quotedFolder(reply);
    currentDir = entered;
    return true;
}

QString ASPFTP::sGetCurrentDir()
{
    clearError();
    // When not connected, the error comes back as the result text, while the error fields stay
    // cleared.
    if (!connected)
        return QStringLiteral("-1: No available connection.");
    return currentDir;
}

// --- quick family -----------------------------------------------------------------------

bool ASPFTP::quick(const QString &server, const QString &user, const QString &password,
                   const std::function<bool()> &operation)
{
    clearError();
    // Disconnecting first forces a fresh session, which reads the current proxy settings. The
    // server, user and password stay set after the call.
    bDisconnect();
    sServerName(server);
    sUserID(user);
    sPassword(password);
    bool result = false;
    // The failure text from bConnect is replaced by a generic one.
    if (!bConnect())
        setError(-1, QStringLiteral("Could not connect to server."));
    else
        result = operation();
    bDisconnect();
    return result;
}

bool ASPFTP::bQPutFile(const QString &server, const QString &user, const QString &password,
                       const QString &localFile, const QString &remoteFile, int type)
{
    // The transfer type, and in bQGetFile the overwrite flag, stay set after the call.
    lTransferType(type);
    return quick(server, user, password, [&] { return bPutFile(localFile, remoteFile); });
}

bool ASPFTP::bQGetFile(const QString &server, const QString &user, const QString &password,
                       const QString &remoteFile, const QString &localFile, int type,
                       bool overWrite)
{
    lTransferType(type);
    bOverWrite(overWrite);
    return quick(server, user, password, [&] { return bGetFile(remoteFile, localFile); });
}

bool ASPFTP::bQMakeDir(const QString &server, const QString &user, const QString &password,
                       const QString &folder)
{
    return quick(server, user, password, [&] { return bMakeDir(folder); });
}

bool ASPFTP::bQRemoveDir(const QString &server, const QString &user, const QString &password,
                         const QString &folder)
{
    return quick(server, user, password, [&] { return bRemoveDir(folder); });
}

bool ASPFTP::bQDeleteFile(const QString &server, const QString &user, const QString &password,
                          const QString &remoteFile)
{
    return quick(server, user, password, [&] { return bDeleteFile(remoteFile); });
}

bool ASPFTP::bQRename(const QString &server, const QString &user, const QString &password,
                      const QString &oldName, const QString &newName)
{
    return quick(server, user, password, [&] { return bRename(oldName, newName); });
}

// --- open-file family -------------------------------------------------------------------

QString ASPFTP::sReadFile()
{
    clearError();
    if (!openFile) {
        setError(-1, QStringLiteral("No File Opened."));
        return {};
    }
    // The whole text is handed out once; unread is left empty, so a second call returns empty
    // text.
    return decodeText(std::exchange(openFile->unread, {}));
}

bool ASPFTP::bWriteFile(const QString &text)
{
    clearError();
    if (!openFile) {
        setError(-1, QStringLiteral("No File Opened."));
        return false;
    }
    // The access mode is checked at write time, so changing lFileAccess after bOpenFile changes
    // the outcome.
    if (fileAccess != genericWrite) {
        setError(invalidHandle, QStringLiteral("The file is open for reading."));
        return false;
    }
    QByteArray bytes = text.toUtf8();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The text's UTF-8 bytes are appended to the remote file in the set transfer type.
    return transfer([&] { return session->upload(openFile->path, buffer, true); });
}

bool ASPFTP::bCloseFile()
{
    clearError();
    // Closing only drops the local state; nothing is sent to the server.
    openFile.reset();
    return true;
}

QString ASPFTP::sConvertCrLf(const QString &text)
{
    QString converted = text;
    // Only CR LF pairs are replaced; a lone CR or LF stays.
    converted.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    return converted;
}

// --- listing family -------------------------------------------------------------------

bool ASPFTP::fillDirList(const QString &folder)
{
    // Clearing first means a failed listing leaves no stale entries.
    dirList.Clear();
    // A non-empty folder changes currentDir for later calls too.
    if (!folder.isEmpty() && !bSetCurrentDir(folder))
        return false;
    if (!connectionAvailable())
        return false;
    QByteArray listing;
    // Listings always travel as ASCII; transfer resets the type afterwards.
    session->setAscii(true);
    const FtpResult result = session->list(currentDir, listing);
    if (!result.ok) {
        setError(result);
        return false;
    }
    parseListing(decodeText(listing), dirList);
    return true;
}

bool ASPFTP::bGetDir(const QString &folder, quint16 mask)
{
    clearError();
    if (!fillDirList(folder))
        return false;
    // An empty folder counts as success, with error number 0 and a description.
    if (dirList.Count() == 0) {
        setError(0, QStringLiteral("Empty Directory"));
        return true;
    }
    if (mask > 0)
        for (int i = dirList.Count(); i >= 1; --i)
            if ((dirList.Item(i).Attributes() & mask) != mask)
                dirList.Remove(i);
    if (dirList.Count() == 0)
        setError(0, QStringLiteral("No Matching Entries"));
    return true;
}

QString ASPFTP::sListDir(const QString &folder, quint16 mask)
{
    clearError();
    if (!fillDirList(folder))
        return {};
    if (dirList.Count() == 0) {
        setError(0, QStringLiteral("Empty Directory"));
        return {};
    }
    QStringList names;
    for (int i = 1; i <= dirList.Count(); ++i) {
        const clsItem &item = dirList.Item(i);
        // dirList itself is not filtered here, and an entry matches on any shared bit. For
        // example, mask 5 includes attributes 4. Entries without a name are left out.
        if (!item.Name().isEmpty() && (mask < 1 || (item.Attributes() & mask) != 0))
            names.append(item.Name());
    }
    if (names.isEmpty())
        setError(0, QStringLiteral("No Matching Entries"));
    return names.join(QChar(';'));
}

int ASPFTP::lGetDirCount()
{
    clearError();
    return dirList.Count();
}

QString ASPFTP::sGetDirName(int index)
{
    clearError();
    // Indices are 1-based, from 1 to lGetDirCount.
    if (index < 1 || index > dirList.Count()) {
        setError(-1, QStringLiteral("Index out of range."));
        return {};
    }
    return dirList.Item(index).Name();
}
