// Every step of the order wizard that writes or reads a working file, under every fault of the
// file system a salesperson may meet: no `temp` folder, `temp` read-only, the file read-only,
// a folder in the file's place, a full disk, the file's path leading to a device, the file
// deleted between two steps. Each gives its message (or none), keeps the previous file, the
// customer fields and the window, and the step succeeds again once the fault is gone.
//
// Run as root, the program first gives up the capabilities that let root write read-only
// files, so that permissions bite as they do for a user, and takes a mount namespace of its
// own, in which a tiny file system can really fill up.
#include "app/program.h"
#include "app/start_window.h"
#include "support/file_bytes.h"
#include "support/message_capture.h"
#include "support/process_rights.h"
#include "support/typing.h"
#include "support/working_files.h"
#include "support/xdg_email.h"
#include "user_actions.h"
#include "windows/plant_windows.h"
#include "wizard/order_wizard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QToolButton>

#include <csignal>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <memory>

using app::Program;

namespace {

using support::customerFile;
using support::faxFile;
using support::summaryFile;
// Every PDF mailed: a name of its own each time, so the mail step's file is a pattern.
const QString mailedPdfs = QStringLiteral("temp/") + support::mailedPdfPattern;

QStringList workingFiles()
{
    return QStringList{summaryFile, customerFile, faxFile} + support::mailedPdfFiles();
}

bool isMailedPdf(const QString& path)
{
    return QDir::match(mailedPdfs, path);
}

// Outside `temp`: what a faulty working file's path may lead to.
const QString deviceNode = QStringLiteral("devices/full");
const QString savedFolder = QStringLiteral("temp-away");

// ---- the process's rights ----

bool privateMounts = false;

// ---- files ----

QMap<QString, QByteArray> snapshot()
{
    QMap<QString, QByteArray> files;
    for (const QString& path : workingFiles())
        files[path] = support::fileBytes(path);
    return files;
}

// The file's bytes decode as Windows-1250 lines, each ended by CR LF; the fax is a whole RTF
// or PDF document.
bool isWellFormedWorkingFile(const QString& path)
{
    const QByteArray bytes = support::fileBytes(path);
    if (path == faxFile)
        return bytes.startsWith("{\\rtf1") && bytes.trimmed().endsWith("}");
    if (isMailedPdf(path))
        return bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF");
    if (bytes.isEmpty() || !bytes.endsWith("\r\n") || bytes.count('\n') != bytes.count("\r\n")
        || bytes.count('\r') != bytes.count("\r\n"))
        return false;
    QStringDecoder decoder("windows-1250");
    [[maybe_unused]] const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

// ---- the faults ----

enum class Fault { NoTempFolder, TempReadOnly, FileReadOnly, FileIsFolder, DiskFull, FileIsDevice, FileDeleted };

// One fault put in place and taken away again, as the user or an administrator would.
class FaultInPlace {
public:
    FaultInPlace(Fault fault, const QString& file)
        : m_fault(fault)
        , m_file(file)
    {
    }
    FaultInPlace(const FaultInPlace&) = delete;
    FaultInPlace& operator=(const FaultInPlace&) = delete;
    ~FaultInPlace() { remove(); }

    bool put();
    // The fault is still as it was put: nothing the program did has replaced it.
    bool unchanged() const;
    bool remove();

private:
    bool fillDisk();
    bool emptyDisk();

    Fault m_fault;
    QString m_file;
    QByteArray m_bytes;
    bool m_put = false;
    bool m_mounted = false;
    struct rlimit m_oldLimit {};
};

bool FaultInPlace::put()
{
    m_bytes = support::fileBytes(m_file);
    m_put = true;
    switch (m_fault) {
    case Fault::NoTempFolder:
        return QDir().rename(QStringLiteral("temp"), savedFolder);
    case Fault::TempReadOnly:
        return QFile::setPermissions(QStringLiteral("temp"), QFile::ReadOwner | QFile::ExeOwner);
    case Fault::FileReadOnly:
        return QFile::setPermissions(m_file, QFile::ReadOwner);
    case Fault::FileIsFolder:
        return QFile::remove(m_file) && QDir().mkdir(m_file);
    case Fault::DiskFull:
        return fillDisk();
    case Fault::FileIsDevice:
        return QFile::remove(m_file) && QFile::link(QStringLiteral("../") + deviceNode, m_file);
    case Fault::FileDeleted:
        return QFile::remove(m_file);
    }
    return false;
}

bool FaultInPlace::unchanged() const
{
    switch (m_fault) {
    case Fault::NoTempFolder:
        return !QFileInfo::exists(QStringLiteral("temp"));
    case Fault::FileIsFolder:
        return QFileInfo(m_file).isDir();
    case Fault::FileIsDevice: {
        struct stat device {};
        return QFileInfo(m_file).isSymLink() && ::stat(QFile::encodeName(deviceNode).constData(), &device) == 0
               && (S_ISCHR(device.st_mode) || S_ISFIFO(device.st_mode));
    }
    case Fault::DiskFull:
        return !m_mounted || QFileInfo::exists(QStringLiteral("temp/filler"));
    case Fault::TempReadOnly:
    case Fault::FileReadOnly:
    case Fault::FileDeleted:
        return true;
    }
    return false;
}

bool FaultInPlace::remove()
{
    if (!m_put)
        return true;
    m_put = false;
    switch (m_fault) {
    case Fault::NoTempFolder:
        return QDir().rename(savedFolder, QStringLiteral("temp"));
    case Fault::TempReadOnly:
        return QFile::setPermissions(QStringLiteral("temp"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    case Fault::FileReadOnly:
        return QFile::setPermissions(m_file, QFile::ReadOwner | QFile::WriteOwner);
    case Fault::FileIsFolder:
        return QDir().rmdir(m_file) && support::writeBytes(m_file, m_bytes);
    case Fault::DiskFull:
        return emptyDisk();
    case Fault::FileIsDevice:
        return QFile::remove(m_file) && support::writeBytes(m_file, m_bytes);
    case Fault::FileDeleted:
        return support::writeBytes(m_file, m_bytes);
    }
    return false;
}

// A tiny file system in place of `temp`, holding the working files and filled up to the last
// byte. Where no file system can be mounted, a limit on the size of every file the process
// writes stands in for it: a write fails part way, as on a full disk.
bool FaultInPlace::fillDisk()
{
    if (!privateMounts) {
        std::signal(SIGXFSZ, SIG_IGN);
        if (getrlimit(RLIMIT_FSIZE, &m_oldLimit) != 0)
            return false;
        const struct rlimit smallLimit = {16, m_oldLimit.rlim_max};
        return setrlimit(RLIMIT_FSIZE, &smallLimit) == 0;
    }
    QMap<QString, QByteArray> files;
    for (const QString& path : workingFiles())
        if (QFileInfo(path).isFile())
            files[path] = support::fileBytes(path);
    if (mount("skarvel-full", "temp", "tmpfs", 0, "size=64k,mode=0755") != 0)
        return false;
    m_mounted = true;
    for (auto file = files.cbegin(); file != files.cend(); ++file)
        if (!support::writeBytes(file.key(), file.value()))
            return false;
    return support::fillFileSystem(QStringLiteral("temp/filler"));
}

bool FaultInPlace::emptyDisk()
{
    if (!privateMounts)
        return setrlimit(RLIMIT_FSIZE, &m_oldLimit) == 0;
    // The file system stays for the retry; cleanup() takes it away.
    return QFile::remove(QStringLiteral("temp/filler"));
}

// ---- the steps ----

enum class Step { Order, ToCustomerData, ToFax, BackToCustomerData, BackToSummary, Mail };

struct StepFacts {
    const char* name;
    int pageBefore;             // of the order started for the step
    int pageAfter;              // when it succeeds
    const QString* writtenFile; // or nullptr
};

// clang-format off
const StepFacts stepFacts[] = {
    {"order", -1, 0, &summaryFile},
    {"Dalej to the customer data", 1, 2, &customerFile},
    {"Dalej to the fax", 2, 3, &faxFile},
    {"Wstecz to the customer data", 3, 2, nullptr},
    {"Wstecz to the summary", 1, 0, nullptr},
    {"Wyslij e-mailem", 3, 3, &mailedPdfs},
};
// clang-format on

const StepFacts& factsOf(Step step)
{
    return stepFacts[int(step)];
}

const char* faultName(Fault fault)
{
    switch (fault) {
    case Fault::NoTempFolder:
        return "no temp folder";
    case Fault::TempReadOnly:
        return "temp read-only";
    case Fault::FileReadOnly:
        return "file read-only";
    case Fault::FileIsFolder:
        return "a folder in the file's place";
    case Fault::DiskFull:
        return "disk full";
    case Fault::FileIsDevice:
        return "the file leads to a device";
    case Fault::FileDeleted:
        return "the file deleted before the step";
    }
    return "";
}

QString cannotCreate(const QString& path)
{
    return QStringLiteral("Cannot create file ") + path;
}

QString cannotOpen(const QString& path)
{
    return QStringLiteral("Cannot open file ") + path;
}

} // namespace

Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Step)

class FileFaultsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void faultTable_data();
    void faultTable();

private:
    void turnToConfigurationWindow();
    void order();
    void click(const char* button);
    void walkTo(int page);
    void perform(Step step);
    void typeCustomerData();
    QStringList customerFields() const;
    template <typename Widget>
    Widget* wizardChild(const char* name) const
    {
        return user::find<Widget>(m_program->orderWizard(), name);
    }

    bool m_permissionsHold = false;
    std::unique_ptr<support::XdgEmailStandIn> m_mailProgram;
    std::unique_ptr<Program> m_program;
    support::MessageCapture m_messages;
};

void FileFaultsTest::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Skarvel"));
    m_permissionsHold = support::permissionsHold(QStringLiteral("."));
    if (!m_permissionsHold)
        qInfo("read-only files are writable for this process: the read-only faults are skipped");
    if (!privateMounts)
        qInfo("no file system can be mounted: a file size limit stands in for the full disk");
    m_mailProgram = std::make_unique<support::XdgEmailStandIn>(QStringLiteral("xdg-email-stand-in"));

    // The device that a faulty path leads to: the full device itself where device files can be
    // made, a pipe otherwise. Either would make a reader wait or read for ever.
    QDir(QStringLiteral("devices")).removeRecursively();
    QVERIFY(QDir().mkdir(QStringLiteral("devices")));
    const QByteArray node = QFile::encodeName(deviceNode);
    QVERIFY(::mknod(node.constData(), S_IFCHR | 0666, makedev(1, 7)) == 0 || ::mkfifo(node.constData(), 0666) == 0);
}

void FileFaultsTest::init()
{
    QDir(savedFolder).removeRecursively();
    QDir(QStringLiteral("temp")).removeRecursively();
    QVERIFY(QDir().mkdir(QStringLiteral("temp")));
    m_messages.clear();
    m_program = std::make_unique<Program>([] {});
    m_program->startWindow()->show();
    QTest::mouseClick(user::find<QWidget>(m_program->startWindow(), "Image11"), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(m_program->coldStoreWindow()));

    // A first order to the fax, so that every working file has a previous version.
    order();
    click("dalej_bt");
    typeCustomerData();
    click("dalej_bt");
    click("dalej_bt");
    m_mailProgram->forget();
    click("wyslij_bt");
    QVERIFY(!m_mailProgram->arguments().isEmpty());
    QCOMPARE(int(m_program->orderWizard()->wizardStep()), 3);
    QCOMPARE(support::mailedPdfFiles().size(), 1);
    for (const QString& path : workingFiles())
        QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
    QCOMPARE(m_messages.texts(), QStringList());
}

void FileFaultsTest::cleanup()
{
    m_program.reset();
    if (privateMounts)
        umount2("temp", MNT_DETACH);
    QFile::setPermissions(QStringLiteral("temp"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void FileFaultsTest::turnToConfigurationWindow()
{
    m_program->coldStoreWindow()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_program->coldStoreWindow()));
}

void FileFaultsTest::order()
{
    turnToConfigurationWindow();
    QTest::mouseClick(user::find<QToolButton>(m_program->coldStoreWindow(), "zamow_tb"), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(m_program->orderWizard()));
}

void FileFaultsTest::click(const char* button)
{
    QTest::mouseClick(wizardChild<QPushButton>(button), Qt::LeftButton);
}

// A new order, taken on to the page.
void FileFaultsTest::walkTo(int page)
{
    order();
    for (int step = 0; step < page; ++step)
        click("dalej_bt");
}

void FileFaultsTest::perform(Step step)
{
    switch (step) {
    case Step::Order:
        QTest::mouseClick(user::find<QToolButton>(m_program->coldStoreWindow(), "zamow_tb"), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(m_program->orderWizard()));
        break;
    case Step::ToCustomerData:
    case Step::ToFax:
        click("dalej_bt");
        break;
    case Step::BackToCustomerData:
    case Step::BackToSummary:
        click("wstecz_bt");
        break;
    case Step::Mail:
        click("wyslij_bt");
        break;
    }
}

void FileFaultsTest::typeCustomerData()
{
    const struct {
        const char* field;
        const char* text;
    } typed[] = {{"nazwisko", "Łucja Żak"},
                 {"firma", "Chłodnie \"Śnieżka\" {Sp. z o.o.}"},
                 {"nip", "123-45-63-218"},
                 {"adres", "ul. Różana 5\n90-001 Łódź"},
                 {"telefon", "(0-42) 123 45 67"}};
    for (const auto& entry : typed) {
        QWidget* field = wizardChild<QWidget>(entry.field);
        user::focus(field);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        support::typeKeys(field, QString::fromUtf8(entry.text));
    }
    QCOMPARE(customerFields().first(), QString::fromUtf8("Łucja Żak"));
}

QStringList FileFaultsTest::customerFields() const
{
    QStringList texts;
    for (const char* name : {"nazwisko", "firma", "nip", "telefon", "faks", "mail"})
        texts << wizardChild<QLineEdit>(name)->text();
    return texts << wizardChild<QPlainTextEdit>("adres")->toPlainText();
}

void FileFaultsTest::faultTable_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");

    auto row = [](Step step, Fault fault, const QString& file, const QString& message) {
        QTest::addRow("%s, %s %s", factsOf(step).name, faultName(fault), qPrintable(file))
            << step << fault << file << message;
    };
    // Faults of the folder, one per step: reads go on where only writing is barred.
    const QString summary = summaryFile;
    const QString customer = customerFile;
    const QString fax = faxFile;
    for (const Fault fault : {Fault::NoTempFolder, Fault::TempReadOnly, Fault::DiskFull}) {
        const bool readsFail = fault == Fault::NoTempFolder;
        row(Step::Order, fault, summary, cannotCreate(summary));
        row(Step::ToCustomerData, fault, customer, cannotCreate(customer));
        row(Step::ToFax, fault, fax, readsFail ? cannotOpen(customer) : cannotCreate(fax));
        row(Step::BackToCustomerData, fault, customer, readsFail ? cannotOpen(customer) : QString());
        row(Step::BackToSummary, fault, summary, readsFail ? cannotOpen(summary) : QString());
        row(Step::Mail, fault, mailedPdfs, cannotCreate(mailedPdfs));
    }
    // Faults of one file, for every file each step writes or reads. A mailed PDF has a name of
    // its own each time, which passes over a name taken already (test_fax_by_mail).
    const struct {
        Step step;
        QString file;
        bool written;
    } uses[] = {
        {Step::Order, summary, true},
        {Step::ToCustomerData, customer, true},
        {Step::ToFax, customer, false},
        {Step::ToFax, summary, false},
        {Step::ToFax, fax, true},
        {Step::BackToCustomerData, customer, false},
        {Step::BackToSummary, summary, false},
    };
    for (const auto& use : uses) {
        row(use.step, Fault::FileReadOnly, use.file, use.written ? cannotCreate(use.file) : QString());
        const QString broken = use.written ? cannotCreate(use.file) : cannotOpen(use.file);
        row(use.step, Fault::FileIsFolder, use.file, broken);
        row(use.step, Fault::FileIsDevice, use.file, broken);
        row(use.step, Fault::FileDeleted, use.file, use.written ? QString() : cannotOpen(use.file));
    }
}

void FileFaultsTest::faultTable()
{
    QFETCH(Step, step);
    QFETCH(Fault, fault);
    QFETCH(QString, file);
    QFETCH(QString, message);
    if ((fault == Fault::TempReadOnly || fault == Fault::FileReadOnly) && !m_permissionsHold)
        QSKIP("read-only files are writable for this process");
    const StepFacts& facts = factsOf(step);

    // The previous order stays on the fax page while the user turns to the configuration window.
    if (facts.pageBefore < 0)
        turnToConfigurationWindow();
    else
        walkTo(facts.pageBefore);
    const int pageBefore = m_program->orderWizard()->wizardStep();
    const QMap<QString, QByteArray> before = snapshot();
    const QStringList fields = customerFields();

    FaultInPlace inPlace(fault, file);
    QVERIFY(inPlace.put());
    m_mailProgram->forget();
    perform(step);
    QVERIFY2(inPlace.unchanged(), "the program replaced what stood in the file's place");

    // The mailed PDF's name is the order's; the message names it as a pattern here.
    const QStringList told = m_messages.texts();
    QCOMPARE(told.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QVERIFY2(
            QRegularExpression(QRegularExpression::wildcardToRegularExpression(message)).match(told.first()).hasMatch(),
            qPrintable(told.first()));
    const bool failed = !message.isEmpty();
    // An order that fails to save its summary leaves the wizard's page and buttons as they were,
    // on the fax page; a failed read back from the fax leaves "Drukuj..." too.
    const bool orderFailed = failed && step == Step::Order;
    QVERIFY(m_program->orderWizard()->isVisible());
    QCOMPARE(int(m_program->orderWizard()->wizardStep()), orderFailed ? pageBefore : facts.pageAfter);
    QCOMPARE(!wizardChild<QPushButton>("drukuj_bt")->isHidden(), (step == Step::ToFax && !failed)
                                                                     || (step == Step::BackToCustomerData && failed)
                                                                     || orderFailed || step == Step::Mail);
    QCOMPARE(wizardChild<QPushButton>("wyslij_bt")->isHidden(), wizardChild<QPushButton>("drukuj_bt")->isHidden());
    // A PDF that was not written is not handed to the mail program.
    if (step == Step::Mail)
        QCOMPARE(m_mailProgram->arguments(failed ? 300 : 5000).isEmpty(), failed);
    QCOMPARE(customerFields(), fields);

    QVERIFY(inPlace.remove());
    const QStringList leftInTemp =
        QDir(QStringLiteral("temp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& name : leftInTemp)
        QVERIFY2(workingFiles().contains(QStringLiteral("temp/") + name), qPrintable(name + " left in temp"));
    for (const QString& path : workingFiles()) {
        const bool writtenNow = !failed && facts.writtenFile
                                && (isMailedPdf(*facts.writtenFile) ? isMailedPdf(path) && !before.contains(path)
                                                                    : *facts.writtenFile == path);
        if (!writtenNow)
            QVERIFY2(support::fileBytes(path) == before[path], qPrintable(path + " changed"));
        else
            QVERIFY2(isWellFormedWorkingFile(path), qPrintable(path));
    }

    // Once the fault is gone, the step succeeds and the order goes on to the fax.
    m_messages.clear();
    if (facts.pageBefore < 0)
        order();
    else
        walkTo(facts.pageBefore);
    m_mailProgram->forget();
    perform(step);
    QCOMPARE(m_messages.texts(), QStringList());
    QCOMPARE(int(m_program->orderWizard()->wizardStep()), facts.pageAfter);
    if (step == Step::Mail)
        QVERIFY(!m_mailProgram->arguments().isEmpty());
    if (facts.writtenFile)
        QVERIFY(
            isWellFormedWorkingFile(isMailedPdf(*facts.writtenFile) ? support::lastMailedPdf() : *facts.writtenFile));
    walkTo(3);
    QCOMPARE(m_messages.texts(), QStringList());
    QVERIFY(!wizardChild<QPushButton>("drukuj_bt")->isHidden());
    // clang-format off
    QVERIFY(support::fileBytes(customerFile).startsWith("\xA3ucja \xAF" "ak\r\n"));
    // clang-format on
    QCOMPARE(customerFields(), fields);
}

// Rights and mounts are set before Qt starts any thread, so that every thread has them.
int main(int argc, char* argv[])
{
    if (geteuid() == 0) {
        privateMounts = support::enterPrivateMountNamespace();
        support::dropPermissionOverride();
    }
    QApplication application(argc, argv);
    FileFaultsTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_file_faults.moc"
