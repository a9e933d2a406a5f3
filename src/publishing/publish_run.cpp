/*
 * Prepares, transfers and reports a publish run of the current table. preparePublish runs on the
 * model's thread and builds the job. The XML file goes first and is marked ofTable; after it come
 * the generated stylesheet and, in PHP mode, the PHP page, both written to fixed temporary files
 * in the settings folder. transferAll checks every remote name and opens every local file before
 * connecting, so a bad name or an unreadable file sends nothing. It then connects, enters the
 * folder and puts each file, checking every ASPFTP step, and failed turns the client's error into
 * the outcome text. publishCurrentTable chains all three steps on the calling thread.
 */
#include "publishing/publish_run.h"

#include "documents/trusted_folders.h"
#include "documents/path_helpers.h"
#include "documents/settings_files.h"
#include "documents/store_access.h"
#include "documents/string_helpers.h"
#include "documents/text_files.h"
#include "documents/workspace.h"
#include "generator/stylesheet_header.h"
#include "generator/xsl_generator.h"
#include "platform/files/regular_file.h"
#include "platform/ui/ui_services.h"
#include "platform/xml/stylesheet_local_files.h"
#include "platform/xml/xml_file_input.h"
#include "publishing/aspftp.h"
#include "publishing/php_page.h"

#include <QDir>
#include <QFile>

#include <memory>
#include <vector>

namespace {

constexpr int proxyAccess = 3;

// The upload files have fixed names in the settings folder, so each run overwrites the previous
// run's copies.
QString uploadFile(const char *name) { return settingsPath(QLatin1String(name)); }

QString copyingStatus(const QString &name)
{
    return QStringLiteral("Copying file ") + name + QStringLiteral("...");
}

bool writeUploadFile(const QString &path, const QString &text, PublishRefusal *refusal)
{
    if (writeFile(path, text, false))
        return true;
    // Only status is set; emptyField stays as the caller left it, since no field is to blame.
    refusal->status = QStringLiteral("Cannot write to file ") + path;
    return false;
}

// Nothing is sent without a server to send it to.
bool refuseWithoutServer(const PublishSettings &settings, PublishRefusal *refusal)
{
    // The name is trimmed first, so a name of only spaces counts as empty.
    if (!trimWhiteVar(settings.sname).isEmpty())
        return false;
    const QString reason = QStringLiteral("Server name required.");
    ui().message(reason);
    *refusal = {QStringLiteral("Publishing did not start: ") + reason, QStringLiteral("sname")};
    return true;
}

void setUpClient(ASPFTP &client, const PublishSettings &settings)
{
    client.sPassword(settings.password);
    client.sServerName(settings.sname);
    client.sUserID(settings.uname);
    client.sproxyname(trimWhiteVar(settings.proxyname));
    client.sproxybypass(trimWhiteVar(settings.bypassproxy));
    // The access type changes only when the trimmed proxy name is non-empty; otherwise the client
    // keeps its own setting.
    if (!client.sproxyname().isEmpty())
        client.lAccessType(proxyAccess);
    // Only the stored value 1 turns passive mode on.
    client.bPassiveMode(settings.passivemode == 1);
}

// The server's own answer to a refused step ("No such file or directory.") names nothing:
// it follows what was refused.
PublishOutcome failed(const ASPFTP &client, const QString &refused)
{
    // The description is preferred; sError is used when the description is empty.
    const QString text = client.sErrorDesc().isEmpty() ? client.sError() : client.sErrorDesc();
    // Numbers 400 to 599 count as the server's reply and get the refused step in front, as in
    // "Cannot copy a.xsl into the folder "web" on the FTP server h: " followed by the text; a
    // number outside that range, such as 0, gives the text alone.
    const bool byServer = client.lErrorNum() >= 400 && client.lErrorNum() < 600;
    return {false, byServer ? refused + QStringLiteral(": ") + text : text};
}

QString onServer(const ASPFTP &client)
{
    return QStringLiteral(" on the FTP server ") + client.sServerName();
}

// A remote name is a plain file name in the target folder, never a way out of it.
std::optional<QString> folderPartRefusal(const PublishJob &job)
{
    // Every upload is checked before any connection is made, so one bad name anywhere leaves the
    // server untouched.
    for (const PublishJob::Upload &upload : job.uploads) {
        const QString &name = upload.remoteName;
        if (name.contains(QChar('/')) || name.contains(QChar('\\')) || name == u"." ||
            name == u"..")
            return QStringLiteral("Cannot publish under the name \"") + name +
                   QStringLiteral("\": a remote file name cannot hold \"/\" or \"\\\" or be "
                                  "\".\" or \"..\". Nothing was uploaded.");
    }
    return std::nullopt;
}

} // namespace

std::optional<PublishJob> preparePublish(const PublishSettings &settings, bool phpMode,
                                         PublishRefusal *refusal)
{
    TableDocument &doc = workspace().current();
    const QString tableName = getTableName(workspace().curTable);
    writePublishSettings(tableName, settings);
    if (refuseWithoutServer(settings, refusal))
        return std::nullopt;

    PublishJob job{settings, {}, currentTableFileGate()};
    const QString xmlName = getFileName(doc.xmlPath);
    // The XML document goes first and is marked ofTable, so it is later opened through the table's
    // gate.
    job.uploads.append({doc.xmlFile(), xmlName, copyingStatus(xmlName), true});

    const QString stylesheet = generateForOutput();
    // The default name is stored on the document, so the PHP page, later runs and the browser
    // address use it; a table "news" gets "news.xsl".
    if (doc.xslFileName.isEmpty())
        doc.xslFileName = tableName + QStringLiteral(".xsl");
    const QString xslPath = uploadFile("set-temp-xsl-publish.xsl");
    if (!writeUploadFile(xslPath, stylesheet, refusal))
        return std::nullopt;
    job.uploads.append({xslPath, doc.xslFileName, copyingStatus(doc.xslFileName)});
    {
        const GatedReads reads(job.files);
        // The reads are gated only inside this block, while localFilesRead resolves the
        // stylesheet's reads against its output path.
        job.localOnlyFiles = localFilesRead(stylesheet, xslOutputFolder() + doc.xslFileName);
    }
    // The XML document is uploaded, so it is removed from the local-only list, compared in
    // QDir::cleanPath form.
    job.localOnlyFiles.removeAll(QDir::cleanPath(doc.xmlFile()));

    if (phpMode) {
        const QString phpPath = uploadFile("set-temp-php-xsltproc-publish.php");
        const QString page =
            buildPhpPage(xmlName, doc.xslFileName, settings.currSource, settings.dontx == 1);
        if (!writeUploadFile(phpPath, page, refusal))
            return std::nullopt;
        // The page is named after the stylesheet plus ".php", so "news.xsl" publishes
        // "news.xsl.php", the name finishPublish opens.
        job.uploads.append({phpPath, doc.xslFileName + QStringLiteral(".php"),
                            QStringLiteral("Copying PHP (xsltproc) code...")});
    }
    return job;
}

namespace {

// The files to upload, opened before anything is sent: the table's through its gate, the
// run's own as regular files. Why the first that cannot be is not read, when one cannot.
std::optional<QString> openUploads(const PublishJob &job,
                                   std::vector<std::unique_ptr<QFile>> &files)
{
    for (const PublishJob::Upload &upload : job.uploads) {
        // The QFile is placed before it is opened, so files[i] always matches uploads[i], which
        // transferAll relies on; the caller's vector closes whatever was opened when it goes out
        // of scope.
        auto &file = files.emplace_back(std::make_unique<QFile>());
        const QString why = upload.ofTable ? openThroughGate(job.files, *file, upload.localPath)
                                           : openRegularFile(*file, upload.localPath);
        if (!why.isEmpty())
            return QStringLiteral("Cannot publish %1: %2 Nothing was uploaded.")
                .arg(upload.localPath, why);
    }
    return std::nullopt;
}

PublishOutcome transferAll(const PublishJob &job, const PublishStatus &status)
{
    // Names are checked first, before any file is opened or any connection made.
    if (const std::optional<QString> refusal = folderPartRefusal(job))
        return {false, *refusal};
    std::vector<std::unique_ptr<QFile>> files;
    if (const std::optional<QString> refusal = openUploads(job, files))
        return {false, *refusal};
    ASPFTP client;
    setUpClient(client, job.settings);
    status(QStringLiteral("Connecting to FTP server..."));
    if (!client.bConnect())
        return failed(client, QStringLiteral("Cannot log in as ") + client.sUserID() +
                                  onServer(client));
    const QString folder = QStringLiteral("the folder \"") + job.settings.sdir + QChar('"');
    client.bMakeDir(job.settings.sdir); // fails when the folder exists, which is fine
    // Entering the folder decides whether the step worked, whether or not bMakeDir succeeded.
    if (!client.bSetCurrentDir(job.settings.sdir))
        return failed(client, QStringLiteral("Cannot create or open ") + folder + onServer(client));
    for (qsizetype i = 0; i < job.uploads.size(); ++i) {
        // The upload's status text is reported before its transfer, so a failure follows the name
        // of the file that was being copied.
        status(job.uploads[i].status);
        if (!client.bPutFile(*files[size_t(i)], job.uploads[i].remoteName))
            return failed(client, QStringLiteral("Cannot copy ") + job.uploads[i].remoteName +
                                      QStringLiteral(" into ") + folder + onServer(client));
    }
    client.bDisconnect();
    status(QStringLiteral("Done"));
    return {true, {}};
}

// "Published successfully!", naming the files the page still needs from this computer,
// and the offer to open the page when asking.
QString successText(const QStringList &localOnlyFiles, bool asking)
{
    // With one local file and asking, the text is the success line, a blank line, the list with
    // its heading, a blank line and the question; with no local files and asking, it is "Published
    // successfully! Do you want …".
    QString text = QStringLiteral("Published successfully!");
    if (!localOnlyFiles.isEmpty())
        text += QStringLiteral("\n\nThe published stylesheet reads these files, which exist only "
                               "on this computer and were not uploaded:\n")
                + localOnlyFiles.join(QChar('\n')) + QString::fromLatin1(asking ? "\n\n" : "");
    else if (asking)
        text += QChar(' ');
    if (asking)
        text += QStringLiteral("Do you want to view your web page in web browser?");
    return text;
}

} // namespace

PublishOutcome runPublishTransfers(const PublishJob &job, const PublishStatus &status)
{
    PublishOutcome outcome = transferAll(job, status);
    // Every failure, refused names and unreadable files included, becomes the last status text.
    if (!outcome.ok)
        status(outcome.error);
    // The job's local-only list is carried on failure too; finishPublish reads it only on success.
    outcome.localOnlyFiles = job.localOnlyFiles;
    return outcome;
}

bool finishPublish(const PublishOutcome &outcome, bool phpMode, QString &preview)
{
    if (!outcome.ok) {
        ui().message(outcome.error);
        return false;
    }
    // Outside PHP mode, or with a blank preview folder, there is nothing to open, so only the
    // success text is shown.
    if (!phpMode || trimWhiteVar(preview).isEmpty()) {
        ui().message(successText(outcome.localOnlyFiles, false));
        return true;
    }
    // Any answer other than Yes still returns true, since the run itself succeeded.
    if (ui().askYesNoCancel(successText(outcome.localOnlyFiles, true)) != UiServices::Answer::Yes)
        return true;
    trimWhite(preview);
    // After trimming, a folder "site" becomes "site/", and the page opened is "site/news.xsl.php".
    if (!preview.endsWith(QChar('/')) && !preview.endsWith(QChar('\\')))
        preview += QChar('/');
    ui().openInBrowser(preview + workspace().current().xslFileName + QStringLiteral(".php"));
    return true;
}

PublishOutcome publishCurrentTable(PublishSettings settings, bool phpMode,
                                   const PublishStatus &status)
{
    PublishRefusal refusal;
    const std::optional<PublishJob> job = preparePublish(settings, phpMode, &refusal);
    // A refusal never reaches finishPublish; its status text is reported and returned as the
    // outcome's error.
    if (!job) {
        status(refusal.status);
        return {false, refusal.status};
    }
    const PublishOutcome outcome = runPublishTransfers(*job, status);
    finishPublish(outcome, phpMode, settings.preview);
    return outcome;
}
